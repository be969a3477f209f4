// Texture data: the in-memory bitmap file and its checks, the geographic mapping of its pixels, the
// colour table, and pictures taken from files and images.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <random>
#include <vector>

#include "foundation/EarthException.h"
#include "foundation/MessageService.h"
#include "raster/TextureData.h"

namespace {

// By the mapping cases below, a degree is 5400000 Earth units.
constexpr int32_t DEG = EU_PER_DEGREE;

// An uncompressed 8-bit bitmap file built field by field, so that each field can be spoiled.
struct TBitmapBuilder {
    int32_t Width = 3, Height = 2;
    uint16_t BitCount = 8;
    uint32_t Compression = 0, SizeImage = 0, ClrUsed = 2, InfoSize = 40;
    // The colour table entries are stored as blue, green, red, 0 bytes, read here as little-endian
    // words.
    std::vector<uint32_t> Colors{0x00FF0000, 0x000000FF};  // index 0 red, 1 blue (blue, green, red, 0)

    // Rows are padded to a multiple of four bytes, so a width of 3 gives 4 and 13 gives 16.
    int32_t Stride() const { return (Width + 3) / 4 * 4; }
    // Writes the 14-byte file header and then a 40-byte info header. The InfoSize field is written
    // as given even when it disagrees with the 40 bytes that follow.
    QByteArray Bytes() const
    {
        QByteArray b;
        auto put = [&b](auto Value) {
            char raw[sizeof Value];
            qToLittleEndian(Value, raw);
            b.append(raw, sizeof Value);
        };
        // With the two default colours the pixels start at 14 + 40 + 8 = 62.
        const uint32_t offset = 14 + 40 + 4 * uint32_t(Colors.size());
        const int32_t rows = Height > 0 ? Height : -Height;
        b.append("BM");
        put(uint32_t(offset + Stride() * rows));
        put(uint32_t(0));
        // This is the pixel offset at byte 10. Width lies at byte 18 and height at byte 22, the
        // offsets that Patched spoils below.
        put(offset);
        put(InfoSize);
        put(Width);
        put(Height);
        put(uint16_t(1));
        put(BitCount);
        put(Compression);
        put(SizeImage);
        // Sets both resolutions to 2835 pixels per metre. The loading checks in these tests do not
        // look at them.
        put(int32_t(2835));
        put(int32_t(2835));
        put(ClrUsed);
        put(uint32_t(0));
        for (uint32_t c : Colors) put(c);
        // Each row holds its row number (from the bottom) in every pixel.
        for (int32_t r = 0; r < rows; ++r) b.append(QByteArray(Stride(), char(r % 2)));
        return b;
    }
};

class TextureLoading : public ::testing::Test {
protected:
    // Collects every message raised during a test. The destructor puts the previous handler back
    // so later tests report as before.
    TextureLoading()
    {
        FOld = SetMessageHandler([this](const std::string& Text) { FMessages.push_back(Text); });
    }
    ~TextureLoading() override { SetMessageHandler(FOld); }

    // Bytes is taken by value, so the buffer reads its own copy that lasts for the whole call.
    void Load(TTextureData& Texture, QByteArray Bytes)
    {
        QBuffer buffer(&Bytes);
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(Bytes.size() / 2);  // the whole stream is taken, wherever it stands
        Texture.LoadFromStream(buffer);
    }

