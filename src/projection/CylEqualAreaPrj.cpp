/*
 * Cylindrical equal-area projection on the unit sphere: longitude is multiplied by the cosine of
 * the standard parallel and the sine of latitude divided by it, so the two stretches cancel and
 * areas keep. The subclasses differ only in the standard parallel they store on the projection.
 */
#include "projection/CylEqualAreaPrj.h"

EARTH_CLASS_DEFINE(TCylEqualAreaPrj, TCartesianPrj, ProjectionModelFactory<TCylEqualAreaPrj>)
EARTH_CLASS_DEFINE(TBehrmannCylEqualAreaPrj, TCylEqualAreaPrj, ProjectionModelFactory<TBehrmannCylEqualAreaPrj>)
EARTH_CLASS_DEFINE(TPetersPrj, TCylEqualAreaPrj, ProjectionModelFactory<TPetersPrj>)

TBehrmannCylEqualAreaPrj::TBehrmannCylEqualAreaPrj(TEarthProjection& Projection) : TCylEqualAreaPrj(Projection)
{
    Projection.SetFirstParallel(30);
}

TPetersPrj::TPetersPrj(TEarthProjection& Projection) : TCylEqualAreaPrj(Projection) { Projection.SetFirstParallel(45); }

bool TCylEqualAreaPrj::PlaneRadians(const TPlane& Plane, const TPointLL& Point, Extended& X, Extended& Y) const
{
    const Extended cosStandard = std::cos(DegreesToRadians(Projection().FirstParallel()));
    // For FirstParallel 60 the cosine is 0.5: X halves and Y doubles.
    X = DeltaLambda(Plane, Point) * cosStandard;
    Y = std::sin(LatitudeRadians(Point)) / cosStandard;
    return true;
}

void TCylEqualAreaPrj::SphereRadians(Extended Xe, Extended Yn, Extended& Lambda, Extended& Phi) const
{
    const Extended cosStandard = std::cos(DegreesToRadians(Projection().FirstParallel()));
    // A Yn whose product with the cosine passes ±1 lies beyond the poles, and asin gives NaN
    // there.
    Phi = std::asin(Yn * cosStandard);
    Lambda = Xe / cosStandard;
}
