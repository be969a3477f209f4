// Mercator: stretched latitudes, poles kept finite.
#include <gtest/gtest.h>

#include "FlatMapSetup.h"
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

TEST(MercatorPrj, ForwardTable)
{
    THeadlessEarthOwner view(1000, 500);
    const TEarthProjection& p = SetUpFlatMap(view, "TMercatorPrj");
    for (const TForwardCase& c : MercatorForward) {
        SCOPED_TRACE(testing::Message() << "point " << c.Long << ", " << c.Lat);
        TPoint pixel;
        EXPECT_EQ(p.LLToXY(c.Long, c.Lat, pixel), c.Visible);
        EXPECT_EQ(pixel, c.Pixel);
    }
}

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
        ASSERT_EQ(p.Model().XYToLL(c.Pixel.x, c.Pixel.y, 1), c.OnEarth);
        EXPECT_EQ(PointBuffer()[1].x, c.Long);
        EXPECT_NEAR(PointBuffer()[1].y, c.Lat, 2);
    }
}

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

}  // namespace