    std::vector<std::string> FMessages;
    TMessageHandler FOld;
};

TEST_F(TextureLoading, TakesAnUncompressed8BitBitmap)
{
    TTextureData texture;
    Load(texture, TBitmapBuilder{}.Bytes());
    EXPECT_TRUE(FMessages.empty());
    ASSERT_TRUE(texture.HasPicture());
    // No image size in the header: the rows are padded to four bytes, so the width counts as 4.
    EXPECT_EQ(texture.TextureWidth(), 4);
    EXPECT_EQ(texture.TextureHeight(), 2);
    // With no image size in the file, it is filled in as stride times rows, 4 * 2 = 8.
    EXPECT_EQ(texture.InfoHeader().SizeImage, 8u);
    EXPECT_EQ(texture.FileHeader().OffBits, 14u + 40u + 8u);
    EXPECT_EQ(texture.ScanLine(0)[0], 0);
    // Row 1, the second from the bottom, holds 1 in every byte, including the padding byte at
    // index 3.
    EXPECT_EQ(texture.ScanLine(1)[3], 1);
    EXPECT_EQ(texture.ColorTable()[0], 0x00FF0000u);
    EXPECT_EQ(texture.ColorTable()[2], 0u);  // entries past those in the file are black
    EXPECT_EQ(texture.IndexToColor(0), clRed);
    EXPECT_EQ(texture.ColorToIndex(clBlue), 1);
    // Lime is not in the table, so the lookup gives -1.
    EXPECT_EQ(texture.ColorToIndex(clLime), -1);
    // Indices outside 0..255 read as black.
    EXPECT_EQ(texture.IndexToColor(256), clBlack);
    EXPECT_EQ(texture.IndexToColor(-1), clBlack);
}

struct TBadBitmap {
    const char* Name;
    std::function<QByteArray()> Bytes;
};

class TextureRejects : public TextureLoading, public ::testing::WithParamInterface<TBadBitmap> {};

// A good bitmap is loaded first, so each rejection must also drop the previous picture, and it
// reports exactly one message.
TEST_P(TextureRejects, AnythingButAWhole8BitBitmap)
{
    TTextureData texture;
    Load(texture, TBitmapBuilder{}.Bytes());
    Load(texture, GetParam().Bytes());
    EXPECT_FALSE(texture.HasPicture());
    EXPECT_EQ(texture.TextureWidth(), 0);
    EXPECT_EQ(texture.TextureHeight(), 0);
    EXPECT_EQ(texture.ColorToIndex(clRed), -1);
    EXPECT_EQ(FMessages, std::vector<std::string>{"Image must be 256 colors"});
}

TBitmapBuilder With(std::function<void(TBitmapBuilder&)> Change)
{
    TBitmapBuilder b;
    Change(b);
    return b;
}

// Overwrites four bytes at Offset with Value in little-endian order, without any other header
// change.
QByteArray Patched(QByteArray Bytes, int Offset, uint32_t Value)
{
    qToLittleEndian(Value, Bytes.data() + Offset);
    return Bytes;
}

// The SizeImage 1 case is rejected because it is smaller than the two rows need. InfoSize
// 0xFFFFFF00 would start the colour table far past the file's end.
INSTANTIATE_TEST_SUITE_P(
    Files, TextureRejects,
    ::testing::Values(
        TBadBitmap{"Empty", [] { return QByteArray(); }},
        TBadBitmap{"ShorterThanTheHeaders", [] { return TBitmapBuilder{}.Bytes().left(40); }},
        TBadBitmap{"NotABitmap", [] { return QByteArray("GIF89a").append(QByteArray(100, '\0')); }},
        TBadBitmap{"TrueColour", [] { return With([](auto& b) { b.BitCount = 24; }).Bytes(); }},
        TBadBitmap{"RunLengthCoded", [] { return With([](auto& b) { b.Compression = 1; }).Bytes(); }},
        TBadBitmap{"TopDownRows", [] { return With([](auto& b) { b.Height = -2; }).Bytes(); }},
        TBadBitmap{"NoWidth", [] { return With([](auto& b) { b.Width = 0; }).Bytes(); }},
        TBadBitmap{"RowsCutShort", [] { return TBitmapBuilder{}.Bytes().chopped(1); }},
        TBadBitmap{"ImageSizePastTheEnd", [] { return With([](auto& b) { b.SizeImage = 4000; }).Bytes(); }},
        TBadBitmap{"ImageSizeBelowOneByteARow", [] { return With([](auto& b) { b.SizeImage = 1; }).Bytes(); }},
        TBadBitmap{"PixelOffsetPastTheEnd", [] { return Patched(TBitmapBuilder{}.Bytes(), 10, 0x7FFFFFF0); }},
        TBadBitmap{"HugeHeight", [] { return Patched(TBitmapBuilder{}.Bytes(), 22, 0x7FFFFFFF); }},
        TBadBitmap{"HugeWidth", [] { return Patched(TBitmapBuilder{}.Bytes(), 18, 0x7FFFFFFF); }},
        TBadBitmap{"ColourTablePastTheEnd", [] { return With([](auto& b) { b.InfoSize = 0xFFFFFF00; }).Bytes(); }},
        TBadBitmap{"InfoHeaderTooSmall", [] { return With([](auto& b) { b.InfoSize = 12; }).Bytes(); }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Headers spoiled at random: whatever is taken has all its rows inside the file.
TEST_F(TextureLoading, SpoiledHeadersNeverPointPastTheFile)
{
    // A 13 by 7 picture with ClrUsed 0, padded to 16-byte rows.
    const QByteArray good = With([](auto& b) { b.Width = 13, b.Height = 7, b.ClrUsed = 0; }).Bytes();
    // The fixed seed makes every run spoil the same bytes.
    std::mt19937 random(20240611);
    int taken = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = good;
        // Each round spoils one to four bytes among the first 54, which hold the two headers.
        // Every third round writes 0xFF, pushing fields toward their largest values.
        for (int k = 0; k < 1 + round % 4; ++k) {
            const int at = static_cast<int>(random() % 54);
            bytes[at] = static_cast<char>(round % 3 == 0 ? 0xFF : random() % 256);
        }
        TTextureData texture;
        Load(texture, bytes);
        if (!texture.HasPicture()) continue;
        ++taken;
        // TextureWidth is the padded row length, so OffBits plus width times height is the last
        // byte the rows reach. The 64-bit sum cannot wrap.
        const int64_t end = int64_t(texture.FileHeader().OffBits) + int64_t(texture.TextureWidth()) * texture.TextureHeight();
        ASSERT_LE(end, texture.BitmapFile().size()) << "round " << round;
        ASSERT_GE(texture.TextureWidth(), 1);
        ASSERT_GE(texture.TextureHeight(), 1);
    }
    // At least one spoiled file must still load, or the bounds checks above would prove nothing.
    EXPECT_GT(taken, 0);
}

TEST_F(TextureLoading, QtPicturesOfOddWidthsArePaddedToTheRowLength)
{
    // 101 columns pad up to 104, and the 32-bit picture is reduced to 8 bits per pixel.
    QImage image(101, 50, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    TTextureData texture;
    texture.Assign(image);
    ASSERT_TRUE(texture.HasPicture());
    EXPECT_EQ(texture.TextureWidth(), 104);
    EXPECT_EQ(texture.TextureHeight(), 50);
    EXPECT_EQ(texture.InfoHeader().BitCount, 8);
    EXPECT_EQ(texture.IndexToColor(texture.ScanLine(20)[50]), RGBColor(10, 20, 30));
    EXPECT_TRUE(FMessages.empty());
}

TEST_F(TextureLoading, AssignFromATextureTakesThePictureOnly)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    TTextureData source, target;
    source.Assign(image);
    // The corner and transparent index set here must not travel with the picture. The target keeps
    // its whole-Earth corner and -1.
    source.SetCorner(10 * DEG, 5 * DEG, 0, 0);
    source.SetTransparentIndex(3);
    target.Assign(&source);
    EXPECT_EQ(target.BitmapFile(), source.BitmapFile());
    EXPECT_EQ(target.Corner(0), PointLL(-180 * DEG, 90 * DEG));
    EXPECT_EQ(target.TransparentIndex(), -1);
    TTextureData empty;
    // Assigning an empty texture clears the target's picture.
    target.Assign(&empty);
    EXPECT_FALSE(target.HasPicture());
    EXPECT_TRUE(FMessages.empty());
}

TEST_F(TextureLoading, LoadFromFileReducesAPictureTo256Colours)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("surface.png");
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(QColor(200, 10, 10));
    // The left 20 columns are blue on every row and the rest red, so any row starts blue and ends
    // red.
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y) image.setPixelColor(x, y, QColor(10, 10, 200));
    ASSERT_TRUE(image.save(name));

    TTextureData texture;
    texture.LoadFromFile(name);
    ASSERT_TRUE(texture.HasPicture());
    EXPECT_EQ(texture.FileName(), name);
    EXPECT_EQ(texture.TextureWidth(), 40);
    EXPECT_EQ(texture.IndexToColor(texture.ScanLine(0)[0]), RGBColor(10, 10, 200));
    EXPECT_EQ(texture.IndexToColor(texture.ScanLine(19)[39]), RGBColor(200, 10, 10));
    EXPECT_GE(texture.ColorToIndex(RGBColor(200, 10, 10)), 0);

    // A missing file leaves no picture but keeps the previous file name, and it throws nothing.
    texture.LoadFromFile(dir.filePath("missing.png"));
    EXPECT_FALSE(texture.HasPicture());
    EXPECT_EQ(texture.FileName(), name);

    QFile text(dir.filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    // A file that exists but is not a picture throws, and the texture is left without a picture.
    EXPECT_THROW(texture.LoadFromFile(text.fileName()), EEarthException);
    EXPECT_FALSE(texture.HasPicture());
}

// A 100 x 50 picture over the whole Earth.
void WorldPicture(TTextureData& Texture)
{
    // With the default corners this picture covers the whole Earth at 3.6 degrees per pixel both
    // ways.
    QImage image(100, 50, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0)});
    image.fill(0);
    Texture.Assign(image);
}

