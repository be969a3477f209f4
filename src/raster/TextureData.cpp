/*
 * Keeps a palettised picture as a complete bitmap file in memory, with its two headers, colour
 * table and row length parsed out of it. Every way in ends in LoadFromStream: LoadFromFile and
 * Assign(QImage) first reduce a picture to 8-bit indexes and serialise it with BitmapFileOf, and
 * Assign from another texture copies its bytes. ParseBitmapFile checks each offset and size
 * against the bytes actually held, and any failure clears the texture and shows the message. The
 * two corners map geographic points to pixels and back, with LongitudeSpan handling pictures that
 * cross the antimeridian.
 */
#include "raster/TextureData.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "foundation/EarthException.h"
#include "foundation/MessageService.h"

namespace {

constexpr uint16_t BITMAP_SIGNATURE = 19778;  // "BM"
constexpr int32_t FILE_HEADER_SIZE = 14;
constexpr int32_t INFO_HEADER_SIZE = 40;
constexpr char NOT_256_COLORS[] = "Image must be 256 colors";

// Callers keep Offset + sizeof(T) within Data; ParseBitmapFile checks the 54 header bytes exist
// before its reads.
template <class T>
T ReadLE(const QByteArray& Data, int64_t Offset)
{
    return qFromLittleEndian<T>(Data.constData() + Offset);
}

// Exchanges the low and third bytes and drops the top one, e.g. 0x00112233 becomes 0x00332211, so
// the same call converts both ways.
TColor SwapRedBlue(uint32_t Value)
{
    return static_cast<TColor>(((Value & 0xFF) << 16) | (Value & 0xFF00) | ((Value >> 16) & 0xFF));
}

TEarthRoot* CreateTextureData(TEarthRoot*) { return new TTextureData; }

template <class T>
void WriteLE(QByteArray& Data, int64_t Offset, T Value)
{
    qToLittleEndian(Value, Data.data() + Offset);
}

// An uncompressed 8-bit bitmap file with a full colour table and rows bottom-up. Written here rather than
// by the image writer, which stores pictures of few colours with 4 bits a pixel.
QByteArray BitmapFileOf(const QImage& Indexed)
{
    const int32_t w = Indexed.width(), h = Indexed.height();
    // Rows are padded to a multiple of 4 bytes: width 5 gives a stride of 8.
    const int64_t stride = (int64_t(w) + 3) / 4 * 4;
    // 14 + 40 + 4 * 256 = 1078, so pixels start right after a full 256-entry table.
    constexpr int32_t offset = FILE_HEADER_SIZE + INFO_HEADER_SIZE + 4 * TTextureData::COLOR_TABLE_SIZE;
    const int64_t size = offset + stride * h;
    // The header's size field is 32 bits; an empty result later fails parsing and shows the
    // message.
    if (size > UINT32_MAX) return QByteArray();
    QByteArray file(size, '\0');
    WriteLE<uint16_t>(file, 0, BITMAP_SIGNATURE);
    WriteLE<uint32_t>(file, 2, static_cast<uint32_t>(size));
    WriteLE<uint32_t>(file, 10, offset);
    WriteLE<uint32_t>(file, 14, INFO_HEADER_SIZE);
    WriteLE<int32_t>(file, 18, w);
    WriteLE<int32_t>(file, 22, h);
    WriteLE<uint16_t>(file, 26, 1);
    WriteLE<uint16_t>(file, 28, 8);
    // Writing the image size makes ParseBitmapFile take the stride, padding included, as the row
    // length.
    WriteLE<uint32_t>(file, 34, static_cast<uint32_t>(stride * h));
    const QList<QRgb> colors = Indexed.colorTable();
    // A shorter colour table leaves the remaining entries zero; masking the alpha leaves blue,
    // green, red, zero in the file's byte order.
    for (qsizetype i = 0; i < std::min<qsizetype>(colors.size(), TTextureData::COLOR_TABLE_SIZE); ++i)
        WriteLE<uint32_t>(file, FILE_HEADER_SIZE + INFO_HEADER_SIZE + 4 * i, colors[i] & 0xFFFFFF);
    for (int32_t row = 0; row < h; ++row)
        std::memcpy(file.data() + offset + stride * row, Indexed.constScanLine(h - 1 - row), static_cast<size_t>(w));
    return file;
}

}  // namespace

EARTH_CLASS_DEFINE(TTextureData, TEarthRoot, CreateTextureData)

TTextureData::TTextureData()
{
    // The default corners span the whole world, north-west to south-east.
    FCorners.AddPoint(TPointLL{-EU_180_DEGREES, EU_90_DEGREES, 0});
    FCorners.AddPoint(TPointLL{EU_180_DEGREES, -EU_90_DEGREES, 0});
}

