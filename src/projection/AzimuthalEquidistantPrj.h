#pragma once
// The azimuthal equidistant map centred on any point (CentralParallel, CentralMeridian): distances and
// directions from the centre are true.
#include "projection/SphereMapPrj.h"

class TAzimuthal2EquidistantPrj : public TSphereMapPrj<TAzimuthal2EquidistantPrj> {
    EARTH_CLASS(TAzimuthal2EquidistantPrj)
public:
    explicit TAzimuthal2EquidistantPrj(TEarthProjection& Projection);
    void PaintSurface() override { PaintAntipodeDisc(); }

    bool PlaneRadians(const TPlane& Plane, const TPointLL& Point, Extended& X, Extended& Y) const;
    void SphereRadians(Extended Xe, Extended Yn, Extended& Lambda, Extended& Phi) const;
};

// The same map under the name files also use for it.
class TAzimuthalEquidistantPrj : public TAzimuthal2EquidistantPrj {
    EARTH_CLASS(TAzimuthalEquidistantPrj)
public:
    using TAzimuthal2EquidistantPrj::TAzimuthal2EquidistantPrj;
};
