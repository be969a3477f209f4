// Rasters read through GDAL: placed by their files (warped from UTM), palettes, heights as grey and as
// relief, layer-file records, the standard chart and elevation layouts, and files that are not rasters.
#include <gdal.h>
#include <ogr_srs_api.h>
#include <gtest/gtest.h>

#include <QColor>
#include <cmath>
#include <filesystem>
#include <functional>

#include "foundation/EarthException.h"
#include "model/EarthLayerStore.h"
#include "persistence/EarthLYRReader.h"
#include "persistence/EarthLYRWriter.h"
#include "persistence/EarthStream.h"
#include "raster/GDALMapObject.h"
#include "raster/MapLayerFromFile.h"
#include "raster/MapObjectFixture.h"
#include "readers/AddLayerFromFile.h"
#include "readers/GDALSupport.h"

namespace {

struct TTestRaster {
    int Width = 8, Height = 8, Bands = 1;
    GDALDataType Type = GDT_Byte;
    int Epsg = 4326;
    double Transform[6] = {0, 1, 0, 0, 0, -1};
    // Sample of band b at column x, row y (rows from the north).
    std::function<double(int b, int x, int y)> Value = [](int, int, int) { return 0.0; };
    std::vector<QRgb> Palette;
    std::optional<double> NoData;
    std::vector<const char*> Options;  // the driver's creation options
};

class GDALMapTest : public MapObjectTest {
protected:
    GDALMapTest() { RegisterGDALDrivers(); }

    // Written with GDAL's own API: Driver "GTiff", "DTED", ... (through a copy for drivers that only copy).
    std::string MakeRaster(const std::string& Name, const TTestRaster& Raster, const char* Driver = "GTiff")
    {
        const std::string path = dir.filePath(QString::fromStdString(Name)).toStdString();
        GDALDatasetH memory =
            GDALCreate(GDALGetDriverByName("MEM"), "", Raster.Width, Raster.Height, Raster.Bands, Raster.Type, nullptr);
        double transform[6];
        std::copy(std::begin(Raster.Transform), std::end(Raster.Transform), transform);
        GDALSetGeoTransform(memory, transform);
        OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
        OSRImportFromEPSG(srs, Raster.Epsg);
        GDALSetSpatialRef(memory, srs);
        OSRDestroySpatialReference(srs);
        std::vector<double> samples(size_t(Raster.Width) * Raster.Height);
        for (int b = 0; b < Raster.Bands; ++b) {
            for (int y = 0; y < Raster.Height; ++y)
                for (int x = 0; x < Raster.Width; ++x) samples[size_t(y) * Raster.Width + x] = Raster.Value(b, x, y);
            GDALRasterBandH band = GDALGetRasterBand(memory, b + 1);
            EXPECT_EQ(GDALRasterIO(band, GF_Write, 0, 0, Raster.Width, Raster.Height, samples.data(), Raster.Width, Raster.Height,
                                   GDT_Float64, 0, 0),
                      CE_None);
            if (Raster.NoData) GDALSetRasterNoDataValue(band, *Raster.NoData);
        }
        if (!Raster.Palette.empty()) {
            GDALColorTableH table = GDALCreateColorTable(GPI_RGB);
            for (size_t i = 0; i < Raster.Palette.size(); ++i) {
                const GDALColorEntry entry{short(qRed(Raster.Palette[i])), short(qGreen(Raster.Palette[i])),
                                           short(qBlue(Raster.Palette[i])), 255};
                GDALSetColorEntry(table, int(i), &entry);
            }
            GDALSetRasterColorTable(GDALGetRasterBand(memory, 1), table);
            GDALDestroyColorTable(table);
        }
        std::vector<char*> options;
        for (const char* option : Raster.Options) options.push_back(const_cast<char*>(option));
        options.push_back(nullptr);
        GDALDatasetH file =
            GDALCreateCopy(GDALGetDriverByName(Driver), path.c_str(), memory, FALSE, options.data(), nullptr, nullptr);
        EXPECT_NE(file, nullptr) << Name;
        if (file) GDALClose(file);
        GDALClose(memory);
        return path;
    }

