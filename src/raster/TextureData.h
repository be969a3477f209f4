#pragma once
// An 8-bit palettised picture kept as a whole bitmap file in memory and stretched between two
// geographic corners: the Earth's surface, bitmap objects and raster maps are painted from it.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

#include "foundation/EarthColor.h"
#include "foundation/EarthRoot.h"
#include "foundation/EarthUnits.h"
#include "model/PointStore.h"

class QIODevice;
class QImage;

// The two headers at the start of a bitmap file, as read (little-endian, unpadded on disk).
struct TBitmapFileHeader {
    uint16_t Type = 0;
    uint32_t Size = 0;
    uint16_t Reserved1 = 0, Reserved2 = 0;
    uint32_t OffBits = 0;
};

struct TBitmapInfoHeader {
    uint32_t Size = 0;
    int32_t Width = 0, Height = 0;
    uint16_t Planes = 0, BitCount = 0;
    uint32_t Compression = 0, SizeImage = 0;
    int32_t XPelsPerMeter = 0, YPelsPerMeter = 0;
    uint32_t ClrUsed = 0, ClrImportant = 0;
};

class TTextureData : public TEarthRoot {
    EARTH_CLASS(TTextureData)
public:
    static constexpr int32_t COLOR_TABLE_SIZE = 256;

    TTextureData();

    bool HasPicture() const { return !FBitmapFile.isEmpty(); }
    // The stored bytes per row, which the texture takes as its width in pixels.
    int32_t TextureWidth() const { return FRowLength; }
    int32_t TextureHeight() const { return HasPicture() ? FInfoHeader.Height : 0; }

    // Corner 0 is the north-west corner, corner 1 the south-east one.
    TPointLL Corner(int32_t Index) const { return FCorners.GetPoint(Index); }
    // Sets corner 1 when A or B is non-zero, otherwise corner 0.
    void SetCorner(int32_t Longitude, int32_t Latitude, int32_t A, int32_t B);
    // The pixel column and the row counted from the bottom (the order rows are stored in).
    TPoint PixelOfPoint(const TPointLL& Point) const;
    // The geographic point of a pixel whose row is counted from the top.
    TPointLL PointOfPixel(const TPoint& Pixel) const;

    int32_t ColorToIndex(TColor Color) const;
    TColor IndexToColor(int32_t Index) const;
    int32_t TransparentIndex() const { return FTransparentIndex; }
    void SetTransparentIndex(int32_t Value) { FTransparentIndex = Value; }

    // Row Row counted from the bottom, TextureWidth() bytes; 0 <= Row < TextureHeight().
    const uint8_t* ScanLine(int32_t Row) const
    {
        return reinterpret_cast<const uint8_t*>(FBitmapFile.constData()) + FFileHeader.OffBits +
               static_cast<int64_t>(Row) * FRowLength;
    }
    // Blue, green, red, reserved per entry: the 32-bit pixel value of each index.
    const std::array<uint32_t, COLOR_TABLE_SIZE>& ColorTable() const { return FColorTable; }
    const TBitmapFileHeader& FileHeader() const { return FFileHeader; }
    const TBitmapInfoHeader& InfoHeader() const { return FInfoHeader; }
    const QByteArray& BitmapFile() const { return FBitmapFile; }
    const QString& FileName() const { return FFileName; }

    // Drops the picture; corners and transparent index stay.
    void Clear();
    // Takes the whole stream as a bitmap file. Anything but an uncompressed 8-bit bitmap whose
    // sizes agree with the data leaves the texture empty and shows "Image must be 256 colors".
    void LoadFromStream(QIODevice& Stream);
    // Any picture the image reader knows, reduced to 256 colours; a missing file leaves it empty.
    void LoadFromFile(const QString& FileName);
    // From another texture: its picture only (corners and transparent index stay).
    void Assign(const TEarthRoot* Source) override;
    void Assign(const QImage& Image);

private:
    bool ParseBitmapFile();
    // East minus west, taken eastward across the antimeridian when the east corner lies west.
    int64_t LongitudeSpan() const;

    TPointStore FCorners;
    TBitmapInfoHeader FInfoHeader;
    QString FFileName;
    std::array<uint32_t, COLOR_TABLE_SIZE> FColorTable{};
    QByteArray FBitmapFile;
    TBitmapFileHeader FFileHeader;
    int32_t FTransparentIndex = -1;
    int32_t FRowLength = 0;
};
