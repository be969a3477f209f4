#pragma once
// The flat longitude/latitude map. Rotations are turned into pans or central-meridian changes.
#include "projection/ProjectionModel.h"

class TCartesianPrj : public TProjectionModel {
    EARTH_CLASS(TCartesianPrj)
public:
    explicit TCartesianPrj(TEarthProjection& Projection);

    bool PointLLToXY(const TPointLL& Point, int32_t Index) override;
    bool XYToLL(int32_t X, int32_t Y, int32_t Index) override;
    void PropertyChanged(int Index) override;
    void PaintSurface() override;
    void Assign(const TEarthRoot* Source) override;

protected:
    bool InExtents(int32_t Long, int32_t Lat) const;
    // For an inverse: whether the position shows on the map, brought onto its edge when the pixel's centre
    // lies just beyond it (as far as rounding an edge point to a pixel can take it).
    bool ShowsOnMap(int32_t& Long, int32_t& Lat) const;
    // Long - CentralMeridian, normalised: the point's east offset on the plane.
    int32_t MeridianOffset(int32_t Long) const;
    // The longitude at plane offset Dx east of the origin; false when it does not fit 32 bits.
    bool InverseLong(Extended Dx, int32_t& Long) const;

private:
    // The rotations at the last change, so that a change can be turned into a pan.
    Extended FPrevXRotation = 0;
    Extended FPrevYRotation = 0;
};
