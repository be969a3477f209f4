#include "raster/DTED1MapObject.h"

#include "model/EarthObjectStore.h"
#include "raster/MapFileBytes.h"

EARTH_CLASS_DEFINE(TDTED1MapObject, TCustomMapObject, CreateEarthObject<TDTED1MapObject>)

namespace {

constexpr int64_t HEADER_SIZE = 18;
constexpr int64_t RECORD_HEADER = 10, STRIP_HEADER = 46, CHECK_FIELD = 2;
constexpr uint16_t STRIP_TAG = 21;

}  // namespace

bool TDTED1MapObject::LoadMap()
{
    TMapFileDTED1 reader;
    return ReadMapFile(reader);
}

TUniDIB::TPalette TMapFileDTED1::GreyPalette()
{
    TUniDIB::TPalette palette;
    for (int32_t i = 0; i < TUniDIB::PALETTE_SIZE; ++i) {
        const auto grey = static_cast<uint8_t>(256 - i);
        palette[i] = {grey, grey, grey, 0};
    }
    return palette;
}

bool TMapFileDTED1::Read(TMapFileBytes& File)
{
    FStrips.clear();
    uint8_t header[HEADER_SIZE];
    if (!File.Read(0, header, HEADER_SIZE) || TMapFileBytes::Field<int32_t>(header, 0) >= File.Size()) return false;
    return ReadStrips(File) && MakePicture(File);
}

// Strips with positive sizes whose samples lie inside the file, so that every step moves forward. A bad
// first strip refuses the file, a later one ends the list; strips of unequal height are not taken.
bool TMapFileDTED1::ReadStrips(TMapFileBytes& File)
{
    for (int64_t position = HEADER_SIZE; position < File.Size();) {
        uint8_t head[RECORD_HEADER + STRIP_HEADER];
        if (!File.Read(position, head, sizeof head) || TMapFileBytes::Field<uint16_t>(head, 4) != STRIP_TAG) break;
        const TStrip strip{TMapFileBytes::Field<int16_t>(head, RECORD_HEADER + 34),
                           TMapFileBytes::Field<int16_t>(head, RECORD_HEADER + 32), position + int64_t(sizeof head)};
        const int64_t bytes = int64_t(strip.Samples) * strip.Lines * 2;
        if (strip.Samples <= 0 || strip.Lines <= 0 || !File.Holds(strip.Data, bytes)) break;
        if (!FStrips.empty() && strip.Lines != FStrips.front().Lines) return false;
        FStrips.push_back(strip);
        position = strip.Data + bytes + CHECK_FIELD;
    }
    return !FStrips.empty();
}

// The strips side by side from the left, the first byte of every sample a grey level; a strip's line k
// is the picture's line k counted from the bottom.
bool TMapFileDTED1::MakePicture(TMapFileBytes& File)
{
    int64_t width = 0;
    for (const TStrip& strip : FStrips) width += strip.Samples;
    std::optional<TUniDIB> dib = NewPicture(width, FStrips.front().Lines, GreyPalette());
    if (!dib) return false;
    std::vector<uint8_t> line;
    int64_t column = 0;
    for (const TStrip& strip : FStrips) {
        line.resize(static_cast<size_t>(strip.Samples) * 2);
        for (int32_t k = 0; k < strip.Lines; ++k) {
            if (!File.Read(strip.Data + int64_t(k) * strip.Samples * 2, line)) return false;
            uint8_t* row = dib->Row(k) + column;
            for (int32_t s = 0; s < strip.Samples; ++s) row[s] = line[2 * size_t(s)];
        }
        column += strip.Samples;
    }
    FBitmap = dib->Image();
    return true;
}
