/*
 * Maps points between latitude/longitude and the plane of the azimuthal equidistant map.
 * PlaneRadians turns a point into its angular distance rho and bearing theta from the centre, then
 * into X and Y, and SphereRadians inverts that.
 */
#include "projection/EquidistantPrj.h"

#include <algorithm>

EARTH_CLASS_DEFINE(TEquidistantPrj, TCartesianPrj, ProjectionModelFactory<TEquidistantPrj>)

TEquidistantPrj::TEquidistantPrj(TEarthProjection& Projection) : TSphereMapPrj(Projection)
{
    Projection.SetModelFlags(MODEL_CONTINUOUS | MODEL_TEXTURE);
}

bool TEquidistantPrj::PlaneRadians(const TPlane& Plane, const TPointLL& Point, Extended& X, Extended& Y) const
{
    const Extended dLambda = DeltaLambda(Plane, Point), phi = LatitudeRadians(Point);
    // rho is the great-circle angle from the centre (equator, central meridian) to the point: cos
    // rho = cos dLambda times cos phi.
    const Extended rho = std::acos(std::cos(dLambda) * std::cos(phi));
    Extended theta = 0;
    // At the centre or its antipode sin rho is near zero and the bearing has no meaning, so theta
    // stays 0; at the centre X = Y = 0.
    if (std::fabs(std::sin(rho)) >= 1e-5L) {
        theta = std::acos(std::clamp(std::sin(phi) / std::sin(rho), -1.0L, 1.0L));
        // acos gives only 0 to pi, so points west of the central meridian take the other half turn
        // and get a negative X.
        if (std::sin(dLambda) < 0) theta = 2 * std::numbers::pi_v<Extended> - theta;
    }
    X = rho * std::sin(theta);
    Y = rho * std::cos(theta);
    return true;
}

void TEquidistantPrj::SphereRadians(Extended Xe, Extended Yn, Extended& Lambda, Extended& Phi) const
{
    const Extended rho = std::sqrt(Xe * Xe + Yn * Yn);
    // The centre maps back to longitude 0, latitude 0, which also avoids dividing by zero below.
    if (rho <= 1e-10L) {
        Lambda = Phi = 0;
        return;
    }
    Phi = std::asin(Yn * std::sin(rho) / rho);
    // acos loses the side of the meridian, so the sign of Xe puts it back.
    Lambda = std::copysign(std::acos(std::cos(rho) / std::cos(Phi)), Xe);
}
