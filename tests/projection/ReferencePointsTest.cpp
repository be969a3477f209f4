// The sphere maps against PROJ: tests/data/proj/reference.txt holds, for each model, points with the plane
// coordinates PROJ gives them and PROJ's inverse of the pixels they fall on at two scales (make-reference.sh).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/EarthUnits.h"
#include "projection/HeadlessEarthOwner.h"

namespace {

// The plane origin sits at the middle of the 1000 x 500 canvas; it is set again after each model
// line.
const TPoint Origin{500, 250};

// Rounds to the nearest Earth unit, so table degrees and reference values convert the same way on
// both sides.
int32_t DegreesToEU(double Degrees) { return static_cast<int32_t>(std::lround(Degrees * EU_PER_DEGREE)); }

// A plane coordinate from the table times the scale, rounded to whole pixels.
int32_t RoundPlane(double Plane, double Scale) { return static_cast<int32_t>(std::lround(Plane * Scale)); }

// Longitudes compared across the date line.
int32_t LongDifference(int32_t A, int32_t B)
{
    // Works in 64 bits so the difference of two extreme longitudes cannot overflow. It then brings
    // the difference into -180 to 180 degrees: 179 E against 179 W is 358 degrees apart, which
    // becomes -2.
    const int64_t d = (int64_t(A) - B) % (2 * int64_t(EU_180_DEGREES));
    return int32_t(d > EU_180_DEGREES ? d - 2 * int64_t(EU_180_DEGREES) : d < -EU_180_DEGREES ? d + 2 * int64_t(EU_180_DEGREES) : d);
}

TEST(ReferencePoints, SphereMapsAgreeWithProj)
{
    // Lines are "model class meridian centralParallel first second", "fwd lon lat x y" or "inv
    // scale dx dy lon lat"; lines of any other kind are skipped.
    std::ifstream in(TUVO_TEST_DATA "/proj/reference.txt");
    ASSERT_TRUE(in) << "missing reference table";
    THeadlessEarthOwner view(1000, 500);
    TEarthProjection& p = view.Projection();
    std::string line, model;
    int checked = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "model") {
            std::string cls;
            double meridian, centralParallel, first, second;
            fields >> cls >> meridian >> centralParallel >> first >> second;
            p.SetProjectionClass(cls);
            p.SetCentralMeridian(meridian);
            p.SetCentralParallel(centralParallel);
            p.SetFirstParallel(first);
            p.SetSecondParallel(second);
            p.SetXYOrigin(Origin);
            // The model line is kept so that every later failure names the model it was checked
            // under.
            model = line;
            continue;
        }
        SCOPED_TRACE(model + " / " + line);
        if (kind == "fwd") {
            double lon, lat, x, y;
            ASSERT_TRUE(fields >> lon >> lat >> x >> y);
            // Each forward point is checked at two scales. Plane y grows north but pixel y grows
            // down, hence the subtraction.
            for (const double scale : {5e-7, 3e-6}) {
                p.SetScaleFactor(scale);
                TPoint pixel;
                ASSERT_TRUE(p.LLToXY(DegreesToEU(lon), DegreesToEU(lat), pixel)) << "scale " << scale;
                EXPECT_NEAR(pixel.x, Origin.x + RoundPlane(x, scale), 1) << "scale " << scale;
                EXPECT_NEAR(pixel.y, Origin.y - RoundPlane(y, scale), 1) << "scale " << scale;
            }
            ++checked;
        } else if (kind == "inv") {
            double scale, lon, lat;
            int32_t dx, dy;
            ASSERT_TRUE(fields >> scale >> dx >> dy >> lon >> lat);
            p.SetScaleFactor(scale);
            TPointLL back;
            // The table's pixel offset is measured from the origin, with y flipped as in the
            // forward check.
            ASSERT_TRUE(p.XYToLL(Origin.x + dx, Origin.y - dy, back));
            // Two Earth units (about 4 cm) allow the last rounding on both sides.
            EXPECT_LE(std::abs(LongDifference(back.Long, DegreesToEU(lon))), 2);
            EXPECT_NEAR(back.Lat, DegreesToEU(lat), 2);
            ++checked;
        }
    }
    // Too few checks means the table was read only in part, which the loop above cannot notice by
    // itself.
    EXPECT_GT(checked, 400) << "the reference table was cut short";
}

}  // namespace