struct TPixelCase {
    const char* Name;
    TPointLL Point;
    TPoint Pixel;  // column, row from the bottom
};

class TexturePixels : public ::testing::TestWithParam<TPixelCase> {};

TEST_P(TexturePixels, OfAPointCountRowsFromTheBottom)
{
    TTextureData texture;
    WorldPicture(texture);
    EXPECT_EQ(texture.PixelOfPoint(GetParam().Point), GetParam().Pixel);
}

// Rows count up from the bottom, with row 49 at the top. The south-east corner falls one row below
// the picture, at -1.
INSTANTIATE_TEST_SUITE_P(
    WholeEarth, TexturePixels,
    ::testing::Values(TPixelCase{"NorthWest", {-180 * DEG, 90 * DEG, 0}, {0, 49}},
                      TPixelCase{"SouthEast", {180 * DEG, -90 * DEG, 0}, {99, -1}},
                      TPixelCase{"Centre", {0, 0, 0}, {50, 24}},
                      TPixelCase{"NearSouthWest", {-170 * DEG, -80 * DEG, 0}, {3, 2}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(TextureMapping, PointsOfPixelsCountRowsFromTheTop)
{
    TTextureData texture;
    WorldPicture(texture);
    // Columns and rows here count from the top-left. Pixel (99, 49) is -180 + 99 * 3.6 = 176.4
    // degrees east, or 952560000 units, and 90 - 49 * 3.6 = -86.4 degrees, or -466560000 units.
    EXPECT_EQ(texture.PointOfPixel(TPoint{0, 0}), PointLL(-180 * DEG, 90 * DEG));
    EXPECT_EQ(texture.PointOfPixel(TPoint{99, 49}), PointLL(952560000, -466560000));
    EXPECT_EQ(texture.PointOfPixel(TPoint{50, 25}), PointLL(0, 0));
}

TEST(TextureMapping, PictureAcrossTheAntimeridian)
{
    TTextureData texture;
    WorldPicture(texture);
    // The first corner is pinned at pixel (0, 0) and the second at (100, 50). The 20 degrees
    // across the antimeridian give 0.2 degrees per column, so 175 east is 25 columns in and pixel
    // 75 is 175 west.
    texture.SetCorner(170 * DEG, 10 * DEG, 0, 0);
    texture.SetCorner(-170 * DEG, -10 * DEG, 100, 50);
    EXPECT_EQ(texture.Corner(1), PointLL(-170 * DEG, -10 * DEG));
    EXPECT_EQ(texture.PixelOfPoint(PointLL(175 * DEG, 0)).x, 25);
    EXPECT_EQ(texture.PixelOfPoint(PointLL(-175 * DEG, 0)).x, 74);
    EXPECT_EQ(texture.PointOfPixel(TPoint{50, 0}), PointLL(180 * DEG, 10 * DEG));
    EXPECT_EQ(texture.PointOfPixel(TPoint{75, 25}), PointLL(-175 * DEG, 0));
}

TEST(TextureMapping, EmptyTextureAnswersNothing)
{
    // An empty texture answers zero sizes, -1 for any colour and -1 for the transparent index.
    TTextureData texture;
    EXPECT_FALSE(texture.HasPicture());
    EXPECT_EQ(texture.TextureWidth(), 0);
    EXPECT_EQ(texture.ColorToIndex(clBlack), -1);
    EXPECT_EQ(texture.TransparentIndex(), -1);
    EXPECT_EQ(texture.GetClassNameStr(), "TTextureData");
}

}  // namespace
