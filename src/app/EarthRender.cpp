// The render cycle of the window. A double-buffered view renders its picture into the canvas's bitmap
// from the event loop, outside the window's paint handler, so that pending input can reach the view while
// a long render runs; the paint handler copies the bitmap, then draws what belongs on the window only.
#include <QCoreApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QScopeGuard>
#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/Earth5.h"
#include "model/EarthLayerStore.h"
#include "projection/EarthProjection.h"
#include "projection/PointBuffer.h"
#include "view/EarthCanvas.h"
#include "view/EarthGrid.h"
#include "view/EarthScaleShower.h"
#include "view/ThinPen.h"

void TEarth5::ScheduleRender()
{
    if (FRenderScheduled) return;
    FRenderScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            FRenderScheduled = false;
            Guarded([&] { Paint(); });
        },
        Qt::QueuedConnection);
}

void TEarth5::Paint()
{
    if (FPainting || FRenderingElsewhere) return;
    // Without the double buffer every paint of the window renders, in the paint handler itself.
    if (!(FEarthOptions & goDoubleBuffered)) {
        repaint();
        return;
    }
    const bool stale = FRenderNeeded;
    BeginRender();
    if (stale) {
        FCanvas->BeginBuffer();
        RenderPicture();
        FCanvas->EndBuffer();
    }
    FPainting = false;
    FClosingRender = true;
    repaint();
    FClosingRender = false;
    EndRender();
}

void TEarth5::BeginRender()
{
    FPainting = true;
    FInterruptRequested = false;
    // Cleared now rather than at the end, so that a change made while the render runs is not lost.
    FRenderNeeded = false;
}

void TEarth5::RenderPicture()
{
    Guarded([&] {
        FCanvas->ResetTools();
        PaintBackground();
        RenderLayers();
        if (!FInterruptRequested && OnRender) {
            FCanvas->ResetTools();
            Fire(OnRender, this);
            FCanvas->ResetTools();
        }
    });
}

void TEarth5::EndRender()
{
    FPainting = false;
    if (FLayoutPending) LayoutClientArea();
    if (FInterruptRequested)
        Redraw();  // a complete render with the new parameters follows
    else
        Guarded([&] { RecountCache(); });
}

void TEarth5::RecountCache()
{
    FCache.RecountCache();
    // Unloaded objects and the device points of a long chain leave free blocks inside the heap, which the
    // allocator keeps; their pages go back, so the process's memory follows the cache's.
    const bool shrunk = ShrinkPointBuffers();
    if (FCache.TakeUnloaded() > 0 || shrunk) {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    }
}

void TEarth5::paintEvent(QPaintEvent*) { Guarded([&] { PaintWindow(); }); }

void TEarth5::PaintWindow()
{
    if (FPainting) {
        // A render is running; only a progress copy shows how far it got.
        if (FShowingProgress) {
            QPainter painter(this);
            painter.drawImage(0, 0, FCanvas->Bitmap());
            if (FZooming) DrawZoomRect(painter);
        }
        return;
    }
    const bool buffered = FEarthOptions & goDoubleBuffered;
    // A repaint that only copies the picture is a paint of its own: a drag since the last render has
    // nothing to interrupt in it. The repaint that closes a render keeps that render's interruption.
    if (buffered && !FClosingRender) FInterruptRequested = false;
    FInWindowPaint = true;
    if (!buffered) BeginRender();
    FCanvas->AttachDevice(this);
    if (buffered)
        FCanvas->Painter().drawImage(0, 0, FCanvas->Bitmap());
    else
        RenderPicture();
    FinishWindowPaint();
    FCanvas->EndBuffer();
    FInWindowPaint = false;
    if (!buffered)
        EndRender();
    else if (FRenderNeeded)
        ScheduleRender();
}

