// The flat longitude/latitude map, and through it the behaviour the flat models share.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "FlatMapSetup.h"
#include "model/PointStore.h"
#include "projection/CartesianPrj.h"
#include "projection/DeviceCoords.h"
#include "projection/PointBuffer.h"

namespace {

struct TForwardCase {
    Extended Meridian;
    int32_t Long, Lat;
    TPoint Pixel;
    bool Visible;
};

// Scale 1e-6: one degree is 5.4 pixels.
const TForwardCase CartesianForward[] = {
    {0, Degrees(10), Degrees(20), {554, 142}, true},
    {0, Degrees(-10), Degrees(-20), {446, 358}, true},
    {0, Degrees(180), 0, {1472, 250}, true},
    {0, Degrees(-180), 0, {-472, 250}, true},
    {0, 0, Degrees(90), {500, -236}, true},
    {0, 0, Degrees(-90), {500, 736}, true},
    {0, Degrees(10), Degrees(95), {554, -263}, false},
    {0, 0, Degrees(-91), {500, 741}, false},
    {0, 2500000, 3500000, {502, 246}, true},  // halves round to even
    {0, -2500000, -3500000, {498, 254}, true},
    {30, Degrees(10), Degrees(20), {392, 142}, true},
    {30, Degrees(-170), 0, {1364, 250}, true},  // 200 degrees west of the meridian is 160 east
    {-150, Degrees(170), 0, {284, 250}, true},
    {0, 0, INT32_MIN, {500, 2397}, false},  // far south of the map: 2147.48 pixels below the origin
    {0, 0, INT32_MAX, {500, -1897}, false},
};

TEST(CartesianPrj, ForwardTable)
{
    for (const TForwardCase& c : CartesianForward) {
        SCOPED_TRACE(testing::Message() << "meridian " << double(c.Meridian) << " point " << c.Long << ", " << c.Lat);
        // Each case builds a fresh view and map, so the meridian of one case never carries into
        // the next.
        THeadlessEarthOwner view(1000, 500);
        const TEarthProjection& p = SetUpFlatMap(view, "TCartesianPrj", c.Meridian);
        TPoint pixel;
        // A pixel is written and checked even when the point is reported invisible.
        EXPECT_EQ(p.LLToXY(c.Long, c.Lat, pixel), c.Visible);
        EXPECT_EQ(pixel, c.Pixel);
    }
}

struct TInverseCase {
    Extended Meridian;
    TPoint Pixel;
    bool OnEarth;
    int32_t Long, Lat;
};

TEST(CartesianPrj, InverseTable)
{
    const TInverseCase cases[] = {
        {0, {554, 142}, true, 54000000, 108000000},
        {0, {500, 250}, true, 0, 0},
        {0, {1472, 250}, true, EU_180_DEGREES, 0},
        {0, {1473, 250}, true, -971000000, 0},  // past 180 E the map goes on in the west
        {0, {500, -236}, true, 0, EU_90_DEGREES},
        {0, {500, -237}, false, 0, 0},
        {0, {500, 737}, false, 0, 0},
        {30, {500, 250}, true, Degrees(30), 0},
        {30, {392, 142}, true, 54000000, 108000000},
    };
    for (const TInverseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "meridian " << double(c.Meridian) << " pixel " << c.Pixel.x << ", " << c.Pixel.y);
        THeadlessEarthOwner view(1000, 500);
        TEarthProjection& p = SetUpFlatMap(view, "TCartesianPrj", c.Meridian);
        // Seeds slot 2 with a marker, so the off-earth cases show that XYToLL leaves the buffer
        // alone.
        PointBuffer()[2] = TPoint{-7, -7};
        ASSERT_EQ(p.Model().XYToLL(c.Pixel.x, c.Pixel.y, 2), c.OnEarth);
        EXPECT_EQ(PointBuffer()[2], c.OnEarth ? (TPoint{c.Long, c.Lat}) : (TPoint{-7, -7}));
    }
}