    TGDALMapObject& Open(const std::string& Path)
    {
        auto* map = new TGDALMapObject(&store);
        map->SetMapFilename(Path);
        return *map;
    }

    // The colour of the texture at column X of row Y counted from the north.
    static QRgb TexelColor(const TCustomMapObject& Map, int32_t X, int32_t Y)
    {
        const TTextureData& texture = Map.TextureData();
        const int32_t index = texture.ScanLine(texture.TextureHeight() - 1 - Y)[X];
        const TColor color = texture.IndexToColor(index);
        return qRgb(int(color) & 0xFF, int(color) >> 8 & 0xFF, int(color) >> 16 & 0xFF);
    }
};

struct TTransform {
    OGRCoordinateTransformationH Handle;
    TTransform(int From, int To)
    {
        OGRSpatialReferenceH from = OSRNewSpatialReference(nullptr), to = OSRNewSpatialReference(nullptr);
        OSRImportFromEPSG(from, From);
        OSRImportFromEPSG(to, To);
        OSRSetAxisMappingStrategy(from, OAMS_TRADITIONAL_GIS_ORDER);
        OSRSetAxisMappingStrategy(to, OAMS_TRADITIONAL_GIS_ORDER);
        Handle = OCTNewCoordinateTransformation(from, to);
        OSRDestroySpatialReference(from);
        OSRDestroySpatialReference(to);
    }
    ~TTransform() { OCTDestroyCoordinateTransformation(Handle); }
    // Longitude and latitude in Earth units.
    TPointLL operator()(double X, double Y) const
    {
        double x = X, y = Y;
        EXPECT_TRUE(OCTTransform(Handle, 1, &x, &y, nullptr));
        return TPointLL{Deg(x), Deg(y), 0};
    }
};

// A UTM zone 33 raster of 30 m pixels: grey, with a red block of 3 x 3 pixels about column 150, row 40.
TTestRaster UTMRaster()
{
    TTestRaster raster;
    raster.Width = 200, raster.Height = 100, raster.Bands = 3, raster.Epsg = 32633;
    const double transform[6] = {500000, 30, 0, 5500000, 0, -30};
    std::copy(std::begin(transform), std::end(transform), raster.Transform);
    raster.Value = [](int b, int x, int y) {
        return std::abs(x - 150) <= 1 && std::abs(y - 40) <= 1 ? (b == 0 ? 255 : 0) : 100;
    };
    return raster;
}

TEST_F(GDALMapTest, AUTMGeoTIFFLiesWithinAPixelOfItsCornersAndDrawsItsMarkerThere)
{
    auto& map = Open(MakeRaster("utm.tif", UTMRaster()));
    ASSERT_TRUE(map.TextureData().HasPicture()) << (messages.empty() ? "" : messages.front());
    const TTransform toLonLat(32633, 4326);
    const TPointLL nw = toLonLat(500000, 5500000), ne = toLonLat(506000, 5500000);
    const TPointLL sw = toLonLat(500000, 5497000), se = toLonLat(506000, 5497000);
    const TMER mer = map.GetMER();
    const int32_t pixelX = map.EarthUnitsPerXPixel(), pixelY = map.EarthUnitsPerYPixel();
    EXPECT_NEAR(mer.Long, std::min(nw.Long, sw.Long), pixelX);
    EXPECT_NEAR(int64_t(mer.Long) + mer.Width, std::max(ne.Long, se.Long), pixelX);
    EXPECT_NEAR(int64_t(mer.Lat) + mer.Height, std::max(nw.Lat, ne.Lat), pixelY);
    EXPECT_NEAR(mer.Lat, std::min(sw.Lat, se.Lat), pixelY);
    // Square pixels between the file's 30 m north-south and east-west.
    EXPECT_EQ(pixelX, pixelY);
    EXPECT_GT(pixelY, Deg(30.0 / 111195));
    EXPECT_LT(pixelX, Deg(30.0 / 111195 / std::cos(49.7 * M_PI / 180)));

    // Four device pixels to a raster pixel, the marker at the canvas centre.
    const TPointLL marker = toLonLat(500000 + 150.5 * 30, 5500000 - 40.5 * 30);
    view.UseModel("TCartesianPrj", 4.0L / pixelY);
    TEarthProjection& projection = view.Projection();
    TPoint device;
    ASSERT_TRUE(projection.PointLLToXY(marker, device));
    projection.SetXOrigin(projection.XOrigin() + 100 - device.x);
    projection.SetYOrigin(projection.YOrigin() + 100 - device.y);
    ASSERT_TRUE(projection.PointLLToXY(marker, device));
    ASSERT_EQ(device, (TPoint{100, 100}));
    const QImage picture = view.Paint();
    EXPECT_EQ(QColor(picture.pixel(100, 100)), QColor(255, 0, 0));
    // Three raster pixels away on either side the grey of the rest.
    for (const QPoint away : {QPoint(100 - 20, 100), QPoint(100 + 20, 100), QPoint(100, 100 - 16), QPoint(100, 100 + 16)}) {
        const QColor colour(picture.pixel(away));
        EXPECT_NEAR(colour.red(), 100, 25) << away.x() << "," << away.y();
        EXPECT_EQ(colour.red(), colour.green());
    }
}

// The corners of the warped raster the source does not cover are left out, not painted black.
TEST_F(GDALMapTest, TheCornersAWarpLeavesEmptyAreTransparent)
{
    TTestRaster raster = UTMRaster();
    // Far from the zone's central meridian the raster turns against the parallels.
    raster.Transform[0] = 250000;
    auto& map = Open(MakeRaster("turned.tif", raster));
    ASSERT_TRUE(map.Raster() && map.Raster()->HasNoData());
    const int32_t last = map.TextureData().TextureHeight() - 1;
    const int32_t right = map.TextureData().TextureWidth() - 1;
    int32_t transparent = 0;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{right, 0}, std::pair{0, last}, std::pair{right, last}})
        if (map.TextureData().ScanLine(last - y)[x] == map.TextureData().TransparentIndex()) ++transparent;
    EXPECT_GE(transparent, 2);
}

