// DTED level 1 strips: side by side as grey, the object keeping its place and pixel sizes.
#include <gtest/gtest.h>

#include "raster/DTED1MapObject.h"
#include "raster/MapObjectFixture.h"

namespace {

using namespace RasterFixtures;

// Each strip is given as lines, then samples. Three strips of 4 lines with 5, 6 and 7 samples
// start at columns 0, 5 and 11 of the picture.
TEST_F(MapObjectTest, ThreeStripsMakeOneGreyPicture)
{
    auto& map = Load<TDTED1MapObject>(ElevationFile({{4, 5}, {4, 6}, {4, 7}}), "cell.dt1");
    ASSERT_TRUE(map.TextureData().HasPicture());
    EXPECT_EQ(map.TextureData().TextureHeight(), 4);
    EXPECT_EQ(map.TextureData().TextureWidth(), 20);  // 18 samples, rows padded to 4 bytes
    for (const int32_t k : {0, 3}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Index(map, 4, k), PixelValue(0, k, 4));
        EXPECT_EQ(Index(map, 5, k), PixelValue(1, k, 0));
        EXPECT_EQ(Index(map, 10, k), PixelValue(1, k, 5));
        EXPECT_EQ(Index(map, 11, k), PixelValue(2, k, 0));
        EXPECT_EQ(Index(map, 17, k), PixelValue(2, k, 6));
    }
    // The file does not place it.
    EXPECT_EQ(map.GetLocation(), PointLL(0, 0));
    // One minute per pixel in each direction. The rectangle is the padded 20 columns wide and
    // reaches 4 lines south of the origin.
    EXPECT_EQ(map.EarthUnitsPerXPixel(), EU_PER_MINUTE);
    EXPECT_EQ(map.EarthUnitsPerYPixel(), EU_PER_MINUTE);
    EXPECT_EQ(map.GetMER(), (TMER{0, -4 * EU_PER_MINUTE, 20 * EU_PER_MINUTE, 4 * EU_PER_MINUTE}));
}

// The widths 50 + 50 = 100 are a multiple of 4, so no padding is added, and the 121 lines give the
// height.
TEST_F(MapObjectTest, TwoStripsOf121LinesMakeAPicture100Wide)
{
    auto& map = Load<TDTED1MapObject>(ElevationFile({{121, 50}, {121, 50}}), "cell.dte");
    EXPECT_EQ(map.TextureData().TextureWidth(), 100);
    EXPECT_EQ(map.TextureData().TextureHeight(), 121);
}

// The cases fit grey = 256 - index for every nonzero index, with index 0 staying black.
TEST(ElevationPaletteTest, LowBytesAreGreyLevels)
{
    const TUniDIB::TPalette palette = TMapFileDTED1::GreyPalette();
    const std::pair<int, int> cases[] = {{0, 0}, {1, 255}, {128, 128}, {255, 1}};
    for (const auto& [index, grey] : cases) {
        EXPECT_EQ(palette[index].Red, grey) << index;
        EXPECT_EQ(palette[index].Green, grey) << index;
        EXPECT_EQ(palette[index].Blue, grey) << index;
    }
}

// More strips than the reader's first table held are all shown.
TEST_F(MapObjectTest, ManyStripsAreAllShown)
{
    // Twenty strips of one sample make 20 columns, already a multiple of 4, so column 19 is strip
    // 19's only sample.
    auto& map = Load<TDTED1MapObject>(ElevationFile(std::vector<TElevationStrip>(20, {2, 1})), "cell.dt1");
    EXPECT_EQ(map.TextureData().TextureWidth(), 20);
    EXPECT_EQ(Index(map, 19, 1), PixelValue(19, 1, 0));
}

// In each case the second strip is bad: tag 22, -3 or 0 samples, or -2 lines. Reading stops there
// without a message and keeps only the first strip.
TEST_F(MapObjectTest, ALaterBadStripEndsTheList)
{
    const std::vector<std::vector<TElevationStrip>> cases = {
        {{2, 3}, {2, 3, 22}, {2, 3}},  // a wrong tag
        {{2, 3}, {2, -3}, {2, 3}},     // a negative skip
        {{2, 3}, {2, 0}, {2, 3}},
        {{2, 3}, {-2, 3}, {2, 3}},
    };
    for (const auto& strips : cases) {
        messages.clear();
        auto& map = Load<TDTED1MapObject>(ElevationFile(strips), "cell.dt1");
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(map.TextureData().TextureWidth(), 4);  // the first strip's 3 samples, padded
    }
}

TEST(ElevationReaderTest, ANegativeStripSizeDoesNotTurnTheReaderBack)
{
    // -1 line of 29 samples: 56 + 2 x -29 + 2 = 0, the skip would land on the strip's own record again.
    const std::pair<int16_t, int> cases[] = {{-1, 3}, {2, 35}};
    // Expected widths: with -1 lines only the first strip's 3 columns remain; with 2 lines all
    // three strips give 3 + 29 + 3 = 35.
    for (const auto& [lines, width] : cases) {
        SCOPED_TRACE(lines);
        TBoundedBuffer buffer(ElevationFile({{2, 3}, {lines, 29}, {2, 3}}), 100);
        std::istream stream(&buffer);
        TMapFileDTED1 reader;
        EXPECT_TRUE(reader.Open(stream));
        EXPECT_EQ(reader.Bitmap().width(), width);
        EXPECT_FALSE(buffer.Exhausted());
    }
}

TEST_F(MapObjectTest, ElevationFilesWithBadStartsAreRefused)
{
    std::string pastEnd = ElevationFile({{2, 3}, {2, 3}});
    pastEnd.resize(pastEnd.size() - 2);  // no check field after the last strip
    std::string headerOffset = ElevationFile({{2, 3}});
    // Writes the file's own size at byte 0, so the header offset is not below the size.
    Put(headerOffset, 0, int32_t(headerOffset.size()));
    const std::pair<const char*, std::string> cases[] = {
        {"wrong first tag", ElevationFile({{2, 3, 20}, {2, 3}})},
        {"negative first lines", ElevationFile({{-2, 3}, {2, 3}})},
        {"negative first samples", ElevationFile({{2, -3}, {2, 3}})},
        {"first strip past the end", ElevationFile({{2, 3}}).substr(0, 80)},
        {"strips of unequal height", ElevationFile({{2, 3}, {3, 3}})},
        {"header offset not below the size", headerOffset},
        {"no strips", ElevationFile({})},
        {"cut in the header", std::string(17, '\0')},
    };
    // Each bad start refuses the whole file with exactly one DTED message and no picture.
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        messages.clear();
        auto& map = Load<TDTED1MapObject>(bytes, "cell.dt1");
        EXPECT_FALSE(map.TextureData().HasPicture());
        EXPECT_EQ(messages, std::vector<std::string>{"Unsuppored DTED file Format"});
    }
    // A strip whose check field is cut off still shows.
    messages.clear();
    // The two strips of 3 samples give 6 columns, padded to 8, so the strip whose check field was
    // cut is kept.
    EXPECT_EQ(Load<TDTED1MapObject>(pastEnd, "cell.dt1").TextureData().TextureWidth(), 8);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
