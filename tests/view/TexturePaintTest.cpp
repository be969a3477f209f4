// The surface texture painted by the models through the canvas: textured triangles on the globe, the
// cut rectangle on flat maps, transparency, and texels and spans kept inside their bitmaps.
#include <gtest/gtest.h>

#include <QImage>

#include "projection/DeviceCoords.h"
#include "projection/EarthProjection.h"
#include "support/TestEarthView.h"
#include "view/EarthCanvasTexture.h"

namespace {

constexpr int32_t DEG = EU_PER_DEGREE;
constexpr TColor NORTH_WEST = clRed, NORTH_EAST = clLime, SOUTH_WEST = clBlue, SOUTH_EAST = clYellow;

// A picture of Width x Height pixels in four quarters of one colour each (indices 0 to 3).
void QuarterPicture(TTextureData& Texture, int Width = 360, int Height = 180)
{
    QImage image(Width, Height, QImage::Format_Indexed8);
    image.setColorTable({ToQColor(NORTH_WEST).rgb(), ToQColor(NORTH_EAST).rgb(), ToQColor(SOUTH_WEST).rgb(),
                         ToQColor(SOUTH_EAST).rgb()});
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) image.setPixel(x, y, (x < Width / 2 ? 0 : 1) + (y < Height / 2 ? 0 : 2));
    Texture.Assign(image);
}

class TexturePaint : public ::testing::Test {
protected:
    TexturePaint() { QuarterPicture(FTexture); }

    // The colour shown at a geographic point.
    static TColor At(TTestEarthView& View, int32_t Long, int32_t Lat)
    {
        const TPoint p = View.ToXY(Long * DEG, Lat * DEG);
        return View.Pixel(p.x, p.y);
    }

    // Paints the bare Earth of the view's model with the surface texture.
    void PaintSurface(TTestEarthView& View)
    {
        View.SetSurface(&FTexture);
        View.BeginPaint();
        View.Projection().Model().PaintSurface();
        View.EndPaint();
    }

    TTextureData FTexture;
};

TEST_F(TexturePaint, FlatMapShowsTheWholePicture)
{
    TTestEarthView view(360, 180);
    view.UseModel("TCartesianPrj", 1.0L / DEG);
    PaintSurface(view);
    EXPECT_EQ(At(view, -90, 45), NORTH_WEST);
    EXPECT_EQ(At(view, 90, 45), NORTH_EAST);
    EXPECT_EQ(At(view, -90, -45), SOUTH_WEST);
    EXPECT_EQ(At(view, 90, -45), SOUTH_EAST);
    // Cells meet without gaps: only the texture's colours remain.
    EXPECT_EQ(view.CountPixels(NORTH_WEST) + view.CountPixels(NORTH_EAST) + view.CountPixels(SOUTH_WEST) +
                  view.CountPixels(SOUTH_EAST),
              360 * 180);
}

TEST_F(TexturePaint, FlatMapAroundAnotherMeridianWrapsThePicture)
{
    TTestEarthView view(360, 180);
    view.UseModel("TCartesianPrj", 1.0L / DEG);
    view.Projection().SetCentralMeridian(90);
    PaintSurface(view);
    // The map now runs from 90 W on the left to 90 W again on the right.
    EXPECT_EQ(view.Pixel(180, 45), NORTH_EAST);  // 90 E in the middle
    EXPECT_EQ(view.Pixel(60, 45), NORTH_WEST);   // 30 W
    EXPECT_EQ(view.Pixel(300, 135), SOUTH_WEST);  // 150 W, east of the antimeridian
    EXPECT_EQ(At(view, 170, -10), SOUTH_EAST);
    // Only cells straddling the map's edge are left out.
    EXPECT_LT(view.CountPixels(clWhite), 4 * 180);
}

TEST_F(TexturePaint, GlobeShowsTheTexturedOctahedron)
{
    TTestEarthView view(200, 200);
    view.UseModel("TSphericalPrj", 90.0L / EARTH_RADIUS);
    view.Projection().SetXRotation(0);
    PaintSurface(view);
    EXPECT_EQ(At(view, -30, 30), NORTH_WEST);
    EXPECT_EQ(At(view, 30, 30), NORTH_EAST);
    EXPECT_EQ(At(view, -30, -30), SOUTH_WEST);
    EXPECT_EQ(At(view, 60, -60), SOUTH_EAST);
    EXPECT_EQ(view.Pixel(3, 3), clWhite);  // outside the disc
    // The disc is covered: a 90-pixel radius holds about 25,400 pixels.
    EXPECT_GT(view.CountPixels(NORTH_WEST) + view.CountPixels(NORTH_EAST) + view.CountPixels(SOUTH_WEST) +
                  view.CountPixels(SOUTH_EAST),
              25000);
}

