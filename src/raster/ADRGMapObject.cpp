#include "raster/ADRGMapObject.h"

#include <algorithm>

#include "model/EarthObjectStore.h"
#include "raster/MapFileBytes.h"
#include "raster/UniDIB.h"

EARTH_CLASS_DEFINE(TADRGMapObject, TCustomMapObject, CreateEarthObject<TADRGMapObject>)
EARTH_CLASS_DEFINE(TADRIMapObject, TCustomMapObject, CreateEarthObject<TADRIMapObject>)

namespace {

constexpr int64_t HEADER_SIZE = 18;
constexpr int64_t COLOR_TABLE_OFFSET = 2048;  // from the header's offset back to the colour table
constexpr int64_t COLOR_TABLE_SIZE = 1024;
constexpr int64_t TRAILER_SIZE = 12;
// A tile record before its pixels: record header, gap, description, block.
constexpr int64_t RECORD_HEADER = 12, GAP = 2, DESCRIPTION = 28, BLOCK = 104;
constexpr int64_t TILE_HEAD = RECORD_HEADER + GAP + DESCRIPTION + BLOCK;
constexpr long double UNITS_PER_MINUTE = 666.6L;

bool LoadChart(TCustomMapObject& Object, TMapFileADRG&& Reader)
{
    if (!Object.ReadMapFile(Reader)) return false;
    Object.SetLocation(PointLL(UnitsToEarthUnits(TEarthUnitTypes::Degree, Reader.Longitude()), UnitsToEarthUnits(TEarthUnitTypes::Degree, Reader.Latitude())));
    Object.SetEarthUnitsPerXPixel(RoundClamp32(Reader.PixelWidth() * Extended(EU_PER_MINUTE) / UNITS_PER_MINUTE));
    Object.SetEarthUnitsPerYPixel(RoundClamp32(Reader.PixelHeight() * Extended(EU_PER_MINUTE) / UNITS_PER_MINUTE));
    return true;
}

}  // namespace

bool TADRGMapObject::LoadMap() { return LoadChart(*this, TMapFileADRG()); }

bool TADRIMapObject::LoadMap() { return LoadChart(*this, TMapFileADRI()); }

bool TMapFileADRG::Read(TMapFileBytes& File)
{
    FTiles.clear();
    uint8_t header[HEADER_SIZE];
    if (!File.Read(0, header, HEADER_SIZE)) return false;
    // The colour table lies after the header, the trailer inside the file (a file may end right after it).
    const int64_t end = TMapFileBytes::Field<int32_t>(header, 0);
    const int64_t tileAreaEnd = end - COLOR_TABLE_OFFSET;
    if (tileAreaEnd < HEADER_SIZE || !File.Holds(end, TRAILER_SIZE)) return false;
    if (!ReadTiles(File, tileAreaEnd)) return false;
    uint8_t trailer[TRAILER_SIZE];
    if (!File.Read(end, trailer, TRAILER_SIZE) || TMapFileBytes::Field<int32_t>(trailer, 8) != FTrailerValue) return false;
    return MakePicture(File, tileAreaEnd);
}

// One row of tiles, each inside the file with sizes of its own that cannot be negative, so that every
// step moves forward. A second row, or a tile of another height, is not taken.
bool TMapFileADRG::ReadTiles(TMapFileBytes& File, int64_t TileAreaEnd)
{
    int64_t position = HEADER_SIZE;
    double rowKey = 0;
    do {
        uint8_t head[TILE_HEAD];
        if (!File.Read(position, head, TILE_HEAD)) return false;
        if (TMapFileBytes::Field<uint16_t>(head, 4) != FTag) return false;
        const uint8_t* description = head + RECORD_HEADER + GAP;
        const uint8_t* block = description + DESCRIPTION;
        const TTile tile{TMapFileBytes::Field<int32_t>(description, 4), TMapFileBytes::Field<int32_t>(description, 0),
                         position + TILE_HEAD};
        const double key = TMapFileBytes::Field<double>(block, 0);
        if (tile.Width < 0 || tile.Height < 0 || !File.Holds(tile.Pixels, int64_t(tile.Width) * tile.Height)) return false;
        if (FTiles.empty()) {
            FLatitude = TMapFileBytes::Field<double>(block, 48);
            FLongitude = TMapFileBytes::Field<double>(block, 56);
            FPixelWidth = TMapFileBytes::Field<float>(block, 64);
            FPixelHeight = TMapFileBytes::Field<float>(block, 68);
        } else if (key != rowKey || tile.Height != FTiles.front().Height) {
            return false;
        }
        rowKey = key;
        FTiles.push_back(tile);
        position = tile.Pixels + int64_t(tile.Width) * tile.Height;
    } while (position < TileAreaEnd);
    return true;
}

// The tiles side by side from the left; a tile's line k is the picture's line k counted from the bottom.
bool TMapFileADRG::MakePicture(TMapFileBytes& File, int64_t ColorTable)
{
    int64_t width = 0;
    for (const TTile& tile : FTiles) width += tile.Width;
    uint8_t table[COLOR_TABLE_SIZE];
    if (!File.Read(ColorTable, table, COLOR_TABLE_SIZE)) return false;
    TUniDIB::TPalette palette;
    for (int32_t i = 0; i < TUniDIB::PALETTE_SIZE; ++i) palette[i] = {table[4 * i], table[4 * i + 1], table[4 * i + 2], 0};
    std::optional<TUniDIB> dib = NewPicture(width, FTiles.front().Height, palette);
    if (!dib) return false;

    std::vector<uint8_t> line;
    int64_t column = 0;
    for (const TTile& tile : FTiles) {
        line.resize(static_cast<size_t>(tile.Width));
        for (int32_t k = 0; k < tile.Height; ++k) {
            if (!File.Read(tile.Pixels + int64_t(k) * tile.Width, line)) return false;
            std::copy(line.begin(), line.end(), dib->Row(k) + column);
        }
        column += tile.Width;
    }
    FBitmap = dib->Image();
    return true;
}