TEST(CartesianPrj, PixelsBeyondTheMapEdgeAreOffTheMap)
{
    THeadlessEarthOwner view(1000, 500);
    const TEarthProjection& p = SetUpFlatMap(view, "TCartesianPrj", 0, 1.1e-6L);
    TPoint pixel;
    EXPECT_TRUE(p.LLToXY(0, EU_90_DEGREES, pixel));
    EXPECT_EQ(pixel.y, 250 - 535);  // 534.6 pixels north, rounded out past the pole
    TPointLL point;
    EXPECT_FALSE(p.XYToLL(pixel.x, pixel.y, point));  // its centre lies beyond the pole
    ASSERT_TRUE(p.XYToLL(pixel.x, pixel.y + 1, point));
    EXPECT_EQ(point.Lat, int32_t(Round(534 / 1.1e-6L)));  // one row inside: 534 pixels north of the centre
}

TEST(CartesianPrj, DeepZoomKeepsDeviceCoordinatesInTheDrawingRange)
{
    THeadlessEarthOwner view(1000, 500);
    // At scale 3 the world's corners would lie far outside the drawing range, so they are clamped
    // to plus or minus DEVICE_COORD_LIMIT.
    TEarthProjection& p = SetUpFlatMap(view, "TCartesianPrj", 0, 3);
    TPoint pixel;
    EXPECT_TRUE(p.LLToXY(EU_180_DEGREES, EU_90_DEGREES, pixel));
    EXPECT_EQ(pixel, (TPoint{DEVICE_COORD_LIMIT, -DEVICE_COORD_LIMIT}));
    EXPECT_TRUE(p.LLToXY(-EU_180_DEGREES, -EU_90_DEGREES, pixel));
    EXPECT_EQ(pixel, (TPoint{-DEVICE_COORD_LIMIT, DEVICE_COORD_LIMIT}));
    // Near the origin the map stays exact.
    EXPECT_TRUE(p.LLToXY(100, -100, pixel));
    // 100 units times 3 is 300 pixels: x = 500 + 300 and y = 250 + 300, because y grows southward.
    EXPECT_EQ(pixel, (TPoint{800, 550}));
    TPointLL point;
    EXPECT_TRUE(p.XYToLL(800, 550, point));
    EXPECT_EQ(point, (TPointLL{100, -100, 0}));
}

struct TAxisCase {
    TXAxisChanges XAxis;
    TYAxisChanges YAxis;
    Extended TurnX, TurnY;
    int32_t MoveX, MoveY;  // of the origin, in pixels
    Extended MeridianChange, ParallelChange;
};

TEST(CartesianPrj, RotationsBecomePansOrMeridianChanges)
{
    const TAxisCase cases[] = {
        {xaYOrigin, yaCentralMeridian, 10, 0, 0, 54, 0, 0},
        {xaYOrigin, yaCentralMeridian, -10, 0, 0, -54, 0, 0},
        {xaCentralParallel, yaCentralMeridian, 10, 0, 0, 0, 0, 10},
        {xaNoAction, yaCentralMeridian, 10, 0, 0, 0, 0, 0},
        {xaYOrigin, yaCentralMeridian, 0, 30, 0, 0, 30, 0},
        {xaYOrigin, yaXOrigin, 0, 10, -54, 0, 0, 0},
        {xaYOrigin, yaXOrigin, 0, -10, 54, 0, 0, 0},
        {xaYOrigin, yaNoAction, 0, 10, 0, 0, 0, 0},
    };
    for (const TAxisCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "axes " << int(c.XAxis) << "/" << int(c.YAxis) << " turn "
                                        << double(c.TurnX) << "/" << double(c.TurnY));
        THeadlessEarthOwner view(1000, 500);
        TEarthProjection& p = SetUpFlatMap(view, "TCartesianPrj");
        p.SetXAxisChanges(c.XAxis);
        p.SetYAxisChanges(c.YAxis);
        const TPoint origin = p.GetXYOrigin();
        const Extended meridian = p.CentralMeridian(), parallel = p.CentralParallel();
        // Turns are added to the current rotation, so each row measures only a change.
        p.SetXRotation(p.XRotation() + c.TurnX);
        p.SetYRotation(p.YRotation() + c.TurnY);
        EXPECT_EQ(p.XOrigin() - origin.x, c.MoveX);
        EXPECT_EQ(p.YOrigin() - origin.y, c.MoveY);
        EXPECT_EQ(p.CentralMeridian() - meridian, c.MeridianChange);
        EXPECT_EQ(p.CentralParallel() - parallel, c.ParallelChange);
    }
}

