#pragma once
// The azimuthal equidistant map centred on the equator at the central meridian.
#include "projection/SphereMapPrj.h"

class TEquidistantPrj : public TSphereMapPrj<TEquidistantPrj> {
    EARTH_CLASS(TEquidistantPrj)
public:
    explicit TEquidistantPrj(TEarthProjection& Projection);
    void PaintSurface() override { PaintAntipodeDisc(); }

    bool PlaneRadians(const TPlane& Plane, const TPointLL& Point, Extended& X, Extended& Y) const;
    void SphereRadians(Extended Xe, Extended Yn, Extended& Lambda, Extended& Phi) const;
};
