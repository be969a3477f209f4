/*
 * Checks SinCos against std::sin and std::cos over a fixed set of angles: Earth-unit angles around
 * the quadrant limits, multiples of pi, far and negative values, and 2000 seeded random angles
 * within four turns either way. Every result must lie within one ulp of the library's result, and
 * it must equal that result exactly when the angle's magnitude is below pi/4. Angles too far out
 * or not finite must give the library's answer or NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "foundation/EarthUnits.h"
#include "foundation/ExtendedTrig.h"

namespace {

// Within Ulps units in the last place of the library's value.
::testing::AssertionResult Near(Extended Value, Extended Library, int Ulps)
{
    // The ulp is the gap from |Library| to the next larger value, so for Library = 1 it is the
    // spacing just above 1, and a zero Library gives the smallest subnormal.
    const Extended a = std::fabs(Library);
    const Extended ulp = std::nextafter(a, std::numeric_limits<Extended>::infinity()) - a;
    if (std::fabs(Value - Library) <= Ulps * ulp) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << static_cast<double>((Value - Library) / ulp) << " ulps off";
}

// Earth units in every quadrant, the quadrant limits themselves, where the reduced angle nearly vanishes,
// and angles several turns out.
std::vector<Extended> Angles()
{
    std::vector<Extended> angles;
    for (int32_t units : {0, 1, -1, EU_PER_DEGREE, 45 * EU_PER_DEGREE, 45 * EU_PER_DEGREE + 1, EU_90_DEGREES - 1,
                          EU_90_DEGREES, EU_90_DEGREES + 1, 135 * EU_PER_DEGREE, EU_180_DEGREES - 1, EU_180_DEGREES,
                          -EU_90_DEGREES, -EU_180_DEGREES, 123456789, -987654321})
        angles.push_back(units * EU_TO_RADIANS);
    for (Extended x : {PI_EXT / 2, PI_EXT, 3 * PI_EXT / 2, 2 * PI_EXT, 20 * PI_EXT + 0.3L, -7.25L, 1000.0L})
        angles.push_back(x);
    // A fixed seed means every run tests the same angles; the values are drawn as double and
    // widened.
    std::mt19937_64 random(12);
    std::uniform_real_distribution<double> turns(-4 * M_PI, 4 * M_PI);
    for (int i = 0; i < 2000; ++i) angles.push_back(turns(random));
    return angles;
}

TEST(ExtendedTrig, SinCosMatchTheLibraryToTheLastBit)
{
    for (const Extended x : Angles()) {
        Extended s, c;
        SinCos(x, s, c);
        EXPECT_TRUE(Near(s, std::sin(x), 1)) << "sin " << static_cast<double>(x);
        EXPECT_TRUE(Near(c, std::cos(x), 1)) << "cos " << static_cast<double>(x);
        if (std::fabs(x) < PI_EXT / 4) {
            EXPECT_TRUE(s == std::sin(x) && c == std::cos(x)) << static_cast<double>(x);
        }
    }
}

TEST(ExtendedTrig, FarAndNonFiniteAnglesGoToTheLibrary)
{
    for (const Extended x : {1e30L, -1e30L, std::numeric_limits<Extended>::infinity()}) {
        Extended s, c;
        SinCos(x, s, c);
        EXPECT_TRUE(s == std::sin(x) || std::isnan(s)) << static_cast<double>(x);
        EXPECT_TRUE(c == std::cos(x) || std::isnan(c)) << static_cast<double>(x);
    }
    Extended s, c;
    SinCos(std::numeric_limits<Extended>::quiet_NaN(), s, c);
    EXPECT_TRUE(std::isnan(s) && std::isnan(c));
}

}  // namespace
