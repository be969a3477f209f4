// The pixel rules of the canvas's primitives: what a presenter draws lands on the same pixels as on the
// drawing context the engine was made for.
#include <gtest/gtest.h>

#include <functional>

#include "support/TestEarthView.h"

namespace {

class CanvasPrimitives : public ::testing::Test {
protected:
    CanvasPrimitives() : FView(40, 30)
    {
        FCanvas.BeginBuffer();
        FCanvas.Bitmap().fill(Qt::white);
        FCanvas.Painter().setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::FlatCap));
        FCanvas.Painter().setBrush(Qt::red);
    }
    ~CanvasPrimitives() override { FCanvas.EndBuffer(); }

    // The smallest rectangle holding every pixel that is not white: (left, top, right, bottom) inclusive.
    TRect InkBounds() const
    {
        TRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (int32_t y = 0; y < FCanvas.Height(); ++y)
            for (int32_t x = 0; x < FCanvas.Width(); ++x)
                if (FView.Pixel(x, y) != clWhite) r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x), std::max(r.Bottom, y)};
        return r;
    }

    TTestEarthView FView;
    TEarthCanvas& FCanvas = FView.Canvas();
};

TEST_F(CanvasPrimitives, RectangleLeavesOutItsRightAndBottomEdges)
{
    FCanvas.Rectangle(2, 3, 12, 9);
    EXPECT_EQ(InkBounds(), (TRect{2, 3, 11, 8}));
    EXPECT_EQ(FView.Pixel(2, 3), clBlack);
    EXPECT_EQ(FView.Pixel(11, 8), clBlack);
    EXPECT_EQ(FView.Pixel(6, 5), clRed);
}

TEST_F(CanvasPrimitives, EllipseLeavesOutItsRightAndBottomEdges)
{
    FCanvas.Ellipse(4, 2, 24, 14);
    EXPECT_EQ(InkBounds(), (TRect{4, 2, 23, 13}));
    EXPECT_EQ(FView.Pixel(14, 8), clRed);
    EXPECT_EQ(FView.Pixel(4, 2), clWhite);  // the corner of the box is outside the ellipse
}

TEST_F(CanvasPrimitives, FillRectCoversLeftToRightMinusOneWithoutOutline)
{
    FCanvas.FillRect(TRect{5, 5, 9, 7});
    EXPECT_EQ(InkBounds(), (TRect{5, 5, 8, 6}));
    EXPECT_EQ(FView.CountPixels(clRed), 8);
}

TEST_F(CanvasPrimitives, PolylineLeavesOutItsLastPixel)
{
    const TPoint points[] = {{1, 1}, {10, 1}, {10, 8}};
    FCanvas.Polyline(points, 3);
    EXPECT_EQ(FView.Pixel(1, 1), clBlack);
    EXPECT_EQ(FView.Pixel(10, 1), clBlack);
    EXPECT_EQ(FView.Pixel(10, 7), clBlack);
    EXPECT_EQ(FView.Pixel(10, 8), clWhite);
    EXPECT_EQ(FView.CountPixels(clRed), 0);  // a polyline fills nothing
}

// Whichever way a line runs, its first pixel is painted and its last is not.
TEST_F(CanvasPrimitives, LinesInEveryDirectionPaintFirstButNotLastPixel)
{
    const TPoint ends[][2] = {{{2, 2}, {12, 2}}, {{12, 4}, {2, 4}}, {{2, 6}, {2, 16}}, {{4, 16}, {4, 6}},
                              {{6, 6}, {16, 11}}, {{16, 16}, {6, 11}}, {{20, 2}, {21, 2}}};
    for (const auto& line : ends) {
        FCanvas.Bitmap().fill(Qt::white);
        FCanvas.Polyline(line, 2);
        const int length = std::max(std::abs(line[1].x - line[0].x), std::abs(line[1].y - line[0].y));
        EXPECT_EQ(FView.Pixel(line[0].x, line[0].y), clBlack) << line[0].x << "," << line[0].y;
        EXPECT_EQ(FView.Pixel(line[1].x, line[1].y), clWhite) << line[1].x << "," << line[1].y;
        EXPECT_EQ(FView.CountPixels(clBlack), length);
    }
}

