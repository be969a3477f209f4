// Layers stored in projected or other geographic systems, made here with GDAL from a twin in longitude
// and latitude, read back onto the twin's points; systems that cannot be read, points that cannot be
// transformed, and the meta-data file that must know which system it was made with.
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "model/EarthLayerStore.h"
#include "persistence/LayerFileFixture.h"
#include "readers/AddLayerFromFile.h"
#include "readers/EarthSHPReader.h"
#include "readers/GDALSupport.h"

namespace {

namespace fs = std::filesystem;

struct TShape {
    std::string WKT;   // in longitude and latitude
    bool Raw = false;  // already in the layer's system: not transformed on writing
};

// One kind of shape: a shapefile holds no other.
const std::vector<TShape> SHAPES = {
    {"POLYGON ((15 45,16 45,16 46,15 46,15 45))"},
    {"POLYGON ((13 52,14.5 50.25,17.125 48,13 52),(14 50,14.5 50,14.5 49.5,14 50))"},
    {"POLYGON ((14.5 47.25,14.75 47.25,14.5 47.5,14.5 47.25))"},
};

struct TReferenceDeleter {
    void operator()(OGRSpatialReferenceH Reference) const { OSRDestroySpatialReference(Reference); }
};
using TReference = std::unique_ptr<std::remove_pointer_t<OGRSpatialReferenceH>, TReferenceDeleter>;

TReference Reference(const char* Definition)
{
    TReference reference(OSRNewSpatialReference(nullptr));
    EXPECT_EQ(OSRSetFromUserInput(reference.get(), Definition), OGRERR_NONE) << Definition;
    OSRSetAxisMappingStrategy(reference.get(), OAMS_TRADITIONAL_GIS_ORDER);
    return reference;
}

// One layer "shapes" written with DriverName in the system System (an authority code), each shape moved
// there from longitude and latitude unless it is raw.
void MakeLayer(const std::string& Path, const char* DriverName, const char* System, const std::vector<TShape>& Shapes)
{
    RegisterGDALDrivers();
    const char* const mif[] = {"FORMAT=MIF", nullptr};
    GDALDatasetH dataset = GDALCreate(GDALGetDriverByName(DriverName), Path.c_str(), 0, 0, 0, GDT_Unknown,
                                      const_cast<char**>(std::string(DriverName) == "MapInfo File" ? mif : nullptr));
    ASSERT_NE(dataset, nullptr) << Path;
    const TReference target = Reference(System), geographic = Reference("EPSG:4326");
    OGRCoordinateTransformationH transform = OCTNewCoordinateTransformation(geographic.get(), target.get());
    ASSERT_NE(transform, nullptr);
    OGRLayerH layer = GDALDatasetCreateLayer(dataset, "shapes", target.get(), wkbUnknown, nullptr);
    ASSERT_NE(layer, nullptr);
    OGRFieldDefnH field = OGR_Fld_Create("name", OFTString);
    OGR_L_CreateField(layer, field, TRUE);
    OGR_Fld_Destroy(field);
    for (const TShape& shape : Shapes) {
        OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
        OGR_F_SetFieldString(feature, 0, shape.WKT.c_str());
        char* text = const_cast<char*>(shape.WKT.c_str());
        OGRGeometryH geometry = nullptr;
        ASSERT_EQ(OGR_G_CreateFromWkt(&text, nullptr, &geometry), OGRERR_NONE) << shape.WKT;
        if (!shape.Raw) {
            ASSERT_EQ(OGR_G_Transform(geometry, transform), OGRERR_NONE);
        }
        OGR_F_SetGeometryDirectly(feature, geometry);
        ASSERT_EQ(OGR_L_CreateFeature(layer, feature), OGRERR_NONE) << shape.WKT;
        OGR_F_Destroy(feature);
    }
    OCTDestroyCoordinateTransformation(transform);
    GDALClose(dataset);
}

using TObjectPoints = std::vector<std::vector<TPointLL>>;

class ProjectedLayersTest : public LayerFileTest {
protected:
    // The store of a new layer reading File.
    TEarthObjectStore& Open(const std::string& File)
    {
        const int32_t index = AddLayerFromFile(FView, File);
        EXPECT_GE(index, 0) << File;
        return FView.LayerStore()->GetLayer(index)->ObjectStore();
    }
    // Every object's points, its chains one after another.
    static TObjectPoints Points(TEarthObjectStore& Store)
    {
        TObjectPoints objects;
        for (int32_t i = 0; i < Store.Count(); ++i) {
            objects.emplace_back();
            const TGroupsStore& chains = dynamic_cast<TGeoDataObject&>(*Store.GetObject(i)).PointsGroups();
            for (int32_t c = 0; c < chains.Count(); ++c)
                for (int32_t k = 0; k < chains.PeekGroup(c)->Count(); ++k) objects.back().push_back(chains.PeekGroup(c)->GetPoint(k));
        }
        return objects;
    }
    static void ExpectWithinOneUnit(const TObjectPoints& Actual, const TObjectPoints& Expected)
    {
        ASSERT_EQ(Actual.size(), Expected.size());
        for (size_t i = 0; i < Actual.size(); ++i) {
            ASSERT_EQ(Actual[i].size(), Expected[i].size()) << "object " << i;
            for (size_t k = 0; k < Actual[i].size(); ++k) {
                EXPECT_NEAR(Actual[i][k].Long, Expected[i][k].Long, 1) << "object " << i << " point " << k;
                EXPECT_NEAR(Actual[i][k].Lat, Expected[i][k].Lat, 1) << "object " << i << " point " << k;
            }
        }
    }
    // The messages the view was given that mention Text.
    size_t Warnings(const std::string& Text) const
    {
        return std::count_if(FView.ProgressReports.begin(), FView.ProgressReports.end(), [&](const auto& Report) {
            return Report.first == pmMessage && Report.second.find(Text) != std::string::npos;
        });
    }
};

TEST_F(ProjectedLayersTest, ProjectedLayersLandOnTheirGeographicTwins)
{
    struct TCase {
        const char* Driver;
        const char* Extension;
        const char* System;
    };
    const TCase cases[] = {
        {"ESRI Shapefile", "shp", "EPSG:32633"},  // UTM zone 33 north
        {"ESRI Shapefile", "shp", "EPSG:3395"},   // Mercator on the ellipsoid
        {"ESRI Shapefile", "shp", "EPSG:4230"},   // longitude and latitude on another datum
        {"GPKG", "gpkg", "EPSG:32633"},
        {"MapInfo File", "mif", "EPSG:3395"},
        {"MapInfo File", "mif", "EPSG:32633"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Extension) + " " + c.System);
        const std::string stem = std::string(c.Extension) + "-" + std::string(c.System).substr(5);
        const std::string twin = Path(stem + "-twin." + c.Extension), projected = Path(stem + "." + c.Extension);
        MakeLayer(twin, c.Driver, "EPSG:4326", SHAPES);
        MakeLayer(projected, c.Driver, c.System, SHAPES);
        const TObjectPoints expected = Points(Open(twin));
        ASSERT_EQ(expected.size(), SHAPES.size());
        EXPECT_EQ(expected[2][0], DegreesToPointLL(47.25, 14.5));
        ExpectWithinOneUnit(Points(Open(projected)), expected);
    }
    EXPECT_EQ(Warnings(""), 0u);
}

