// Projected drawing of point chains, read back as pixels: polygons and polylines on the globe and on a
// flat map, across the antimeridian, round the poles and with holes; lines; the bare Earth.
#include <gtest/gtest.h>

#include <vector>

#include "model/EarthBrush.h"
#include "model/EarthPen.h"
#include "projection/EarthProjection.h"
#include "projection/PointBuffer.h"
#include "support/TestEarthView.h"

namespace {

constexpr int32_t DEG = EU_PER_DEGREE;

struct TDegrees {
    int32_t Long, Lat;
};
using TChain = std::vector<TDegrees>;

// A ring of points every Step degrees of longitude at one latitude, running east or west.
TChain Parallel(int32_t Lat, bool Eastward, int32_t Step = 10)
{
    TChain ring;
    for (int32_t l = 0; l < 360; l += Step) ring.push_back({Eastward ? l : -l, Lat});
    return ring;
}

class DrawGroups : public ::testing::Test {
protected:
    // A flat map of the whole world at one pixel per degree: (L E, P N) lies at (180 + L, 90 - P).
    static TTestEarthView& FlatMap(TTestEarthView& View)
    {
        View.UseModel("TCartesianPrj", 1.0L / DEG);
        return View;
    }
    // The globe, 90 pixels in radius, looking straight at Lat degrees north on the prime meridian.
    static TTestEarthView& Globe(TTestEarthView& View, Extended Lat = 0)
    {
        View.UseModel("TSphericalPrj", 90.0L / EARTH_RADIUS);
        View.Projection().SetXRotation(Lat);
        return View;
    }

    // Draws the chains as one object with a one-pixel black pen and a red brush, as a layer would:
    // only when the object can be seen, with the clip edges the projection asks for.
    static void Draw(TTestEarthView& View, const std::vector<TChain>& Chains, bool Closed)
    {
        TGroupsStore groups;
        for (const TChain& chain : Chains) {
            TPointStore* g = groups.NewGroup();
            for (const TDegrees& p : chain) g->AddPoint(PointLL(p.Long * DEG, p.Lat * DEG));
        }
        TEarthCanvas& canvas = View.Canvas();
        canvas.Brush().SetBrush(clRed, bsSolid);
        canvas.Pen().Select(canvas, false);
        canvas.Brush().Select(canvas, false);
        TEarthObjectStateSet state;
        state.Set(osClosed, Closed);
        if (View.Projection().Model().MERVisible(groups.GetMER(), state)) canvas.DrawGroups(groups, state, 1);
    }