TEST(CartesianPrj, MeridianFollowsTheSpinAroundTheWorld)
{
    THeadlessEarthOwner view(1000, 500);
    TEarthProjection& p = SetUpFlatMap(view, "TCartesianPrj");
    ASSERT_EQ(p.YRotation(), 0);
    p.SetYRotation(30);
    EXPECT_EQ(p.CentralMeridian(), 30);
    p.SetYRotation(200);
    // 200 degrees is kept as -160, and the meridian follows that same value.
    EXPECT_EQ(p.YRotation(), -160);
    EXPECT_EQ(p.CentralMeridian(), -160);
}

TEST(CartesianPrj, TurnsMadeWithoutActionAreNotReplayedLater)
{
    THeadlessEarthOwner view(1000, 500);
    TEarthProjection& p = SetUpFlatMap(view, "TCartesianPrj");
    p.SetYAxisChanges(yaNoAction);
    p.SetYRotation(30);
    p.SetYAxisChanges(yaCentralMeridian);
    // The 30-degree turn made under yaNoAction is not replayed: going on to 40 moves the meridian
    // by only 10.
    p.SetYRotation(40);
    EXPECT_EQ(p.CentralMeridian(), 10);
}

std::vector<TPoint> Written(int32_t From, int32_t To)
{
    // Copies the entries From up to, but not including, To from the shared point buffer.
    return std::vector<TPoint>(PointBuffer().Data() + From, PointBuffer().Data() + To);
}

TEST(CartesianPrj, StoreDropsInvisibleAndNearbyPoints)
{
    THeadlessEarthOwner view(1000, 500);
    TEarthProjection& p = SetUpFlatMap(view, "TCartesianPrj");
    TPointStore store;
    for (TPointLL point : {TPointLL{0, 0, 0}, TPointLL{Degrees(0.2), Degrees(-0.2), 0}, TPointLL{Degrees(10), 0, 0},
                           TPointLL{Degrees(10), Degrees(95), 0}, TPointLL{Degrees(10), Degrees(0.5), 0},
                           TPointLL{Degrees(20), 0, 0}})
        store.AddPoint(point);
    // Six points go in and four come out. The 0.2-degree point rounds to within a pixel of the
    // first point, and the 95-degree point is invisible. Writing starts at index 4, so the
    // returned end is 8.
    EXPECT_EQ(p.Model().PointStoreToXY(store, 4, true), 4 + 4);
    // 0.5 degrees north is 2.7 pixels, which rounds to 3 and gives y = 247.
    EXPECT_EQ(Written(4, 8), (std::vector<TPoint>{{500, 250}, {554, 250}, {554, 247}, {608, 250}}));
    // Starting two entries before the buffer's capacity means writing four points needs the buffer
    // to grow. The output must still match the first run.
    const int32_t start = PointBuffer().Capacity() - 2;
    EXPECT_EQ(p.Model().PointStoreToXY(store, start, false), start + 4);
    EXPECT_EQ(Written(start, start + 4), Written(4, 8));
}

struct TFarApartCase {
    const char* Name;
    TPointLL From, To;
    std::vector<TPoint> Pixels;
};

