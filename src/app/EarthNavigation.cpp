// Mouse navigation and selection: a zoom rectangle, turning the globe by dragging, picking objects; and
// the operations that move the view (zoom to a rectangle, centre, scroll).
#include <QMouseEvent>

#include "app/Earth5.h"
#include "model/EarthLayerStore.h"
#include "model/EarthObject.h"
#include "projection/EarthProjection.h"
#include "projection/ProjectionNavigation.h"

namespace {

constexpr Qt::KeyboardModifiers MODIFIER_KEYS = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

bool Matches(TEarthMouseButton Configured, Qt::MouseButton Button)
{
    switch (Configured) {
    case mzbLeft: return Button == Qt::LeftButton;
    case mzbRight: return Button == Qt::RightButton;
    case mzbMiddle: return Button == Qt::MiddleButton;
    case mzbNone: break;
    }
    return false;
}

// Gestures start only from a plain press: a modifier key or a double click leaves the press to the
// application.
bool WithModifier(const QMouseEvent& Event)
{
    return (Event.modifiers() & MODIFIER_KEYS) || Event.type() == QEvent::MouseButtonDblClick;
}

// Plane rectangles from pixel rectangles can be far larger than 32 bits at a small scale.
int32_t Units(Extended Value) { return RoundClamp32(Value); }

}  // namespace

void TEarth5::mousePressEvent(QMouseEvent* Event) { Guarded([&] { MouseDown(*Event); }); }
void TEarth5::mouseDoubleClickEvent(QMouseEvent* Event) { Guarded([&] { MouseDown(*Event); }); }
void TEarth5::mouseMoveEvent(QMouseEvent* Event) { Guarded([&] { MouseMove(*Event); }); }
void TEarth5::mouseReleaseEvent(QMouseEvent* Event) { Guarded([&] { MouseUp(*Event); }); }

void TEarth5::MouseDown(const QMouseEvent& Event)
{
    // Any press while a zoom rectangle is dragged cancels it.
    if (FZooming) {
        FZooming = false;
        update();
        return;
    }
    Fire(OnMouseDown, this, Event);
    if (WithModifier(Event)) return;
    const QPoint at = Event.position().toPoint();
    if (Matches(FMouseZoomButton, Event.button())) {
        FZoomRect = TRect{at.x(), at.y(), at.x() + 1, at.y() + 1};
        FZooming = true;
    }
    TPointLL anchor;
    if (Matches(FMouseRotateButton, Event.button()) && Projection().XYToLL(at.x(), at.y(), anchor)) {
        FRotateAnchor = anchor;
        FRotating = true;
    }
}

void TEarth5::MouseMove(const QMouseEvent& Event)
{
    const QPoint at = Event.position().toPoint();
    const bool interruptable = FEarthOptions & goInterruptable;
    if (FZooming) {
        FZoomRect.Right = at.x();
        FZoomRect.Bottom = at.y();
        update();
        if (interruptable) FInterruptRequested = true;
    }
    TPointLL point;
    if (FRotating && Projection().XYToLL(at.x(), at.y(), point)) {
        // The anchor stays the same for the whole drag, so the point grabbed follows the mouse.
        TEarthProjection& p = Projection();
        p.SetXRotation(p.XRotation() + (int64_t(FRotateAnchor.Lat) - point.Lat) / Extended(EU_PER_DEGREE));
        p.SetYRotation(p.YRotation() + NormalizeLong(Clamp32(int64_t(FRotateAnchor.Long) - point.Long)) /
                                           Extended(EU_PER_DEGREE));
        if (interruptable) FInterruptRequested = true;
    }
    Fire(OnMouseMove, this, Event);
}

void TEarth5::MouseUp(const QMouseEvent& Event)
{
    const QPoint at = Event.position().toPoint();
    if (FZooming) {
        FZooming = false;
        ZoomToDraggedRect();
    }
    FRotating = false;
    TEarthObject* object = FLayerStore->ObjectAtXY(at.x(), at.y());
    const TEarthObjectHold hold(object);
    const Qt::KeyboardModifiers modifiers = Event.modifiers() & MODIFIER_KEYS;
    const bool selectButton = Matches(FMouseSelectButton, Event.button());
    if (!modifiers && selectButton) FLayerStore->SetSelectedObject(object);
    if (object) {
        if ((FEarthOptions & goMultiSelect) && (modifiers & Qt::ControlModifier) && selectButton)
            object->SetSelected(!object->Selected());
        if (Event.button() == Qt::LeftButton) Fire(OnObjectClick, this, object);
    }
    Fire(OnMouseUp, this, Event);
}

void TEarth5::ZoomToDraggedRect()
{
    const TRect& r = FZoomRect;
    // A click, or a drag up or to the left, does not zoom.
    if (r.Right - r.Left < 10 || r.Bottom - r.Top <= 9) {
        update();
        return;
    }
    const Extended scale = Projection().ScaleFactor();
    const Extended left = r.Left / scale, top = r.Top / scale;
    ZoomToRect(TRect{Units(left), Units(top), Units(r.Right / scale - left), Units(r.Bottom / scale - top)});
    Redraw();
}

void TEarth5::ZoomToRect(const TRect& Rect)
{
    // A failure inside leaves what was already assigned; the scroll bars follow in any case.
    ZoomProjectionToRect(Projection(), Rect, CanvasWidth(), CanvasHeight(), FViewExtent, [this] {
        if (!IsLoading()) Fire(OnZoomed, TEarthMoveSender{this});
    });
    UpdateScrollBars();
}

void TEarth5::CenterOn(int32_t Long, int32_t Lat) { CenterProjectionOn(Projection(), Long, Lat); }

void TEarth5::CenterOnObject(TEarthObject* Object)
{
    if (!Object) return;
    const TMER m = Object->GetMER();
    CenterOn(Clamp32(int64_t(m.Long) + m.Width / 2), Clamp32(int64_t(m.Lat) + m.Height / 2));
}

void TEarth5::ScrollBy(int32_t DX, int32_t DY)
{
    if (DX != 0 || DY != 0) {
        TEarthProjection& p = Projection();
        const Extended scale = p.ScaleFactor();
        p.SetXOrigin(Clamp32(p.XOrigin() - Round(DX * scale)));
        p.SetYOrigin(Clamp32(p.YOrigin() - Round(DY * scale)));
        if (!IsLoading()) Fire(OnPanned, TEarthMoveSender{this});
    }
    UpdateScrollBars();
    Redraw();
}