TEST_F(GDALMapTest, APaletteRasterShowsItsColoursWhereItSays)
{
    TTestRaster raster;
    raster.Width = 8, raster.Height = 4;
    const double transform[6] = {10, 0.5, 0, 50, 0, -0.25};
    std::copy(std::begin(transform), std::end(transform), raster.Transform);
    raster.Palette = {qRgb(0, 0, 0), qRgb(200, 30, 30), qRgb(30, 200, 30), qRgb(30, 30, 200)};
    raster.Value = [](int, int x, int y) { return (x + y) % 4; };
    auto& map = Open(MakeRaster("palette.tif", raster));
    ASSERT_TRUE(map.TextureData().HasPicture());
    EXPECT_EQ(map.GetLocation(), PointLL(Deg(10), Deg(50)));
    EXPECT_EQ(map.GetMER(), (TMER{Deg(10), Deg(49), Deg(4), Deg(1)}));
    ASSERT_EQ(map.TextureData().TextureWidth(), 8);
    ASSERT_EQ(map.TextureData().TextureHeight(), 4);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{3, 2}, std::pair{7, 3}})
        EXPECT_EQ(TexelColor(map, x, y), raster.Palette[size_t((x + y) % 4)]) << x << "," << y;
}

// A Float32 grid half a degree by half a degree about the equator, 0.001 degrees a pixel, from a
// function of the metres east and north of its north-west corner.
TTestRaster HeightRaster(std::function<double(double East, double North)> Height)
{
    TTestRaster raster;
    raster.Width = 16, raster.Height = 16, raster.Type = GDT_Float32;
    const double transform[6] = {20, 0.001, 0, 0.008, 0, -0.001};
    std::copy(std::begin(transform), std::end(transform), raster.Transform);
    constexpr double cell = 0.001 * 6371008.8 * M_PI / 180;
    raster.Value = [Height](int, int x, int y) { return Height(x * cell, -y * cell); };
    return raster;
}

