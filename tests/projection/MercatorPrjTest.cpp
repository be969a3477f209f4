// Mercator: stretched latitudes, poles kept finite.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "FlatMapSetup.h"
#include "model/PointStore.h"
#include "projection/PointBuffer.h"

namespace {

struct TForwardCase {
    int32_t Long, Lat;
    TPoint Pixel;
    bool Visible;
};

// Scale 1e-6 at origin (500, 250); y = 250 - ln(tan(45 + lat / 2)) * 309,397,209.37 * 1e-6.
const TForwardCase MercatorForward[] = {
    {Degrees(10), 0, {554, 250}, true},
    {Degrees(-10), 0, {446, 250}, true},
    {0, Degrees(45), {500, -23}, true},
    {0, Degrees(60), {500, -157}, true},
    {0, Degrees(-30), {500, 420}, true},
    {0, Degrees(85), {500, -719}, true},
    {0, Degrees(90), {500, -6013}, true},  // one unit short of the pole
    {0, EU_90_DEGREES - 1, {500, -6013}, true},
    {0, Degrees(-90), {500, 6513}, true},
    {Degrees(10), Degrees(95), {554, -6013}, false},
    {Degrees(180), 0, {1472, 250}, true},
};

// Each row checks both the visibility LLToXY returns and the pixel it writes, so a hidden point's
// pixel is checked too: the 95 degree row gets the same pixel as the capped pole but is reported
// not visible.
TEST(MercatorPrj, ForwardTable)
{
    THeadlessEarthOwner view(1000, 500);
    const TEarthProjection& p = SetUpFlatMap(view, "TMercatorPrj");
    for (const TForwardCase& c : MercatorForward) {
        SCOPED_TRACE(testing::Message() << "point " << c.Long << ", " << c.Lat);
        TPoint pixel;
        // At scale 1e-6, 10 degrees of longitude become 54 pixels, so 180 degrees lands 972 pixels
        // east of x 500, at 1472.
        EXPECT_EQ(p.LLToXY(c.Long, c.Lat, pixel), c.Visible);
        EXPECT_EQ(pixel, c.Pixel);
    }
}

// One inverse expectation: the pixel, whether XYToLL reports it on the Earth, and the longitude
// and latitude in Earth units it must write.
struct TInverseCase {
    TPoint Pixel;
    bool OnEarth;
    int32_t Long, Lat;
};

TEST(MercatorPrj, InverseTable)
{
    // Latitudes from 2 atan(exp(-y)) - 90 degrees, worked out separately in double precision.
    const TInverseCase cases[] = {
        {{500, 250}, true, 0, 0},
        {{554, -23}, true, 54000000, 243215926},
        {{500, -157}, true, 0, 323768301},
        {{500, 420}, true, 0, -162040019},
        {{446, 0}, true, -54000000, 226536765},
        {{500, 500}, true, 0, -226536765},
        {{500, -100000}, true, 0, EU_90_DEGREES},  // the whole strip above the map shows the pole
        {{1473, 250}, true, -971000000, 0},
    };
    THeadlessEarthOwner view(1000, 500);
    TEarthProjection& p = SetUpFlatMap(view, "TMercatorPrj");
    for (const TInverseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.Pixel.x << ", " << c.Pixel.y);
        // XYToLL writes its result into PointBuffer slot 1, with longitude in x and latitude in y.
        // Pixel (1473, 250) is 973 pixels east, which is 973,000,000 units at this scale. That is
        // past 180 degrees (972,000,000 units), so it wraps to -971,000,000.
        ASSERT_EQ(p.Model().XYToLL(c.Pixel.x, c.Pixel.y, 1), c.OnEarth);
        EXPECT_EQ(PointBuffer()[1].x, c.Long);
        // Longitude is linear in x and compared exactly; latitude comes from the separately worked
        // table, so it gets two units of slack.
        EXPECT_NEAR(PointBuffer()[1].y, c.Lat, 2);
    }
}

