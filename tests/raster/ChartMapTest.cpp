// ADRG and ADRI charts: tiles side by side, placed by the first tile, refused whole when anything is off.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "raster/ADRGMapObject.h"
#include "raster/MapObjectFixture.h"

namespace {

using namespace RasterFixtures;

// Builds a chart description from its tiles and trailer value, leaving every other TChart field at
// its default. A trailer of 0 loads as ADRG; a trailer of 1, together with an ADRI tile, loads as
// ADRI (see TheTrailerTellsADRGFromADRI).
TChart Chart(std::vector<TChartTile> Tiles, int32_t TrailerValue = 0)
{
    TChart chart;
    chart.Tiles = std::move(Tiles);
    chart.TrailerValue = TrailerValue;
    return chart;
}

// Tiles 100, 120 and 80 wide lie side by side, so tile 1 starts at column 100 and tile 2 at column
// 220. That makes 300 columns at the common height of 200.
TEST_F(MapObjectTest, ThreeTilesMakeOnePictureFromTheLeft)
{
    auto& map = Load<TADRGMapObject>(ChartFile(Chart({{100, 200}, {120, 200}, {80, 200}})));
    ASSERT_TRUE(map.TextureData().HasPicture()) << (messages.empty() ? "" : messages[0]);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(map.TextureData().TextureWidth(), 300);
    EXPECT_EQ(map.TextureData().TextureHeight(), 200);
    // The first line of a tile is the bottom line of the picture.
    for (const int32_t k : {0, 1, 199}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Index(map, 0, k), PixelValue(0, k, 0));
        EXPECT_EQ(Index(map, 99, k), PixelValue(0, k, 99));
        EXPECT_EQ(Index(map, 100, k), PixelValue(1, k, 0));
        EXPECT_EQ(Index(map, 219, k), PixelValue(1, k, 119));
        EXPECT_EQ(Index(map, 220, k), PixelValue(2, k, 0));
        EXPECT_EQ(Index(map, 299, k), PixelValue(2, k, 79));
    }
    for (const int32_t i : {0, 1, 128, 255}) EXPECT_EQ(map.TextureData().IndexToColor(i), TColor(ChartColor(i))) << i;
    // The location is the top-left corner read from the file. The rectangle reaches 200 lines, one
    // minute each, south of it and 300 columns east.
    EXPECT_EQ(map.GetLocation(), PointLL(Deg(10), Deg(50)));
    EXPECT_EQ(map.EarthUnitsPerXPixel(), EU_PER_MINUTE);
    EXPECT_EQ(map.GetMER(), (TMER{Deg(10), Deg(50) - 200 * EU_PER_MINUTE, 300 * EU_PER_MINUTE, 200 * EU_PER_MINUTE}));
    EXPECT_EQ(map.Title(), map.MapFilename());
}

// Halving the first tile's pixel width from 666.6 to 333.3 halves the units per X pixel from 90000
// to 45000. The latitude and longitude give the corner.
TEST_F(MapObjectTest, ChartPixelSizesAndCornerComeFromTheFirstTile)
{
    struct Case {
        float Width, Height;
        double Latitude, Longitude;
        int32_t X, Y;
        TPointLL Corner;
    } cases[] = {
        {666.6f, 666.6f, 50, 10, 90000, 90000, PointLL(Deg(10), Deg(50))},
        {333.3f, 666.6f, -33.5, -70.25, 45000, 90000, PointLL(Deg(-70.25), Deg(-33.5))},
        // A corner a hair off a unit rounds to the nearest one.
        {1333.2f, 66.66f, 1e-7, 179.9999999, 180000, 9000, PointLL(Deg(180) - 1, 1)},
    };
    for (const Case& c : cases) {
        // Each case writes one 4 x 2 tile, with its sizes and corner set after Chart() so that
        // ChartFile writes them.
        TChart chart = Chart({{4, 2}});
        chart.PixelWidth = c.Width, chart.PixelHeight = c.Height, chart.Latitude = c.Latitude, chart.Longitude = c.Longitude;
        auto& map = Load<TADRGMapObject>(ChartFile(chart));
        SCOPED_TRACE(c.Width);
        EXPECT_EQ(map.EarthUnitsPerXPixel(), c.X);
        EXPECT_EQ(map.EarthUnitsPerYPixel(), c.Y);
        EXPECT_EQ(map.GetLocation(), c.Corner);
    }
}

// Each reader accepts only its own trailer. The two refusals below leave their messages in load
// order, the ADRI reader's first.
TEST_F(MapObjectTest, TheTrailerTellsADRGFromADRI)
{
    const std::string adrg = ChartFile(Chart({{4, 2}}, 0));
    TChart adriChart = Chart({{4, 2, 1, 21}}, 1);
    const std::string adri = ChartFile(adriChart);
    EXPECT_TRUE(Load<TADRGMapObject>(adrg).TextureData().HasPicture());
    EXPECT_TRUE(Load<TADRIMapObject>(adri).TextureData().HasPicture());
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(Load<TADRIMapObject>(adrg).TextureData().HasPicture());
    EXPECT_FALSE(Load<TADRGMapObject>(adri).TextureData().HasPicture());
    EXPECT_EQ(messages, (std::vector<std::string>{"Unsuppored ADRI file Format", "Unsuppored ADRG file Format"}));
    // The tag alone does not make an ADRI chart.
    EXPECT_FALSE(Load<TADRIMapObject>(ChartFile(Chart({{4, 2}}, 1))).TextureData().HasPicture());
}

