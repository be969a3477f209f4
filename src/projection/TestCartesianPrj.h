/*
 * Declares the turned flat map, which keeps the sine and cosine of ZRotation between property
 * changes.
 */
#pragma once
// The flat longitude/latitude map turned about its origin by ZRotation.
#include "projection/CartesianPrj.h"

class TTestCartesianPrj : public TCartesianPrj {
    EARTH_CLASS(TTestCartesianPrj)
public:
    explicit TTestCartesianPrj(TEarthProjection& Projection) : TCartesianPrj(Projection) {}

    int32_t PointStoreToXY(TPointStore& Store, int32_t StartIndex, bool ProjectHidden) override;
    bool PointLLToXY(const TPointLL& Point, int32_t Index) override;
    bool XYToLL(int32_t X, int32_t Y, int32_t Index) override;
    void PropertyChanged(int Index) override;
    void Assign(const TEarthRoot* Source) override;

private:
    bool Forward(const TPlane& Plane, const TPointLL& Point, TPoint& Device) const;

    // Until PropertyChanged runs these give no turn, with sine 0 and cosine 1.
    Extended FSinZ = 0;
    Extended FCosZ = 1;
};