// With the central meridian at -20, longitude -10 is 10 degrees east of centre and falls on x 554,
// as 10 E does unshifted. Latitude 45 still gives y -23, and the origin pixel maps back to (-20,
// 0).
TEST(MercatorPrj, MeridianShiftsLongitudesOnly)
{
    THeadlessEarthOwner view(1000, 500);
    const TEarthProjection& p = SetUpFlatMap(view, "TMercatorPrj", -20);
    TPoint pixel;
    EXPECT_TRUE(p.LLToXY(Degrees(-10), Degrees(45), pixel));
    EXPECT_EQ(pixel, (TPoint{554, -23}));
    TPointLL point;
    EXPECT_TRUE(p.XYToLL(500, 250, point));
    EXPECT_EQ(point, (TPointLL{Degrees(-20), 0, 0}));
}

// A dense chain drops the points within a pixel of the last one kept without working them out: the
// points kept must be exactly those that projecting point by point keeps.
TEST(MercatorPrj, DenseChainsKeepThePointsThatPointByPointProjectionKeeps)
{
    struct Case {
        const char* Name;
        Extended Scale, Meridian;
        // Scale and Meridian go to SetUpFlatMap; StartLat seeds the walk, and Step bounds each
        // random step in degrees.
        double StartLat, Step;  // degrees; the walk's largest step in each direction
    };
    const Case cases[] = {
        {"fitted world", 1e-6L, 0, 10, 0.002},
        {"zoomed in", 2e-5L, 0, 45, 0.0005},
        {"deep zoom", 1e-3L, 0, -30, 0.000002},
        {"far out", 5e-8L, 0, 0, 0.05},
        {"near the pole", 1e-6L, 0, 89.5, 0.002},
        {"past the pole", 1e-6L, 0, 89.99, 0.004},
        {"near the south pole", 3e-6L, 0, -89.9, 0.001},
        {"over the antimeridian", 1e-6L, 170, -5, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const bool keep : {false, true}) {
            THeadlessEarthOwner view(1000, 500);
            // Each case runs with and without the view's 3D point cache; the points kept must not
            // depend on it.
            view.SetCache3DPoints(keep);
            TEarthProjection& p = SetUpFlatMap(view, "TMercatorPrj", c.Meridian, c.Scale);
            // A fixed seed gives the same chain to both cache settings, so their results can be
            // compared with one expected list.
            std::mt19937 random(7);
            std::uniform_real_distribution<double> step(-c.Step, c.Step);
            TPointStore chain;
            // Starting at 170 degrees, the eastward walk soon crosses the antimeridian; the wrap
            // below keeps longitudes within -180 to 180.
            double lon = 170, lat = c.StartLat;
            for (int i = 0; i < 20000; ++i) {
                chain.AddPoint(PointLL(Degrees(lon), Degrees(lat)));
                lon += std::abs(step(random));  // eastward, over 180 into the west
                if (lon > 180) lon -= 360;
                lat += step(random);
            }
            // The expected points come from projecting each point alone. Hidden points are
            // skipped, and so is any point within one pixel in both x and y of the last point
            // kept.
            std::vector<TPoint> expected;
            for (int32_t k = 0; k < chain.Count(); ++k) {
                TPoint device;
                if (!p.PointLLToXY(chain.GetPoint(k), device)) continue;
                if (!expected.empty() && std::abs(device.x - expected.back().x) <= 1 && std::abs(device.y - expected.back().y) <= 1)
                    continue;
                expected.push_back(device);
            }
            // Guards against a chain that falls mostly off the canvas, which would make the
            // comparison say little.
            ASSERT_GT(expected.size(), 10u);
            for (int pass = 0; pass < 2; ++pass) {  // the second with whatever northings the first kept
                // Writing starts at slot 0, so the returned end index is also the number of points
                // written.
                const int32_t count = p.Model().PointStoreToXY(chain, 0, true);
                const std::vector<TPoint> kept(PointBuffer().Data(), PointBuffer().Data() + count);
                EXPECT_EQ(kept, expected) << "keep " << keep << ", pass " << pass;
            }
        }
    }
}

}  // namespace
