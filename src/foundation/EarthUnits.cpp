/*
 * Works in the engine's integer Earth units. It turns latitude and longitude into 3D points on a
 * sphere of EARTH_RADIUS, tests and joins rectangles that may cross the 180th meridian, measures
 * pixel geometry and converts degrees to units.
 */
#include "foundation/EarthUnits.h"

#include <algorithm>
#include <cmath>

#include "foundation/ExtendedTrig.h"

TMER MakeMER(int32_t Long, int32_t Lat, int32_t Width, int32_t Height) { return TMER{Long, Lat, Width, Height}; }

// 90 degrees, which is 486000000 units, gives a sine of 1 and a cosine of 0.
TUnitsSinCos UnitsSinCos(double Units)
{
    TUnitsSinCos r;
    SinCos(Units * EU_TO_RADIANS, r.Sin, r.Cos);
    return r;
}

// Y runs up through the poles and Z points to latitude 0, longitude 0, so at height 0 that point
// is (0, 0, 309397230).
TPoint3D SinCosToPoint3D(double Height, const TUnitsSinCos& Lat, const TUnitsSinCos& Long)
{
    const Extended r = EARTH_RADIUS + static_cast<Extended>(Height);
    const Extended c = r * Lat.Cos;
    return TPoint3D{RoundClamp32(c * Long.Sin), RoundClamp32(r * Lat.Sin), RoundClamp32(c * Long.Cos)};
}

TPoint3D PointLLToPoint3D(double Height, double Lat, double Long)
{
    return SinCosToPoint3D(Height, UnitsSinCos(Lat), UnitsSinCos(Long));
}

// Points on the edges count as outside. A rectangle running past 180 degrees east also takes
// negative longitudes shifted by a turn: Long 900000000 with Width 200000000 ends at 1100000000,
// so a point at -900000000, shifted to 1044000000, is inside.
bool PointInMER(const TPointLL& P, const TMER& M)
{
    const int64_t north = int64_t(M.Lat) + M.Height, east = int64_t(M.Long) + M.Width;
    if (!(M.Lat < P.Lat && P.Lat < north)) return false;
    if (M.Long < P.Long && P.Long < east) return true;
    if (east > EU_180_DEGREES) {
        const int64_t wrapped = int64_t(P.Long) + EU_360_DEGREES;
        return M.Long < wrapped && wrapped < east;
    }
    return false;
}

bool MERIsEmpty(const TMER& MER) { return MER.Width == 0 && MER.Height == 0; }

TMER MERUnion(const TMER& A, const TMER& B)
{
    if (MERIsEmpty(A)) return B;
    if (MERIsEmpty(B)) return A;
    TMER r;
    const int64_t lat = std::min(A.Lat, B.Lat);
    r.Lat = static_cast<int32_t>(lat);
    // Height runs from the more southern edge to the more northern top, clamped to 32 bits.
    r.Height = Clamp32(std::max(int64_t(A.Lat) + A.Height - lat, int64_t(B.Lat) + B.Height - lat));

    const bool bIsLo = B.Long <= A.Long;  // on equal Long, A counts as Hi
    const TMER& Lo = bIsLo ? B : A;
    const TMER& Hi = bIsLo ? A : B;
    int64_t width;
    // When both west edges lie on one side of zero, the union spans from the western one.
    // Otherwise Lo is west of 0 and Hi east of it, and the result is Lo if Lo already reaches Hi's
    // end. It is Hi if Hi, running past 180 degrees, reaches Lo's end a turn on. Failing both, it
    // is the narrower of running east from Lo or from Hi across 180 degrees, with a tie going to
    // Hi, and at most a full turn.
    if (Lo.Long >= 0 || Hi.Long <= 0) {
        r.Long = Lo.Long;
        width = std::max(int64_t(Hi.Long) - Lo.Long + Hi.Width, int64_t(Lo.Width));
    } else if (int64_t(Lo.Long) + Lo.Width >= int64_t(Hi.Long) + Hi.Width) {
        r.Long = Lo.Long;
        width = Lo.Width;
    } else if (int64_t(Lo.Long) + EU_360_DEGREES - Hi.Long <= int64_t(Hi.Width) - Lo.Width) {
        r.Long = Hi.Long;
        width = Hi.Width;
    } else {
        // A candidate too wide for 32 bits counts as the widest possible, so two such tie.
        const int64_t w1 = std::min<int64_t>(int64_t(Lo.Long) + EU_360_DEGREES - Hi.Long + Lo.Width, INT32_MAX);
        const int64_t w2 = std::min<int64_t>(int64_t(Hi.Long) - Lo.Long + Hi.Width, INT32_MAX);
        if (w2 < w1) {
            r.Long = Lo.Long;
            width = w2;
        } else {
            r.Long = Hi.Long;
            width = w1;
        }
        width = std::min<int64_t>(width, EU_360_DEGREES);
    }
    r.Width = Clamp32(width);
    return r;
}