// More tiles than the reader's first table held are all shown.
TEST_F(MapObjectTest, ARowOfManyTilesIsShownWhole)
{
    // Nine tiles 3 wide make 27 columns. So column 26 is tile 8's column 26 - 24 = 2, and column
    // 24 is its column 0.
    std::vector<TChartTile> tiles(9, TChartTile{3, 2});
    auto& map = Load<TADRGMapObject>(ChartFile(Chart(tiles)));
    ASSERT_EQ(map.TextureData().TextureWidth(), 28);  // 27 pixels, rows padded to 4 bytes
    EXPECT_EQ(Index(map, 26, 1), PixelValue(8, 1, 2));
    EXPECT_EQ(Index(map, 24, 0), PixelValue(8, 0, 0));
}

// A bad chart is made either by Change, applied to the description before writing, or by Cut,
// applied to the written bytes; either may be null.
struct TBadChart {
    const char* Name;
    std::function<void(TChart&)> Change;
    std::function<void(std::string&)> Cut;
};

// Each refused with the reader's message; none loops or reads past the file.
TEST_F(MapObjectTest, ChartsWithBadSizesAreRefused)
{
    // Every case starts from three 4 x 2 tiles. In the colour-table case the shift subtracts the
    // three-tile offset 18 + 3 * 154 + 2048 = 2528, which leaves the header offset at 2065.
    const TBadChart cases[] = {
        {"second tile's tag", [](TChart& C) { C.Tiles[1].Tag = 20; }, nullptr},
        {"negative width", [](TChart& C) { C.Tiles[0].Width = -146; }, nullptr},
        {"negative height", [](TChart& C) { C.Tiles[1].Height = -1; }, nullptr},
        // The third tile's description (at 18 + 2 * 154 + 14) claims more pixels than the file holds.
        {"tile past the file", nullptr, [](std::string& B) { Put(B, 18 + 2 * 154 + 14 + 4, int32_t(100000)); }},
        {"second row", [](TChart& C) { C.Tiles[2].RowKey = 2; }, nullptr},
        {"tiles of unequal height", [](TChart& C) { C.Tiles[1].Height = 3; }, nullptr},
        {"trailer one byte past the end", [](TChart& C) { C.HeaderOffsetShift = 1; }, nullptr},
        // The header's offset 2048 + 17: the colour table would overlap the header.
        {"colour table in the header", [](TChart& C) { C.HeaderOffsetShift = 2048 + 17 - (18 + 3 * 154 + 2048); }, nullptr},
        {"negative offset", [](TChart& C) { C.HeaderOffsetShift = -100000; }, nullptr},
        // Tiles without lines: a picture without pixels.
        {"no lines", [](TChart& C) { for (TChartTile& t : C.Tiles) t.Height = 0; }, nullptr},
        {"cut in the header", nullptr, [](std::string& B) { B.resize(10); }},
        {"cut in the trailer", nullptr, [](std::string& B) { B.resize(B.size() - 1); }},
        {"empty", nullptr, [](std::string& B) { B.clear(); }},
    };
    for (const TBadChart& c : cases) {
        SCOPED_TRACE(c.Name);
        TChart chart = Chart({{4, 2}, {4, 2}, {4, 2}});
        if (c.Change) c.Change(chart);
        std::string bytes = ChartFile(chart);
        if (c.Cut) c.Cut(bytes);
        // Cleared on each pass so that only this load's message is compared. A refused load must
        // also leave the rectangle empty.
        messages.clear();
        auto& map = Load<TADRGMapObject>(bytes);
        EXPECT_FALSE(map.TextureData().HasPicture());
        EXPECT_EQ(messages, std::vector<std::string>{"Unsuppored ADRG file Format"});
        EXPECT_EQ(map.GetMER(), TMER{});
    }
}

// Open succeeds only for width 0 with height 2. For every width the bounded buffer must not run
// dry, which would happen if a negative size moved the reader back over bytes it had already read.
TEST(ChartReaderTest, ANegativeTileSizeDoesNotTurnTheReaderBack)
{
    TChart chart;
    chart.Tiles = {{4, 2}, {4, 2}};
    for (const int32_t width : {-146, -1, 0}) {
        SCOPED_TRACE(width);
        chart.Tiles[0].Width = width;
        chart.Tiles[0].Height = width ? 1 : 2;
        TBoundedBuffer buffer(ChartFile(chart), 100);
        std::istream stream(&buffer);
        TMapFileADRG reader;
        EXPECT_EQ(reader.Open(stream), width == 0);
        EXPECT_FALSE(buffer.Exhausted());
    }
}

// Giving a loaded map a file that is not a chart drops the picture but keeps the rectangle found
// by the earlier load.
TEST_F(MapObjectTest, ARefusedChartKeepsTheRectangleItHad)
{
    auto& map = Load<TADRGMapObject>(ChartFile(Chart({{4, 2}})));
    const TMER before = map.GetMER();
    ASSERT_NE(before, TMER{});
    map.SetMapFilename(Write("bad.img", "not a chart"));
    EXPECT_FALSE(map.TextureData().HasPicture());
    EXPECT_EQ(map.GetMER(), before);
}

// Built directly rather than through Load. A file that does not exist gives no message; the map
// keeps the name while MapLoaded stays false.
TEST_F(MapObjectTest, AMissingChartIsNotReadAndKeepsItsName)
{
    auto* map = new TADRGMapObject(&store);
    map->SetMapFilename("nowhere.img");
    EXPECT_FALSE(map->TextureData().HasPicture());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(map->MapFilename(), "nowhere.img");
    EXPECT_FALSE(map->MapLoaded());
}

}  // namespace
