#pragma once
// A view without a window: a fixed canvas at 96 pixels per inch that draws nothing and counts what the
// projection asks of it. It owns its projection as a view does. Used by the command-line tool, tests
// and benchmarks.
#include <memory>

#include "projection/EarthProjection.h"
#include "projection/EarthProjectionOwner.h"

class THeadlessEarthOwner : public TEarthProjectionOwner {
public:
    THeadlessEarthOwner(int32_t Width, int32_t Height);
    ~THeadlessEarthOwner() override;

    TEarthProjection& Projection() { return *FProjection; }

    int32_t CanvasWidth() const override { return FWidth; }
    int32_t CanvasHeight() const override { return FHeight; }
    int32_t CanvasDevicePPI() const override { return 96; }
    int32_t CanvasScreenPPI() const override { return 96; }
    int32_t ClientWidth() const override { return FWidth; }
    int32_t ClientHeight() const override { return FHeight; }
    bool IsLoading() const override { return FLoading; }
    void SetLoading(bool Value) { FLoading = Value; }
    TRect ViewExtent() const override { return FViewExtent; }
    void SetViewExtent(const TRect& Extent) override { FViewExtent = Extent; }

    bool Cache3DPoints() const override { return FCache3DPoints; }
    void SetCache3DPoints(bool Value) { FCache3DPoints = Value; }
    bool HasSurfaceTexture() const override { return FSurfaceTexture; }
    void SetHasSurfaceTexture(bool Value) { FSurfaceTexture = Value; }

    void DoZoomed(TEarthProjection*) override { ++FCounts.Zoomed; }
    void DoPanned(TEarthProjection*) override { ++FCounts.Panned; }
    void RequestRepaint() override { ++FCounts.Repaints; }
    void UpdateScrollBars() override { ++FCounts.ScrollBarUpdates; }
    // Fits the plane rectangle (left, top, width, height) to the canvas, as the view does.
    void ZoomToRect(const TRect& Rect) override;
    void CenterOn(int32_t Long, int32_t Lat) override;

    void DrawPoly(int32_t Count, TEarthObjectStateSet Flags, int32_t Margin) override;
    void DrawTexturedTriangle(const TPointLL (&Triangle)[3]) override { ++FCounts.TexturedTriangles; }
    void PaintTexture() override { ++FCounts.TexturePaints; }

    struct TCounts {
        int Repaints = 0, ScrollBarUpdates = 0, Zoomed = 0, Panned = 0;
        int Polys = 0, TexturedTriangles = 0, TexturePaints = 0;
        int32_t LastPolyCount = 0, LastPolyMargin = 0;
        TEarthObjectStateSet LastPolyFlags;
    };
    const TCounts& Counts() const { return FCounts; }
    void ResetCounts() { FCounts = TCounts{}; }

private:
    int32_t FWidth, FHeight;
    TRect FViewExtent;
    bool FLoading = false;
    bool FCache3DPoints = true;
    bool FSurfaceTexture = false;
    TCounts FCounts;
    std::unique_ptr<TEarthProjection> FProjection;  // last: it calls back into the owner while created
};
