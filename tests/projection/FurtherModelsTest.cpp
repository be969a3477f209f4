// The maps of a sphere: the worked cases of each, points beyond the extents, and the models' own constants.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "projection/AlbersEqualAreaConicPrj.h"
#include "projection/BonnePrj.h"
#include "projection/HeadlessEarthOwner.h"
#include "projection/PointBuffer.h"

namespace {

constexpr Extended PI = std::numbers::pi_v<Extended>;

struct TModelView {
    explicit TModelView(const char* Class, Extended CentralMeridian = 0) : view(1000, 500)
    {
        P().SetProjectionClass(Class);
        P().SetCentralMeridian(CentralMeridian);
        P().SetScaleFactor(1e-6L);
        P().SetXOrigin(500);
        P().SetYOrigin(250);
    }
    TEarthProjection& P() { return view.Projection(); }
    // Pixels for a plane distance in radians.
    int32_t Px(Extended Radians) { return int32_t(Round(Radians * EU_PER_RADIAN * P().ScaleFactor())); }
    THeadlessEarthOwner view;
};

TEST(FurtherModels, WorkedCases)
{
    {
        SCOPED_TRACE("equatorial equidistant: 90 degrees east lies a quarter turn right of the origin");
        TModelView m("TEquidistantPrj");
        TPoint pixel;
        ASSERT_TRUE(m.P().LLToXY(EU_90_DEGREES, 0, pixel));
        EXPECT_EQ(pixel, (TPoint{500 + m.Px(PI / 2), 250}));
        TPointLL back;
        ASSERT_TRUE(m.P().XYToLL(500 - m.Px(PI / 2), 250, back));
        EXPECT_NEAR(back.Long, -EU_90_DEGREES, 200);
        EXPECT_NEAR(back.Lat, 0, 1);
    }
    {
        SCOPED_TRACE("oblique azimuthal centred on 40 N");
        TModelView m("TAzimuthal2EquidistantPrj", 25);
        m.P().SetCentralParallel(40);
        TPointLL centre;
        ASSERT_TRUE(m.P().XYToLL(500, 250, centre));
        EXPECT_EQ(centre, (TPointLL{25 * EU_PER_DEGREE, 40 * EU_PER_DEGREE, 0}));
        TPoint pixel;
        ASSERT_TRUE(m.P().LLToXY(25 * EU_PER_DEGREE, 40 * EU_PER_DEGREE, pixel));
        EXPECT_EQ(pixel, (TPoint{500, 250}));
    }
    {
        SCOPED_TRACE("Peters: 45 N lies one radian north");
        TModelView m("TPetersPrj");
        EXPECT_EQ(m.P().FirstParallel(), 45);
        TPoint pixel;
        ASSERT_TRUE(m.P().LLToXY(0, 45 * EU_PER_DEGREE, pixel));
        EXPECT_EQ(pixel, (TPoint{500, 250 - m.Px(1)}));
    }
    {
        SCOPED_TRACE("sinusoidal with the central meridian at 20 E");
        TModelView m("TSinusoidalPrj", 20);
        TPointLL centre;
        ASSERT_TRUE(m.P().XYToLL(500, 250, centre));
        EXPECT_EQ(centre, (TPointLL{20 * EU_PER_DEGREE, 0, 0}));
    }
}

TEST(FurtherModels, ParallelsWithoutACone)
{
    TModelView albers("TAlbersEqualAreaConicPrj");
    albers.P().SetFirstParallel(0);
    albers.P().SetSecondParallel(0);
    EXPECT_EQ(static_cast<TAlbersEqualAreaConicPrj&>(albers.P().Model()).ConeConstant(), 1);
    TPoint pixel;
    EXPECT_TRUE(albers.P().LLToXY(10 * EU_PER_DEGREE, 10 * EU_PER_DEGREE, pixel));

    TModelView bonne("TBonnePrj");
    EXPECT_EQ(bonne.P().FirstParallel(), 90);
    // With the standard parallel at the pole the pole is the apex, one point whatever the longitude.
    TPoint apex, again;
    ASSERT_TRUE(bonne.P().LLToXY(0, EU_90_DEGREES, apex));
    ASSERT_TRUE(bonne.P().LLToXY(100 * EU_PER_DEGREE, EU_90_DEGREES, again));
    EXPECT_EQ(apex, again);
    EXPECT_EQ(apex.x, 500);
    bonne.P().SetFirstParallel(0);
    EXPECT_EQ(static_cast<TBonnePrj&>(bonne.P().Model()).CotFirstParallel(), PI);
    EXPECT_TRUE(bonne.P().LLToXY(10 * EU_PER_DEGREE, 10 * EU_PER_DEGREE, pixel));
}

TEST(FurtherModels, AnglesBeyondAQuarterTurnAndPointsWithoutAPlace)
{
    // Albers with both parallels on the equator (n = 1): 120 degrees east turns the cone past a quarter turn.
    TModelView albers("TAlbersEqualAreaConicPrj");
    albers.P().SetFirstParallel(0);
    albers.P().SetSecondParallel(0);
    TPoint pixel;
    ASSERT_TRUE(albers.P().LLToXY(120 * EU_PER_DEGREE, 10 * EU_PER_DEGREE, pixel));
    TPointLL back;
    ASSERT_TRUE(albers.P().XYToLL(pixel.x, pixel.y, back));
    // Within a pixel's ground size (the plain arctangent answered 60 degrees west).
    EXPECT_NEAR(back.Long, 120 * EU_PER_DEGREE, 1e6);
    EXPECT_NEAR(back.Lat, 10 * EU_PER_DEGREE, 1e6);

    // The oblique azimuthal map's antipode is its whole rim: no one pixel shows it.
    TModelView azimuthal("TAzimuthal2EquidistantPrj", 25);
    azimuthal.P().SetCentralParallel(40);
    PointBuffer()[4] = TPoint{-7, -7};
    EXPECT_FALSE(azimuthal.P().Model().PointLLToXY(TPointLL{-155 * EU_PER_DEGREE, -40 * EU_PER_DEGREE, 0}, 4));
    EXPECT_EQ(PointBuffer()[4], (TPoint{-7, -7}));
}

TEST(FurtherModels, PointsBeyondTheExtentsAreNeitherShownNorWritten)
{
    for (const char* name : {"TAzimuthal2EquidistantPrj", "TAzimuthalEquidistantPrj", "TEquidistantPrj", "TCylEqualAreaPrj",
                             "TBehrmannCylEqualAreaPrj", "TPetersPrj", "TAlbersEqualAreaConicPrj", "TBonnePrj",
                             "TSinusoidalPrj"}) {
        SCOPED_TRACE(name);
        TModelView m(name);
        PointBuffer()[4] = TPoint{-7, -7};
        EXPECT_FALSE(m.P().Model().PointLLToXY(TPointLL{0, 95 * EU_PER_DEGREE, 0}, 4));
        EXPECT_EQ(PointBuffer()[4], (TPoint{-7, -7}));
        // Four radians east is past the reach of the maps with edges; the azimuthal maps' formulas run on
        // around the disc and answer there as they stand.
        if (m.P().ModelFlags() & MODEL_CONTINUOUS) continue;
        EXPECT_FALSE(m.P().Model().XYToLL(500 + m.Px(4), 250, 4));
        EXPECT_EQ(PointBuffer()[4], (TPoint{-7, -7}));
    }
}

TEST(FurtherModels, ConicAndBonneMapsIgnoreTurning)
{
    for (const char* name : {"TAlbersEqualAreaConicPrj", "TBonnePrj"}) {
        TModelView m(name);
        const int32_t x = m.P().XOrigin(), y = m.P().YOrigin();
        const Extended meridian = m.P().CentralMeridian();
        m.P().SetXRotation(30);
        m.P().SetYRotation(40);
        EXPECT_EQ(m.P().XOrigin(), x) << name;
        EXPECT_EQ(m.P().YOrigin(), y) << name;
        EXPECT_EQ(m.P().CentralMeridian(), meridian) << name;
    }
}

}  // namespace