void TEarth5::FinishWindowPaint()
{
    QPainter& painter = FCanvas->Painter();
    // The corner between two scroll bars belongs to no one else.
    if (FClientWidth < width() && FClientHeight < height())
        painter.fillRect(FClientWidth, FClientHeight, width() - FClientWidth, height() - FClientHeight,
                         palette().window());
    if (FZooming) DrawZoomRect(painter);
    Guarded([&] {
        FCanvas->ResetTools();
        FLayerStore->RenderLayerPass(true);
        if (!FInterruptRequested && OnPaint) {
            FCanvas->ResetTools();
            Fire(OnPaint, this);
            FCanvas->ResetTools();
        }
    });
}

// Inverted dots, so the rectangle shows on any picture; like the canvas's rectangles it covers its left
// and top edges up to one pixel short of its right and bottom ones.
void TEarth5::DrawZoomRect(QPainter& Painter) const
{
    const int left = std::min(FZoomRect.Left, FZoomRect.Right), right = std::max(FZoomRect.Left, FZoomRect.Right);
    const int top = std::min(FZoomRect.Top, FZoomRect.Bottom), bottom = std::max(FZoomRect.Top, FZoomRect.Bottom);
    if (right - left < 1 || bottom - top < 1) return;
    Painter.save();
    Painter.resetTransform();
    Painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen dots(Qt::white, 0);
    dots.setDashPattern({1, 1});  // every other pixel
    Painter.setPen(dots);
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    Painter.restore();
}

bool TEarth5::Terminating() const
{
    // Never inside the window's paint handler, where Qt cannot take events, nor for a foreign render.
    if (FPainting && !FInWindowPaint) QCoreApplication::processEvents();
    return QCoreApplication::closingDown();
}

void TEarth5::ShowRenderProgress()
{
    if (!FPainting || FInWindowPaint || !isVisible()) return;
    FShowingProgress = true;
    repaint();
    FShowingProgress = false;
}

// --- The picture -----------------------------------------------------------------------------------

void TEarth5::PaintBackground()
{
    QPainter& painter = FCanvas->Painter();
    painter.setBrush(ToQColor(FColor));
    const int32_t w = FCanvas->Width(), h = FCanvas->Height();
    if (FBackgroundImage.isNull()) {
        FCanvas->FillRect(TRect{0, 0, w, h});
    } else {
        const int32_t iw = FBackgroundImage.width(), ih = FBackgroundImage.height();
        for (int32_t x = 0; x <= w / iw * iw; x += iw)
            for (int32_t y = 0; y <= h / ih * ih; y += ih) painter.drawImage(x, y, FBackgroundImage);
    }
    if (FEarthOptions & goTransparentEarth) return;
    painter.setBrush(ToQColor(FSurfaceColor));
    painter.setPen(ThinPen(FSurfaceColor));
    Projection().Model().PaintSurface();
}

void TEarth5::RenderLayers()
{
    TEarthProjection& projection = Projection();
    if (FEarthOptions & goTransparentEarth) {
        // The far side first, seen through the globe.
        projection.SetBackFacePass(true);
        const auto nearSide = qScopeGuard([&projection] { projection.SetBackFacePass(false); });
        FLayerStore->RenderLayerPass(false);
        if (FGrid->DrawMode() != gdNone) PaintGrid();
    }
    if (FGrid->DrawMode() == gdBehind) PaintGrid();
    FLayerStore->RenderLayerPass(false);
    if (FGrid->DrawMode() == gdInFront) PaintGrid();
    FScaleShower->Paint(*FCanvas);
}

void TEarth5::PaintGrid()
{
    QPainter& painter = FCanvas->Painter();
    painter.setPen(Projection().BackFacePass() ? TransparentPen() : FGrid->Pen());
    painter.setBackgroundMode(Qt::TransparentMode);
    if (OnPaintGrid) {
        FCanvas->ResetTools();
        Fire(OnPaintGrid, this);
        FCanvas->ResetTools();
    } else {
        FGrid->Paint(*FCanvas);
    }
}
