#pragma once
// The inverse projections of export files in metres or feet: Lambert's conformal conic and the south
// polar stereographic, both on an ellipsoid. Lengths are in Earth units over EU_PER_RADIAN, so that the
// semi-major axis and the coordinates share one scale; angles are radians.
#include "foundation/EarthUnits.h"
#include "projection/ProjectionEnums.h"

struct TLambertParameters {
    Extended Parallel1, Parallel2;  // standard parallels
    Extended Origin;                // latitude of origin
    Extended CentralMeridian;
};

class TLambertInverse {
public:
    // EEarthException when the parallels give no cone (n = 0).
    TLambertInverse(TSpheroid Spheroid, const TLambertParameters& Parameters);
    // X, Y in Earth units of distance; false when the point lies off the projection.
    bool Inverse(Extended X, Extended Y, TPointLL& Point) const;

private:
    Extended FA, FE, FN, FF, FRho0, FCentralMeridian;
};

// Scale factor 1 at the south pole; the origin maps to (CentralMeridian, -90 degrees).
class TSouthPolarInverse {
public:
    TSouthPolarInverse(TSpheroid Spheroid, Extended CentralMeridian);
    bool Inverse(Extended X, Extended Y, TPointLL& Point) const;

private:
    Extended FA, FE, FK, FCentralMeridian;
};
