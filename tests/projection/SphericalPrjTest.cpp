// The globe: forward and inverse projection, visibility, whole point stores and the surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "model/PointStore.h"
#include "projection/HeadlessEarthOwner.h"
#include "projection/PointBuffer.h"
#include "projection/SphericalPrj.h"

namespace {

constexpr int32_t Degrees(double D) { return static_cast<int32_t>(D * EU_PER_DEGREE); }

class SphericalPrjTest : public testing::Test {
protected:
    // A 1000 x 1000 view: the fitted globe has a radius of 500 pixels around (500, 500).
    TEarthProjection& P() { return View.Projection(); }
    Extended R() { return static_cast<TSphericalPrj&>(P().Model()).RScaled(); }
    void Turn(Extended X, Extended Y, Extended Z)
    {
        P().SetXRotation(X);
        P().SetYRotation(Y);
        P().SetZRotation(Z);
    }
    TPoint Expected(double Fx, double Fy) { return TPoint{500 + int32_t(Round(Fx * R())), 500 + int32_t(Round(Fy * R()))}; }

    THeadlessEarthOwner View{1000, 1000};
};

// Offsets from the disc centre as fractions of the radius, worked out by hand for each orientation.
struct TGlobeCase {
    Extended XRot, YRot, ZRot;
    double Lon, Lat, HeightRadii;
    double Fx, Fy;
    bool Visible;
};

double Sin(double Degrees) { return std::sin(Degrees * PI_EXT / 180); }

// Points exactly on the rim have a depth of 0 give or take rounding, so the table keeps a degree inside.
const TGlobeCase GlobeCases[] = {
    // Facing (0, 0), north up.
    {0, 0, 0, 0, 0, 0, 0, 0, true},
    {0, 0, 0, 89, 0, 0, Sin(89), 0, true},
    {0, 0, 0, -89, 0, 0, -Sin(89), 0, true},
    {0, 0, 0, 0, 89, 0, 0, -Sin(89), true},
    {0, 0, 0, 0, -89, 0, 0, Sin(89), true},
    {0, 0, 0, 30, 0, 0, 0.5, 0, true},
    {0, 0, 0, 0, 30, 0, 0, -0.5, true},
    {0, 0, 0, 45, 45, 0, 0.5, -Sin(45), true},
    {0, 0, 0, 180, 0, 0, 0, 0, false},
    {0, 0, 0, -135, 0, 0, -Sin(45), 0, false},
    {0, 0, 0, 91, 0, 0, Sin(91), 0, false},
    // Raised points behind the globe show where they stand out beyond the rim.
    {0, 0, 0, 100, 0, 0.1, 1.1 * Sin(100), 0, true},
    {0, 0, 0, 150, 0, 0.1, 0.55, 0, false},
    // Spun by 90 degrees: facing 90 E.
    {0, 90, 0, 90, 0, 0, 0, 0, true},
    {0, 90, 0, 1, 0, 0, -Sin(89), 0, true},
    {0, 90, 0, 179, 0, 0, Sin(89), 0, true},
    {0, 90, 0, -90, 0, 0, 0, 0, false},
    // Tilted by 90 degrees: the north pole in the middle, longitude 0 downwards.
    {90, 0, 0, 0, 90, 0, 0, 0, true},
    {90, 0, 0, 0, 1, 0, 0, Sin(89), true},
    {90, 0, 0, 180, 1, 0, 0, -Sin(89), true},
    {90, 0, 0, 90, 1, 0, Sin(89), 0, true},
    {90, 0, 0, 0, 45, 0, 0, Sin(45), true},
    {90, 0, 0, 0, -45, 0, 0, Sin(45), false},
    // Rolled by 90 degrees: east points down, north to the right.
    {0, 0, 90, 60, 0, 0, 0, Sin(60), true},
    {0, 0, 90, 0, 60, 0, Sin(60), 0, true},
    {0, 0, 90, 0, 0, 0, 0, 0, true},
    // The default tilt of 23.5 degrees.
    {23.5, 0, 0, 0, 0, 0, 0, Sin(23.5), true},
    {23.5, 0, 0, 180, 0, 0, 0, -Sin(23.5), false},
};

TEST_F(SphericalPrjTest, ForwardInverseAndVisibilityTable)
{
    for (const TGlobeCase& c : GlobeCases) {
        SCOPED_TRACE(testing::Message() << "rotation " << double(c.XRot) << "/" << double(c.YRot) << "/" << double(c.ZRot)
                                        << " point " << c.Lon << ", " << c.Lat);
        Turn(c.XRot, c.YRot, c.ZRot);
        const TPointLL point{Degrees(c.Lon), Degrees(c.Lat), int32_t(Round(c.HeightRadii * EARTH_RADIUS))};
        TPoint pixel;
        EXPECT_EQ(P().PointLLToXY(point, pixel), c.Visible);
        EXPECT_EQ(pixel, Expected(c.Fx, c.Fy));
        P().SetBackFacePass(true);
        TPoint back;
        EXPECT_EQ(P().PointLLToXY(point, back), !c.Visible);
        EXPECT_EQ(back, pixel);
        P().SetBackFacePass(false);
        if (!c.Visible || c.HeightRadii > 0) continue;
        // Back from the pixel to a point that projects to within one pixel of it; a point on the rim may have
        // been rounded to a pixel just off the disc, and that pixel shows nothing.
        TPointLL inverse;
        if (!P().XYToLL(pixel.x, pixel.y, inverse)) {
            EXPECT_NEAR(std::hypot(pixel.x - 500.0, pixel.y - 500.0), double(R()), 1);
            continue;
        }
        TPoint again;
        P().PointLLToXY(inverse, again);
        EXPECT_LE(std::abs(again.x - pixel.x), 1);
        EXPECT_LE(std::abs(again.y - pixel.y), 1);
    }
}

// Samples that share an angle with the one before take its kept sine and cosine: a run of samples must
// give what each gives alone, however the angles repeat or alternate.
TEST_F(SphericalPrjTest, SamplesSharingAnAngleProjectAsPointsDo)
{
    Turn(20, -40, 10);
    const TPointLL samples[] = {
        {Degrees(10), Degrees(20), 0},   {Degrees(10), Degrees(50), 0},  {Degrees(70), Degrees(50), 0},
        {Degrees(70), Degrees(20), 0},   {Degrees(10), Degrees(20), 0},  {Degrees(-170), Degrees(-80), 0},
        {Degrees(-170), Degrees(-80), 0}, {0, Degrees(-80), 0},          {0, 0, 0},
    };
    for (const TPointLL& sample : samples) {
        SCOPED_TRACE(testing::Message() << sample.Long << ", " << sample.Lat);
        const bool visible = P().Model().LLToXY(sample.Long, sample.Lat, 0);
        const TPoint pixel = PointBuffer()[0];
        TPoint alone;
        EXPECT_EQ(P().PointLLToXY(sample, alone), visible);
        EXPECT_EQ(pixel, alone);
    }
}

struct TInverseCase {
    Extended XRot;
    int32_t X, Y;
    bool OnEarth;
    int32_t Long, Lat;
};

TEST_F(SphericalPrjTest, InverseTable)
{
    const TInverseCase cases[] = {
        {23.5, 500, 500, true, 0, 126900000},  // the default view centre shows 23.5 N
        {0, 500, 500, true, 0, 0},
        {0, 750, 500, true, Degrees(30), 0},
        {0, 500, 250, true, 0, Degrees(30)},
        {0, 250, 500, true, Degrees(-30), 0},
        {90, 500, 500, true, 0, EU_90_DEGREES},  // the pole, where the sine may round past 1
        {0, 1001, 500, false, 0, 0},             // just outside the disc
        {0, 500, -1, false, 0, 0},
        {0, 854, 854, false, 0, 0},              // 0.63 pixels off the rim, where the rim may be rounded to
        {0, 855, 855, false, 0, 0},
        {0, 0, 0, false, 0, 0},
    };
    for (const TInverseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.X << ", " << c.Y << " tilt " << double(c.XRot));
        Turn(c.XRot, 0, 0);
        PointBuffer()[3] = TPoint{-7, -7};
        ASSERT_EQ(P().Model().XYToLL(c.X, c.Y, 3), c.OnEarth);
        const TPoint written = PointBuffer()[3];
        if (!c.OnEarth) {
            EXPECT_EQ(written, (TPoint{-7, -7}));  // nothing written
            continue;
        }
        if (c.Lat != EU_90_DEGREES) {
            EXPECT_NEAR(written.x, c.Long, 1);
        }
        EXPECT_NEAR(written.y, c.Lat, 1);
    }
}

