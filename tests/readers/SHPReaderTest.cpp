// Shapefiles as object stores: every shape type, titles from the table, the coordinate correction and
// the refusal of damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <random>

#include "persistence/EarthLYRWriter.h"
#include "persistence/GXML.h"
#include "readers/EarthDBFReader.h"
#include "readers/ShapeFileFixture.h"

namespace {

using namespace shapebytes;

// One chain per inner vector: each point as "long,lat,height" in Earth units.
std::vector<std::vector<std::string>> Chains(TGeoDataObject& Object)
{
    // Text lets a failing comparison print whole points and chains readably.
    std::vector<std::vector<std::string>> out;
    TGroupsStore& groups = Object.PointsGroups();
    for (int32_t c = 0; c < groups.Count(); ++c) {
        out.emplace_back();
        const TPointStore& chain = *groups.GetGroup(c);
        for (int32_t k = 0; k < chain.Count(); ++k) {
            const TPointLL p = chain.GetPoint(k);
            out.back().push_back(std::to_string(p.Long) + "," + std::to_string(p.Lat) + "," + std::to_string(p.Height));
        }
    }
    return out;
}

std::string Deg(double Long, double Lat, double HeightEU = 0)
{
    // Degrees are rounded to the nearest Earth unit, while the height is already in Earth units
    // and only rounded. For example, h100 = 4859.6… becomes 4860.
    return std::to_string(std::lround(Long * EU_PER_DEGREE)) + "," + std::to_string(std::lround(Lat * EU_PER_DEGREE)) + "," +
           std::to_string(std::lround(HeightEU));
}

class SHPReaderTest : public ShapeFileTest {};

TEST_F(SHPReaderTest, EveryShapeTypeBecomesAnObjectWithItsTableRow)
{
    // 100 m is 100 * 90000 / 1852 Earth units.
    const double h100 = 100.0 * 90000 / 1852;
    struct Case {
        const char* Name;
        std::string Content;
        std::vector<std::vector<std::string>> Chains;
        bool Closed;
    };
    // Closed is true only for the polygon types 5 and 15. The null shape and the multipatch (type
    // 31) give an object with no chains at all.
    const std::vector<Case> cases = {
        {"point", PointShape(1, 2), {{Deg(1, 2)}}, false},
        {"point z", PointShape(1, 2, 11, 100), {{Deg(1, 2, h100)}}, false},
        {"point m", PointShape(-1, -2, 21), {{Deg(-1, -2)}}, false},
        {"polyline", PolyShape(3, {0}, {{0, 0}, {1, 1}, {2, 0}}), {{Deg(0, 0), Deg(1, 1), Deg(2, 0)}}, false},
        {"polygon with a hole",
         PolyShape(5, {0, 4}, {{0, 0}, {0, 3}, {3, 3}, {0, 0}, {1, 1}, {1, 2}, {2, 2}, {2, 1}, {1, 1}}),
         {{Deg(0, 0), Deg(0, 3), Deg(3, 3), Deg(0, 0)}, {Deg(1, 1), Deg(1, 2), Deg(2, 2), Deg(2, 1), Deg(1, 1)}}, true},
        {"polygon z", PolyShape(15, {0}, {{5, 5}, {6, 5}, {5, 6}}, {100, 0, -100}),
         {{Deg(5, 5, h100), Deg(6, 5), Deg(5, 6, -h100)}}, true},
        {"polyline m with an empty part", PolyShape(23, {0, 2, 2}, {{7, 7}, {8, 8}, {9, 9}}),
         {{Deg(7, 7), Deg(8, 8)}, {}, {Deg(9, 9)}}, false},
        {"multipoint", MultiPointShape(8, {{1, 1}, {2, 2}}), {{Deg(1, 1), Deg(2, 2)}}, false},
        {"multipoint z", MultiPointShape(18, {{3, 3}}, {100}), {{Deg(3, 3, h100)}}, false},
        {"null shape", NullShape(), {}, false},
        {"multipatch", PolyShape(31, {0}, {{0, 0}, {1, 0}, {1, 1}}), {}, false},
    };
    std::vector<std::string> contents;
    std::vector<std::vector<std::string>> rows;
    for (const Case& c : cases) {
        contents.push_back(c.Content);
        // Names are padded by two spaces on each side; the title check against the bare name shows
        // the reader trims them.
        rows.push_back({"x", "  " + std::string(c.Name) + "  "});
    }
    Store(Path("all.shp"), ShapeFile(contents));
    Store(Path("all.dbf"), Table({{"CODE", 4}, {"NAME", 40}}, rows));

    TEarthSHPReader& store = OpenShapes(Path("all.shp"), [](TEarthSHPReader& r) { r.SetTitleColumn(1); });
    ASSERT_EQ(store.Count(), int32_t(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Name);
        TGeoDataObject& object = Geo(store, int32_t(i));
        EXPECT_EQ(Chains(object), cases[i].Chains);
        EXPECT_EQ(object.Closed(), cases[i].Closed);
        EXPECT_EQ(object.Title(), cases[i].Name);
        // IDs are the 1-based record numbers taken with the table row.
        EXPECT_EQ(object.ID(), int32_t(i + 1));
    }
}

TEST_F(SHPReaderTest, TitlesFollowTheColumnAndTheTableBeingThere)
{
    Store(Path("t.shp"), ShapeFile({PointShape(0, 0), PointShape(1, 1), PointShape(2, 2)}));
    Store(Path("t.dbf"), Table({{"A", 2}, {"B", 2}, {"NAME", 10}}, {{"a", "b", "Athens"}, {"a", "b", "Berlin"}}));
    struct Case {
        int32_t Column;
        std::vector<std::string> Titles;
    };
    // Column 3 is past the table's three columns (0 to 2), so it gives empty titles. Column -1
    // gives the default "New Object", and -2 gives empty titles.
    const Case cases[] = {
        {2, {"Athens", "Berlin", ""}},  // the third shape has no row
        {-1, {"New Object", "New Object", "New Object"}},
        {-2, {"", "", ""}},
        {3, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Column);
        TEarthSHPReader& store = OpenShapes(Path("t.shp"), [&](TEarthSHPReader& r) { r.SetTitleColumn(c.Column); });
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(store.GetObject(i)->Title(), c.Titles[size_t(i)]);
            EXPECT_EQ(store.GetObject(i)->ID(), i + 1);
        }
    }
    // Without a table: empty titles and ID 0.
    Store(Path("alone.shp"), ShapeFile({PointShape(0, 0)}));
    TEarthSHPReader& alone = OpenShapes(Path("alone.shp"), [](TEarthSHPReader& r) { r.SetTitleColumn(2); });
    EXPECT_EQ(alone.GetObject(0)->Title(), "");
    EXPECT_EQ(alone.GetObject(0)->ID(), 0);
}

