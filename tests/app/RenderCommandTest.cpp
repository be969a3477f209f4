// tuvo render's pictures, looked at pixel by pixel: without a scale the whole Earth fits whatever the
// picture's shape; a raster's pixels land where its file places them.
#include <gdal.h>
#include <ogr_srs_api.h>
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <cstdlib>
#include <vector>

namespace {

// The rectangle of the surface colour (aqua) in a picture the tool wrote.
QRect SurfaceBounds(const QImage& Picture)
{
    QRect bounds;
    for (int y = 0; y < Picture.height(); ++y)
        for (int x = 0; x < Picture.width(); ++x)
            if (Picture.pixel(x, y) == qRgb(0, 255, 255)) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QImage Render(const QStringList& Arguments)
{
    QTemporaryDir folder;
    const QString out = folder.filePath("picture.png");
    QProcess tool;
    tool.start(TUVO_CLI, QStringList{"render", "-o", out} + Arguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return QImage(out);
}

TEST(RenderCommand, WithoutAScaleTheWholeEarthFitsAnyShapeOfPicture)
{
    struct {
        const char* Size;
        const char* Projection;
        double Aspect;  // of the Earth's outline, width over height
    } const cases[] = {
        {"100x1000", "TSphericalPrj", 1}, {"1000x100", "TSphericalPrj", 1}, {"300x300", "TSphericalPrj", 1},
        {"200x2000", "TCartesianPrj", 2}, {"2000x200", "TCartesianPrj", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Size) + " " + c.Projection);
        const QImage picture = Render({"--size", c.Size, "--projection", c.Projection});
        ASSERT_FALSE(picture.isNull());
        const QRect earth = SurfaceBounds(picture);
        ASSERT_FALSE(earth.isEmpty());
        // Touching the short side, never cut by it: the outline keeps its shape.
        EXPECT_NEAR(double(earth.width()) / earth.height(), c.Aspect, 0.05);
        EXPECT_GE(std::max(earth.width() / double(picture.width()), earth.height() / double(picture.height())), 0.95);
    }
}

// A GeoTIFF in UTM zone 33 (30 m pixels, grey with a red block of 3 x 3 pixels), written with GDAL: the
// block lands at the centre of a picture centred on where it lies.
TEST(RenderCommand, AGeoTIFFInUTMDrawsItsPixelsWhereTheyLie)
{
    GDALAllRegister();
    QTemporaryDir folder;
    const std::string file = folder.filePath("utm.tif").toStdString();
    OGRSpatialReferenceH utm = OSRNewSpatialReference(nullptr), lonLat = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(utm, 32633);
    OSRImportFromEPSG(lonLat, 4326);
    OSRSetAxisMappingStrategy(lonLat, OAMS_TRADITIONAL_GIS_ORDER);
    GDALDatasetH tiff = GDALCreate(GDALGetDriverByName("GTiff"), file.c_str(), 200, 100, 3, GDT_Byte, nullptr);
    ASSERT_NE(tiff, nullptr);
    double transform[6] = {500000, 30, 0, 5500000, 0, -30};
    GDALSetGeoTransform(tiff, transform);
    GDALSetSpatialRef(tiff, utm);
    std::vector<uint8_t> band(200 * 100);
    for (int b = 1; b <= 3; ++b) {
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                band[size_t(y) * 200 + x] = std::abs(x - 150) <= 1 && std::abs(y - 40) <= 1 ? (b == 1 ? 255 : 0) : 100;
        ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(tiff, b), GF_Write, 0, 0, 200, 100, band.data(), 200, 100, GDT_Byte, 0, 0),
                  CE_None);
    }
    GDALClose(tiff);
    double x = 500000 + 150.5 * 30, y = 5500000 - 40.5 * 30;
    OGRCoordinateTransformationH toLonLat = OCTNewCoordinateTransformation(utm, lonLat);
    ASSERT_TRUE(OCTTransform(toLonLat, 1, &x, &y, nullptr));
    OCTDestroyCoordinateTransformation(toLonLat);
    OSRDestroySpatialReference(utm);
    OSRDestroySpatialReference(lonLat);

    // Some 4 pixels to a raster pixel: the block is 12 pixels across about the centre.
    const QString centre = QString::number(x, 'f', 7) + "," + QString::number(y, 'f', 7);
    const QImage picture = Render({"--size", "201x201", "--projection", "TCartesianPrj", "--center", centre, "--scale",
                                   QString::number(4.0 / (30.0 / 111195 * 5400000), 'g', 10), QString::fromStdString(file)});
    ASSERT_FALSE(picture.isNull());
    for (const QPoint at : {QPoint(100, 100), QPoint(98, 98), QPoint(102, 102)})
        EXPECT_EQ(QColor(picture.pixel(at)), QColor(255, 0, 0)) << at.x() << "," << at.y();
    const QColor away(picture.pixel(100, 100 + 20));
    EXPECT_NEAR(away.red(), 100, 25);
    EXPECT_EQ(away.red(), away.green());
}

}  // namespace
