#include "projection/BonnePrj.h"

EARTH_CLASS_DEFINE(TBonnePrj, TCartesianPrj, ProjectionModelFactory<TBonnePrj>)

TBonnePrj::TBonnePrj(TEarthProjection& Projection) : TSphereMapPrj(Projection) { Projection.SetFirstParallel(90); }

void TBonnePrj::Assign(const TEarthRoot* Source)
{
    if (const auto* source = dynamic_cast<const TBonnePrj*>(Source)) FCotFirstParallel = source->FCotFirstParallel;
    TSphereMapPrj::Assign(Source);
}

void TBonnePrj::PropertyChanged(int Index)
{
    if (Index != piFirstParallel) return;
    const Extended phi1 = DegreesToRadians(Projection().FirstParallel());
    // The equator as standard parallel has no cotangent: pi stands in for it.
    FCotFirstParallel = phi1 == 0 ? std::numbers::pi_v<Extended> : 1 / std::tan(phi1);
}

bool TBonnePrj::PlaneRadians(const TPlane& Plane, const TPointLL& Point, Extended& X, Extended& Y) const
{
    const Extended phi1 = DegreesToRadians(Projection().FirstParallel()), phi = LatitudeRadians(Point);
    const Extended rho = phi1 + FCotFirstParallel - phi;
    // At the apex (the pole, for a standard parallel at the pole) every direction meets in one point.
    const Extended e = rho == 0 ? 0 : DeltaLambda(Plane, Point) * std::cos(phi) / rho;
    X = rho * std::sin(e);
    Y = FCotFirstParallel - rho * std::cos(e);
    return true;
}

void TBonnePrj::SphereRadians(Extended Xe, Extended Yn, Extended& Lambda, Extended& Phi) const
{
    const Extended phi1 = DegreesToRadians(Projection().FirstParallel());
    const Extended f = FCotFirstParallel - Yn;
    const Extended sign = Projection().FirstParallel() >= 0 ? 1 : -1;
    const Extended rho = sign * std::sqrt(f * f + Xe * Xe);
    Phi = phi1 + FCotFirstParallel - rho;
    // South of the equator the cone opens downwards: the angle is measured with both parts turned over.
    Lambda = std::atan2(sign * Xe, sign * f) * rho / std::cos(Phi);
}