TEST_F(SphericalPrjTest, GlobeFillsTheShorterSideWhenFitted)
{
    EXPECT_EQ(P().GetExtents(), (TRect{-EARTH_RADIUS, -EARTH_RADIUS, EARTH_RADIUS, EARTH_RADIUS}));
    EXPECT_NEAR(double(R()), 500, 1e-9);
    P().SetScaleFactor(P().ScaleFactor() * 2);
    EXPECT_NEAR(double(R()), 1000, 1e-9);
}

TPointStore& AddPoints(TPointStore& Store, std::initializer_list<std::pair<double, double>> Points)
{
    for (auto [lon, lat] : Points) Store.AddPoint(TPointLL{Degrees(lon), Degrees(lat), 0});
    return Store;
}

std::vector<TPoint> Written(int32_t From, int32_t To)
{
    return std::vector<TPoint>(PointBuffer().Data() + From, PointBuffer().Data() + To);
}

TEST_F(SphericalPrjTest, StoreDropsHiddenAndNearbyPointsOrPutsHiddenOnesOnTheRim)
{
    Turn(0, 0, 0);
    TPointStore store;
    AddPoints(store, {{0, 0}, {0.0001, 0}, {30, 0}, {150, 0}, {-100, 0}, {-89, 0}});
    for (bool cache : {true, false}) {
        View.SetCache3DPoints(cache);
        EXPECT_EQ(P().Model().PointStoreToXY(store, 5, false), 5 + 3);
        EXPECT_EQ(Written(5, 8), (std::vector<TPoint>{{500, 500}, {750, 500}, {0, 500}}));
        EXPECT_EQ(P().Model().PointStoreToXY(store, 5, true), 5 + 4);
        EXPECT_EQ(Written(5, 9), (std::vector<TPoint>{{500, 500}, {750, 500}, {1000, 500}, {0, 500}}));
    }
    // The far side pass keeps the other half.
    P().SetBackFacePass(true);
    EXPECT_EQ(P().Model().PointStoreToXY(store, 0, false), 2);
    EXPECT_EQ(Written(0, 2), (std::vector<TPoint>{Expected(0.5, 0), Expected(Sin(-100), 0)}));
}