TEST_F(GDALMapTest, HeightsShowAsGreyFromLowestToHighest)
{
    auto& map = Open(MakeRaster("heights.tif", HeightRaster([](double East, double) { return 100 + East / 10; })));
    ASSERT_TRUE(map.Raster() && map.Raster()->IsElevation());
    EXPECT_EQ(map.ElevationShading(), esGrey);
    const auto grey = [&](int32_t X) { return qRed(TexelColor(map, X, 5)); };
    EXPECT_EQ(grey(0), 0);
    EXPECT_EQ(grey(15), 255);
    EXPECT_NEAR(grey(5), 255 * 5 / 15, 1);
    EXPECT_EQ(qRed(TexelColor(map, 9, 0)), qRed(TexelColor(map, 9, 15)));
}

// Lit from the north-west 45 degrees high: flat ground at the sine of 45 degrees, a 45 degree slope that
// faces the light full, one that faces away dark.
TEST_F(GDALMapTest, HeightsShowAsReliefLitFromTheNorthWest)
{
    const struct {
        const char* Name;
        std::function<double(double, double)> Height;
        int Grey;
    } cases[] = {
        {"flat", [](double, double) { return 300.0; }, 180},
        {"facing the light", [](double East, double North) { return 500 + (East - North) / std::sqrt(2.0); }, 255},
        {"facing away", [](double East, double North) { return 500 + (North - East) / std::sqrt(2.0); }, 0},
        {"facing south", [](double, double North) { return 500 + North; }, 37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto& map = Open(MakeRaster(std::string(c.Name) + ".tif", HeightRaster(c.Height)));
        map.SetElevationShading(esHillshade);
        for (const auto& [x, y] : {std::pair{8, 8}, std::pair{3, 12}, std::pair{12, 2}})
            EXPECT_NEAR(qRed(TexelColor(map, x, y)), c.Grey, 1) << x << "," << y;
    }
}

TEST_F(GDALMapTest, NoDataIsLeftOut)
{
    TTestRaster raster = HeightRaster([](double East, double) { return East; });
    raster.NoData = -9999;
    const auto inner = raster.Value;
    raster.Value = [inner](int b, int x, int y) { return x == 2 && y == 3 ? -9999 : inner(b, x, y); };
    auto& map = Open(MakeRaster("holes.tif", raster));
    const TTextureData& texture = map.TextureData();
    EXPECT_EQ(texture.TransparentIndex(), TGDALRaster::NO_DATA_INDEX);
    EXPECT_EQ(texture.ScanLine(15 - 3)[2], TGDALRaster::NO_DATA_INDEX);
    EXPECT_NE(texture.ScanLine(15 - 3)[3], TGDALRaster::NO_DATA_INDEX);
    // The lowest value is that of the data, not the no-data value: column 0 is black, not mid-grey.
    EXPECT_EQ(qRed(TexelColor(map, 0, 0)), 0);
}

TEST_F(GDALMapTest, TheShadingComesBackFromALayerFile)
{
    SetEarthStreamVersion(LYR_VERSION_CURRENT);
    const std::string file =
        MakeRaster("relief.tif", HeightRaster([](double East, double North) { return East + 2 * North; }));
    const int32_t index = AddMapLayerFromFile(view, file);
    ASSERT_GE(index, 0);
    TEarthLayer& maps = *view.LayerStore()->GetLayer(index);
    auto& map = dynamic_cast<TGDALMapObject&>(*maps.ObjectStore().GetObject(0));
    map.SetElevationShading(esHillshade);
    const TMER mer = map.GetMER();
    const QRgb lit = TexelColor(map, 8, 8);
    ASSERT_TRUE(SaveLayerAsLYR(maps, Write("relief.lyr", "")));
    ASSERT_NE(dynamic_cast<TEarthLYRReader*>(&maps.ObjectStore()), nullptr);
    auto& again = dynamic_cast<TGDALMapObject&>(*maps.ObjectStore().GetObject(0));
    EXPECT_EQ(again.MapFilename(), file);
    EXPECT_EQ(again.ElevationShading(), esHillshade);
    EXPECT_EQ(again.GetMER(), mer);
    EXPECT_EQ(TexelColor(again, 8, 8), lit);
}

// Files of the chart and elevation extensions in the standard layouts, which the engine's own readers
// refuse, are read by GDAL without the refusal being shown; ".dt0" and ".GEN" files go to GDAL directly,
// and a chart set's image file is read through its general information file.
TEST_F(GDALMapTest, StandardElevationCellsAndChartsAreReadThroughGDAL)
{
    TTestRaster raster;
    raster.Width = 121, raster.Height = 121, raster.Type = GDT_Int16;
    const double transform[6] = {7 - 0.5 / 120, 1.0 / 120, 0, 46 + 0.5 / 120, 0, -1.0 / 120};
    std::copy(std::begin(transform), std::end(transform), raster.Transform);
    raster.Value = [](int, int x, int y) { return 10 * x + y; };
    const std::string dt0 = MakeRaster("cell.dt0", raster, "DTED");
    const std::string dt1 = dir.filePath("n46.dt1").toStdString();
    std::filesystem::copy_file(dt0, dt1);
    const std::string imagine = MakeRaster("heights.img", raster, "HFA");
    raster.Bands = 3, raster.Type = GDT_Byte;
    const std::string gen = MakeRaster("ABCDEF01.GEN", raster, "ADRG");
    const std::string img = dir.filePath("ABCDEF01.IMG").toStdString();
    ASSERT_TRUE(std::filesystem::exists(img));
    const struct {
        std::string File, Read;
        bool Padded;  // charts are stored in whole tiles of 128 pixels
    } cases[] = {{dt0, dt0, false}, {dt1, dt1, false}, {imagine, imagine, false}, {gen, gen, true}, {img, gen, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        messages.clear();
        const int32_t index = AddMapLayerFromFile(view, c.File);
        ASSERT_GE(index, 0);
        const auto* map = dynamic_cast<TGDALMapObject*>(view.LayerStore()->GetLayer(index)->ObjectStore().GetObject(0));
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->MapFilename(), c.Read);
        EXPECT_TRUE(messages.empty()) << messages.front();
        const TMER mer = map->GetMER();
        EXPECT_NEAR(mer.Long, Deg(7 - 0.5 / 120), Deg(1.0 / 120) / 10);
        EXPECT_NEAR(int64_t(mer.Lat) + mer.Height, Deg(46 + 0.5 / 120), Deg(1.0 / 120) / 10);
        EXPECT_NEAR(mer.Width, Deg((c.Padded ? 128 : 121) / 120.0), Deg(1.0 / 120) / 10);
    }
}

TEST_F(GDALMapTest, FilesThatAreNoRastersGiveAClearError)
{
    const std::string good = MakeRaster("good.tif", UTMRaster());
    const std::string cut = dir.filePath("cut.tif").toStdString();
    std::filesystem::copy_file(good, cut);
    std::filesystem::resize_file(cut, std::filesystem::file_size(good) / 2);
    const std::string text = Write("text.tif", "this is not a TIFF file, only some words");
    const std::string empty = Write("empty.tif", "");
    for (const std::string& file : {cut, text, empty}) {
        SCOPED_TRACE(file);
        messages.clear();
        auto& map = Open(file);
        EXPECT_FALSE(map.TextureData().HasPicture());
        EXPECT_EQ(map.Raster(), nullptr);
        ASSERT_EQ(messages.size(), 1u);
        // GDAL's reason, which names the file.
        EXPECT_NE(messages.front().find(std::filesystem::path(file).filename().string()), std::string::npos)
            << messages.front();
        // Drawing it draws nothing and does not fail.
        view.Paint();
        // Opened as a layer the message is the error.
        const int32_t layers = view.LayerStore()->Count();
        try {
            AddLayerFromFile(view, file);
            ADD_FAILURE() << "no error";
        } catch (const EEarthException& e) {
            EXPECT_EQ(std::string(e.what()), messages.front());
        }
        EXPECT_EQ(view.LayerStore()->Count(), layers + 1);
    }
}

TEST_F(GDALMapTest, RastersAreToldFromVectorSourcesAndLayerFiles)
{
    const std::string tif = MakeRaster("a.tif", TTestRaster{});
    const std::string png = MakeRaster("b.png", TTestRaster{}, "PNG");
    EXPECT_EQ(MapObjectClassOf(tif), &TGDALMapObject::ClassInfoData);
    EXPECT_EQ(MapObjectClassOf(png), &TGDALMapObject::ClassInfoData);
    EXPECT_EQ(MapObjectClassOf(Write("c.geojson", R"({"type": "FeatureCollection", "features": []})")), nullptr);
    EXPECT_EQ(MapObjectClassOf(Write("d.csv", "x,y\n1,2\n")), nullptr);
    EXPECT_EQ(MapObjectClassOf("e.shp"), nullptr);
    EXPECT_EQ(MapObjectClassOf("PG:dbname=world"), nullptr);  // a database, never looked at as a file
    // Unknown by content, a raster format's extension still names a raster.
    EXPECT_TRUE(TGDALMapObject::Recognises("missing.tif"));
    EXPECT_FALSE(TGDALMapObject::Recognises("missing.gpkg"));
    EXPECT_FALSE(TGDALMapObject::Recognises("missing.bin"));  // too general a name
    const int32_t index = AddLayerFromFile(view, tif);
    ASSERT_GE(index, 0);
    EXPECT_EQ(view.LayerStore()->GetLayer(index)->ObjectStore().GetObject(0)->GetClassNameStr(), "TGDALMapObject");
}

}  // namespace

