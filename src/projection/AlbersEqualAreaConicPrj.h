#pragma once
// Albers' equal-area conic map with standard parallels FirstParallel and SecondParallel, origin on the
// equator. Turning it does nothing: it keeps no axis-change behaviour of the flat maps.
#include "projection/SphereMapPrj.h"

class TAlbersEqualAreaConicPrj : public TSphereMapPrj<TAlbersEqualAreaConicPrj> {
    EARTH_CLASS(TAlbersEqualAreaConicPrj)
public:
    explicit TAlbersEqualAreaConicPrj(TEarthProjection& Projection);
    void PropertyChanged(int Index) override;
    void Assign(const TEarthRoot* Source) override;

    bool PlaneRadians(const TPlane& Plane, const TPointLL& Point, Extended& X, Extended& Y) const;
    void SphereRadians(Extended Xe, Extended Yn, Extended& Lambda, Extended& Phi) const;

    Extended ConeConstant() const { return FConeConstant; }

private:
    Extended FConeConstant = 1, FRho0 = 0, FAlbersC = 0;
};