TEST_F(SphericalPrjTest, HiddenPointWithoutADirectionGoesToTheRim)
{
    Turn(0, 0, 0);
    TPointStore store;
    store.SetStoreHeight(true);
    store.AddPoint(TPointLL{0, 0, -EARTH_RADIUS});  // the Earth's centre, behind every pixel of the disc
    P().SetBackFacePass(true);
    EXPECT_EQ(P().Model().PointStoreToXY(store, 0, true), 1);
    EXPECT_EQ(PointBuffer()[0], (TPoint{1000, 500}));
}

TEST_F(SphericalPrjTest, StoreThinningMeasuresUnroundedDistances)
{
    Turn(0, 0, 0);
    const double pixel = 1 / (R() * PI_EXT / 180);  // degrees per pixel near the disc centre
    TPointStore store;
    AddPoints(store, {{0, 0}, {0.9 * pixel, 0.9 * pixel}, {1.2 * pixel, 0}, {1.5 * pixel, 0}, {3 * pixel, 0}});
    EXPECT_EQ(P().Model().PointStoreToXY(store, 0, false), 3);
    EXPECT_EQ(Written(0, 3), (std::vector<TPoint>{{500, 500}, {501, 500}, {503, 500}}));
}

int32_t WorkedOut(TPointStore& Chain)
{
    TEarthDynArray kept = Chain.Get3DPointsToWorkOut(true);
    int32_t count = 0;
    for (int32_t k = 0; k < kept->Count; ++k) count += !(*static_cast<const TPoint3D*>(DynArrayItem(kept, k)) == TPoint3D{});
    DynArrayRelease(kept);
    return count;
}

