/*
 * Inverts two ellipsoidal projections for export-file coordinates. X and Y are divided by
 * EU_PER_RADIAN, as the semi-major axis is, so both share one scale. Each constructor derives the
 * cone or polar constants once from the spheroid and the parameters. Each Inverse call finds the
 * radius and angle about the projection's centre and recovers the latitude from t through
 * LatitudeOfT. ToPoint then rounds the longitude and latitude into a TPointLL. An iteration that
 * does not settle, or a value that is not finite, answers false.
 */
#include "readers/E00Projections.h"

#include <cmath>

#include "foundation/EarthException.h"
#include "foundation/Numeric.h"
#include "readers/EarthUtilities.h"

namespace {

// The change of latitude, in radians, below which the iteration counts as settled.
constexpr Extended LATITUDE_TOLERANCE = 5e-8L;
// Far more than the iteration ever needs; it stops a value that does not settle.
constexpr int MAX_ITERATIONS = 100;

// The eccentricity from the flattening, e = sqrt(2f - f^2). With f = 1/298.257223563, e is about
// 0.0818.
Extended Eccentricity(TSpheroid Spheroid)
{
    const Extended f = 1.0L / Ellipsoid(Spheroid).InverseFlattening;
    return std::sqrt(2 * f - f * f);
}

Extended SemiMajorAxis(TSpheroid Spheroid) { return Extended(Ellipsoid(Spheroid).SemiMajorAxis) / EU_PER_RADIAN; }

Extended M(Extended Phi, Extended E)
{
    const Extended s = E * std::sin(Phi);
    return std::cos(Phi) / std::sqrt(1 - s * s);
}

// t is tan(pi/4 - phi/2) divided by ((1 - e sin phi)/(1 + e sin phi))^(e/2). It falls from
// infinity at the south pole to 0 at the north pole.
Extended T(Extended Phi, Extended E)
{
    const Extended s = E * std::sin(Phi);
    return std::tan(PI_EXT / 4 - Phi / 2) / std::pow((1 - s) / (1 + s), E / 2);
}

// The latitude whose t is T, by iteration.
bool LatitudeOfT(Extended T, Extended E, Extended& Phi)
{
    // Starts from the spherical answer (e = 0) and feeds each latitude back into the correction
    // factor until two successive values are within LATITUDE_TOLERANCE.
    Phi = PI_EXT / 2 - 2 * std::atan(T);
    for (int k = 0; k < MAX_ITERATIONS; ++k) {
        const Extended s = E * std::sin(Phi);
        const Extended next = PI_EXT / 2 - 2 * std::atan(T * std::pow((1 - s) / (1 + s), E / 2));
        const bool settled = std::fabs(next - Phi) < LATITUDE_TOLERANCE;
        Phi = next;
        if (settled) return std::isfinite(Phi);
    }
    // A value that has not settled after MAX_ITERATIONS counts as a point off the projection.
    return false;
}

bool ToPoint(Extended Longitude, Extended Latitude, TPointLL& Point)
{
    if (!std::isfinite(Longitude) || !std::isfinite(Latitude)) return false;
    // The longitude is normalised first; both angles are then scaled to Earth units and passed
    // through RoundClamp32.
    Point = PointLL(RoundClamp32(NormalizeRadians(Longitude) * EU_PER_RADIAN), RoundClamp32(Latitude * EU_PER_RADIAN));
    return true;
}

}  // namespace

TLambertInverse::TLambertInverse(TSpheroid Spheroid, const TLambertParameters& P)
    : FA(SemiMajorAxis(Spheroid)), FE(Eccentricity(Spheroid)), FCentralMeridian(P.CentralMeridian)
{
    const Extended m1 = M(P.Parallel1, FE), m2 = M(P.Parallel2, FE);
    const Extended t1 = T(P.Parallel1, FE), t2 = T(P.Parallel2, FE);
    // One standard parallel: the cone touches there.
    FN = std::fabs(P.Parallel1 - P.Parallel2) < 1e-10L ? std::sin(P.Parallel1) : std::log(m1 / m2) / std::log(t1 / t2);
    // An n of zero or one that is not finite would divide by zero in F and in Inverse's 1/n, so it
    // is refused here.
    if (!std::isfinite(FN) || std::fabs(FN) < 1e-12L) throw EEarthException("Lambert standard parallels that give no cone");
    FF = m1 / (FN * std::pow(t1, FN));
    // rho0 is the radius of the origin's latitude, in the scaled units Inverse measures rho in.
    FRho0 = FA * FF * std::pow(T(P.Origin, FE), FN);
}

bool TLambertInverse::Inverse(Extended X, Extended Y, TPointLL& Point) const
{
    const Extended sign = FN < 0 ? -1 : 1;
    const Extended x = X / EU_PER_RADIAN, y = Y / EU_PER_RADIAN;
    const Extended rho = sign * std::sqrt(x * x + (FRho0 - y) * (FRho0 - y));
    // A cone opening to the south turns the signs round.
    const Extended theta = std::atan2(sign * x, sign * (FRho0 - y));
    // A rho of 0 is the cone's apex, the pole on n's side, so the iteration is skipped and phi
    // stays at plus or minus 90 degrees.
    Extended phi = sign * PI_EXT / 2;
    // Inverts rho = a F t^n, giving t = (rho / (a F))^(1/n).
    if (rho != 0 && !LatitudeOfT(std::pow(rho / (FA * FF), 1 / FN), FE, phi)) return false;
    return ToPoint(theta / FN + FCentralMeridian, phi, Point);
}

TSouthPolarInverse::TSouthPolarInverse(TSpheroid Spheroid, Extended CentralMeridian)
    : FA(SemiMajorAxis(Spheroid)), FE(Eccentricity(Spheroid)), FCentralMeridian(CentralMeridian)
{
    // With scale 1 at the pole, rho = 2 a t / k, which Inverse turns round as t = rho k / (2a).
    FK = std::sqrt(std::pow(1 + FE, 1 + FE) * std::pow(1 - FE, 1 - FE));
}

bool TSouthPolarInverse::Inverse(Extended X, Extended Y, TPointLL& Point) const
{
    const Extended x = X / EU_PER_RADIAN, y = Y / EU_PER_RADIAN;
    const Extended rho = std::sqrt(x * x + y * y);
    if (rho == 0) return ToPoint(FCentralMeridian, -PI_EXT / 2, Point);
    // The north polar inverse with the signs of the latitude and the longitude's offset turned round.
    Extended phi = 0;
    if (!LatitudeOfT(rho * FK / (2 * FA), FE, phi)) return false;
    // atan2(x, y) measures the angle from the positive Y axis toward X.
    return ToPoint(FCentralMeridian + std::atan2(x, y), -phi, Point);
}
