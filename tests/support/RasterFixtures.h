#pragma once
// Map files written from their layouts, for the raster tests and the fuzz targets' seeds. Pixel values
// tell where they come from: tile (or strip) t, line k, column x give 40 t + 10 k + x (mod 256).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace RasterFixtures {

inline uint8_t PixelValue(int32_t Tile, int32_t Line, int32_t Column) { return uint8_t(40 * Tile + 10 * Line + Column); }

template <class T>
void Put(std::string& Bytes, size_t Offset, T Value)
{
    if (Bytes.size() < Offset + sizeof Value) Bytes.resize(Offset + sizeof Value, '\0');
    std::memcpy(Bytes.data() + Offset, &Value, sizeof Value);
}

template <class T>
void Append(std::string& Bytes, T Value)
{
    Put(Bytes, Bytes.size(), Value);
}

// Colour i of the charts' table: red i, green 255 - i, blue i / 2.
inline uint32_t ChartColor(int32_t Index) { return uint32_t(Index) | uint32_t(255 - Index) << 8 | uint32_t(Index / 2) << 16; }

struct TChartTile {
    int32_t Width = 0, Height = 0;
    double RowKey = 1;
    uint16_t Tag = 19;
};

struct TChart {
    std::vector<TChartTile> Tiles;
    int32_t TrailerValue = 0;  // 0 ADRG, 1 ADRI
    double Latitude = 50, Longitude = 10;
    float PixelWidth = 666.6f, PixelHeight = 666.6f;
    int64_t HeaderOffsetShift = 0;  // added to the header's offset, to point it elsewhere
};

// Header, tiles, colour table at the offset minus 2048, trailer at the offset; the file ends with it.
inline std::string ChartFile(const TChart& Chart)
{
    std::string bytes(18, '\0');
    for (size_t t = 0; t < Chart.Tiles.size(); ++t) {
        const TChartTile& tile = Chart.Tiles[t];
        const size_t record = bytes.size();
        Put(bytes, record + 4, tile.Tag);
        const size_t description = record + 14, block = description + 28;
        Put(bytes, description, tile.Height);
        Put(bytes, description + 4, tile.Width);
        Put(bytes, block, tile.RowKey);
        Put(bytes, block + 48, Chart.Latitude);
        Put(bytes, block + 56, Chart.Longitude);
        Put(bytes, block + 64, Chart.PixelWidth);
        Put(bytes, block + 68, Chart.PixelHeight);
        bytes.resize(block + 104, '\0');
        for (int32_t k = 0; k < tile.Height; ++k)
            for (int32_t x = 0; x < tile.Width; ++x) Append(bytes, PixelValue(int32_t(t), k, x));
    }
    const int64_t end = int64_t(bytes.size()) + 2048;
    Put(bytes, 0, int32_t(end + Chart.HeaderOffsetShift));
    for (int32_t i = 0; i < 256; ++i) Append(bytes, ChartColor(i));
    bytes.resize(size_t(end), '\0');
    Append(bytes, int32_t(0));
    Append(bytes, int32_t(0));
    Append(bytes, Chart.TrailerValue);
    return bytes;
}

struct TElevationStrip {
    int16_t Lines = 0, Samples = 0;
    uint16_t Tag = 21;
};

// Header, then strips: record header, strip header, samples (first byte the pixel value), check field.
inline std::string ElevationFile(const std::vector<TElevationStrip>& Strips)
{
    std::string bytes(18, '\0');
    for (size_t s = 0; s < Strips.size(); ++s) {
        const TElevationStrip& strip = Strips[s];
        const size_t record = bytes.size();
        Put(bytes, record + 4, strip.Tag);
        Put(bytes, record + 10 + 32, strip.Lines);
        Put(bytes, record + 10 + 34, strip.Samples);
        bytes.resize(record + 56, '\0');
        for (int32_t k = 0; k < strip.Lines; ++k)
            for (int32_t x = 0; x < strip.Samples; ++x) {
                Append(bytes, PixelValue(int32_t(s), k, x));
                Append(bytes, uint8_t(0x7F));
            }
        Append(bytes, uint16_t(0));
    }
    return bytes;
}

// An uncompressed 8-bit bitmap file, rows bottom-up and padded to 4 bytes; file row r (from the bottom)
// holds PixelValue(0, r, x). Colour i is the charts' colour i.
inline std::string BitmapFile(int32_t Width, int32_t Height, uint16_t Bits = 8, uint32_t Compression = 0)
{
    const int32_t stride = (Width + 3) / 4 * 4;
    const uint32_t offset = 14 + 40 + 1024;
    std::string bytes;
    Append(bytes, uint16_t(0x4D42));
    Append(bytes, uint32_t(offset + stride * Height));
    Append(bytes, uint32_t(0));
    Append(bytes, offset);
    Append(bytes, uint32_t(40));
    Append(bytes, Width);
    Append(bytes, Height);
    Append(bytes, uint16_t(1));
    Append(bytes, Bits);
    Append(bytes, Compression);
    Append(bytes, uint32_t(stride * Height));
    bytes.resize(offset - 1024, '\0');
    for (int32_t i = 0; i < 256; ++i) {
        const uint32_t c = ChartColor(i);  // stored blue, green, red
        Append(bytes, uint32_t((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF)));
    }
    for (int32_t r = 0; r < Height; ++r) {
        for (int32_t x = 0; x < stride; ++x) Append(bytes, x < Width ? PixelValue(0, r, x) : uint8_t(0));
    }
    return bytes;
}

// A bitmap followed by the 352-byte trailer of own map files.
inline std::string OwnMapFile(const std::string& Bitmap, double Longitude, double Latitude, double PixelWidth, double PixelHeight)
{
    std::string bytes = Bitmap;
    const size_t trailer = bytes.size();
    bytes.resize(trailer + 352, '\0');
    Put(bytes, trailer + 272, Longitude);
    Put(bytes, trailer + 280, Latitude);
    Put(bytes, trailer + 288, PixelWidth);
    Put(bytes, trailer + 296, PixelHeight);
    return bytes;
}

}  // namespace RasterFixtures
