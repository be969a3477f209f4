// tuvo render's pictures, looked at pixel by pixel: without a scale the whole Earth fits whatever the
// picture's shape.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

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

}  // namespace
