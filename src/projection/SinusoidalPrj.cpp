/*
 * Registers the sinusoidal model and gives its formulas in radians: x is the longitude offset
 * times the cosine of latitude, and y is the latitude.
 */
#include "projection/SinusoidalPrj.h"

EARTH_CLASS_DEFINE(TSinusoidalPrj, TCartesianPrj, ProjectionModelFactory<TSinusoidalPrj>)

bool TSinusoidalPrj::PlaneRadians(const TPlane& Plane, const TPointLL& Point, Extended& X, Extended& Y) const
{
    const Extended phi = LatitudeRadians(Point);
    X = DeltaLambda(Plane, Point) * std::cos(phi);
    Y = phi;
    return true;
}

void TSinusoidalPrj::SphereRadians(Extended Xe, Extended Yn, Extended& Lambda, Extended& Phi) const
{
    Phi = Yn;
    // Near the poles the cosine tends to zero, so lambda grows past pi and XYToLL treats the point
    // as off the map.
    Lambda = Xe / std::cos(Phi);
}
