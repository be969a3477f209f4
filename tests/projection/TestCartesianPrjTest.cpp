// The flat map turned about its origin by ZRotation.
#include <gtest/gtest.h>

#include "FlatMapSetup.h"
#include "projection/PointBuffer.h"

namespace {

struct TForwardCase {
    Extended ZRot;
    int32_t Long, Lat;
    TPoint Pixel;
    bool Visible;
};

// Scale 1e-6 at origin (500, 250): x = 500 + (cos z * lon - sin z * lat), y = 250 - (sin z * lon + cos z * lat),
// in units of 5.4 pixels per degree.
const TForwardCase TurnedForward[] = {
    {0, Degrees(10), Degrees(20), {554, 142}, true},
    {90, Degrees(10), Degrees(20), {392, 196}, true},
    {-90, Degrees(10), Degrees(20), {608, 304}, true},
    {180, Degrees(10), Degrees(20), {446, 358}, true},
    {30, Degrees(10), Degrees(20), {493, 129}, true},
    {90, Degrees(10), Degrees(95), {-13, 196}, false},
};

TEST(TestCartesianPrj, ForwardTable)
{
    for (const TForwardCase& c : TurnedForward) {
        SCOPED_TRACE(testing::Message() << "turn " << double(c.ZRot) << " point " << c.Long << ", " << c.Lat);
        THeadlessEarthOwner view(1000, 500);
        TEarthProjection& p = SetUpFlatMap(view, "TTestCartesianPrj");
        p.SetZRotation(c.ZRot);
        TPoint pixel;
        EXPECT_EQ(p.LLToXY(c.Long, c.Lat, pixel), c.Visible);
        EXPECT_EQ(pixel, c.Pixel);
    }
}

struct TInverseCase {
    Extended ZRot;
    TPoint Pixel;
    bool OnEarth;
    int32_t Long, Lat;
};

TEST(TestCartesianPrj, InverseTable)
{
    const TInverseCase cases[] = {
        {0, {554, 142}, true, 54000000, 108000000},
        {90, {392, 196}, true, 54000000, 108000000},
        {180, {446, 358}, true, 54000000, 108000000},
        {30, {493, 129}, true, 54437822, 108289074},  // (-7, 121) pixels turned back by 30 degrees
        {90, {-500, 250}, false, 0, 0},               // 185 degrees north
    };
    for (const TInverseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "turn " << double(c.ZRot) << " pixel " << c.Pixel.x << ", " << c.Pixel.y);
        THeadlessEarthOwner view(1000, 500);
        TEarthProjection& p = SetUpFlatMap(view, "TTestCartesianPrj");
        p.SetZRotation(c.ZRot);
        PointBuffer()[0] = TPoint{-7, -7};
        ASSERT_EQ(p.Model().XYToLL(c.Pixel.x, c.Pixel.y, 0), c.OnEarth);
        if (c.OnEarth) {
            EXPECT_NEAR(PointBuffer()[0].x, c.Long, 1);
            EXPECT_NEAR(PointBuffer()[0].y, c.Lat, 1);
        } else {
            EXPECT_EQ(PointBuffer()[0], (TPoint{-7, -7}));
        }
    }
}

TEST(TestCartesianPrj, TurnIsTakenUpOnEveryChange)
{
    THeadlessEarthOwner view(1000, 500);
    TEarthProjection& p = SetUpFlatMap(view, "TTestCartesianPrj");
    p.SetZRotation(90);
    TPoint pixel;
    p.LLToXY(Degrees(10), 0, pixel);
    EXPECT_EQ(pixel, (TPoint{500, 196}));
    // A change of another property recomputes the turn from the same angle.
    p.SetFloatProperty(piFirstParallel, 5);
    p.LLToXY(Degrees(10), 0, pixel);
    EXPECT_EQ(pixel, (TPoint{500, 196}));
}

}  // namespace