// At the deepest zoom both ends of a long segment lie at opposite ends of the drawing range: they are a
// whole range apart, not next to each other.
TEST(CartesianPrj, StoreKeepsPointsAtOppositeEndsOfTheDrawingRange)
{
    constexpr int32_t L = DEVICE_COORD_LIMIT;
    const TFarApartCase cases[] = {
        {"west to east", {Degrees(-170), 0, 0}, {Degrees(170), 0, 0}, {{-L, 250}, {L, 250}}},
        {"east to west", {Degrees(170), 0, 0}, {Degrees(-170), 0, 0}, {{L, 250}, {-L, 250}}},
        {"north to south", {0, Degrees(90), 0}, {0, Degrees(-90), 0}, {{500, -L}, {500, L}}},
        {"south to north", {0, Degrees(-90), 0}, {0, Degrees(90), 0}, {{500, L}, {500, -L}}},
    };
    for (const char* model : {"TCartesianPrj", "TMercatorPrj", "TTestCartesianPrj"}) {
        for (const TFarApartCase& c : cases) {
            SCOPED_TRACE(testing::Message() << model << ": " << c.Name);
            THeadlessEarthOwner view(1000, 500);
            TEarthProjection& p = SetUpFlatMap(view, model, 0, 3);
            TPointStore store;
            store.AddPoint(c.From);
            store.AddPoint(c.To);
            // Both ends are kept even though they are clamped to opposite limits, because they are
            // a whole range apart and not next to each other.
            ASSERT_EQ(p.Model().PointStoreToXY(store, 0, true), 2);
            EXPECT_EQ(Written(0, 2), c.Pixels);
        }
    }
}

// A map derived from the flat one that only changes the forward projection: whole chains take it too.
class TShiftedPrj : public TCartesianPrj {
    EARTH_CLASS(TShiftedPrj)
public:
    using TCartesianPrj::TCartesianPrj;
    bool PointLLToXY(const TPointLL& Point, int32_t Index) override
    {
        const bool visible = TCartesianPrj::PointLLToXY(Point, Index);
        // Shifts every forward-projected point 7 pixels east.
        PointBuffer()[Index].x += 7;
        return visible;
    }
};
EARTH_CLASS_DEFINE(TShiftedPrj, TCartesianPrj, ProjectionModelFactory<TShiftedPrj>)

TEST(CartesianPrj, DerivedForwardProjectionIsUsedForWholeChains)
{
    THeadlessEarthOwner view(1000, 500);
    TEarthProjection& p = SetUpFlatMap(view, "TCartesianPrj");
    p.SetModel(std::make_unique<TShiftedPrj>(p));
    // Puts the origin back at the view centre after the model is swapped, so the expected pixels
    // are the plain flat ones plus 7.
    p.SetXYOrigin(TPoint{500, 250});
    TPointStore store;
    store.AddPoint(TPointLL{Degrees(10), Degrees(20), 0});
    store.AddPoint(TPointLL{Degrees(-10), Degrees(-20), 0});
    ASSERT_EQ(p.Model().PointStoreToXY(store, 0, true), 2);
    // 554 + 7 = 561 and 446 + 7 = 453.
    EXPECT_EQ(Written(0, 2), (std::vector<TPoint>{{561, 142}, {453, 358}}));
}

