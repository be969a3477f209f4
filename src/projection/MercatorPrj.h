#pragma once
// Mercator: the flat map with latitudes stretched so that angles keep their shape.
#include "projection/CartesianPrj.h"

class TMercatorPrj : public TCartesianPrj {
    EARTH_CLASS(TMercatorPrj)
public:
    explicit TMercatorPrj(TEarthProjection& Projection) : TCartesianPrj(Projection) {}

    bool PointLLToXY(const TPointLL& Point, int32_t Index) override;
    bool XYToLL(int32_t X, int32_t Y, int32_t Index) override;
};