    // Pixels of one row in the colour between two columns (inclusive).
    static int CountInRow(const TTestEarthView& View, int32_t Y, int32_t From, int32_t To, TColor Color)
    {
        int n = 0;
        for (int32_t x = From; x <= To; ++x) n += View.Pixel(x, Y) == Color ? 1 : 0;
        return n;
    }
};

TEST_F(DrawGroups, FlatMapPolygonAndPolyline)
{
    TTestEarthView view(360, 180);
    FlatMap(view).BeginPaint();
    Draw(view, {{{10, 10}, {30, 10}, {30, 30}, {10, 30}}}, true);
    Draw(view, {{{-60, -20}, {-20, -20}}}, false);
    view.EndPaint();
    EXPECT_EQ(view.Pixel(200, 70), clRed);
    EXPECT_EQ(view.Pixel(190, 70), clBlack);
    EXPECT_EQ(view.Pixel(250, 70), clWhite);
    EXPECT_EQ(CountInRow(view, 110, 120, 159, clBlack), 40);
    EXPECT_EQ(view.Pixel(160, 110), clWhite);  // the last pixel of a line stays out
    EXPECT_EQ(view.CountPixels(clRed), 19 * 19);
}

TEST_F(DrawGroups, FlatMapPolygonOverTheAntimeridianFillsBothSidesAndNothingBetween)
{
    TTestEarthView view(360, 180);
    FlatMap(view).BeginPaint();
    Draw(view, {{{170, 10}, {-170, 10}, {-170, -10}, {170, -10}}}, true);
    view.EndPaint();
    EXPECT_EQ(view.Pixel(355, 90), clRed);
    EXPECT_EQ(view.Pixel(5, 90), clRed);
    EXPECT_EQ(CountInRow(view, 90, 20, 340, clRed) + CountInRow(view, 90, 20, 340, clBlack), 0);
}

TEST_F(DrawGroups, FlatMapPolylineOverTheAntimeridianIsCut)
{
    TTestEarthView view(360, 180);
    FlatMap(view).BeginPaint();
    Draw(view, {{{170, 0}, {-170, 0}}}, false);
    view.EndPaint();
    EXPECT_EQ(view.Pixel(355, 90), clBlack);
    EXPECT_EQ(view.Pixel(5, 90), clBlack);
    EXPECT_EQ(CountInRow(view, 90, 20, 340, clBlack), 0);
}

struct TPoleRing {
    const char* Name;
    int32_t Lat;
    bool Eastward;
};

class DrawPoleRings : public DrawGroups, public ::testing::WithParamInterface<TPoleRing> {};

// A ring round a pole crosses the antimeridian once; its area is the cap it encloses, whichever pole
// and whichever way it runs.
TEST_P(DrawPoleRings, FlatMapFillsTheEnclosedCap)
{
    const TPoleRing& c = GetParam();
    TTestEarthView view(360, 180);
    FlatMap(view).BeginPaint();
    Draw(view, {Parallel(c.Lat, c.Eastward)}, true);
    view.EndPaint();
    const int32_t sign = c.Lat > 0 ? 1 : -1;
    for (int32_t x : {5, 100, 180, 290, 354}) {
        EXPECT_EQ(view.Pixel(x, 90 - sign * 80), clRed) << x;
        EXPECT_EQ(view.Pixel(x, 90 - sign * 30), clWhite) << x;
        EXPECT_EQ(view.Pixel(x, 90 + sign * 80), clWhite) << x;
    }
}

TEST_P(DrawPoleRings, GlobeFillsTheCapAroundThePole)
{
    const TPoleRing& c = GetParam();
    TTestEarthView view(200, 200);
    Globe(view, c.Lat > 0 ? 90 : -90).BeginPaint();
    Draw(view, {Parallel(c.Lat, c.Eastward)}, true);
    view.EndPaint();
    EXPECT_EQ(view.Pixel(100, 100), clRed);   // the pole
    EXPECT_EQ(view.Pixel(100, 20), clWhite);  // near the rim, beyond the ring
    EXPECT_EQ(view.Pixel(20, 100), clWhite);
}

INSTANTIATE_TEST_SUITE_P(Poles, DrawPoleRings,
                         ::testing::Values(TPoleRing{"SouthEastward", -60, true}, TPoleRing{"SouthWestward", -60, false},
                                           TPoleRing{"NorthEastward", 60, true}, TPoleRing{"NorthWestward", 60, false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DrawGroups, HoleShowsTheBackground)
{
    const std::vector<TChain> lakeInCountry = {{{0, 0}, {40, 0}, {40, 40}, {0, 40}}, {{10, 10}, {30, 10}, {30, 30}, {10, 30}}};
    TTestEarthView flat(360, 180);
    FlatMap(flat).BeginPaint();
    Draw(flat, lakeInCountry, true);
    flat.EndPaint();
    EXPECT_EQ(flat.Pixel(200, 70), clWhite);
    EXPECT_EQ(flat.Pixel(185, 85), clRed);
    EXPECT_EQ(flat.Pixel(190, 70), clBlack);  // the lake's shore is outlined

    TTestEarthView globe(200, 200);
    Globe(globe, 20).BeginPaint();
    Draw(globe, lakeInCountry, true);
    globe.EndPaint();
    const TPoint lake = globe.ToXY(20 * DEG, 20 * DEG), land = globe.ToXY(5 * DEG, 5 * DEG);
    EXPECT_EQ(globe.Pixel(lake.x, lake.y), clWhite);
    EXPECT_EQ(globe.Pixel(land.x, land.y), clRed);
}

TEST_F(DrawGroups, GlobePolygonAndPolyline)
{
    TTestEarthView view(200, 200);
    Globe(view).BeginPaint();
    Draw(view, {{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}}, true);
    TChain meridian;
    for (int32_t lat = -30; lat <= 30; lat += 5) meridian.push_back({-40, lat});
    Draw(view, {meridian}, false);
    Draw(view, {{{170, -10}, {-170, -10}, {-170, 10}, {170, 10}}}, true);  // on the far side
    view.EndPaint();
    EXPECT_EQ(view.Pixel(100, 100), clRed);
    EXPECT_EQ(view.Pixel(100, 60), clWhite);
    const TPoint line = view.ToXY(-40 * DEG, 0);
    EXPECT_EQ(view.Pixel(line.x, line.y), clBlack);
    EXPECT_EQ(view.Pixel(line.x + 3, line.y), clWhite);
    // Only the near square shows: 20 degrees is about 31 pixels across at the centre.
    EXPECT_LT(view.CountPixels(clRed), 32 * 32);
    EXPECT_GT(view.CountPixels(clRed), 26 * 26);
}

TEST_F(DrawGroups, BackFacePassUsesTheTransparencyTools)
{
    TTestEarthView view(200, 200);
    Globe(view).BeginPaint();
    view.Projection().SetBackFacePass(true);
    Draw(view, {{{160, -20}, {-160, -20}, {-160, 20}, {160, 20}}}, true);
    view.Projection().SetBackFacePass(false);
    view.EndPaint();
    EXPECT_EQ(view.CountPixels(clRed), 0);
    EXPECT_GT(view.CountPixels(TTestEarthView::TRANSPARENT_COLOR), 200);
}

TEST_F(DrawGroups, LinesTakeTheShortWayOverTheAntimeridian)
{
    TTestEarthView view(360, 180);
    TEarthCanvas& canvas = FlatMap(view).BeginPaint();
    canvas.Pen().Select(canvas, false);
    canvas.DrawLine(PointLL(170 * DEG, 0), PointLL(-170 * DEG, 0), 20);
    canvas.DrawLine(PointLL(0, 30 * DEG), PointLL(60 * DEG, 30 * DEG), 6);
    view.EndPaint();
    EXPECT_EQ(view.Pixel(355, 90), clBlack);
    EXPECT_EQ(view.Pixel(5, 90), clBlack);
    EXPECT_EQ(CountInRow(view, 90, 20, 340, clBlack), 0);
    EXPECT_EQ(CountInRow(view, 60, 180, 239, clBlack), 60);
}

struct TSegmentsCase {
    int32_t Segments;
    int Painted;  // black pixels of the line along row 60, from 0 E to 60 E
};

// Any segment count below one draws the line in one piece; counts beyond what the shared point buffer
// can ever hold draw nothing rather than overrun the sampled chain.
TEST_F(DrawGroups, LineSegmentsTable)
{
    const TSegmentsCase cases[] = {
        {INT32_MIN, 60}, {0, 60}, {1, 60}, {6, 60}, {60, 60}, {INT32_MAX, 0},
    };
    for (const TSegmentsCase& c : cases) {
        SCOPED_TRACE(c.Segments);
        TTestEarthView view(360, 180);
        TEarthCanvas& canvas = FlatMap(view).BeginPaint();
        canvas.Pen().Select(canvas, false);
        canvas.DrawLine(PointLL(0, 30 * DEG), PointLL(60 * DEG, 30 * DEG), c.Segments);
        view.EndPaint();
        EXPECT_EQ(CountInRow(view, 60, 0, 359, clBlack), c.Painted);
    }
}

TEST_F(DrawGroups, GlobeSurfaceIsItsDisc)
{
    TTestEarthView view(200, 200);
    TEarthCanvas& canvas = Globe(view).BeginPaint();
    canvas.Painter().setPen(Qt::NoPen);
    canvas.Painter().setBrush(Qt::blue);
    view.Projection().Model().PaintSurface();
    view.EndPaint();
    EXPECT_EQ(view.Pixel(100, 100), clBlue);
    EXPECT_EQ(view.Pixel(100 + 87, 100), clBlue);
    EXPECT_EQ(view.Pixel(100, 100 - 87), clBlue);
    EXPECT_EQ(view.Pixel(100 + 93, 100), clWhite);
    EXPECT_EQ(view.Pixel(5, 5), clWhite);
}

TEST_F(DrawGroups, FlatSurfaceIsTheWholeMapWhateverTheMeridian)
{
    TTestEarthView view(400, 200);
    TEarthCanvas& canvas = FlatMap(view).BeginPaint();
    view.Projection().SetCentralMeridian(30);
    canvas.Painter().setPen(Qt::NoPen);
    canvas.Painter().setBrush(Qt::blue);
    view.Projection().Model().PaintSurface();
    view.EndPaint();
    EXPECT_EQ(view.Projection().CentralMeridian(), 30);
    for (int32_t x : {21, 200, 378}) EXPECT_EQ(view.Pixel(x, 100), clBlue) << x;
    EXPECT_EQ(view.Pixel(10, 100), clWhite);
    EXPECT_EQ(view.Pixel(390, 100), clWhite);
    EXPECT_EQ(view.Pixel(200, 5), clWhite);
}

}  // namespace