TEST_F(TexturePaint, TransparentIndexLeavesTheBackground)
{
    FTexture.SetTransparentIndex(0);
    TTestEarthView view(360, 180);
    view.UseModel("TCartesianPrj", 1.0L / DEG);
    PaintSurface(view);
    EXPECT_EQ(view.CountPixels(NORTH_WEST), 0);
    EXPECT_EQ(At(view, -90, 45), clWhite);
    EXPECT_EQ(At(view, 90, 45), NORTH_EAST);
}

// A picture from 10 E to 20 E under a triangle from 40 W to 120 E: the texels beyond its edges repeat the
// edge pixels, and the parts of the triangle beyond the bitmap are left out.
TEST_F(TexturePaint, TexelsAndSpansStayInsideTheirBitmaps)
{
    TTextureData strip;
    QuarterPicture(strip, 8, 4);
    strip.SetCorner(10 * DEG, 20 * DEG, 0, 0);
    strip.SetCorner(20 * DEG, 10 * DEG, 8, 4);
    TTestEarthView view(360, 180);
    view.UseModel("TCartesianPrj", 4.0L / DEG);  // four pixels a degree: the triangle runs off the bitmap
    view.Projection().SetXOrigin(100);
    view.Projection().SetYOrigin(90);
    TEarthCanvas& canvas = view.BeginPaint();
    const TPointLL triangle[3] = {PointLL(-40 * DEG, 40 * DEG), PointLL(120 * DEG, 40 * DEG), PointLL(-40 * DEG, -30 * DEG)};
    canvas.DrawTexturedTriangle(triangle, strip);
    view.EndPaint();
    EXPECT_EQ(At(view, 0, 21), NORTH_WEST);   // west of the picture, above it
    EXPECT_EQ(At(view, 30, 21), NORTH_EAST);  // east of it
    EXPECT_EQ(At(view, 0, 0), SOUTH_WEST);    // below it
    EXPECT_EQ(At(view, 17, 12), SOUTH_EAST);
    EXPECT_EQ(view.Pixel(0, 0), NORTH_WEST);  // the corner of the bitmap is inside the triangle
    EXPECT_EQ(view.Pixel(359, 179), clWhite);
}

TEST_F(TexturePaint, TriangleOnTheFarSideOrOverTheMapEdgeIsSkipped)
{
    TTestEarthView globe(200, 200);
    globe.UseModel("TSphericalPrj", 90.0L / EARTH_RADIUS);
    TEarthCanvas& canvas = globe.BeginPaint();
    const TPointLL farSide[3] = {PointLL(170 * DEG, 0), PointLL(-170 * DEG, 0), PointLL(180 * DEG, 10 * DEG)};
    canvas.DrawTexturedTriangle(farSide, FTexture);
    globe.EndPaint();
    EXPECT_EQ(globe.CountPixels(clWhite), 200 * 200);

    TTestEarthView flat(360, 180);
    flat.UseModel("TCartesianPrj", 1.0L / DEG);
    TEarthCanvas& flatCanvas = flat.BeginPaint();
    const TPointLL overEdge[3] = {PointLL(175 * DEG, 0), PointLL(-175 * DEG, 0), PointLL(-175 * DEG, 10 * DEG)};
    flatCanvas.DrawTexturedTriangle(overEdge, FTexture);
    const TPointLL atEdge[3] = {PointLL(170 * DEG, 0), PointLL(180 * DEG, 10 * DEG), PointLL(170 * DEG, 10 * DEG)};
    flatCanvas.DrawTexturedTriangle(atEdge, FTexture);
    flat.EndPaint();
    EXPECT_EQ(flat.Pixel(180, 88), clWhite);  // no band across the map
    EXPECT_EQ(flat.Pixel(357, 88), clWhite);
    EXPECT_EQ(At(flat, 172, 7), NORTH_EAST);
}

// A picture placed across the antimeridian shows on both edges of a flat map and nowhere between.
TEST_F(TexturePaint, PictureAcrossTheAntimeridianShowsOnBothEdges)
{
    FTexture.SetCorner(171 * DEG, 10 * DEG, 0, 0);
    FTexture.SetCorner(-169 * DEG, -10 * DEG, 1, 1);
    for (const Extended meridian : {0.0L, 30.0L}) {
        TTestEarthView view(360, 180);
        view.UseModel("TCartesianPrj", 1.0L / DEG);
        view.Projection().SetCentralMeridian(meridian);
        TEarthCanvas& canvas = view.BeginPaint();
        canvas.PaintTexture(FTexture);
        view.EndPaint();
        EXPECT_EQ(At(view, 173, 5), NORTH_WEST) << meridian;
        EXPECT_EQ(At(view, -171, -5), SOUTH_EAST) << meridian;
        // The picture is 20 by 20 degrees: a pixel a degree, nothing else painted.
        EXPECT_NEAR(view.CountPixels(clWhite), 360 * 180 - 20 * 20, 2 * 20 + 1) << meridian;
    }
}

