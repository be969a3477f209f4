#pragma once
// Mercator: the flat map with latitudes stretched so that angles keep their shape.
#include "projection/CartesianPrj.h"

class TMercatorPrj : public TCartesianPrj {
    EARTH_CLASS(TMercatorPrj)
public:
    explicit TMercatorPrj(TEarthProjection& Projection) : TCartesianPrj(Projection) {}

    // Keeps each chain's northings with it, as the globe keeps its 3D points, when the view says so.
    int32_t PointStoreToXY(TPointStore& Store, int32_t StartIndex, bool ProjectHidden) override;
    bool PointLLToXY(const TPointLL& Point, int32_t Index) override;
    // From the chain's kept northings, as PointStoreToXY keeps them.
    bool ChainPointsToXY(TPointStore& Chain, std::vector<TPoint>& Out, std::vector<uint8_t>& Visible) override;
    bool XYToLL(int32_t X, int32_t Y, int32_t Index) override;

private:
    // Whether A's device point lies surely within a pixel of Kept's, told without working out A's northing.
    static bool SurelyWithinPixel(const TPlane& Plane, const TPointLL& A, const TPointLL& Kept, Extended KeptNorthing);
    static bool Forward(const TPlane& Plane, const TPointLL& Point, Extended Northing, TPoint& Device);
};