TEST_F(CanvasPrimitives, PolygonFillsOddEven)
{
    // A five-pointed star drawn in one stroke: its centre is crossed twice and stays open.
    const TPoint star[] = {{20, 1}, {27, 25}, {8, 10}, {32, 10}, {13, 25}};
    FCanvas.Painter().setPen(Qt::NoPen);
    FCanvas.Polygon(star, 5);
    EXPECT_EQ(FView.Pixel(20, 15), clWhite);
    EXPECT_EQ(FView.Pixel(20, 5), clRed);   // a point of the star
    EXPECT_EQ(FView.Pixel(11, 11), clRed);  // another
}

TEST_F(CanvasPrimitives, RingsMakeOneAreaWithHoles)
{
    const TPoint outer[] = {{2, 2}, {30, 2}, {30, 26}, {2, 26}};
    const TPoint hole[] = {{10, 8}, {20, 8}, {20, 18}, {10, 18}};
    FCanvas.BeginRings();
    FCanvas.AddRing(outer, 4);
    FCanvas.AddRing(hole, 4);
    FCanvas.EndRings();
    EXPECT_EQ(FView.Pixel(15, 13), clWhite);
    EXPECT_EQ(FView.Pixel(5, 5), clRed);
    EXPECT_EQ(FView.Pixel(10, 13), clBlack);  // each ring keeps its outline
}

// A point repeating the one before it, or a ring's last point back on its first, changes no pixel: lines
// and rings are drawn as if they were not there.
TEST_F(CanvasPrimitives, RepeatedPointsDrawNothingMore)
{
    const auto picture = [&](const std::function<void()>& Draw) {
        FCanvas.Bitmap().fill(Qt::white);
        Draw();
        return FCanvas.Bitmap().copy();
    };
    const TPoint line[] = {{1, 1}, {10, 1}, {10, 8}, {3, 12}};
    const TPoint lineRepeating[] = {{1, 1}, {1, 1}, {10, 1}, {10, 8}, {10, 8}, {10, 8}, {3, 12}};
    EXPECT_EQ(picture([&] { FCanvas.Polyline(lineRepeating, 7); }), picture([&] { FCanvas.Polyline(line, 4); }));
    EXPECT_GT(FView.CountPixels(clBlack), 20);

    const TPoint ring[] = {{2, 2}, {30, 4}, {26, 26}, {4, 20}};
    const TPoint ringRepeating[] = {{2, 2}, {30, 4}, {30, 4}, {26, 26}, {4, 20}, {2, 2}};
    const QImage lone = picture([&] { FCanvas.Polygon(ring, 4); });
    EXPECT_EQ(picture([&] { FCanvas.Polygon(ringRepeating, 6); }), lone);
    EXPECT_GT(FView.CountPixels(clRed), 100);
    EXPECT_GT(FView.CountPixels(clBlack), 50);

    // A lone ring drawn as a polygon, and the same ring beside another in one area.
    const TPoint other[] = {{34, 2}, {38, 2}, {38, 6}};
    const QImage both = picture([&] {
        FCanvas.BeginRings();
        FCanvas.AddRing(ringRepeating, 6);
        FCanvas.AddRing(other, 3);
        FCanvas.EndRings();
    });
    const QImage each = picture([&] {
        FCanvas.Polygon(ring, 4);
        FCanvas.Polygon(other, 3);
    });
    EXPECT_EQ(both, each);
}

TEST_F(CanvasPrimitives, NothingIsDrawnWithoutABuffer)
{
    FCanvas.EndBuffer();
    FCanvas.Rectangle(0, 0, 10, 10);
    FCanvas.TextOut(1, 1, "x");
    EXPECT_EQ(FView.CountPixels(clWhite), 40 * 30);
}

}  // namespace