TEST_F(ProjectedLayersTest, AShapefilesUnreadableSystemWarnsAndIsTakenAsDegrees)
{
    MakeLayer(Path("twin.shp"), "ESRI Shapefile", "EPSG:4326", SHAPES);
    fs::remove(Path("twin.prj"));
    const TObjectPoints expected = Points(Open(Path("twin.shp")));
    for (const std::string text : {"not a coordinate system", "PROJCS[\"cut off", ""}) {
        SCOPED_TRACE(text);
        FView.ProgressReports.clear();
        Store(Path("twin.prj"), text);
        EXPECT_EQ(Points(Open(Path("twin.shp"))), expected);
        EXPECT_EQ(Warnings(Path("twin.prj")), 1u);
    }
}

TEST_F(ProjectedLayersTest, AnObjectThatCannotBeTransformedIsLeftOutWithAWarning)
{
    std::vector<TShape> shapes = SHAPES;
    shapes.insert(shapes.begin() + 1, TShape{"POLYGON ((1e12 0,1e12 1000,1.000001e12 0,1e12 0))", true});
    struct TCase {
        const char* Driver;
        const char* File;
        const char* Named;  // what the warning names the object by
    };
    const TCase cases[] = {
        {"ESRI Shapefile", "bad.shp", "ecord 2"},
        {"GPKG", "bad.gpkg", "feature 2"},
        {"MapInfo File", "bad.mif", "object 2"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        FView.ProgressReports.clear();
        MakeLayer(Path(c.File), c.Driver, "EPSG:32633", shapes);
        TEarthObjectStore& store = Open(Path(c.File));
        const TObjectPoints points = Points(store);
        ASSERT_EQ(points.size(), 4u);
        EXPECT_TRUE(points[1].empty());
        EXPECT_EQ(store.GetObjectMER(1), NO_MER);
        EXPECT_FALSE(points[0].empty() || points[2].empty() || points[3].empty());
        EXPECT_NEAR(points[3][0].Long, DegreesToPointLL(47.25, 14.5).Long, 1);
        EXPECT_GE(Warnings(c.Named), 1u);
        EXPECT_GE(Warnings(Path(c.File)), 1u);
    }
}

TEST_F(ProjectedLayersTest, TheMetaDataFileKnowsTheSystemItWasMadeWith)
{
    FView.Location = smdWithDataFile;
    // Longitude and latitude on another datum: its numbers are degrees with a system or without one.
    MakeLayer(Path("twin.shp"), "ESRI Shapefile", "EPSG:4326", SHAPES);
    MakeLayer(Path("ed50.shp"), "ESRI Shapefile", "EPSG:4230", SHAPES);
    MakeLayer(Path("utm.shp"), "ESRI Shapefile", "EPSG:32633", SHAPES);
    const std::string ed50 = Content(Path("ed50.prj")), utm = Content(Path("utm.prj"));
    const TObjectPoints expected = Points(Open(Path("twin.shp")));
    // Longitude and latitude on WGS84 need no transformation: its meta-data file is taken as it always was.
    EXPECT_TRUE(dynamic_cast<TEarthSHPReader&>(Open(Path("twin.shp"))).IndexFromMetaData());

    const auto open = [&]() -> TEarthSHPReader& { return dynamic_cast<TEarthSHPReader&>(Open(Path("ed50.shp"))); };
    const auto recorded = [&](const char* Text) { return Content(Path("ed50.shp.md")).find(Text) != std::string::npos; };
    TEarthSHPReader& first = open();
    EXPECT_FALSE(first.IndexFromMetaData());
    ExpectWithinOneUnit(Points(first), expected);
    EXPECT_TRUE(recorded("European_Datum_1950"));
    TEarthSHPReader& again = open();
    EXPECT_TRUE(again.IndexFromMetaData());
    ExpectWithinOneUnit(Points(again), expected);

    // Another system: the file is made again, with the new one.
    Store(Path("ed50.prj"), utm);
    TEarthSHPReader& moved = open();
    EXPECT_FALSE(moved.IndexFromMetaData());
    EXPECT_TRUE(recorded("\"central_meridian\",15]"));
    EXPECT_FALSE(recorded("European_Datum_1950"));
    EXPECT_GT(std::abs(Points(moved)[0][0].Long - expected[0][0].Long), EU_PER_DEGREE);
    EXPECT_TRUE(open().IndexFromMetaData());

    // None: made again without one, taken from then on, and made again once the system is back.
    fs::remove(Path("ed50.prj"));
    EXPECT_FALSE(open().IndexFromMetaData());
    EXPECT_FALSE(recorded("central_meridian"));
    EXPECT_TRUE(open().IndexFromMetaData());
    Store(Path("ed50.prj"), ed50);
    TEarthSHPReader& restored = open();
    EXPECT_FALSE(restored.IndexFromMetaData());
    ExpectWithinOneUnit(Points(restored), expected);
}

}  // namespace