TRect PointsBoundsRect(const TPoint* Points, int Count)
{
    // Right and Bottom are the largest coordinates, not one past them; no points give an all-zero
    // rectangle.
    if (Count <= 0) return TRect{};
    TRect r{Points[0].x, Points[0].y, Points[0].x, Points[0].y};
    for (int i = 1; i < Count; ++i) {
        r.Left = std::min(r.Left, Points[i].x);
        r.Top = std::min(r.Top, Points[i].y);
        r.Right = std::max(r.Right, Points[i].x);
        r.Bottom = std::max(r.Bottom, Points[i].y);
    }
    return r;
}

// False for a zero-length segment and for a point whose foot falls outside the segment. For
// (0,0)-(10,0) and point (5,3), t is 0.5 and the distance, |cross| / l2 * sqrt(l2), is 3, so Tol 4
// gives true and Tol 3 false.
bool PointNearSegment(int32_t Px, int32_t Py, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t Tol)
{
    const Extended dx = Extended(X2) - X1, dy = Extended(Y2) - Y1;
    const Extended l2 = dx * dx + dy * dy;
    if (l2 == 0) return false;
    const Extended t = ((Extended(Px) - X1) * dx + (Extended(Py) - Y1) * dy) / l2;
    if (t < 0 || t > 1) return false;
    const Extended dist = std::fabs(dx * (Extended(Y1) - Py) - dy * (Extended(X1) - Px)) / l2 * std::sqrt(l2);
    return Tol > dist;
}

int32_t LongDifference(int32_t A, int32_t B)
{
    // Measures the shorter way round: -900000000 and 900000000 are 1800000000 apart one way and
    // 144000000 the other. Equal longitudes give 1, not 0.
    int64_t d = std::llabs(int64_t(B) - A);
    if (d >= EU_180_DEGREES) d = EU_360_DEGREES - d;
    return d == 0 ? 1 : Clamp32(d);
}

Extended NormalizeDegrees(Extended X)
{
    // One correction only, as in NormalizeLong: 540 becomes 180 and is not wrapped again.
    if (X > 180) return X - 360;
    if (X < -180) return X + 360;
    return X;
}

Extended NormalizeRadians(Extended X)
{
    if (X < -PI_EXT) return X + 2 * PI_EXT;
    if (X > PI_EXT) return X - 2 * PI_EXT;
    return X;
}

int32_t DegreesToEarthUnits(Extended X)
{
    // NaN and infinities give 0.
    if (!std::isfinite(X)) return 0;
    int32_t units;
    if (ScaledToEarthUnits(X, units)) return units;
    const Extended whole = TruncExtended(X);
    // Whole degrees keep their sign under %; values of 1e18 and more go through fmod instead of
    // Trunc.
    const int64_t d = std::fabs(whole) < 1e18L ? Trunc(whole) % 360 : static_cast<int64_t>(std::fmod(whole, 360.0L));
    const Extended f = X - whole;
    const int64_t m = Trunc(f * 60);
    const Extended f2 = Frac(f * 60);
    const int64_t s = Trunc(f2 * 60);
    const Extended r = Frac(f2 * 60);
    // The fraction of a second is counted in its 1500 units. Decomposed this way, 1.5 degrees
    // gives 5400000 + 30 * 90000 = 8100000.
    return Clamp32(Round(r * 1500) + d * EU_PER_DEGREE + m * EU_PER_MINUTE + s * EU_PER_SECOND);
}

// No normalising: 972000000 gives 180 and 1944000000 gives 360.
Extended EarthUnitsToDegrees(int32_t Value) { return Value / 5400000.0L; }

TPointLL DegreesToPointLL(Extended LatDegrees, Extended LongDegrees)
{
    // PointLL takes the longitude first and normalises it once; Height is 0.
    return PointLL(DegreesToEarthUnits(LongDegrees), DegreesToEarthUnits(LatDegrees));
}
