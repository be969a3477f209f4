#pragma once
// The flat longitude/latitude map. Rotations are turned into pans or central-meridian changes.
#include "projection/ProjectionModel.h"

class TCartesianPrj : public TProjectionModel {
    EARTH_CLASS(TCartesianPrj)
public:
    explicit TCartesianPrj(TEarthProjection& Projection);

    // What a forward projection reads of the projection, taken once for a whole chain.
    struct TPlane {
        Extended ScaleFactor;
        int32_t XOrigin, YOrigin;
        int32_t CentralMeridian;  // Earth units
        TRect Extents;
    };

    // A whole chain without a virtual call per point, unless a derived model projects its own way.
    int32_t PointStoreToXY(TPointStore& Store, int32_t StartIndex, bool ProjectHidden) override;
    bool PointLLToXY(const TPointLL& Point, int32_t Index) override;
    bool XYToLL(int32_t X, int32_t Y, int32_t Index) override;
    void PropertyChanged(int Index) override;
    void PaintSurface() override;
    void Assign(const TEarthRoot* Source) override;

protected:
    TPlane Plane() const;
    static bool InExtents(const TPlane& Plane, int32_t Long, int32_t Lat)
    {
        const TRect& e = Plane.Extents;
        return e.Left <= Long && Long <= e.Right && e.Top <= Lat && Lat <= e.Bottom;
    }
    static int32_t MeridianOffset(const TPlane& Plane, int32_t Long)
    {
        return NormalizeLong(Clamp32(int64_t(Long) - Plane.CentralMeridian));
    }
    bool InExtents(int32_t Long, int32_t Lat) const;
    // For an inverse: whether the position lies within the map's extents.
    bool ShowsOnMap(int32_t Long, int32_t Lat) const;
    // Long - CentralMeridian, normalised: the point's east offset on the plane.
    int32_t MeridianOffset(int32_t Long) const;
    // The longitude at plane offset Dx east of the origin; false when it does not fit 32 bits.
    bool InverseLong(Extended Dx, int32_t& Long) const;

    // The disc of everything up to the antipode, as the azimuthal maps show the Earth.
    void PaintAntipodeDisc();

private:
    static bool Forward(const TPlane& Plane, const TPointLL& Point, TPoint& Device);

    // The rotations at the last change, so that a change can be turned into a pan.
    Extended FPrevXRotation = 0;
    Extended FPrevYRotation = 0;
};