TEST_F(SHPReaderTest, ANewTitleColumnReadsTheTitlesAgain)
{
    Store(Path("t.shp"), ShapeFile({PointShape(0, 0)}));
    Store(Path("t.dbf"), Table({{"A", 5}, {"B", 5}}, {{"first", "other"}}));
    TEarthSHPReader& store = OpenShapes(Path("t.shp"), [](TEarthSHPReader& r) { r.SetTitleColumn(0); });
    EXPECT_EQ(store.GetObject(0)->Title(), "first");
    // Setting the column on an open store re-reads every title without reopening the file.
    store.SetTitleColumn(1);
    EXPECT_EQ(store.GetObject(0)->Title(), "other");
}

TEST_F(SHPReaderTest, TheTableIsFoundWhateverTheCaseOfItsExtension)
{
    for (const char* names : {"lower.SHP|lower.dbf", "upper.shp|upper.DBF", "mixed.Shp|mixed.Dbf"}) {
        SCOPED_TRACE(names);
        const std::string text = names;
        // Each entry holds the shapefile name and table name split at '|'. They differ only in the
        // case of their extensions.
        const std::string shp = text.substr(0, text.find('|')), dbf = text.substr(text.find('|') + 1);
        Store(Path(shp), ShapeFile({PointShape(0, 0)}));
        Store(Path(dbf), Table({{"NAME", 8}}, {{"found"}}));
        TEarthSHPReader& store = OpenShapes(Path(shp), [](TEarthSHPReader& r) { r.SetTitleColumn(0); });
        EXPECT_EQ(store.GetObject(0)->Title(), "found");
    }
}