// Whole chains keep exactly the points that projecting them one at a time keeps.
TEST(CartesianPrj, WholeChainsProjectAsTheirPointsDo)
{
    TPointStore chain;
    for (int32_t i = 0; i < 400; ++i) {
        // Every 37th point sits near 95 degrees, give or take about 11, so most of these are past
        // the pole. The other latitudes spread up to about 11 degrees either side of the equator.
        const int32_t lat = (i % 37 == 0 ? 95 : 0) * EU_PER_DEGREE + (i * 7919 % 2000 - 1000) * 60000;
        // Longitudes step by a tenth of a degree across the whole range. The added 0, 1 or 2 times
        // 100,000 units puts some neighbours within a pixel of each other.
        chain.AddPoint(PointLL((i * 104729 % 3600 - 1800) * 540000 + (i % 3) * 100000, lat));
    }
    for (const char* model : {"TCartesianPrj", "TMercatorPrj", "TTestCartesianPrj"}) {
        SCOPED_TRACE(model);
        THeadlessEarthOwner view(1000, 500);
        TEarthProjection& p = SetUpFlatMap(view, model, 25, 2e-6L);
        p.SetZRotation(30);
        std::vector<TPoint> expected;
        for (int32_t i = 0; i < chain.Count(); ++i) {
            // Builds the expected output one point at a time: invisible points are skipped, as are
            // points within one pixel of the last kept one.
            if (!p.Model().PointLLToXY(chain.GetPoint(i), 0)) continue;
            const TPoint d = PointBuffer()[0];
            if (!expected.empty() && std::abs(d.x - expected.back().x) <= 1 && std::abs(d.y - expected.back().y) <= 1)
                continue;
            expected.push_back(d);
        }
        // The bounds make sure both rules actually removed some points, but not most of them.
        ASSERT_GT(expected.size(), 300u);
        ASSERT_LT(expected.size(), 400u);
        // The chain is written from index 10, and the return value is its end.
        const int32_t end = p.Model().PointStoreToXY(chain, 10, true);
        EXPECT_EQ(Written(10, end), expected);
    }
}

TEST(CartesianPrj, OutlineIsTheWholeWorldWhateverTheMeridianAndTheViewIsNotDisturbed)
{
    THeadlessEarthOwner view(1000, 500);
    TEarthProjection& p = SetUpFlatMap(view, "TCartesianPrj", 30);
    // Clears the counters, so only what PaintSurface does is counted.
    view.ResetCounts();
    p.Model().PaintSurface();
    EXPECT_EQ(p.CentralMeridian(), 30);
    EXPECT_EQ(view.Counts().Repaints, 0);
    EXPECT_EQ(view.Counts().ScrollBarUpdates, 0);
    EXPECT_EQ(view.Counts().Polys, 1);
    // 108 points: 36 along each 360-degree edge and 18 along each 180-degree edge, one every 10
    // degrees.
    EXPECT_EQ(view.Counts().LastPolyCount, 108);
    EXPECT_EQ(view.Counts().LastPolyFlags, SURFACE_OUTLINE_FLAGS);
    EXPECT_EQ(view.Counts().LastPolyMargin, 1);
    // South-west corner, then every 10 degrees anticlockwise: south, east, north and west edges.
    EXPECT_EQ(PointBuffer()[0], (TPoint{-472, 736}));
    EXPECT_EQ(PointBuffer()[1], (TPoint{-418, 736}));
    EXPECT_EQ(PointBuffer()[35], (TPoint{1418, 736}));
    EXPECT_EQ(PointBuffer()[36], (TPoint{1472, 736}));
    EXPECT_EQ(PointBuffer()[53], (TPoint{1472, -182}));
    EXPECT_EQ(PointBuffer()[54], (TPoint{1472, -236}));
    EXPECT_EQ(PointBuffer()[89], (TPoint{-418, -236}));
    EXPECT_EQ(PointBuffer()[90], (TPoint{-472, -236}));
    EXPECT_EQ(PointBuffer()[107], (TPoint{-472, 682}));
}

TEST(CartesianPrj, SurfaceTextureIsPaintedByTheCanvas)
{
    THeadlessEarthOwner view(1000, 500);
    TEarthProjection& p = SetUpFlatMap(view, "TCartesianPrj");
    view.SetHasSurfaceTexture(true);
    p.Model().PaintSurface();
    // With a texture, the canvas paints it once and no outline polygon is drawn.
    EXPECT_EQ(view.Counts().TexturePaints, 1);
    EXPECT_EQ(view.Counts().Polys, 0);
}

}  // namespace
