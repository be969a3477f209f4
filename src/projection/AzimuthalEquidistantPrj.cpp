/*
 * Maps points by their great-circle distance and bearing from a centre at CentralParallel on the
 * plane's central meridian; TAzimuthalEquidistantPrj only adds a second registered name.
 * PlaneRadians scales the flat offsets by k = c/sin c, so each point sits at its angular distance
 * c from the origin. SphereRadians inverts this from the radius and direction.
 */
#include "projection/AzimuthalEquidistantPrj.h"

EARTH_CLASS_DEFINE(TAzimuthal2EquidistantPrj, TCartesianPrj, ProjectionModelFactory<TAzimuthal2EquidistantPrj>)
EARTH_CLASS_DEFINE(TAzimuthalEquidistantPrj, TAzimuthal2EquidistantPrj, ProjectionModelFactory<TAzimuthalEquidistantPrj>)

TAzimuthal2EquidistantPrj::TAzimuthal2EquidistantPrj(TEarthProjection& Projection) : TSphereMapPrj(Projection)
{
    Projection.SetModelFlags(MODEL_CONTINUOUS | MODEL_TEXTURE);
    Projection.SetMeridianSteps(180);
}

bool TAzimuthal2EquidistantPrj::PlaneRadians(const TPlane& Plane, const TPointLL& Point, Extended& X, Extended& Y) const
{
    const Extended phi1 = DegreesToRadians(Projection().CentralParallel()), phi = LatitudeRadians(Point);
    // The longitude as it stands, not reduced about the central meridian.
    const Extended dLambda = (Extended(Point.Long) - Plane.CentralMeridian) * EU_TO_RADIANS;
    const Extended cosC = std::sin(phi1) * std::sin(phi) + std::cos(phi1) * std::cos(phi) * std::cos(dLambda);
    // The centre itself has no direction; its antipode is the whole rim, no one point of it.
    if (!(cosC >= -1 && cosC <= 0.9999999999999999999L)) return false;
    if (cosC <= -0.9999999999999999999L) {
        X = Y = NAN;
        return true;
    }
    // A point 90 degrees away has cosC = 0, c = pi/2 and k = 1.5708, putting it 1.5708 radians
    // out.
    const Extended c = std::acos(cosC), k = c / std::sin(c);
    X = k * std::cos(phi) * std::sin(dLambda);
    Y = k * (std::cos(phi1) * std::sin(phi) - std::sin(phi1) * std::cos(phi) * std::cos(dLambda));
    return true;
}

void TAzimuthal2EquidistantPrj::SphereRadians(Extended Xe, Extended Yn, Extended& Lambda, Extended& Phi) const
{
    const Extended phi1 = DegreesToRadians(Projection().CentralParallel());
    const Extended rho = std::sqrt(Xe * Xe + Yn * Yn);
    // Near the origin the direction is undefined and the formula divides by rho, so the centre is
    // returned directly.
    if (rho <= 1e-10L) {
        Lambda = 0;
        Phi = phi1;
        return;
    }
    Phi = std::asin(std::cos(rho) * std::sin(phi1) + Yn * std::sin(rho) * std::cos(phi1) / rho);
    Lambda = std::atan2(Xe * std::sin(rho), rho * std::cos(phi1) * std::cos(rho) - Yn * std::sin(phi1) * std::sin(rho));
}