struct TRangeEndsCase {
    const char* Name;
    TPoint Device[3];
    TPoint Texel[3];  // column, row from the bottom of an 8 x 8 quarter picture
    TPoint Probe;
    TColor Expected;
};

// Corners at the two ends of the drawing range (a deep zoom) are a whole range apart: the triangle keeps
// its shape and its texels.
TEST_F(TexturePaint, TriangleSpanningTheWholeDrawingRange)
{
    constexpr int32_t L = DEVICE_COORD_LIMIT;
    const TRangeEndsCase cases[] = {
        // Top and bottom beyond the bitmap: on row 90 it covers 180 .. 240, halfway down its long edge.
        {"tall", {{180, -L}, {180, L}, {300, L}}, {{6, 7}, {6, 7}, {6, 7}}, {210, 90}, NORTH_EAST},
        {"tall, left of it", {{180, -L}, {180, L}, {300, L}}, {{6, 7}, {6, 7}, {6, 7}}, {150, 90}, clWhite},
        // A top row from one end of the range to the other: its middle shows the middle of the picture.
        {"wide", {{-L, 30}, {L, 30}, {L, 150}}, {{0, 7}, {8, 7}, {8, 7}}, {200, 30}, NORTH_EAST},
    };
    TTextureData picture;
    QuarterPicture(picture, 8, 8);
    for (const TRangeEndsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestEarthView view(360, 180);
        view.BeginPaint();
        view.EndPaint();
        MapTextureTriangle(view.Canvas().Bitmap(), c.Device, c.Texel, picture);
        EXPECT_EQ(view.Pixel(c.Probe.x, c.Probe.y), c.Expected);
    }
}

struct TTexelRoundingCase {
    const char* Name;
    TPoint Device[3];
    TPoint Texel[3];
    TPoint Probe;
    TPoint Expected;  // the texel shown there
};

// Texel coordinates halfway between two texels round to the even one, as every rounding here does.
TEST_F(TexturePaint, TexelCoordinatesRoundHalvesToEven)
{
    const TTexelRoundingCase cases[] = {
        // A top row four pixels long over two texels: half a texel a pixel.
        {"column 0.5", {{0, 0}, {4, 0}, {4, 8}}, {{0, 3}, {2, 3}, {2, 3}}, {1, 0}, {0, 3}},
        {"column 1", {{0, 0}, {4, 0}, {4, 8}}, {{0, 3}, {2, 3}, {2, 3}}, {2, 0}, {1, 3}},
        {"column 1.5", {{0, 0}, {4, 0}, {4, 8}}, {{0, 3}, {2, 3}, {2, 3}}, {3, 0}, {2, 3}},
        // Down a left edge four rows long over two texel rows.
        {"row 0.5", {{0, 0}, {0, 4}, {8, 4}}, {{3, 0}, {3, 2}, {3, 2}}, {0, 1}, {3, 0}},
        {"row 1.5", {{0, 0}, {0, 4}, {8, 4}}, {{3, 0}, {3, 2}, {3, 2}}, {0, 3}, {3, 2}},
    };
    // Every texel of a 4 x 4 picture has its own colour.
    QImage image(4, 4, QImage::Format_Indexed8);
    QList<QRgb> colors;
    for (int i = 0; i < 16; ++i) colors.push_back(qRgb(i * 16, 255 - i * 16, (i * 97) % 256));
    image.setColorTable(colors);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) image.setPixel(x, y, 4 * y + x);
    TTextureData picture;
    picture.Assign(image);
    for (const TTexelRoundingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestEarthView view(20, 20);
        view.BeginPaint();
        view.EndPaint();
        MapTextureTriangle(view.Canvas().Bitmap(), c.Device, c.Texel, picture);
        const uint32_t expected = picture.ColorTable()[picture.ScanLine(c.Expected.y)[c.Expected.x]] & 0xFFFFFF;
        EXPECT_EQ(view.Canvas().Bitmap().pixel(c.Probe.x, c.Probe.y) & 0xFFFFFF, expected);
    }
}

}  // namespace
