#pragma once
// A flat map on a 1000 x 500 view at a known scale, central meridian and origin (500, 250).
#include "projection/HeadlessEarthOwner.h"

inline TEarthProjection& SetUpFlatMap(THeadlessEarthOwner& View, const char* Class, Extended Meridian = 0,
                                      Extended Scale = 1e-6L)
{
    TEarthProjection& p = View.Projection();
    p.SetProjectionClass(Class);
    p.SetScaleFactor(Scale);
    p.SetCentralMeridian(Meridian);
    p.SetXYOrigin(TPoint{500, 250});
    return p;
}

constexpr int32_t Degrees(double D) { return static_cast<int32_t>(D * EU_PER_DEGREE); }