TEST_F(SHPReaderTest, CoordinatesAreCorrectedByDivisorAndShift)
{
    struct Case {
        double X, Y, XDivisor, YDivisor, XShift, YShift;
        int32_t Long, Lat;
    };
    // The divisor is applied before the shift. In the third case 10 / 2 - 1 = 4 and 20 / 4 + 1 =
    // 6, whereas shifting first would give 4.5. In the last case 190 wraps to 190 - 360 = -170.
    const Case cases[] = {
        {23.5, 37.25, 1, 1, 0, 0, 23 * EU_PER_DEGREE + 30 * EU_PER_MINUTE, 37 * EU_PER_DEGREE + 15 * EU_PER_MINUTE},
        {2350, 3725, 100, 100, 0, 0, 23 * EU_PER_DEGREE + 30 * EU_PER_MINUTE, 37 * EU_PER_DEGREE + 15 * EU_PER_MINUTE},
        {10, 20, 2, 4, -1, 1, 4 * EU_PER_DEGREE, 6 * EU_PER_DEGREE},
        {190, 0, 1, 1, 0, 0, -170 * EU_PER_DEGREE, 0},  // the longitude is normalised
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.X);
        const std::string name = Path("c" + std::to_string(n++) + ".shp");
        Store(name, ShapeFile({PointShape(c.X, c.Y)}));
        TEarthSHPReader& store = OpenShapes(name, [&](TEarthSHPReader& r) {
            r.SetLongXDivisor(c.XDivisor);
            r.SetLatYDivisor(c.YDivisor);
            r.SetLongXShift(c.XShift);
            r.SetLatYShift(c.YShift);
        });
        const TPointLL p = Geo(store, 0).PointsGroups().GetGroup(0)->GetPoint(0);
        EXPECT_EQ(p.Long, c.Long);
        EXPECT_EQ(p.Lat, c.Lat);
    }
}

TEST_F(SHPReaderTest, ChainPointsCountAsTheDecompositionDoes)
{
    // Plain values, values a hair off a half unit or on it (quantised data has them by the thousand), the
    // longitude beyond 180 degrees either way, and beyond a turn.
    std::vector<TXY> points = {{0, 0}, {12.5734375, -69.9421875}, {1 / 128.0, -3 / 128.0}, {190, 89.99999999},
                               {-180.0000001, -90}, {359.9, 1e-12}, {370.25, -365.5}, {74.40864583333335, 0.5 / EU_PER_DEGREE}};
    // The fixed seed makes the ten thousand random points the same on every run, so a failure can
    // be reproduced.
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> degrees(-200, 200);
    std::uniform_int_distribution<int64_t> whole(-1079999999, 1079999999);
    std::uniform_real_distribution<double> hair(-2e-6, 2e-6);
    for (int i = 0; i < 5000; ++i) points.push_back({degrees(random), degrees(random) / 2});
    // Adding 0.5 puts a value on a half Earth unit and hair moves it just off one, where rounding
    // most easily goes the other way. The integer halving keeps the latitude within range.
    for (int i = 0; i < 5000; ++i)
        points.push_back({double((whole(random) + 0.5L + hair(random)) / EU_PER_DEGREE), double((whole(random) / 2 + 0.5L) / EU_PER_DEGREE)});
    points.push_back({-179.99999999, 45.5});  // a count the lanes do not divide
    Store(Path("counts.shp"), ShapeFile({PolyShape(3, {0}, points)}, 3));
    TEarthSHPReader& store = OpenShapes(Path("counts.shp"));
    const TPointStore& chain = *Geo(store, 0).PointsGroups().GetGroup(0);
    ASSERT_EQ(chain.Count(), int32_t(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        // DegreesToPointLL takes latitude first, so Y comes before X.
        const TPointLL expected = DegreesToPointLL(points[i].Y, points[i].X);
        ASSERT_EQ(chain.GetPoint(int32_t(i)), expected) << std::setprecision(21) << points[i].X << ", " << points[i].Y;
    }
}

TEST_F(SHPReaderTest, AScanOfAFileLargerThanTheCacheKeepsWhatItReadFirstAndUnloadsNothing)
{
    // Forty shapes of forty points, each several hundred bytes loaded, against a cache of 4 KB.
    std::vector<std::string> shapes;
    for (int k = 0; k < 40; ++k) {
        std::vector<TXY> ring;
        for (int j = 0; j < 40; ++j) ring.push_back({k + 0.01 * j, -k - 0.02 * j});
        shapes.push_back(PolyShape(3, {0}, ring));
    }
    Store(Path("many.shp"), ShapeFile(shapes, 3));
    // The capacity is set before opening, so the scan itself runs against a 4 KB cache.
    FView.Cache().SetCacheCapacity(4);
    TEarthSHPReader& store = OpenShapes(Path("many.shp"));
    ASSERT_EQ(store.Count(), 40);
    // The scan must not have dropped any object it loaded to make room for later ones.
    EXPECT_EQ(FView.Cache().TakeUnloaded(), 0);
    EXPECT_LE(FView.Cache().CacheUsed(), 4 * 1024);
    int32_t loaded = 0;
    while (loaded < store.Count() && store.GetObjectData(loaded).IsObject()) ++loaded;
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, 40);
    std::vector<TMER> summaries;
    // The rectangles of unloaded objects come from what the scan kept. GetObjectMER is read here,
    // before GetObject loads those objects below.
    for (int32_t i = loaded; i < store.Count(); ++i) {
        EXPECT_FALSE(store.GetObjectData(i).IsObject()) << i;
        summaries.push_back(store.GetObjectMER(i));
    }
    // What the scan kept of the rest is what loading them gives.
    for (int32_t i = loaded; i < store.Count(); ++i)
        EXPECT_EQ(store.GetObject(i)->GetMER(), summaries[size_t(i - loaded)]) << i;
}

