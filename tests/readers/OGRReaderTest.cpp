// Vector sources read through GDAL, made here with GDAL's own API: layers, geometries to chains, feature
// identifiers, summaries, titles, bad input, and the writer's files read back.
#include <gdal.h>
#include <ogr_api.h>

#include <gtest/gtest.h>

#include "model/EarthLayerStore.h"
#include "persistence/GXML.h"
#include "persistence/LayerFileFixture.h"
#include "readers/AddLayerFromFile.h"
#include "readers/EarthOGRReader.h"
#include "readers/EarthOGRWriter.h"
#include "readers/GDALSupport.h"

namespace {

struct TFeatureSpec {
    std::string Title;
    std::string WKT;  // empty: no geometry
    int64_t FID = OGRNullFID;
};

struct TLayerSpec {
    std::string Name;
    std::vector<TFeatureSpec> Features;
};

// Writes the layers with GDAL's driver DriverName; every layer has the string field "name" after an
// integer field "rank", so that the first string field is not the first field.
void MakeSource(const std::string& Path, const char* DriverName, const std::vector<TLayerSpec>& Layers)
{
    RegisterGDALDrivers();
    // A raster size of zero by zero with GDT_Unknown makes a vector-only dataset with no bands,
    // which is what GDAL expects for the GPKG and GeoJSON drivers used here.
    GDALDatasetH dataset = GDALCreate(GDALGetDriverByName(DriverName), Path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    // ASSERT_NE in a void helper returns from MakeSource only; the calling test goes on and fails
    // on its own later checks.
    ASSERT_NE(dataset, nullptr) << Path;
    for (const TLayerSpec& spec : Layers) {
        // wkbUnknown lets one layer hold mixed geometry types; the shapes test puts points, lines,
        // polygons and a collection into one layer.
        OGRLayerH layer = GDALDatasetCreateLayer(dataset, spec.Name.c_str(), nullptr, wkbUnknown, nullptr);
        ASSERT_NE(layer, nullptr);
        // "rank" is field 0 and "name" field 1, so a reader that titled by the first field would
        // give "7" instead of the feature's name.
        for (const auto& [name, type] : {std::pair("rank", OFTInteger), std::pair("name", OFTString)}) {
            OGRFieldDefnH field = OGR_Fld_Create(name, type);
            OGR_L_CreateField(layer, field, TRUE);
            OGR_Fld_Destroy(field);
        }
        for (const TFeatureSpec& f : spec.Features) {
            OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
            // Every feature's rank is 7, which is the title expected once the title field is
            // switched to "rank".
            OGR_F_SetFieldInteger(feature, 0, 7);
            OGR_F_SetFieldString(feature, 1, f.Title.c_str());
            // With the default OGRNullFID the driver picks the identifier; the identifier test
            // passes 10, 40 and 20 to see them come back.
            OGR_F_SetFID(feature, f.FID);
            if (!f.WKT.empty()) {
                // OGR_G_CreateFromWkt takes a char** and moves it past what it parsed, so a
                // separate pointer is handed over and f.WKT itself is left alone.
                char* text = const_cast<char*>(f.WKT.c_str());
                OGRGeometryH geometry = nullptr;
                ASSERT_EQ(OGR_G_CreateFromWkt(&text, nullptr, &geometry), OGRERR_NONE) << f.WKT;
                // The feature takes ownership of the geometry, so no OGR_G_DestroyGeometry
                // follows.
                OGR_F_SetGeometryDirectly(feature, geometry);
            }
            // The layer stores its own copy of the feature, which is why the feature is destroyed
            // right after.
            ASSERT_EQ(OGR_L_CreateFeature(layer, feature), OGRERR_NONE) << f.WKT;
            OGR_F_Destroy(feature);
        }
    }
    // Closing flushes the dataset to disk; the tests open the path only after MakeSource has
    // returned.
    GDALClose(dataset);
}

// Expected coordinates are degrees times D, e.g. -170.5° is written -170 * D - D / 2.
constexpr int32_t D = EU_PER_DEGREE;
using TChains = std::vector<std::vector<TPointLL>>;

// Copies each points group of the object into one chain, in group order, so whole geometries can
// be compared with == against expected tables.
TChains ChainsOf(const TGeoDataObject& Object)
{
    TChains chains;
    const TGroupsStore& groups = Object.PointsGroups();
    for (int32_t c = 0; c < groups.Count(); ++c) {
        chains.emplace_back();
        for (int32_t k = 0; k < groups.PeekGroup(c)->Count(); ++k) chains.back().push_back(groups.PeekGroup(c)->GetPoint(k));
    }
    return chains;
}

class OGRReaderTest : public LayerFileTest {
protected:
    TEarthLayerStore& Layers() { return *FView.LayerStore(); }
    // A reference dynamic_cast throws std::bad_cast when the layer's store is some other class, so
    // a layer opened by the wrong reader fails the test with an exception.
    TEarthOGRReader& StoreOf(int32_t Layer) { return dynamic_cast<TEarthOGRReader&>(Layers().GetLayer(Layer)->ObjectStore()); }
    TGeoDataObject& Geo(TEarthObjectStore& Store, int32_t i) { return dynamic_cast<TGeoDataObject&>(*Store.GetObject(i)); }
    // The error opening Name raises; empty when it opens.
    std::string OpenError(const std::string& Name)
    {
        // Any std::exception from AddLayerFromFile is caught, so a failing open ends this call
        // without ending the test.
        try {
            AddLayerFromFile(FView, Name);
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(OGRReaderTest, EveryLayerOfAGeoPackageIsALayerNamedAfterIt)
{
    MakeSource(Path("two.gpkg"), "GPKG",
               {{"roads", {{"A1", "LINESTRING (0 0,1 1)"}, {"A2", "LINESTRING (2 2,3 3,4 4)"}}},
                {"towns", {{"Ost", "POINT (5 6)"}, {"West", "POINT (-5 6)"}, {"Mitte", "POINT (0 6)"}}}});
    // The returned value is the index of the first layer added, 0 in an empty view.
    EXPECT_EQ(AddLayerFromFile(FView, Path("two.gpkg")), 0);
    ASSERT_EQ(Layers().Count(), 2);
    const struct {
        const char* Name;
        int32_t Count;
        const char* SecondTitle;
    } expected[] = {{"roads", 2, "A2"}, {"towns", 3, "West"}};
    for (int32_t n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        TEarthOGRReader& store = StoreOf(n);
        EXPECT_TRUE(store.Active());
        EXPECT_EQ(Layers().GetLayer(n)->Name(), expected[n].Name);
        EXPECT_EQ(store.LayerName(), expected[n].Name);
        EXPECT_EQ(store.Count(), expected[n].Count);
        // The first string field titles, not the first field.
        EXPECT_EQ(store.GetObject(1)->Title(), expected[n].SecondTitle);
    }
    // A source of one layer keeps the file's name.
    MakeSource(Path("one.geojson"), "GeoJSON", {{"only", {{"x", "POINT (1 1)"}}}});
    // A single-layer source's layer takes the file name, not the OGR layer name "only".
    const int32_t one = AddLayerFromFile(FView, Path("one.geojson"));
    EXPECT_EQ(Layers().GetLayer(one)->Name(), "one.geojson");
}

TEST_F(OGRReaderTest, GeometriesBecomeChainsAsShapesDo)
{
    const struct {
        const char* WKT;
        TChains Chains;
        bool Closed;
    } cases[] = {
        {"POINT (1 2)", {{{1 * D, 2 * D, 0}}}, false},
        {"MULTIPOINT ((1 2),(3 4))", {{{1 * D, 2 * D, 0}, {3 * D, 4 * D, 0}}}, false},
        {"LINESTRING (1 2,3 4)", {{{1 * D, 2 * D, 0}, {3 * D, 4 * D, 0}}}, false},
        {"MULTILINESTRING ((1 2,3 4),(5 6,7 8))", {{{1 * D, 2 * D, 0}, {3 * D, 4 * D, 0}}, {{5 * D, 6 * D, 0}, {7 * D, 8 * D, 0}}}, false},
        {"POLYGON ((0 0,4 0,4 4,0 0),(1 1,2 1,2 2,1 1))",
         {{{0, 0, 0}, {4 * D, 0, 0}, {4 * D, 4 * D, 0}, {0, 0, 0}}, {{D, D, 0}, {2 * D, D, 0}, {2 * D, 2 * D, 0}, {D, D, 0}}},
         true},
        {"MULTIPOLYGON (((0 0,1 0,1 1,0 0)),((-170.5 -10,-170 -10,-170 -9.25,-170.5 -10)))",
         {{{0, 0, 0}, {D, 0, 0}, {D, D, 0}, {0, 0, 0}},
          {{-170 * D - D / 2, -10 * D, 0}, {-170 * D, -10 * D, 0}, {-170 * D, -9 * D - D / 4, 0}, {-170 * D - D / 2, -10 * D, 0}}},
         true},
        {"GEOMETRYCOLLECTION (POINT (1 2),LINESTRING (3 4,5 6))", {{{1 * D, 2 * D, 0}}, {{3 * D, 4 * D, 0}, {5 * D, 6 * D, 0}}}, false},
        {"", {}, false},
    };
    std::vector<TFeatureSpec> features;
    // Title and WKT are the same text, so each object's title identifies its case in the checks
    // below.
    for (const auto& c : cases) features.push_back({c.WKT, c.WKT});
    MakeSource(Path("shapes.geojson"), "GeoJSON", {{"shapes", features}});
    AddLayerFromFile(FView, Path("shapes.geojson"));
    TEarthOGRReader& store = StoreOf(0);
    // The feature with empty WKT has no geometry but still counts: eight cases, eight objects, and
    // that one has no chains.
    ASSERT_EQ(store.Count(), static_cast<int32_t>(std::size(cases)));
    for (int32_t i = 0; i < store.Count(); ++i) {
        SCOPED_TRACE(cases[i].WKT);
        const TGeoDataObject& object = Geo(store, i);
        EXPECT_EQ(object.Title(), cases[i].WKT);
        EXPECT_EQ(ChainsOf(object), cases[i].Chains);
        EXPECT_EQ(object.Closed(), cases[i].Closed);
    }
}

TEST_F(OGRReaderTest, CurvesAreStrokedAndZIsHeight)
{
    MakeSource(Path("curves.gpkg"), "GPKG",
               {{"c",
                 {{"arc", "CIRCULARSTRING (0 0,1 1,2 0)"},
                  {"z", "LINESTRING Z (1 2 1852,3 4 -18.52)"},
                  {"disc", "CURVEPOLYGON (CIRCULARSTRING (0 0,2 0,0 0))"}}}});
    AddLayerFromFile(FView, Path("curves.gpkg"));
    TEarthOGRReader& store = StoreOf(0);
    const TChains arc = ChainsOf(Geo(store, 0));
    ASSERT_EQ(arc.size(), 1u);
    // Eight is a floor, not an exact count; any stroking finer than three control points passes.
    ASSERT_GT(arc[0].size(), 8u);  // stroked, not the three control points
    EXPECT_EQ(arc[0].front(), (TPointLL{0, 0, 0}));
    EXPECT_EQ(arc[0].back(), (TPointLL{2 * D, 0, 0}));
    for (const TPointLL& p : arc[0]) {
        // On the circle of radius 1 around (1, 0).
        const double x = double(p.Long) / D - 1, y = double(p.Lat) / D;
        // Each stroked point is checked in degrees; a tolerance of 1e-6 on the squared radius
        // allows rounding to whole Earth units.
        EXPECT_NEAR(x * x + y * y, 1.0, 1e-6);
    }
    // Heights are metres: 1852 m is a nautical mile, 90000 Earth units.
    EXPECT_EQ(ChainsOf(Geo(store, 1)), (TChains{{{D, 2 * D, 90000}, {3 * D, 4 * D, -900}}}));
    EXPECT_TRUE(Geo(store, 2).Closed());
    // The curve polygon's ring is stroked as well and the object counts as closed.
    EXPECT_GT(ChainsOf(Geo(store, 2))[0].size(), 8u);
}

TEST_F(OGRReaderTest, CSVWithWKTOrLongitudeAndLatitudeColumns)
{
    // Titles come from the first string column ("name", "city"), while the WKT column or the lon
    // and lat columns give the geometry.
    Store(Path("wkt.csv"), "name,WKT\nfirst,\"LINESTRING (1 2,3 4)\"\nsecond,\"POINT (5 6)\"\n");
    Store(Path("xy.csv"), "city,lon,lat\nAthens,23.5,37.25\nOslo,10.75,59.9\n");
    AddLayerFromFile(FView, Path("wkt.csv"));
    AddLayerFromFile(FView, Path("xy.csv"));
    TEarthOGRReader& wkt = StoreOf(0);
    ASSERT_EQ(wkt.Count(), 2);
    EXPECT_EQ(wkt.GetObject(1)->Title(), "second");
    EXPECT_EQ(ChainsOf(Geo(wkt, 0)), (TChains{{{D, 2 * D, 0}, {3 * D, 4 * D, 0}}}));
    TEarthOGRReader& xy = StoreOf(1);
    ASSERT_EQ(xy.Count(), 2);
    EXPECT_EQ(xy.GetObject(0)->Title(), "Athens");
    // 23.5 and 37.25 degrees become 23 * D + D / 2 and 37 * D + D / 4.
    EXPECT_EQ(ChainsOf(Geo(xy, 0)), (TChains{{{23 * D + D / 2, 37 * D + D / 4, 0}}}));
    // Loading out of order, from a source read only from the start.
    EXPECT_EQ(xy.GetObject(1)->Title(), "Oslo");
    // After discarding, index 1 is loaded before index 0, so the reader has to reach feature 0
    // again after having read past it in a source read only forwards.
    xy.DiscardObjects();
    EXPECT_EQ(xy.GetObject(1)->Title(), "Oslo");
    EXPECT_EQ(xy.GetObject(0)->Title(), "Athens");
}

TEST_F(OGRReaderTest, FeaturesAreFoundByTheirIdentifiersAndSummariesHoldTheirRectangles)
{
    MakeSource(Path("ids.gpkg"), "GPKG",
               {{"ids",
                 {{"ten", "LINESTRING (1 1,3 2)", 10},
                  {"forty", "POINT (7 8)", 40},
                  {"twenty", "POLYGON ((1 -5,2 -5,2 5,1 5,1 -5))", 20}}}});
    AddLayerFromFile(FView, Path("ids.gpkg"));
    TEarthOGRReader& store = StoreOf(0);
    ASSERT_EQ(store.Count(), 3);
    // Nothing is loaded by the opening: the summaries hold the rectangles and the closed state.
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(dynamic_cast<TEarthObject*>(&store.GetObjectData(i)), nullptr) << i;
    // The store's order follows the identifiers 10, 20, 40, not the write order; index 0 is the
    // line from (1 1) to (3 2), index 1 the polygon, which is why index 1 is closed and index 0 is
    // not.
    EXPECT_EQ(store.GetObjectMER(0), (TMER{D, D, 2 * D, D}));
    EXPECT_TRUE(store.GetObjectState(1).Has(osClosed));
    EXPECT_FALSE(store.GetObjectState(0).Has(osClosed));
    // Loaded in another order than the identifiers run; the ID is the feature's.
    const int32_t ids[] = {10, 20, 40};
    const char* titles[] = {"ten", "twenty", "forty"};
    // Loading 2, 0, 1 shows each index gets its own feature whatever the load order.
    for (const int32_t i : {2, 0, 1}) {
        EXPECT_EQ(store.GetObject(i)->ID(), ids[i]);
        EXPECT_EQ(store.GetObject(i)->Title(), titles[i]);
    }
    // A loaded object's rectangle is its chains', as a shape's is.
    EXPECT_EQ(store.GetObject(1)->GetMER(), Geo(store, 1).PointsGroups().GetMER());
}

TEST_F(OGRReaderTest, ALayerChosenBeforeOpeningIsTheOnlyOneRead)
{
    MakeSource(Path("two.gpkg"), "GPKG", {{"a", {{"x", "POINT (1 1)"}}}, {"b", {{"y", "POINT (2 2)"}, {"z", "POINT (3 3)"}}}});
    // The callback runs on the reader before it opens, so SetLayerName("b") limits the file to one
    // earth layer.
    EXPECT_EQ(AddLayerFromFile(FView, Path("two.gpkg"), [](TEarthFileReader& Reader) {
                  dynamic_cast<TEarthOGRReader&>(Reader).SetLayerName("b");
              }),
              0);
    ASSERT_EQ(Layers().Count(), 1);
    EXPECT_EQ(StoreOf(0).LayerName(), "b");
    EXPECT_EQ(StoreOf(0).Count(), 2);
}

TEST_F(OGRReaderTest, ADatabaseSourceIsNoFileAndItsErrorsShowNoPassword)
{
    // No server listens in a folder that does not exist: the connection fails at once.
    const std::string source = "PG:dbname=world host=" + Path("no-server") + " user=tuvo";
    for (const std::string& given : {source, source + " password='s3cret word'"}) {
        SCOPED_TRACE(given);
        const std::string error = OpenError(given);
        // rfind with position 0 tests that the error starts with the source as given without its
        // password, followed by ": ".
        EXPECT_EQ(error.rfind(source + ": ", 0), 0u) << error;
        EXPECT_NE(error.find("no-server/.s.PGSQL"), std::string::npos) << error;
        EXPECT_EQ(error.find("s3cret"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Even a source that fails to open leaves a layer behind, named after the source without
        // the password.
        EXPECT_EQ(Layers().GetLayer(Layers().Count() - 1)->Name(), source);
    }
}

TEST_F(OGRReaderTest, TheTitleFieldAndTheLayerAreKeptInTheEnvironmentElement)
{
    MakeSource(Path("two.gpkg"), "GPKG", {{"a", {{"x", "POINT (1 1)"}}}, {"b", {{"y", "POINT (2 2)"}, {"z", "POINT (3 3)"}}}});
    AddLayerFromFile(FView, Path("two.gpkg"));
    TEarthOGRReader& second = StoreOf(1);
    // Switching the title field applies to objects loaded afterwards: the first object's title
    // becomes its rank, "7".
    second.SetTitleField("rank");
    EXPECT_EQ(second.GetObject(0)->Title(), "7");
    const std::unique_ptr<TGXML_Element> element = second.SaveToElement();
    EXPECT_EQ(ReadAttribute(element.get(), "LayerName", ""), "b");

    TEarthLayer& layer = *new TEarthLayer(&FView);
    auto* again = new TEarthOGRReader(&FView);
    layer.SetObjectStore(again);
    // A fresh reader is set up in this order (store on its layer, element loaded, then Activate),
    // and the element alone restores both the layer "b" and the title field "rank".
    again->LoadFromElement(element.get());
    again->Activate();
    EXPECT_EQ(again->LayerName(), "b");
    EXPECT_EQ(again->Count(), 2);
    EXPECT_EQ(again->GetObject(1)->Title(), "7");
    // A field no feature has gives empty titles.
    again->SetTitleField("nothing");
    EXPECT_EQ(again->GetObject(1)->Title(), "");
}

TEST_F(OGRReaderTest, BadInputGivesAClearError)
{
    Store(Path("cut.geojson"), R"({"type": "FeatureCollection", "features": [{"type": "Feature", "geometry": {"type": "Point", "coordinates": [1,)");
    // Truncated JSON, 200 bytes of 'x' and an empty file each must give an error that names the
    // file.
    Store(Path("fake.gpkg"), std::string(200, 'x'));
    Store(Path("empty.gpkg"), "");
    for (const char* name : {"cut.geojson", "fake.gpkg", "empty.gpkg"}) {
        SCOPED_TRACE(name);
        const std::string error = OpenError(Path(name));
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    // A layer the source lacks.
    MakeSource(Path("one.gpkg"), "GPKG", {{"a", {{"x", "POINT (1 1)"}}}});
    TEarthLayer& layer = *new TEarthLayer(&FView);
    auto* store = new TEarthOGRReader(&FView);
    layer.SetObjectStore(store);
    store->SetFileName(Path("one.gpkg"));
    // The layer name is checked only at Activate, which throws because the source has no layer
    // "nope".
    store->SetLayerName("nope");
    EXPECT_THROW(store->Activate(), EEarthException);
    // Coordinates no longitude or latitude can be: the object does not load, the layer stays open.
    MakeSource(Path("far.geojson"), "GeoJSON", {{"far", {{"ok", "POINT (1 1)"}, {"far", "POINT (1000 0)"}}}});
    const int32_t far = AddLayerFromFile(FView, Path("far.geojson"));
    EXPECT_EQ(StoreOf(far).GetObject(0)->Title(), "ok");
    // The point at longitude 1000 fails only when object 1 is loaded; object 0 had already loaded
    // and the layer stays usable.
    EXPECT_THROW(StoreOf(far).GetObject(1), EEarthException);
}

TEST_F(OGRReaderTest, AFileGDALDoesNotRecogniseStaysAnEmptyLayer)
{
    Store(Path("notes.unknown"), "text");
    const int32_t index = AddLayerFromFile(FView, Path("notes.unknown"));
    ASSERT_EQ(index, 0);
    // An unrecognised file still adds a layer, backed by the plain object store rather than the
    // OGR reader.
    EXPECT_EQ(Layers().GetLayer(0)->ObjectStore().GetClassNameStr(), "TEarthObjectStore");
    // "x.GPKG" shows the extension check ignores case.
    EXPECT_TRUE(TEarthOGRReader::Recognises("x.GPKG"));
    EXPECT_TRUE(TEarthOGRReader::Recognises("x.geojson"));
    EXPECT_FALSE(TEarthOGRReader::Recognises("x.shp"));  // the engine's own
}

TEST_F(OGRReaderTest, WrittenFilesReadBackAsTheSameChains)
{
    const TChains shellHoleAndIsland = {
        {{0, 0, 0}, {4 * D, 0, 0}, {4 * D, 4 * D, 0}, {0, 4 * D, 0}, {0, 0, 0}},
        {{D, D, 0}, {2 * D, D, 0}, {2 * D, 2 * D, 0}, {D, D, 0}},
        {{10 * D, 10 * D, 0}, {11 * D, 10 * D, 0}, {11 * D, 11 * D, 0}, {10 * D, 10 * D, 0}},
    };
    // Offsets of a few units (+7, -11, -13) check that the round trip keeps whole Earth units
    // exactly, not just whole degrees.
    const TChains twoLines = {{{-D, -D, 0}, {-2 * D, -3 * D, 0}}, {{5 * D + 7, 6 * D - 11, 0}, {7, -13, 0}}};
    // D / 3 and D / 7 are not whole degrees, and the height of 90000 units is 1852 m in the file.
    const TChains pointWithHeight = {{{D / 3, D / 7, 90000}}};
    TEarthLayer& source = NewLayer();
    TGeoDataObject& polygon = AddGeo(source, shellHoleAndIsland);
    polygon.SetClosed(true);
    polygon.SetTitle("Äland");
    AddGeo(source, twoLines).SetTitle("lines");
    AddGeo(source, pointWithHeight).SetTitle("high");
    // Each format is written, then read back as a new layer whose index comes from
    // AddLayerFromFile.
    for (const char* name : {"out.gpkg", "out.geojson"}) {
        SCOPED_TRACE(name);
        TEarthOGRWriter(&source).WriteLayerFile(Path(name));
        const int32_t index = AddLayerFromFile(FView, Path(name));
        TEarthOGRReader& store = StoreOf(index);
        ASSERT_EQ(store.Count(), 3);
        EXPECT_EQ(ChainsOf(Geo(store, 0)), shellHoleAndIsland);
        EXPECT_TRUE(Geo(store, 0).Closed());
        EXPECT_EQ(Geo(store, 0).Title(), "Äland");
        EXPECT_EQ(ChainsOf(Geo(store, 1)), twoLines);
        EXPECT_FALSE(Geo(store, 1).Closed());
        EXPECT_EQ(ChainsOf(Geo(store, 2)), pointWithHeight);
        EXPECT_EQ(Geo(store, 2).Title(), "high");
    }
    // Writing fails with EEarthException both for a .kml path and for a folder that does not
    // exist.
    EXPECT_THROW(TEarthOGRWriter(&source).WriteLayerFile(Path("out.kml")), EEarthException);
    EXPECT_THROW(TEarthOGRWriter(&source).WriteLayerFile(Path("no/such/folder/x.gpkg")), EEarthException);
}

}  // namespace
