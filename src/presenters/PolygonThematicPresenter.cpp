/*
 * Fills each geographic object's polygons with the brush of the value class its Value falls in,
 * outlined with one pen. The breaks are an owned list of TThematicBreak objects, each an upper
 * bound with a brush. BrushFor walks the list in order and returns the first brush whose bound the
 * value does not exceed, or else the no-data brush. Render closes the object, selects that brush
 * and the pen, and draws the groups at a width of 1. Assign resizes the list first, so every index
 * it then copies is valid.
 */
#include "presenters/PolygonThematicPresenter.h"

#include <cmath>

#include "foundation/EarthException.h"
#include "foundation/PropertyAccessors.h"
#include "model/EarthBrush.h"
#include "model/EarthPen.h"
#include "model/GeoDataObject.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PresenterProperties.h"
#include "view/EarthCanvas.h"
#include "view/EarthViewOwner.h"

namespace {

// The factory that the class registration uses; its argument is ignored.
TEarthRoot* CreateBreak(TEarthRoot*) { return new TThematicBreak; }

}  // namespace

EARTH_CLASS_DEFINE(TThematicBreak, TEarthRoot, CreateBreak)
EARTH_CLASS_DEFINE(TPolygonThematicPresenter, TEarthPresenter, CreatePresenterForStore<TPolygonThematicPresenter>)

TThematicBreak::TThematicBreak() : FBreakBrush(std::make_unique<TEarthBrush>()) { FBreakBrush->SetBrush(clBlack, bsSolid); }

TThematicBreak::~TThematicBreak() = default;

TPolygonThematicPresenter::TPolygonThematicPresenter(TEarthViewOwner* Earth, int32_t PresenterID)
    : TEarthPresenter(Earth, PresenterID), FPolygonPen(std::make_unique<TEarthPen>()), FNoDataBrush(std::make_unique<TEarthBrush>())
{
    // Objects without data are drawn black unless this brush is set otherwise.
    FNoDataBrush->SetBrush(clBlack, bsSolid);
    SetName(GetClassNameStr());
}

TPolygonThematicPresenter::~TPolygonThematicPresenter() = default;

std::unique_ptr<TEarthPresenter> TPolygonThematicPresenter::CreateLike(TEarthViewOwner* Earth, int32_t PresenterID) const
{
    return std::make_unique<TPolygonThematicPresenter>(Earth, PresenterID);
}

void TPolygonThematicPresenter::SetBreakCount(int32_t Value)
{
    // A negative count acts as 0 and empties the list.
    const size_t count = static_cast<size_t>(std::max(Value, 0));
    while (FBreaks.size() > count) FBreaks.pop_back();
    while (FBreaks.size() < count) FBreaks.push_back(std::make_unique<TThematicBreak>());
}

TThematicBreak& TPolygonThematicPresenter::Break(int32_t i) const
{
    // An index out of range throws instead of reaching the vector.
    if (i < 0 || i >= BreakCount())
        throw EEarthException("TPolygonThematicPresenter: Bad break index " + std::to_string(i));
    return *FBreaks[static_cast<size_t>(i)];
}

TEarthBrush& TPolygonThematicPresenter::BrushFor(double Value) const
{
    // With bounds 10 and 20, a value of 5 takes the first brush, 15 the second and 25 the no-data
    // brush. A value equal to NoDataValue (-1 by default) takes the no-data brush, even below
    // every bound. The list is not sorted here: with bounds 20 and then 10, a value of 5 takes the
    // first.
    if (Value == FNoDataValue || std::isnan(Value) || std::isnan(FNoDataValue)) return *FNoDataBrush;
    for (const auto& b : FBreaks)
        if (Value <= b->BreakValue()) return b->BreakBrush();
    return *FNoDataBrush;
}

void TPolygonThematicPresenter::Render(TEarthViewOwner& Earth, TEarthObject& Object, TEarthObjectStateSet State)
{
    auto* geo = dynamic_cast<TGeoDataObject*>(&Object);
    if (!geo) return;
    TEarthCanvas& canvas = Earth.Canvas();
    const bool highlighted = State.Has(osSelected);
    BrushFor(Object.Value()).Select(canvas, highlighted);
    FPolygonPen->Select(canvas, highlighted);
    // Without a redraw: an object that a polyline layer shows too would otherwise be rendered forever.
    Object.SetClosedWhileRendering(true);
    State.Include(osClosed);
    // The width passed to DrawGroups is fixed at 1 here.
    canvas.DrawGroups(geo->PointsGroups(), State, 1);
}

void TPolygonThematicPresenter::Assign(const TEarthRoot* Source)
{
    TEarthPresenter::Assign(Source);
    const auto* source = dynamic_cast<const TPolygonThematicPresenter*>(Source);
    if (!source) return;
    // Resizing first reuses the breaks this presenter already has and makes Break(i) valid for
    // each copied index.
    SetBreakCount(source->BreakCount());
    FNoDataValue = source->FNoDataValue;
    FNoDataBrush->Assign(source->FNoDataBrush.get());
    for (int32_t i = 0; i < BreakCount(); ++i) {
        // Bound and brush are copied into this presenter's own break objects.
        Break(i).SetBreakValue(source->Break(i).BreakValue());
        Break(i).BreakBrush().Assign(&source->Break(i).BreakBrush());
    }
    // Nothing else keeps the outline: a copy without it would outline with a default pen.
    FPolygonPen->Assign(source->FPolygonPen.get());
}

namespace {

// The published properties of one break: its brush as an owned object and its bound as a float.
constexpr TPublishedProperty THEMATIC_BREAK_PROPERTIES[] = {
    OwnedObjectProperty<&TThematicBreak::BreakBrush>("BreakBrush"),
    FloatProperty<&TThematicBreak::BreakValue, &TThematicBreak::SetBreakValue>("BreakValue"),
};

constexpr TPublishedProperty POLYGON_THEMATIC_PRESENTER_PROPERTIES[] = {
    IntegerProperty<&TPolygonThematicPresenter::BreakCount, &TPolygonThematicPresenter::SetBreakCount>("BreakCount"),
    FloatProperty<&TPolygonThematicPresenter::NoDataValue, &TPolygonThematicPresenter::SetNoDataValue>("NoDataValue"),
    OwnedObjectProperty<&TPolygonThematicPresenter::NoDataBrush>("NoDataBrush"),
    OwnedObjectProperty<&TPolygonThematicPresenter::PolygonPen>("PolygonPen"),
};

}  // namespace

const std::span<const TPublishedProperty> ThematicBreakProperties = THEMATIC_BREAK_PROPERTIES;
const std::span<const TPublishedProperty> PolygonThematicPresenterProperties = POLYGON_THEMATIC_PRESENTER_PROPERTIES;