TEST_F(SHPReaderTest, DivisorsOfZeroAndValuesThatAreNotNumbersAreRefused)
{
    TEarthSHPReader reader(&FView);
    EXPECT_THROW(reader.SetLongXDivisor(0), EEarthException);
    EXPECT_THROW(reader.SetLatYDivisor(0), EEarthException);
    EXPECT_THROW(reader.SetLatYDivisor(std::numeric_limits<double>::quiet_NaN()), EEarthException);
    EXPECT_THROW(reader.SetLongXShift(std::numeric_limits<double>::infinity()), EEarthException);
    // A refused setter leaves the defaults: divisors 1 and shift 0.
    EXPECT_EQ(reader.LongXDivisor(), 1.0);
    EXPECT_EQ(reader.LatYDivisor(), 1.0);
    EXPECT_EQ(reader.LongXShift(), 0.0);
}

TEST_F(SHPReaderTest, DamagedFilesGiveErrorsNamingFileAndRecord)
{
    const std::string good = ShapeFile({PointShape(1, 1), PolyShape(5, {0}, {{0, 0}, {0, 1}, {1, 1}, {0, 0}})});
    const auto withRecord = [](const std::string& Content) { return ShapeFile({PointShape(1, 1), Content}); };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::string badCode = good, badVersion = good, hugeLength = good;
    // The file code is big-endian, so byte 3 is its low byte.
    badCode[3] = 1;
    // Offset 28 holds the little-endian version in the 100-byte shapefile header.
    badVersion.replace(28, 4, Little(999));
    // Offset 104 is the first record's big-endian content length, counted in 16-bit words.
    hugeLength.replace(100 + 4, 4, Big(0x7FFFFFFF));
    std::string tooFewWords = good;
    // One word is two bytes, too few even for the record's shape type.
    tooFewWords.replace(100 + 4, 4, Big(1));
    // A part count that asks for far more bytes than the record holds.
    std::string manyParts = PolyShape(5, {0}, {{0, 0}, {1, 1}});
    // Offset 36 inside a record follows the shape type (4 bytes) and the bounding box (32 bytes):
    // it is the part count for polylines and polygons. There it is the point count for
    // multipoints.
    manyParts.replace(36, 4, Little(0x10000000));
    std::string manyPoints = MultiPointShape(8, {{0, 0}});
    manyPoints.replace(36, 4, Little(0x7FFFFFFF));
    struct Case {
        const char* Name;
        std::string Bytes;
        std::string Error;
    };
    const std::vector<Case> cases = {
        {"empty file", "", "Invalid SHP file "},
        {"wrong file code", badCode, "Invalid SHP file "},
        {"wrong version", badVersion, "Invalid SHP file version "},
        {"header cut off", good.substr(0, 60), "Invalid SHP file "},
        {"record header cut off", good.substr(0, 104), "record header past the end of the file"},
        {"record content cut off", good.substr(0, good.size() - 3), "record past the end of the file"},
        {"content length past the file", hugeLength, "record past the end of the file"},
        {"content length too small", tooFewWords, "content length 1 too small"},
        {"first part start not 0", withRecord(PolyShape(3, {1}, {{0, 0}, {1, 1}})), "part starts out of order"},
        {"part starts decreasing", withRecord(PolyShape(3, {0, 2, 1}, {{0, 0}, {1, 1}, {2, 2}})), "part starts out of order"},
        {"part start past the points", withRecord(PolyShape(3, {0, 5}, {{0, 0}, {1, 1}})), "part starts out of order"},
        {"negative part count", withRecord([] { std::string s = PolyShape(3, {0}, {{0, 0}}); s.replace(36, 4, Little(-1)); return s; }()), "negative part or point count"},
        {"parts past the content", withRecord(manyParts), "past the record's content length"},
        {"points past the content", withRecord(manyPoints), "past the record's content length"},
        {"points without parts", withRecord(PolyShape(3, {}, {{0, 0}})), "points without parts"},
        {"not a number", withRecord(PointShape(nan, 0)), "coordinates beyond longitude and latitude"},
        {"far beyond the Earth", withRecord(PointShape(1e300, 0)), "coordinates beyond longitude and latitude"},
        {"height overflows", withRecord(PointShape(0, 0, 11, 1e12)), "height beyond what a point holds"},
        {"unknown shape type", withRecord(Little(2) + Double(0) + Double(0)), "unsupported shape type 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string name = Path("bad.shp");
        Store(name, c.Bytes);
        const std::string error = OpenError(name);
        // Messages ending in a space are file-level and must be exactly that text plus the file
        // name. All others are record-level and must begin with "Record ".
        if (c.Error.back() == ' ')
            EXPECT_EQ(error, c.Error + name);
        else
            EXPECT_EQ(error.find("Record "), 0u) << error;
        EXPECT_NE(error.find(c.Error), std::string::npos) << error;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
}

TEST_F(SHPReaderTest, AnEmptyShapefileOpensWithoutObjects)
{
    Store(Path("none.shp"), ShapeFile({}));
    EXPECT_EQ(OpenShapes(Path("none.shp")).Count(), 0);
    // A file that does not exist gives an inactive store rather than an error.
    EXPECT_FALSE(OpenShapes(Path("missing.shp")).Active());
}

}  // namespace

namespace {

TEST_F(SHPReaderTest, NullShapesLieNowhereAndStayWithoutChainsInLayerFiles)
{
    Store(Path("n.shp"), ShapeFile({NullShape(), PointShape(10, 20), NullShape()}));
    TEarthSHPReader& store = OpenShapes(Path("n.shp"));
    ASSERT_EQ(store.Count(), 3);
    // A null shape has no rectangle, so it cannot stretch the store's rectangle or be hit.
    EXPECT_EQ(store.GetObjectMER(0), NO_MER);
    // The store's rectangle is the point's alone, not stretched to (0, 0).
    const TMER m = store.GetMER();
    // The store's rectangle starts one unit west and south of the point and is 1 unit wide and
    // high.
    EXPECT_EQ(m.Long, 10 * EU_PER_DEGREE - 1);
    EXPECT_EQ(m.Lat, 20 * EU_PER_DEGREE - 1);
    EXPECT_EQ(m.Width, 1);
    EXPECT_EQ(m.Height, 1);
    EXPECT_FALSE(Geo(store, 0).HitTest(PointLL(0, 0), 1000));

    // Writing a layer file and reading it back checks that null shapes stay chainless rather than
    // gaining an empty chain.
    TEarthLYRWriter(store.GetLayer(0)).WriteLayerFile(Path("n.lyr"));
    TEarthLYRReader& copy = Open(Path("n.lyr"));
    ASSERT_EQ(copy.Count(), 3);
    for (const int32_t i : {0, 2}) EXPECT_EQ(dynamic_cast<TGeoDataObject&>(*copy.GetObject(i)).PointsGroups().Count(), 0);
    EXPECT_EQ(dynamic_cast<TGeoDataObject&>(*copy.GetObject(1)).PointsGroups().Count(), 1);
}

}  // namespace

namespace {

// Cut from the bundled map and written by hand: the fuzz target's seeds, held to what they contain.
TEST_F(SHPReaderTest, TheSampleFixturesOpenWithTheirShapesAndNames)
{
    const std::string folder = std::string(TUVO_TEST_DATA) + "/shp/";
    struct Case {
        const char* File;
        std::vector<int32_t> Chains;
        std::string FirstTitle;
    };
    // Each list gives the chain count of every object in file order. In kinds.shp objects 0 and 5
    // have no chains.
    const Case cases[] = {
        {"countries.shp", {1, 2, 1, 1}, "Afghanistan"},  // Angola with Cabinda
        {"places.shp", {1, 1, 1, 1, 1, 1}, "San Bernardino"},
        {"coast.shp", {1, 1, 1}, "0"},
        {"kinds.shp", {0, 1, 1, 1, 2, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        TEarthSHPReader& store = OpenShapes(folder + c.File, [](TEarthSHPReader& r) { r.SetTitleColumn(0); });
        ASSERT_EQ(store.Count(), int32_t(c.Chains.size()));
        for (int32_t i = 0; i < store.Count(); ++i) EXPECT_EQ(Geo(store, i).PointsGroups().Count(), c.Chains[size_t(i)]) << i;
        EXPECT_EQ(store.GetObject(0)->Title(), c.FirstTitle);
    }
}

}  // namespace

namespace {

using namespace shapebytes;

TEST_F(ShapeFileTest, TheEnvironmentElementKeepsTheCorrectionAndTitleColumn)
{
    Store(Path("world.shp"), ShapeFile({PointShape(10, 20)}));
    // A negative divisor is accepted; only zero and values that are not numbers are refused.
    TEarthSHPReader& saved = OpenShapes(Path("world.shp"), [](TEarthSHPReader& Reader) {
        Reader.SetLongXDivisor(2);
        Reader.SetLatYDivisor(-4);
        Reader.SetLongXShift(0.5);
        Reader.SetLatYShift(-1.25);
        Reader.SetTitleColumn(3);
    });
    const std::unique_ptr<TGXML_Element> element = saved.SaveToElement();
    EXPECT_EQ(ReadAttribute(element.get(), "Class", ""), "TEarthSHPReader");

    auto* loaded = new TEarthSHPReader(&FView);
    // The reader joins a new layer before loading, as opened readers do.
    NewLayer().SetObjectStore(loaded);
    loaded->LoadFromElement(element.get());
    EXPECT_EQ(loaded->FileName(), saved.FileName());
    EXPECT_EQ(loaded->LongXDivisor(), 2);
    EXPECT_EQ(loaded->LatYDivisor(), -4);
    EXPECT_EQ(loaded->LongXShift(), 0.5);
    EXPECT_EQ(loaded->LatYShift(), -1.25);
    EXPECT_EQ(loaded->TitleColumn(), 3);
    // A correction loaded from an element is kept, so a recorded one in the meta-data file cannot
    // replace it.
    EXPECT_TRUE(loaded->KeepCorrection());

    // A divisor of 0 in a file is refused as it would be from the user.
    TGXML_Element broken;
    broken.AddFloatAttribute("LongXDivisor", 0);
    // The element holds only a zero divisor, so loading must throw.
    EXPECT_THROW(loaded->LoadFromElement(&broken), EEarthException);
}

}  // namespace
