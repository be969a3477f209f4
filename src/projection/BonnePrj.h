#pragma once
// Bonne's equal-area map with the standard parallel FirstParallel. Turning it does nothing: it keeps no
// axis-change behaviour of the flat maps.
#include "projection/SphereMapPrj.h"

class TBonnePrj : public TSphereMapPrj<TBonnePrj> {
    EARTH_CLASS(TBonnePrj)
public:
    explicit TBonnePrj(TEarthProjection& Projection);
    void PropertyChanged(int Index) override;
    void Assign(const TEarthRoot* Source) override;

    bool PlaneRadians(const TPlane& Plane, const TPointLL& Point, Extended& X, Extended& Y) const;
    void SphereRadians(Extended Xe, Extended Yn, Extended& Lambda, Extended& Phi) const;

    Extended CotFirstParallel() const { return FCotFirstParallel; }

private:
    Extended FCotFirstParallel = 0;
};