// A dense chain on a first render skips the 3D points of points surely dropped, and the repaint after it
// works out the rest; both write what the chain gives with every 3D point worked out, where nothing is
// skipped. Without the cache every render skips them.
TEST_F(SphericalPrjTest, FirstRenderWorksOutOnlyThePointsItNeeds)
{
    struct Case {
        const char* Name;
        Extended XRot, YRot, Zoom;
        bool BackFace, Heights;
    };
    const Case cases[] = {
        {"facing the chain", 10, 20, 1, false, false},
        {"chain over the rim", 0, 100, 1, false, false},
        {"far side pass", 30, -150, 1, true, false},
        {"zoomed in", 40, 0, 300, false, false},
        {"raised points", -20, 60, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Turn(c.XRot, c.YRot, 0);
        P().SetScaleFactor(P().ScaleFactor() * c.Zoom);
        P().SetBackFacePass(c.BackFace);
        TPointStore chain, whole;
        chain.SetStoreHeight(c.Heights);
        whole.SetStoreHeight(c.Heights);
        std::mt19937 random(11);
        std::uniform_real_distribution<double> step(-0.01, 0.01);
        double lon = 0, lat = 30;
        for (int i = 0; i < 30000; ++i) {
            const TPointLL point = PointLLH(Degrees(lon), Degrees(lat), c.Heights ? (i / 100) * 20000 : 0);
            chain.AddPoint(point);
            whole.AddPoint(point);
            lon += std::abs(step(random)) + 0.002;
            lat = std::clamp(lat + step(random), -89.0, 89.0);
        }
        TEarthDynArray all = whole.Get3DPoints(true);  // every 3D point worked out
        DynArrayRelease(all);
        for (const bool projectHidden : {true, false}) {
            SCOPED_TRACE(projectHidden);
            const std::vector<TPoint> expected = Written(0, P().Model().PointStoreToXY(whole, 0, projectHidden));
            ASSERT_GT(expected.size(), 20u);

            View.SetCache3DPoints(false);
            EXPECT_EQ(Written(0, P().Model().PointStoreToXY(chain, 0, projectHidden)), expected) << "not kept";
            View.SetCache3DPoints(true);
            chain.Drop3DCache();
            EXPECT_EQ(Written(0, P().Model().PointStoreToXY(chain, 0, projectHidden)), expected) << "first render";
            // Zoomed in, the points lie pixels apart; hidden points not asked for are each worked out to be dropped.
            if (c.Zoom == 1 && projectHidden) {
                EXPECT_LT(WorkedOut(chain), chain.Count() / 2);
            }
            EXPECT_EQ(Written(0, P().Model().PointStoreToXY(chain, 0, projectHidden)), expected) << "repaint";
            EXPECT_EQ(WorkedOut(chain), chain.Count());
        }
        P().SetScaleFactor(P().ScaleFactor() / c.Zoom);
        P().SetBackFacePass(false);
    }
}

TEST_F(SphericalPrjTest, StoreRunPastTheBufferGrowsIt)
{
    Turn(0, 0, 0);
    TPointStore store;
    AddPoints(store, {{0, 0}, {30, 0}, {0, 30}});
    const int32_t start = PointBuffer().Capacity() - 1;
    EXPECT_EQ(P().Model().PointStoreToXY(store, start, false), start + 3);
    EXPECT_GE(PointBuffer().Capacity(), start + 3);
    EXPECT_EQ(Written(start, start + 3), (std::vector<TPoint>{{500, 500}, {750, 500}, {500, 250}}));
    TPointStore empty;
    EXPECT_EQ(P().Model().PointStoreToXY(empty, 7, true), 7);
}

TEST_F(SphericalPrjTest, SurfaceWithoutTextureIsTheDisc)
{
    P().Model().PaintSurface();
    EXPECT_EQ(View.Counts().Polys, 1);
    EXPECT_EQ(View.Counts().LastPolyCount, 90);
    EXPECT_EQ(View.Counts().LastPolyFlags, SURFACE_OUTLINE_FLAGS);
    EXPECT_EQ(View.Counts().LastPolyMargin, 1);
    EXPECT_EQ(PointBuffer()[0], (TPoint{1000, 500}));
    EXPECT_EQ(PointBuffer()[45], (TPoint{0, 500}));
    for (int i = 0; i < 90; ++i) {
        const TPoint v = PointBuffer()[i];
        const double angle = i * 4 * PI_EXT / 180;
        EXPECT_NEAR(v.x, 500 + 500 * std::cos(angle), 1) << i;
        EXPECT_NEAR(v.y, 500 + 500 * std::sin(angle), 1) << i;
    }
    View.SetHasSurfaceTexture(true);
    P().SetModelFlags(MODEL_CONTINUOUS);  // a model that cannot paint textures draws the disc anyway
    P().Model().PaintSurface();
    EXPECT_EQ(View.Counts().Polys, 2);
    EXPECT_EQ(View.Counts().TexturedTriangles, 0);
}

// Counts the textured triangles of each pass and checks their corners.
class TTriangleOwner : public THeadlessEarthOwner {
public:
    using THeadlessEarthOwner::THeadlessEarthOwner;
    void DrawTexturedTriangle(const TPointLL (&Triangle)[3]) override
    {
        ++Triangles;
        for (const TPointLL& c : Triangle) {
            EXPECT_LE(std::abs(c.Lat), EU_90_DEGREES);
            EXPECT_LE(std::abs(c.Long), EU_180_DEGREES);
            Poles += std::abs(c.Lat) == EU_90_DEGREES;
        }
    }
    int Triangles = 0, Poles = 0;
};

TEST(SphericalPrjTexture, SubdivisionDepthFollowsTheScaleAndDropsHiddenFaces)
{
    struct {
        Extended Scale;
        int Depth;
    } const cases[] = {{1.5e-7L, 3}, {2e-7L, 3}, {1e-6L, 4}, {2e-6L, 4}, {3e-6L, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << double(c.Scale));
        TTriangleOwner view(300, 300);
        view.SetHasSurfaceTexture(true);
        TEarthProjection& p = view.Projection();
        p.SetScaleFactor(c.Scale);
        ASSERT_EQ(p.ScaleFactor(), c.Scale);
        p.Model().PaintSurface();
        const int front = view.Triangles;
        view.Triangles = 0;
        p.SetBackFacePass(true);
        p.Model().PaintSurface();
        const int back = view.Triangles;
        // Every leaf shows in at least one pass; neither pass can draw more than all of them.
        const int leaves = 8 << (2 * c.Depth);
        EXPECT_LE(front, leaves);
        EXPECT_LE(back, leaves);
        EXPECT_GE(front + back, leaves);
        EXPECT_LT(front, leaves);  // the far side was dropped
        EXPECT_GT(view.Poles, 0);
        EXPECT_EQ(view.Counts().Polys, 0);
    }
}

}  // namespace
