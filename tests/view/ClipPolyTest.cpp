// Clipping of projected chains against the view: Sutherland-Hodgman over the shared point buffers.
#include <gtest/gtest.h>

#include <vector>

#include "projection/PointBuffer.h"
#include "support/TestEarthView.h"

namespace {

// Asks ClipPoly to cut on all four sides of the view.
constexpr TEarthObjectStateSet ALL_EDGES{osClipLeft, osClipTop, osClipRight, osClipBottom};

// Flags is taken by value, so With returns a widened copy and leaves constants such as ALL_EDGES
// unchanged.
TEarthObjectStateSet With(TEarthObjectStateSet Flags, TEarthObjectState State)
{
    Flags.Include(State);
    return Flags;
}

// The points are loaded into the shared PointBuffer, which Ensure sizes first so that indexing
// stays in range. ClipPoly rewrites the buffer and returns the new count, and Data() is read only
// after the call. The result is copied out before the next use of the buffer overwrites it.
std::vector<TPoint> Clip(TEarthCanvas& Canvas, const std::vector<TPoint>& Points, TEarthObjectStateSet Flags, int32_t Margin)
{
    PointBuffer().Ensure(static_cast<int64_t>(Points.size()));
    for (size_t i = 0; i < Points.size(); ++i) PointBuffer()[static_cast<int32_t>(i)] = Points[i];
    const int32_t n = Canvas.ClipPoly(static_cast<int32_t>(Points.size()), Flags, Margin);
    return std::vector<TPoint>(PointBuffer().Data(), PointBuffer().Data() + n);
}

struct TClipCase {
    const char* Name;
    std::vector<TPoint> Points;
    TEarthObjectStateSet Flags;
    int32_t Margin;
    std::vector<TPoint> Expected;
};

class ClipPoly : public ::testing::TestWithParam<TClipCase> {};

// A 100 × 80 view clips to x from 0 to 100 and y from 0 to 80.
TEST_P(ClipPoly, CutsOnTheFlaggedEdges)
{
    const TClipCase& c = GetParam();
    TTestEarthView view(100, 80);
    EXPECT_EQ(Clip(view.Canvas(), c.Points, c.Flags, c.Margin), c.Expected);
}

// The top cut is y = 0. In OpenChainOutAndBack, (10, −40) to (20, 10) meets it at x = 10 + 10 × 40
// / 50 = 18. In ClosedChainClosingSegment, (90, 10) to (50, −30) meets it at x = 80 and the
// closing segment (50, −30) to (10, 10) at x = 20. A margin of 4 moves every cut line to −4.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipPoly,
    ::testing::Values(
        TClipCase{"SquareOverTopLeftCorner",
                  {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}},
                  With(ALL_EDGES, osClosed),
                  0,
                  {{50, 0}, {50, 50}, {0, 50}, {0, 0}}},
        TClipCase{"MarginMovesTheCutOutward",
                  {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}},
                  With(ALL_EDGES, osClosed),
                  4,
                  {{50, -4}, {50, 50}, {-4, 50}, {-4, -4}}},
        // Only the top edge is asked for: the part left of the view stays.
        TClipCase{"OnlyTheFlaggedEdge",
                  {{-60, 10}, {-20, 10}, {-20, 30}, {-60, 30}},
                  TEarthObjectStateSet{osClosed, osClipTop},
                  0,
                  {{-60, 10}, {-20, 10}, {-20, 30}, {-60, 30}}},
        // An open chain that leaves over the top and comes back is joined along the cut line.
        TClipCase{"OpenChainOutAndBack", {{10, 10}, {10, -40}, {20, 10}}, TEarthObjectStateSet{osClipTop}, 0,
                  {{10, 10}, {10, 0}, {18, 0}, {20, 10}}},
        // A closed chain also clips its closing segment.
        TClipCase{"ClosedChainClosingSegment", {{10, 10}, {90, 10}, {50, -30}}, TEarthObjectStateSet{osClosed, osClipTop},
                  0, {{10, 10}, {90, 10}, {80, 0}, {20, 0}}},
        TClipCase{"WhollyOutside", {{110, 10}, {150, 10}, {150, 40}}, With(ALL_EDGES, osClosed), 0, {}},
        TClipCase{"OnePointIsLeftAlone", {{-5, -5}}, With(ALL_EDGES, osClosed), 0, {{-5, -5}}},
        // Device coordinates at the ends of the 32-bit range cannot overflow the intersection.
        TClipCase{"ExtremeCoordinates",
                  {{-1073741824, 40}, {1073741824, 40}},
                  ALL_EDGES,
                  0,
                  {{0, 40}, {100, 40}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ClipPolyBuffers, GrowPastTheirStartingSize)
{
    TTestEarthView view(100, 80);
    // A zigzag across the top edge: every segment adds a crossing, so the result outgrows 131,073 points.
    std::vector<TPoint> zigzag;
    for (int32_t i = 0; i < 150000; ++i) zigzag.push_back(TPoint{i % 100, i % 2 ? -10 : 10});
    const std::vector<TPoint> clipped = Clip(view.Canvas(), zigzag, TEarthObjectStateSet{osClipTop}, 0);
    // The 75,000 points with y = 10 stay, and each of the 149,999 segments crosses y = 0 once and
    // adds one point.
    EXPECT_EQ(clipped.size(), 75000u + 149999u);
    // Every point that remains lies on or below the top edge.
    for (const TPoint& p : clipped) ASSERT_GE(p.y, 0);
}

// A single point draws nothing even with a five-pixel pen, whether closed or open, so all 400
// pixels keep the white background.
TEST(DrawPoly, OnePointDrawsNothing)
{
    TTestEarthView view(20, 20);
    TEarthCanvas& canvas = view.BeginPaint();
    canvas.Painter().setPen(QPen(Qt::black, 5));
    PointBuffer()[0] = TPoint{10, 10};
    canvas.DrawPoly(1, TEarthObjectStateSet{osClosed}, 1);
    canvas.DrawPoly(1, TEarthObjectStateSet{}, 1);
    view.EndPaint();
    EXPECT_EQ(view.CountPixels(clWhite), 400);
}

// The square reaches far past three sides and is clipped before it is filled. Column 10 stays
// white because the right edge at x = 10 is not filled.
TEST(DrawPoly, ClippedPolygonFillsTheVisiblePart)
{
    TTestEarthView view(20, 20);
    TEarthCanvas& canvas = view.BeginPaint();
    canvas.Painter().setPen(Qt::NoPen);
    canvas.Painter().setBrush(Qt::red);
    const TPoint square[] = {{-1000, -1000}, {10, -1000}, {10, 1000}, {-1000, 1000}};
    for (int i = 0; i < 4; ++i) PointBuffer()[i] = square[i];
    canvas.DrawPoly(4, With(ALL_EDGES, osClosed), 1);
    view.EndPaint();
    EXPECT_EQ(view.Pixel(0, 0), clRed);
    EXPECT_EQ(view.Pixel(9, 19), clRed);
    EXPECT_EQ(view.Pixel(10, 5), clWhite);
}

}  // namespace
