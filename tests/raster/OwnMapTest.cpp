// The system's own map files: a bitmap placed by the trailer after it.
#include <gtest/gtest.h>

#include "raster/OrvantaMapObject.h"
#include "raster/MapObjectFixture.h"

namespace {

using namespace RasterFixtures;

// A packed value is read as degrees×10000 + minutes×100 + seconds, so 234530.5 gives 23°45'30.5".
// A minus sign carries to the whole result. NaN and infinity give 0.
TEST(PackedDMSTest, DegreesMinutesSecondsBecomeSeconds)
{
    const std::pair<double, double> cases[] = {
        {234530.5, 23 * 3600 + 45 * 60 + 30.5},
        {375959.0, 37 * 3600 + 59 * 60 + 59},
        {-1230000.0, -123 * 3600},
        {104575.0, 10 * 3600 + 45 * 60 + 45},      // 75 seconds count as 45
        {1807500.0, 180 * 3600 + 45 * 60},         // 75 minutes count as 45
        {0.25, 0.25},
        {-0.0, 0},
        {59.999999, 59.999999},
        {1e12, 0},                                 // beyond nine digits: the last seven, all 0
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    // The packed input is streamed with any failure so the case can be identified.
    for (const auto& [packed, seconds] : cases) EXPECT_NEAR(PackedDMSToSeconds(packed), seconds, 1e-6) << packed;
}

TEST_F(MapObjectTest, OwnMapIsPlacedByItsTrailer)
{
    auto& map = Load<TOrvantaMapObject>(OwnMapFile(BitmapFile(101, 50), 234530.5, 375959.0, 3.0, -3.0), "own.map");
    ASSERT_TRUE(map.TextureData().HasPicture());
    EXPECT_TRUE(messages.empty());
    // A width that is not a multiple of 4 is placed as wide as its padded rows.
    EXPECT_EQ(map.TextureData().TextureWidth(), 104);
    EXPECT_EQ(map.TextureData().TextureHeight(), 50);
    // Row 0 is the bottom row: column 100 is the last real column of the bottom line, and row 49
    // is the top line.
    EXPECT_EQ(Index(map, 100, 0), PixelValue(0, 0, 100));
    EXPECT_EQ(Index(map, 0, 49), PixelValue(0, 49, 0));
    EXPECT_EQ(map.TextureData().IndexToColor(7), TColor(ChartColor(7)));
    // The location is the north-west corner. The longitude keeps its 30.5 seconds as 45750 earth
    // units on top of the whole degrees and minutes.
    const TPointLL corner = PointLL((23 * 3600 + 45 * 60) * EU_PER_SECOND + 45750, (37 * 3600 + 59 * 60 + 59) * EU_PER_SECOND);
    EXPECT_EQ(map.GetLocation(), corner);
    EXPECT_EQ(map.EarthUnitsPerXPixel(), 4500);
    EXPECT_EQ(map.EarthUnitsPerYPixel(), 4500);
    // The bounds run down from the corner by 50 rows and across the padded 104 columns, not the
    // bitmap's 101.
    EXPECT_EQ(map.GetMER(), (TMER{corner.Long, corner.Lat - 50 * 4500, 104 * 4500, 50 * 4500}));
    EXPECT_EQ(map.Trailer()[296 + 7], 0xC0);  // the sign byte of -3.0
}

// A negative packed longitude gives a western location. A Y size of -120 seconds gives twice the X
// spacing of 60 seconds, which is one minute.
TEST_F(MapObjectTest, OwnMapWestOfGreenwich)
{
    auto& map = Load<TOrvantaMapObject>(OwnMapFile(BitmapFile(8, 4), -1230000.0, 450000.0, 60.0, -120.0), "own.map");
    EXPECT_EQ(map.GetLocation(), PointLL(Deg(-123), Deg(45)));
    EXPECT_EQ(map.EarthUnitsPerXPixel(), EU_PER_MINUTE);
    EXPECT_EQ(map.EarthUnitsPerYPixel(), 2 * EU_PER_MINUTE);
}

// Every unusable file gives no picture, empty bounds and exactly the one message.
TEST_F(MapObjectTest, OwnMapsWithoutAnEightBitBitmapShowNoPicture)
{
    std::string cut = BitmapFile(8, 4);
    // The cut bitmap is used without OwnMapFile, so it has no trailer at all.
    cut.resize(cut.size() - 10);
    std::string noSignature = BitmapFile(8, 4);
    noSignature[0] = 'X';
    const std::pair<const char*, std::string> cases[] = {
        {"24 bits", OwnMapFile(BitmapFile(8, 4, 24), 0, 0, 3, -3)},
        {"compressed", OwnMapFile(BitmapFile(8, 4, 8, 1), 0, 0, 3, -3)},
        {"no signature", OwnMapFile(noSignature, 0, 0, 3, -3)},
        // Without its trailer the rows fall short.
        {"cut short", cut},
        {"shorter than a trailer", std::string(351, '\0')},
        {"empty", std::string()},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Messages are cleared for each case, so each case must produce exactly one message of its
        // own.
        messages.clear();
        auto& map = Load<TOrvantaMapObject>(bytes, "own.map");
        EXPECT_FALSE(map.TextureData().HasPicture());
        EXPECT_EQ(messages, std::vector<std::string>{"Image must be 256 colors"});
        EXPECT_EQ(map.GetMER(), TMER{});
    }
}

}  // namespace
