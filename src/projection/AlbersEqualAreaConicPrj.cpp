/*
 * Projects between sphere and plane with the Albers formulas. It uses the cone constant n, C and
 * the equator's radius rho0, which PropertyChanged derives from the two standard parallels.
 * PlaneRadians and SphereRadians read these as they were last computed or copied by Assign.
 */
#include "projection/AlbersEqualAreaConicPrj.h"

EARTH_CLASS_DEFINE(TAlbersEqualAreaConicPrj, TCartesianPrj, ProjectionModelFactory<TAlbersEqualAreaConicPrj>)

TAlbersEqualAreaConicPrj::TAlbersEqualAreaConicPrj(TEarthProjection& Projection) : TSphereMapPrj(Projection)
{
    Projection.SetFirstParallel(45);
    Projection.SetSecondParallel(0);
}

void TAlbersEqualAreaConicPrj::Assign(const TEarthRoot* Source)
{
    if (const auto* source = dynamic_cast<const TAlbersEqualAreaConicPrj*>(Source)) {
        FConeConstant = source->FConeConstant;
        FRho0 = source->FRho0;
        FAlbersC = source->FAlbersC;
    }
    TSphereMapPrj::Assign(Source);
}

void TAlbersEqualAreaConicPrj::PropertyChanged(int Index)
{
    if (Index != piFirstParallel && Index != piSecondParallel) return;
    const Extended phi1 = DegreesToRadians(Projection().FirstParallel()), phi2 = DegreesToRadians(Projection().SecondParallel());
    FConeConstant = (std::sin(phi1) + std::sin(phi2)) / 2;
    if (FConeConstant == 0) FConeConstant = 1;  // parallels symmetric about the equator: no cone
    // Default parallels 45 and 0 give n = 0.3536, C = 0.5 + 0.5 = 1 and rho0 = 1/n = 2.828.
    FAlbersC = std::cos(phi1) * std::cos(phi1) + 2 * FConeConstant * std::sin(phi1);
    FRho0 = std::sqrt(FAlbersC) / FConeConstant;
}

bool TAlbersEqualAreaConicPrj::PlaneRadians(const TPlane& Plane, const TPointLL& Point, Extended& X, Extended& Y) const
{
    const Extended n = FConeConstant, theta = n * DeltaLambda(Plane, Point);
    const Extended rho = std::sqrt(FAlbersC - 2 * n * std::sin(LatitudeRadians(Point))) / n;
    X = rho * std::sin(theta);
    // At the equator rho equals rho0, so on the central meridian, where theta is 0, the equator
    // lands on Y = 0.
    Y = FRho0 - rho * std::cos(theta);
    return true;
}

void TAlbersEqualAreaConicPrj::SphereRadians(Extended Xe, Extended Yn, Extended& Lambda, Extended& Phi) const
{
    const Extended n = FConeConstant, e = FRho0 - Yn;
    const Extended rho = std::sqrt(e * e + Xe * Xe);
    // Inverts rho = sqrt(C - 2n sin phi)/n for phi.
    Phi = std::asin((FAlbersC - rho * rho * n * n) / (2 * n));
    // The two-argument form with the signs of the quotient's parts: the plain arctangent of the quotient
    // turns every angle beyond a quarter turn round to the other side.
    Lambda = (n >= 0 ? std::atan2(Xe, e) : std::atan2(-Xe, -e)) / n;
}
