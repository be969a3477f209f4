#pragma once
// What a projection and its model need of the view that owns them. The view implements it;
// a headless owner (command-line tool, tests, benchmarks) answers with a fixed canvas and draws nothing.
#include <cstdint>

#include "foundation/EarthObjectState.h"
#include "foundation/EarthUnits.h"

class TEarthProjection;

class TEarthProjectionOwner {
public:
    virtual ~TEarthProjectionOwner() = default;

    // The canvas drawn on.
    virtual int32_t CanvasWidth() const = 0;
    virtual int32_t CanvasHeight() const = 0;
    virtual int32_t CanvasDevicePPI() const = 0;
    virtual int32_t CanvasScreenPPI() const = 0;
    // The window's client area (equal to the canvas except while rendering elsewhere).
    virtual int32_t ClientWidth() const = 0;
    virtual int32_t ClientHeight() const = 0;
    // No events fire while the view loads an environment.
    virtual bool IsLoading() const = 0;
    virtual TRect ViewExtent() const = 0;
    virtual void SetViewExtent(const TRect& Extent) = 0;

    // View options the models read.
    virtual bool Cache3DPoints() const = 0;
    virtual bool HasSurfaceTexture() const = 0;

    // Events and requests.
    virtual void DoZoomed(TEarthProjection* Sender) = 0;
    virtual void DoPanned(TEarthProjection* Sender) = 0;
    virtual void RequestRepaint() = 0;
    virtual void UpdateScrollBars() = 0;
    virtual void ZoomToRect(const TRect& Rect) = 0;
    virtual void CenterOn(int32_t Long, int32_t Lat) = 0;

    // Drawing on the canvas, for the models' surface painting.
    virtual void DrawPoly(int32_t Count, TEarthObjectStateSet Flags, int32_t Margin) = 0;
    virtual void DrawTexturedTriangle(const TPointLL (&Triangle)[3]) = 0;
    virtual void PaintTexture() = 0;
};
