#pragma once
// The sinusoidal equal-area map: parallels true to length, meridians sine curves.
#include "projection/SphereMapPrj.h"

class TSinusoidalPrj : public TSphereMapPrj<TSinusoidalPrj> {
    EARTH_CLASS(TSinusoidalPrj)
public:
    using TSphereMapPrj::TSphereMapPrj;

    bool PlaneRadians(const TPlane& Plane, const TPointLL& Point, Extended& X, Extended& Y) const;
    void SphereRadians(Extended Xe, Extended Yn, Extended& Lambda, Extended& Phi) const;
};