namespace {

// A world of 3600 x 1800 pixels, a tenth of a degree each, in stripes of two columns (compressed, a
// small file): what is drawn is read from the part in view at the detail the view shows, never whole.
TEST_F(GDALMapTest, OnlyTheWindowInViewIsReadAtTheDetailShown)
{
    TTestRaster raster;
    raster.Width = 3600, raster.Height = 1800, raster.Bands = 3;
    const double transform[6] = {-180, 0.1, 0, 90, 0, -0.1};
    std::copy(std::begin(transform), std::end(transform), raster.Transform);
    raster.Value = [](int b, int x, int) { return (x / 2) % 2 ? 255 : (b == 2 ? 255 : 0); };  // white and blue
    raster.Options = {"COMPRESS=DEFLATE", "TILED=YES"};
    auto& map = Open(MakeRaster("world.tif", raster));
    ASSERT_TRUE(map.TextureData().HasPicture());
    EXPECT_LE(map.TextureData().TextureWidth(), 512);

    // Four device pixels a raster pixel: stripes of eight device pixels about 10 E, 20 N.
    view.UseModel("TCartesianPrj", 4.0L / Deg(0.1));
    TEarthProjection& projection = view.Projection();
    TPoint device;
    ASSERT_TRUE(projection.PointLLToXY(PointLL(Deg(10.025), Deg(20.025)), device));
    projection.SetXOrigin(projection.XOrigin() + 100 - device.x);
    projection.SetYOrigin(projection.YOrigin() + 100 - device.y);
    QImage picture = view.Paint();
    // Stripes of some eight pixels (the texture's corners fall on whole texels, so a pixel more or less);
    // column 1900 (from 10.0 E), under the centre, is blue.
    const auto blue = [&](int X) { return QColor(picture.pixel(X, 100)) == QColor(0, 0, 255); };
    int changes = 0;
    for (int x = 20; x < 180; ++x) changes += blue(x) != blue(x + 1);
    EXPECT_NEAR(changes, 20, 2);  // the overview alone, a texel to 8 columns, shows one colour
    EXPECT_TRUE(blue(100));
    const int32_t detailed = map.TextureData().TextureWidth();
    EXPECT_LT(detailed, 400);  // the canvas is 200 pixels: some 50 raster columns in view

    // The whole Earth on the globe: the raster is read a window of about the canvas's size.
    view.UseModel("TSphericalPrj", 90.0L / EU_90_DEGREES);
    picture = view.Paint();
    EXPECT_LE(map.TextureData().TextureWidth(), 2 * 200 + 4);
    EXPECT_NE(QColor(picture.pixel(100, 100)), QColor(Qt::white));
}

}  // namespace
