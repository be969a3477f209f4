// Rendering the view into another paint device (a picture, a page): through copies of the projection
// and the canvas, so that the window's own view is left as it was.
#include <QPainter>
#include <cstdint>
#include <utility>

#include "app/Earth5.h"
#include "app/OffsetPaintDevice.h"
#include "model/EarthLayerStore.h"
#include "projection/EarthProjection.h"
#include "view/EarthCanvas.h"

void TEarth5::RenderToCanvas(QPaintDevice* Target, const TRect& Rect, bool Buffered)
{
    const int64_t w = int64_t(Rect.Right) - Rect.Left, h = int64_t(Rect.Bottom) - Rect.Top;
    // The window's own render holds the canvas and projection that are swapped below.
    if (!Target || FPainting || FRenderingElsewhere || w < 1 || h < 1 || w > INT32_MAX || h > INT32_MAX) return;
    FRenderingElsewhere = true;
    const TEarthOptionsSet options = FEarthOptions;
    const TRect extent = FViewExtent;
    // An interruption meant for the window's render must not cut this one short.
    const bool interrupt = std::exchange(FInterruptRequested, false);

    // The projection first: the copied canvas fits itself to whichever projection the view has.
    std::unique_ptr<TEarthProjection> ownProjection = FProjection->Clone();
    std::swap(ownProjection, FProjection);
    std::unique_ptr<TEarthCanvas> ownCanvas = FCanvas->Clone();
    std::swap(ownCanvas, FCanvas);

    FEarthOptions &= ~goInterruptable;
    const int32_t ppi = Target->logicalDpiX();
    TOffsetPaintDevice offsetTarget(Target, QPoint(Rect.Left, Rect.Top));
    if (Buffered) {
        FEarthOptions |= goDoubleBuffered;
        FCanvas->SetSize(int32_t(w), int32_t(h), ppi);
        FCanvas->BeginBuffer();
    } else {
        FEarthOptions &= ~goDoubleBuffered;
        FCanvas->AttachDevice(&offsetTarget);
        FCanvas->ResizeView(int32_t(w), int32_t(h));
        FCanvas->SetDevicePPI(ppi);
    }
    Guarded([&] {
        FCanvas->ResetTools();
        PaintBackground();
        RenderLayers();
        FCanvas->ResetTools();
        Fire(OnRender, this);
        FCanvas->ResetTools();
        FLayerStore->RenderLayerPass(true);
        FCanvas->ResetTools();
        Fire(OnPaint, this);
    });
    FCanvas->EndBuffer();
    if (Buffered) {
        QPainter painter(Target);
        painter.drawImage(Rect.Left, Rect.Top, FCanvas->Bitmap());
    }

    std::swap(ownCanvas, FCanvas);
    std::swap(ownProjection, FProjection);
    FViewExtent = extent;
    FInterruptRequested = interrupt;
    FRenderingElsewhere = false;
    SetEarthOptions(options);
    // As after the window's own paints: the objects this one loaded count against the cache.
    Guarded([&] { RecountCache(); });
}
