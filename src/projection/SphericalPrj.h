#pragma once
// The globe: an orthographic view of the sphere, turned by the three rotations.
#include <array>

#include "foundation/EarthDynArray.h"
#include "projection/ProjectionModel.h"

class TSphericalPrj : public TProjectionModel {
    EARTH_CLASS(TSphericalPrj)
public:
    explicit TSphericalPrj(TEarthProjection& Projection);

    int32_t PointStoreToXY(TPointStore& Store, int32_t StartIndex, bool ProjectHidden) override;
    bool PointLLToXY(const TPointLL& Point, int32_t Index) override;
    // Samples along a rectangle share a latitude or a longitude with the one before: its sine and cosine
    // are kept from that call.
    bool LLToXY(int32_t Long, int32_t Lat, int32_t Index) override;
    // From the chain's 3D points, kept when the view keeps them: no trigonometry on a repaint.
    bool ChainPointsToXY(TPointStore& Chain, std::vector<TPoint>& Out, std::vector<uint8_t>& Visible) override;
    bool XYToLL(int32_t X, int32_t Y, int32_t Index) override;
    TRect GetExtents() const override;
    void PropertyChanged(int Index) override;
    void PaintSurface() override;
    void Assign(const TEarthRoot* Source) override;

    // The globe's radius in pixels.
    Extended RScaled() const { return FRScaled; }

private:
    // The sine and cosine of the angle last asked for.
    struct TKeptSinCos {
        const TUnitsSinCos& Of(int32_t AngleUnits);
        int32_t Units = 0;
        bool Kept = false;
        TUnitsSinCos Value{};
    };
    // A geocentric point onto the device as PointLLToXY places it; true when visible in this pass.
    bool ProjectPoint3D(const TPoint3D& G, int32_t Height, TPoint& Device) const;
    // PointStoreToXY over the chain's 3D points in Block; Lazy: those not yet worked out are worked out only
    // where the point is not surely dropped.
    template <bool Lazy>
    int32_t ChainToXY(TPointStore& Store, TEarthDynArray Block, int32_t StartIndex, bool ProjectHidden);
    using TMatrix = std::array<std::array<Extended, 3>, 3>;
    struct TUnitVector {
        Extended X, Y, Z;
    };
    void RebuildMatrices();
    void PaintTexture();
    void Subdivide(const TUnitVector& A, const TUnitVector& B, const TUnitVector& C, int Depth, bool Western);

    TMatrix FViewMatrix{};     // rotation times scale: Earth units to pixels, the third row giving depth
    TMatrix FInverseMatrix{};  // transposed rotation divided by the scale: pixels back to Earth units
    Extended FRScaled = 0;
    Extended FRScaled2 = 0;
    TKeptSinCos FLatSinCos, FLongSinCos;
};
