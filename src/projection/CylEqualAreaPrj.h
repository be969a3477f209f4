#pragma once
// The cylindrical equal-area maps: true scale along the standard parallel FirstParallel (0 for Lambert's,
// 30 for Behrmann's, 45 for the Gall-Peters map).
#include "projection/SphereMapPrj.h"

class TCylEqualAreaPrj : public TSphereMapPrj<TCylEqualAreaPrj> {
    EARTH_CLASS(TCylEqualAreaPrj)
public:
    using TSphereMapPrj::TSphereMapPrj;

    bool PlaneRadians(const TPlane& Plane, const TPointLL& Point, Extended& X, Extended& Y) const;
    void SphereRadians(Extended Xe, Extended Yn, Extended& Lambda, Extended& Phi) const;
};

class TBehrmannCylEqualAreaPrj : public TCylEqualAreaPrj {
    EARTH_CLASS(TBehrmannCylEqualAreaPrj)
public:
    explicit TBehrmannCylEqualAreaPrj(TEarthProjection& Projection);
};

class TPetersPrj : public TCylEqualAreaPrj {
    EARTH_CLASS(TPetersPrj)
public:
    explicit TPetersPrj(TEarthProjection& Projection);
};