void TTextureData::SetCorner(int32_t Longitude, int32_t Latitude, int32_t A, int32_t B)
{
    FCorners.SetPoint(A != 0 || B != 0 ? 1 : 0, TPointLL{Longitude, Latitude, 0});
}

// A picture whose east corner lies west of its west corner runs east across the antimeridian.
int64_t TTextureData::LongitudeSpan() const
{
    // Example: west corner at 170 degrees, east at -170 gives -340 degrees, and adding 360 gives a
    // span of 20.
    const int64_t span = int64_t(Corner(1).Long) - Corner(0).Long;
    return span > 0 ? span : span + EU_360_DEGREES;
}

TPoint TTextureData::PixelOfPoint(const TPointLL& Point) const
{
    const TPointLL nw = Corner(0), se = Corner(1);
    const int32_t h = TextureHeight();
    const int64_t span = LongitudeSpan();
    int64_t dLong = int64_t(Point.Long) - nw.Long;
    // Only when the span was wrapped does a point west of the west corner lie past the
    // antimeridian, so it is moved a full turn east.
    if (span != int64_t(se.Long) - nw.Long && dLong < 0) dLong += EU_360_DEGREES;
    // Corners come from files: differences are formed in 64 bits so none can wrap.
    const int32_t x = MulDiv(Clamp32(dLong), FRowLength - 1, Clamp32(span));
    // Both differences are negative going south, so y counts rows down from the top before the
    // flip below.
    const int32_t y = MulDiv(Clamp32(int64_t(Point.Lat) - nw.Lat), h, Clamp32(int64_t(se.Lat) - nw.Lat));
    return TPoint{x, Clamp32(int64_t(h) - y - 1)};
}

TPointLL TTextureData::PointOfPixel(const TPoint& Pixel) const
{
    const TPointLL nw = Corner(0), se = Corner(1);
    // The column scales by FRowLength, where PixelOfPoint uses FRowLength - 1.
    const int32_t dLong = MulDiv(Pixel.x, Clamp32(LongitudeSpan()), FRowLength);
    const int32_t dLat = MulDiv(Pixel.y, Clamp32(int64_t(se.Lat) - nw.Lat), TextureHeight());
    int64_t longitude = int64_t(nw.Long) + dLong;
    // Longitudes past 180 degrees after crossing the antimeridian are brought back into range.
    if (longitude > EU_180_DEGREES) longitude -= EU_360_DEGREES;
    return PointLL(Clamp32(longitude), Clamp32(int64_t(nw.Lat) + dLat));
}

int32_t TTextureData::ColorToIndex(TColor Color) const
{
    if (!HasPicture()) return -1;
    const uint32_t entry = static_cast<uint32_t>(SwapRedBlue(static_cast<uint32_t>(Color)));
    // The first matching entry wins when the table repeats a colour; -1 means no match or no
    // picture.
    for (int32_t i = 0; i < COLOR_TABLE_SIZE; ++i)
        if (FColorTable[i] == entry) return i;
    return -1;
}

TColor TTextureData::IndexToColor(int32_t Index) const
{
    // No picture or an index outside 0..255 gives black.
    if (!HasPicture() || Index < 0 || Index >= COLOR_TABLE_SIZE) return clBlack;
    return SwapRedBlue(FColorTable[Index]);
}

void TTextureData::Clear()
{
    FBitmapFile.clear();
    FFileHeader = {};
    FInfoHeader = {};
    FColorTable.fill(0);
    FRowLength = 0;
}

void TTextureData::LoadFromStream(QIODevice& Stream)
{
    Clear();
    // Random-access devices are rewound so the whole file is read whatever their position;
    // sequential ones are read from where they are.
    if (!Stream.isSequential()) Stream.seek(0);
    FBitmapFile = Stream.readAll();
    if (!ParseBitmapFile()) {
        // Clearing again drops headers a failed parse left half filled, so HasPicture is false.
        Clear();
        ShowMessage(NOT_256_COLORS);
    }
}

