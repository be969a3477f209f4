/*
 * Draws a geographic object's point groups with a pen, through the canvas's DrawGroups, and also
 * selects a fill brush when the object is closed. The polygon and polyline subclasses only force
 * the object's closed flag and the matching state before calling the shared Render; the polygon
 * one also starts with a silver fill. Assign copies the pen and brush, and CreateLike makes a
 * default presenter of the exact class.
 */
#include "presenters/PolyPresenter.h"

#include "foundation/PropertyAccessors.h"
#include "model/EarthBrush.h"
#include "model/EarthPen.h"
#include "model/GeoDataObject.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PresenterProperties.h"
#include "view/EarthCanvas.h"
#include "view/EarthViewOwner.h"

EARTH_CLASS_DEFINE(TPolyPresenter, TEarthPresenter, CreatePresenterForStore<TPolyPresenter>)
EARTH_CLASS_DEFINE(TPolygonPresenter, TPolyPresenter, CreatePresenterForStore<TPolygonPresenter>)
EARTH_CLASS_DEFINE(TPolylinePresenter, TPolyPresenter, CreatePresenterForStore<TPolylinePresenter>)

TPolyPresenter::TPolyPresenter(TEarthViewOwner* Earth, int32_t PresenterID)
    : TEarthPresenter(Earth, PresenterID),
      FPolyPen(std::make_unique<TEarthPen>()),
      FPolyBrush(std::make_unique<TEarthBrush>())
{
    SetName("Poly Presenter");
}

TPolyPresenter::~TPolyPresenter() = default;

std::unique_ptr<TEarthPresenter> TPolyPresenter::CreateLike(TEarthViewOwner* Earth, int32_t PresenterID) const
{
    return std::make_unique<TPolyPresenter>(Earth, PresenterID);
}

void TPolyPresenter::Render(TEarthViewOwner& Earth, TEarthObject& Object, TEarthObjectStateSet State)
{
    auto* geo = dynamic_cast<TGeoDataObject*>(&Object);
    if (!geo) return;
    TEarthCanvas& canvas = Earth.Canvas();
    // Here the highlight follows the state passed in.
    const bool highlighted = State.Has(osSelected);
    FPolyPen->Select(canvas, highlighted);
    // Only closed objects get the fill brush selected.
    if (Object.Closed()) FPolyBrush->Select(canvas, highlighted);
    // The pen width is converted to pixels in the pen's own unit and passed on with the state.
    canvas.DrawGroups(geo->PointsGroups(), State, canvas.SizeToPixels(FPolyPen->PenWidth(), FPolyPen->PenUnit()));
}

void TPolyPresenter::Assign(const TEarthRoot* Source)
{
    TEarthPresenter::Assign(Source);
    const auto* source = dynamic_cast<const TPolyPresenter*>(Source);
    if (!source) return;
    FPolyPen->Assign(source->FPolyPen.get());
    FPolyBrush->Assign(source->FPolyBrush.get());
}

TPolygonPresenter::TPolygonPresenter(TEarthViewOwner* Earth, int32_t PresenterID)
    : TPolyPresenter(Earth, PresenterID)
{
    SetName("Polygon Presenter");
    // The default fill of polygons is silver.
    PolyBrush().SetBrushColor(clSilver);
}

std::unique_ptr<TEarthPresenter> TPolygonPresenter::CreateLike(TEarthViewOwner* Earth, int32_t PresenterID) const
{
    return std::make_unique<TPolygonPresenter>(Earth, PresenterID);
}

void TPolygonPresenter::Render(TEarthViewOwner& Earth, TEarthObject& Object, TEarthObjectStateSet State)
{
    // Without a redraw: an object that a polyline layer shows too would otherwise be rendered forever.
    Object.SetClosedWhileRendering(true);
    // The state must agree with the object's flag, because Render checks Closed() on the object to
    // select the brush while DrawGroups gets the state.
    State.Include(osClosed);
    TPolyPresenter::Render(Earth, Object, State);
}

TPolylinePresenter::TPolylinePresenter(TEarthViewOwner* Earth, int32_t PresenterID)
    : TPolyPresenter(Earth, PresenterID)
{
}

std::unique_ptr<TEarthPresenter> TPolylinePresenter::CreateLike(TEarthViewOwner* Earth, int32_t PresenterID) const
{
    return std::make_unique<TPolylinePresenter>(Earth, PresenterID);
}

void TPolylinePresenter::Render(TEarthViewOwner& Earth, TEarthObject& Object, TEarthObjectStateSet State)
{
    // The mirror of the polygon case: the flag and the state are both set to open, so no brush is
    // selected.
    Object.SetClosedWhileRendering(false);
    State.Exclude(osClosed);
    TPolyPresenter::Render(Earth, Object, State);
}

namespace {

// Pen and brush are published as owned objects, with a getter and no setter.
constexpr TPublishedProperty POLY_PRESENTER_PROPERTIES[] = {
    OwnedObjectProperty<&TPolyPresenter::PolyPen>("PolyPen"),
    OwnedObjectProperty<&TPolyPresenter::PolyBrush>("PolyBrush"),
};

}  // namespace

const std::span<const TPublishedProperty> PolyPresenterProperties = POLY_PRESENTER_PROPERTIES;
