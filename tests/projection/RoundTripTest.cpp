// Every model: a visible point's pixel leads back to a point on the same pixel.
#include <gtest/gtest.h>

#include <cmath>

#include "projection/HeadlessEarthOwner.h"

namespace {

// A pixel just off the Earth: one of its neighbours shows the Earth.
bool OnTheRim(const TEarthProjection& P, TPoint Pixel)
{
    TPointLL ignored;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (P.XYToLL(Pixel.x + dx, Pixel.y + dy, ignored)) return true;
    return false;
}

struct TRoundTripCase {
    const char* Class;
    Extended XRot, YRot, ZRot;
    Extended ScaleTimesFit;
};

TEST(ProjectionRoundTrip, ForwardInverseForwardStaysWithinOnePixel)
{
    const TRoundTripCase cases[] = {
        {"TSphericalPrj", 23.5, 0, 0, 1},     {"TSphericalPrj", -40, 120, 15, 1}, {"TSphericalPrj", 70, -30, -60, 4},
        {"TCartesianPrj", 23.5, 0, 0, 1},     {"TCartesianPrj", 10, 45, 0, 3},    {"TMercatorPrj", 23.5, 0, 0, 1},
        {"TMercatorPrj", -20, -100, 0, 2},    {"TTestCartesianPrj", 0, 0, 30, 1}, {"TTestCartesianPrj", 15, 60, -120, 2},
        {"TAzimuthal2EquidistantPrj", 23.5, 0, 0, 1}, {"TAzimuthalEquidistantPrj", 0, 30, 0, 2},
        {"TEquidistantPrj", 23.5, 0, 0, 1},   {"TCylEqualAreaPrj", 23.5, 0, 0, 1}, {"TBehrmannCylEqualAreaPrj", 0, 45, 0, 2},
        {"TPetersPrj", 23.5, 0, 0, 1},        {"TAlbersEqualAreaConicPrj", 0, 0, 0, 1}, {"TBonnePrj", 0, 0, 0, 1},
        {"TSinusoidalPrj", 23.5, 0, 0, 1},    {"TSinusoidalPrj", 10, -60, 0, 3},
    };
    for (const TRoundTripCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Class << " rotation " << double(c.XRot) << "/" << double(c.YRot) << "/"
                                        << double(c.ZRot) << " zoom " << double(c.ScaleTimesFit));
        THeadlessEarthOwner view(800, 600);
        TEarthProjection& p = view.Projection();
        p.SetProjectionClass(c.Class);
        p.SetScaleFactor(0);
        p.SetScaleFactor(p.ScaleFactor() * c.ScaleTimesFit);
        p.SetXRotation(c.XRot);
        p.SetYRotation(c.YRot);
        p.SetZRotation(c.ZRot);
        int checked = 0;
        const bool flat = !(p.ModelFlags() & MODEL_CONTINUOUS);
        for (int lon = -180; lon <= 180; lon += 15)
            for (int lat = -90; lat <= 90; lat += 10) {
                // A flat map shows the meridian opposite its central one twice, at both ends.
                if (flat && std::fabs(std::remainder(lon - double(p.CentralMeridian()), 360.0)) == 180) continue;
                TPoint pixel;
                if (!p.LLToXY(lon * EU_PER_DEGREE, lat * EU_PER_DEGREE, pixel)) continue;
                TPointLL back;
                if (!p.XYToLL(pixel.x, pixel.y, back)) {
                    // Rounded to a pixel just off the Earth: only the rim and the map's edges may be.
                    EXPECT_TRUE(OnTheRim(p, pixel)) << lon << ", " << lat << " at " << pixel.x << ", " << pixel.y;
                    continue;
                }
                TPoint again;
                p.PointLLToXY(back, again);
                EXPECT_LE(std::abs(again.x - pixel.x), 1) << lon << ", " << lat;
                EXPECT_LE(std::abs(again.y - pixel.y), 1) << lon << ", " << lat;
                ++checked;
            }
        EXPECT_GT(checked, 100);
    }
}

}  // namespace