// Every offset and size comes from the file, so each is checked against the bytes actually there
// before the painter is allowed to read rows through them.
bool TTextureData::ParseBitmapFile()
{
    const int64_t fileSize = FBitmapFile.size();
    if (fileSize < FILE_HEADER_SIZE + INFO_HEADER_SIZE) return false;
    FFileHeader.Type = ReadLE<uint16_t>(FBitmapFile, 0);
    FFileHeader.Size = ReadLE<uint32_t>(FBitmapFile, 2);
    FFileHeader.Reserved1 = ReadLE<uint16_t>(FBitmapFile, 6);
    FFileHeader.Reserved2 = ReadLE<uint16_t>(FBitmapFile, 8);
    FFileHeader.OffBits = ReadLE<uint32_t>(FBitmapFile, 10);
    if (FFileHeader.Type != BITMAP_SIGNATURE) return false;

    constexpr int64_t i = FILE_HEADER_SIZE;
    TBitmapInfoHeader& info = FInfoHeader;
    info.Size = ReadLE<uint32_t>(FBitmapFile, i);
    info.Width = ReadLE<int32_t>(FBitmapFile, i + 4);
    info.Height = ReadLE<int32_t>(FBitmapFile, i + 8);
    info.Planes = ReadLE<uint16_t>(FBitmapFile, i + 12);
    info.BitCount = ReadLE<uint16_t>(FBitmapFile, i + 14);
    info.Compression = ReadLE<uint32_t>(FBitmapFile, i + 16);
    info.SizeImage = ReadLE<uint32_t>(FBitmapFile, i + 20);
    info.XPelsPerMeter = ReadLE<int32_t>(FBitmapFile, i + 24);
    info.YPelsPerMeter = ReadLE<int32_t>(FBitmapFile, i + 28);
    info.ClrUsed = ReadLE<uint32_t>(FBitmapFile, i + 32);
    info.ClrImportant = ReadLE<uint32_t>(FBitmapFile, i + 36);
    if (info.BitCount != 8 || info.Compression != 0) return false;
    // Rows are read bottom-up, so a top-down (negative) height is not taken.
    if (info.Size < INFO_HEADER_SIZE || info.Width < 1 || info.Height < 1) return false;

    // A missing image size is the padded rows, so that rows of odd widths still line up.
    if (info.SizeImage == 0) {
        // Example: width 10 and height 3 give a stride of 12 and a size of 36.
        const int64_t stride = (int64_t(info.Width) + 3) / 4 * 4;
        const int64_t size = stride * info.Height;
        if (size > fileSize) return false;
        info.SizeImage = static_cast<uint32_t>(size);
    }
    // Example: image size 36 over height 3 gives a row length of 12, which TextureWidth reports as
    // the width.
    FRowLength = static_cast<int32_t>(info.SizeImage / static_cast<uint32_t>(info.Height));
    if (FRowLength < 1) return false;
    // Every row must lie within the bytes held, so ScanLine stays in bounds for rows 0 to height -
    // 1.
    if (int64_t(FFileHeader.OffBits) + int64_t(FRowLength) * info.Height > fileSize) return false;

    // The table follows the information header; a file may hold fewer than 256 entries.
    const int64_t tableStart = FILE_HEADER_SIZE + int64_t(info.Size);
    // A count of zero means a full table; larger counts are capped at 256.
    const int64_t entries = info.ClrUsed == 0 ? COLOR_TABLE_SIZE : std::min<int64_t>(info.ClrUsed, COLOR_TABLE_SIZE);
    if (tableStart + 4 * entries > fileSize) return false;
    // Entries past the count keep the zeros Clear left.
    for (int64_t e = 0; e < entries; ++e) FColorTable[e] = ReadLE<uint32_t>(FBitmapFile, tableStart + 4 * e);
    return true;
}

void TTextureData::LoadFromFile(const QString& FileName)
{
    Clear();
    // A missing file leaves the texture empty silently; a file the reader cannot decode throws
    // with its error text.
    if (!QFileInfo::exists(FileName)) return;
    QImageReader reader(FileName);
    const QImage image = reader.read();
    if (image.isNull()) throw EEarthException(reader.errorString().toStdString());
    Assign(image);
    FFileName = FileName;
}

void TTextureData::Assign(const TEarthRoot* Source)
{
    const auto* texture = dynamic_cast<const TTextureData*>(Source);
    if (!texture) {
        TEarthRoot::Assign(Source);
        return;
    }
    // Assigning a texture to itself changes nothing.
    if (texture == this) return;
    if (!texture->HasPicture()) {
        Clear();
        return;
    }
    // The bytes are parsed afresh, so headers, row length and colour table are rebuilt from them.
    QByteArray file = texture->FBitmapFile;
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(buffer);
}

void TTextureData::Assign(const QImage& Image)
{
    if (Image.isNull()) {
        Clear();
        return;
    }
    // The conversion reduces any picture to at most 256 indexed colours before it is written as a
    // bitmap file.
    QByteArray file = BitmapFileOf(Image.convertToFormat(QImage::Format_Indexed8));
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(buffer);
}
