/*
 * Checks the integer Earth-unit geometry, which counts 5400000 units to a degree, so 972000000 is
 * a half turn and 1944000000 a full turn. It covers longitude normalisation, differences and 3D
 * placement. It covers MER boxes, given as long, lat, width and height, which may cross the
 * antimeridian. Conversions from degrees must equal, for every input, the degree, minute and
 * second decomposition in DecomposedEarthUnits. That decomposition is the reference both the
 * Extended and the double converters are measured against.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <random>

#include "foundation/EarthUnits.h"

namespace {

TEST(EarthUnits, NormalizeLongCorrectsOnceAndKeepsOneUnitPastTheAntimeridian)
{
    struct Case { int32_t In, Out; };
    // One full turn is added or subtracted once, and only beyond ±972000001, so one unit past the
    // antimeridian is kept. 972000002 becomes -971999998. INT32_MAX is still out of range after
    // the single correction.
    const Case cases[] = {
        {0, 0},
        {972000001, 972000001},
        {-972000001, -972000001},
        {972000002, -971999998},
        {-972000002, 971999998},
        {1944000000, 0},
        {INT32_MAX, INT32_MAX - 1944000000},
        {INT32_MIN, INT32_MIN + 1944000000},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizeLong(c.In), c.Out) << c.In;
}

TEST(EarthUnits, LongDifferenceTakesTheShortWayAndNeverAnswersZero)
{
    struct Case { int32_t A, B, Out; };
    // The result is the shorter way round, e.g. -971000000 to 971000000 is 2000000 across the
    // antimeridian. Equal longitudes answer 1, never 0.
    const Case cases[] = {
        {0, 972000000, 972000000},
        {5, 5, 1},
        {100, 50, 50},
        {-971000000, 971000000, 2000000},
        {971000000, -971000000, 2000000},
        {0, 971999999, 971999999},
    };
    for (const Case& c : cases) EXPECT_EQ(LongDifference(c.A, c.B), c.Out) << c.A << " " << c.B;
}

TEST(EarthUnits, NormalizeDegreesAndRadiansCorrectOnce)
{
    struct Case { Extended In, Out; };
    // One correction of 360 only, so 550 gives 190, still outside the range. ±180 are kept.
    const Case degrees[] = {{190, -170}, {-190, 170}, {180, 180}, {-180, -180}, {550, 190}, {45.5L, 45.5L}};
    for (const Case& c : degrees) EXPECT_EQ(NormalizeDegrees(c.In), c.Out) << double(c.In);
    const Case radians[] = {{4, 4 - 2 * PI_EXT}, {-4, -4 + 2 * PI_EXT}, {PI_EXT, PI_EXT}, {-PI_EXT, -PI_EXT}, {1, 1}};
    for (const Case& c : radians) EXPECT_EQ(NormalizeRadians(c.In), c.Out) << double(c.In);
}

TEST(EarthUnits, DegreesToEarthUnitsKeepsTheSignAndWrapsWholeTurns)
{
    struct Case { Extended Degrees; int32_t Units; };
    // Whole turns are removed keeping the sign, with no wrap to the nearer side. So 360.25 gives
    // 0.25 degrees = 1350000, 370 gives 10 degrees = 54000000, and -190 stays at -1026000000.
    const Case cases[] = {
        {0, 0},
        {-0.5L, -2700000},
        {360.25L, 1350000},
        {-190, -1026000000},
        {370, 54000000},
        {-45.25L, -244350000},
        {10.5L, 56700000},
        {0.7, 3780000},  // a double just below 0.7 still lands on the exact count
        {1.0L / 3600, 1500},
        {1.0L / 5400000, 1},
        {-1.0L / 5400000, -1},
        {359.999L, 1943994600},
    };
    for (const Case& c : cases) EXPECT_EQ(DegreesToEarthUnits(c.Degrees), c.Units) << double(c.Degrees);
    EXPECT_EQ(EarthUnitsToDegrees(-2700000), -0.5L);
    // No wrap on the way back: a full turn reads as 360.
    EXPECT_EQ(EarthUnitsToDegrees(1944000000), 360.0L);
}

TEST(EarthUnits, TruncAndFracAgreeWithTheLibrary)
{
    // Trunc and Frac are compared only below 2^63, where the truncated value fits in int64. The
    // signbit check makes TruncExtended keep negative zero, so -0.5 truncates to -0.
    const Extended two63 = 9223372036854775808.0L;
    for (const Extended x : {0.0L, -0.0L, 0.5L, -0.5L, 1.5L, -2.5L, 0.999999999999999999L, 7.0L, -7.0L, 1e-30L,
                             -1e-30L, 123456789.987654321L, two63 / 4 + 0.5L, -(two63 / 2) - 1.5L, two63 - 1, two63,
                             -two63 * 3, std::numeric_limits<Extended>::infinity()}) {
        EXPECT_EQ(TruncExtended(x), std::truncl(x)) << double(x);
        EXPECT_EQ(std::signbit(TruncExtended(x)), std::signbit(std::truncl(x))) << double(x);
        if (std::fabs(x) < two63) {
            EXPECT_EQ(Trunc(x), static_cast<int64_t>(std::truncl(x))) << double(x);
            EXPECT_EQ(Frac(x), x - std::truncl(x)) << double(x);
        }
    }
}

// The count as degrees, minutes, seconds and the rest of a second in 1500ths, each part cut off in turn.
int32_t DecomposedEarthUnits(Extended X)
{
    // d is the whole degrees modulo 360, and fmod keeps the sign. m is the whole minutes, s the
    // whole seconds and r the rest of a second, each cut from the previous remainder. Only r *
    // 1500 is rounded, by llrintl in the current mode, which by default goes to the nearest value
    // with ties to even. For 10.5: d = 10, m = 30, s = 0, giving 54000000 + 30 * 90000 = 56700000.
    const int64_t d = static_cast<int64_t>(std::fmod(std::truncl(X), 360.0L));
    const Extended f = X - std::truncl(X);
    const int64_t m = static_cast<int64_t>(std::truncl(f * 60));
    const Extended f2 = f * 60 - std::truncl(f * 60);
    const int64_t s = static_cast<int64_t>(std::truncl(f2 * 60));
    const Extended r = f2 * 60 - std::truncl(f2 * 60);
    return static_cast<int32_t>(std::llrintl(r * 1500) + d * EU_PER_DEGREE + m * EU_PER_MINUTE + s * EU_PER_SECOND);
}

TEST(EarthUnits, DegreesToEarthUnitsCountsAsTheDecompositionDoes)
{
    // Shapefile coordinates (doubles), values a hair off a half unit either way, and exact halves.
    std::mt19937_64 random(7);
    // A fixed seed keeps every run on the same inputs.
    std::uniform_real_distribution<double> degrees(-359.999, 359.999);
    for (int i = 0; i < 200000; ++i) {
        const double x = degrees(random);
        ASSERT_EQ(DegreesToEarthUnits(x), DecomposedEarthUnits(x)) << std::setprecision(21) << x;
        ASSERT_EQ(DoubleDegreesToEarthUnits(x), DecomposedEarthUnits(x)) << std::setprecision(21) << x;
    }
    // Doubles within a millionth of a unit of a half, where the product alone cannot tell: quantised data
    // (sixteenths of a second, 1/128 degree, 1/640 degree) has them by the thousand.
    std::uniform_int_distribution<int64_t> whole(-1943999999, 1943999999);
    std::uniform_real_distribution<double> hair(-1e-6, 1e-6);
    std::uniform_int_distribution<int> exponent(-40, 8);
    for (int i = 0; i < 200000; ++i) {
        // Each value is a whole count plus a half plus at most a millionth. The scaled copy,
        // divided by 360 and shifted by up to 2^-40 or 2^8, reaches tiny magnitudes where the
        // fractional parts dominate.
        const double x = double((whole(random) + 0.5L + hair(random)) / EU_PER_DEGREE);
        ASSERT_EQ(DoubleDegreesToEarthUnits(x), DecomposedEarthUnits(x)) << std::setprecision(21) << x;
        const double small = std::ldexp(x / 360, exponent(random));
        ASSERT_EQ(DoubleDegreesToEarthUnits(small), DecomposedEarthUnits(small)) << std::setprecision(21) << small;
    }
    // Quantised coordinates of the kind the comment above describes, plus an exact half unit.
    for (const double x : {1 / 128.0, -3 / 128.0, 359 + 127 / 128.0, 12.5734375, -69.9421875, 74.40864583333335, 0.5 / EU_PER_DEGREE})
        EXPECT_EQ(DoubleDegreesToEarthUnits(x), DecomposedEarthUnits(x)) << std::setprecision(21) << x;
    for (const int64_t units : {int64_t(1), int64_t(-7), int64_t(123456789), int64_t(-1943999999)})
        for (const Extended offset : {0.5L, 0.5L - 1e-9L, 0.5L + 1e-9L, -0.5L, -0.5L + 1e-12L}) {
            // Exact halves and values 1e-9 or 1e-12 off them, for both signs. The double path gets
            // the same value cast to double.
            const Extended x = (units + offset) / EU_PER_DEGREE;
            EXPECT_EQ(DegreesToEarthUnits(x), DecomposedEarthUnits(x)) << units << " + " << double(offset);
            EXPECT_EQ(DoubleDegreesToEarthUnits(double(x)), DecomposedEarthUnits(double(x))) << units << " + " << double(offset);
        }
}

TEST(EarthUnits, PointConstructorsNormaliseTheLongitudeOnly)
{
    // PointLL and PointLLH normalise the longitude, but MakeMER stores it as given.
    EXPECT_EQ(PointLL(972000002, 5), (TPointLL{-971999998, 5, 0}));
    EXPECT_EQ(PointLLH(-972000002, -7, 300), (TPointLL{971999998, -7, 300}));
    EXPECT_EQ(MakeMER(972000002, 1, -2, 3), (TMER{972000002, 1, -2, 3}));
    EXPECT_EQ(DegreesToPointLL(10, 190), (TPointLL{-918000000, 54000000, 0}));
}

TEST(EarthUnits, PointLLToPoint3DPlacesTheAxes)
{
    struct Case { double Height, Lat, Long; TPoint3D Out; };
    // Latitude and longitude 0 lie on +Z, latitude 90 degrees on +Y and longitude 90 degrees on
    // +X. Longitude 180 lies on -Z, with the height added to EARTH_RADIUS.
    const Case cases[] = {
        {0, 0, 0, {0, 0, EARTH_RADIUS}},
        {0, 486000000, 0, {0, EARTH_RADIUS, 0}},
        {0, 0, 486000000, {EARTH_RADIUS, 0, 0}},
        {1000, 0, 972000000, {0, 0, -(EARTH_RADIUS + 1000)}},
        {0, -243000000, 243000000, {154698615, -218776879, 154698615}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointLLToPoint3D(c.Height, c.Lat, c.Long), c.Out) << c.Lat << " " << c.Long;
}

TEST(EarthUnits, PointInMERIsStrictAndWrapsOverTheAntimeridian)
{
    // Edges are excluded. The wrap box runs from 970000000 to 980000000, which is -964000000 after
    // a full turn, so -970000000 is inside and -960000000 is not.
    const TMER box = MakeMER(0, 0, 1000, 1000);
    const TMER wrap = MakeMER(970000000, 0, 10000000, 100);
    struct Case { TPointLL P; TMER M; bool Inside; };
    const Case cases[] = {
        {{500, 500}, box, true},
        {{0, 500}, box, false},
        {{1000, 500}, box, false},
        {{500, 0}, box, false},
        {{500, 1000}, box, false},
        {{-1, 500}, box, false},
        {{500 - 1944000000, 500}, box, false},  // no wrap for a box that stays east of the antimeridian
        {{975000000, 50}, wrap, true},
        {{-970000000, 50}, wrap, true},
        {{-960000000, 50}, wrap, false},
        {{-970000000, 100}, wrap, false},
        {{-970000000, 0}, wrap, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PointInMER(c.P, c.M), c.Inside) << c.P.Long << " " << c.P.Lat;
}

TEST(EarthUnits, MERIsEmptyOnlyWithoutWidthAndHeight)
{
    // A box counts as empty only when both its width and its height are 0, wherever it sits.
    EXPECT_TRUE(MERIsEmpty(MakeMER(0, 0, 0, 0)));
    EXPECT_TRUE(MERIsEmpty(MakeMER(5, 5, 0, 0)));
    EXPECT_FALSE(MERIsEmpty(MakeMER(0, 0, 1, 0)));
    EXPECT_FALSE(MERIsEmpty(MakeMER(0, 0, 0, 1)));
}

TEST(EarthUnits, MERUnion)
{
    // An empty operand is ignored. Otherwise the union keeps the shorter of the plain span and the
    // span going east across the antimeridian, a tie starts from the larger longitude, and width
    // is capped at 1944000000. For boxes at 170 and -170 degrees each 1 degree wide, the east span
    // from 170 to -169 is 21 degrees against 341 the plain way.
    constexpr int32_t deg = EU_PER_DEGREE;
    struct Case { const char* Name; TMER A, B, Out; };
    const Case cases[] = {
        {"empty first", {}, {10, 20, 30, 40}, {10, 20, 30, 40}},
        {"empty second", {10, 20, 30, 40}, {7, 7, 0, 0}, {10, 20, 30, 40}},
        {"one side", {10, 0, 100, 100}, {50, 50, 100, 100}, {10, 0, 140, 150}},
        {"one side, Lo wider", {-500, 0, 1000, 10}, {-400, 5, 10, 10}, {-500, 0, 1000, 15}},
        {"one side, wider than a circle", {0, 0, 100000000, 10}, {10, 0, 1950000000, 10}, {0, 0, 1950000010, 10}},
        {"antimeridian", {170 * deg, 0, deg, deg}, {-170 * deg, 0, deg, deg}, {170 * deg, 0, 21 * deg, deg}},
        {"antimeridian swapped", {-170 * deg, 0, deg, deg}, {170 * deg, 0, deg, deg}, {170 * deg, 0, 21 * deg, deg}},
        {"Lo holds Hi", {-100, 0, 1000, 10}, {100, 0, 50, 10}, {-100, 0, 1000, 10}},
        {"Hi over the antimeridian holds Lo", {900000000, 0, 200000000, 10}, {-900000000, 0, 10000000, 10},
         {900000000, 0, 200000000, 10}},
        {"plain span is shorter", {-10, 0, 10, 10}, {10, 0, 10, 10}, {-10, 0, 30, 10}},
        {"tie goes east from Hi", {-486000000, 0, 1000, 10}, {486000000, 0, 1000, 10}, {486000000, 0, 972001000, 10}},
        {"capped at a full circle", {-10, 0, 2000000000, 10}, {10, 0, 2100000000, 10}, {-10, 0, 1944000000, 10}},
        {"both candidates past 32 bits tie", {-10, 0, 300000000, 10}, {10, 0, 2147483630, 10},
         {10, 0, 1944000000, 10}},
    };
    for (const Case& c : cases) EXPECT_EQ(MERUnion(c.A, c.B), c.Out) << c.Name;
}

TEST(EarthUnits, PointsBoundsRectIsClosed)
{
    const TPoint points[] = {{5, 7}, {-3, 10}, {8, -2}};
    // The rect is min x, min y, max x, max y with both ends included, so one point gives a rect of
    // zero size.
    EXPECT_EQ(PointsBoundsRect(points, 3), (TRect{-3, -2, 8, 10}));
    EXPECT_EQ(PointsBoundsRect(points, 1), (TRect{5, 7, 5, 7}));
}

TEST(EarthUnits, PointNearSegmentHasNoEndCaps)
{
    struct Case { int32_t Px, Py, X1, Y1, X2, Y2, Tol; bool Near; };
    // The distance must be strictly less than Tol. Points past either end never count, but the end
    // points themselves do, and a segment without length matches nothing. (0,10) lies 10/√2 ≈ 7.07
    // from the diagonal, so Tol 8 passes and 7 fails.
    const Case cases[] = {
        {5, 2, 0, 0, 10, 0, 3, true},
        {5, 2, 0, 0, 10, 0, 2, false},  // the tolerance must exceed the distance
        {5, -2, 0, 0, 10, 0, 3, true},
        {11, 0, 0, 0, 10, 0, 100, false},
        {-1, 0, 0, 0, 10, 0, 100, false},
        {0, 0, 0, 0, 10, 0, 1, true},
        {10, 0, 0, 0, 10, 0, 1, true},
        {3, 3, 3, 3, 3, 3, 10, false},  // a segment without length
        {0, 10, 0, 0, 10, 10, 8, true},
        {0, 10, 0, 0, 10, 10, 7, false},
        {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointNearSegment(c.Px, c.Py, c.X1, c.Y1, c.X2, c.Y2, c.Tol), c.Near)
            << c.Px << "," << c.Py << " to " << c.X1 << "," << c.Y1 << "-" << c.X2 << "," << c.Y2 << " tol " << c.Tol;
}

}  // namespace
