/*
 * Holds what both shape bases share: pen, brush, unit, sizes, and the per-render state the figure
 * classes draw from. Render selects pen and brush once, then calls the virtual DrawAt for every
 * point of every group. DrawAt uses Place to project the point into FX, FY and HalfPixels to size
 * it, then calls the subclass's DrawShape. The two-size base swaps in DrawAtXY to add FHalfY. Hit
 * testing works in Earth units instead, on a box around the object's location.
 */
#include "presenters/ShapePresenter.h"

#include <algorithm>

#include "foundation/PropertyAccessors.h"
#include "model/EarthBrush.h"
#include "model/EarthPen.h"
#include "model/GeoDataObject.h"
#include "presenters/PresenterProperties.h"
#include "projection/DeviceCoords.h"
#include "projection/EarthProjection.h"
#include "view/EarthCanvas.h"
#include "view/EarthViewOwner.h"

// Registered with no creation function, unlike the concrete figures.
EARTH_CLASS_DEFINE(TBaseOneSizePresenter, TEarthPresenter, nullptr)
EARTH_CLASS_DEFINE(TBaseTwoSizePresenter, TBaseOneSizePresenter, nullptr)

TBaseOneSizePresenter::TBaseOneSizePresenter(TEarthViewOwner* Earth, int32_t PresenterID)
    : TEarthPresenter(Earth, PresenterID), FShapePen(std::make_unique<TEarthPen>()), FShapeBrush(std::make_unique<TEarthBrush>())
{
    // New presenters fill white and solid; the pen keeps TEarthPen's defaults.
    FShapeBrush->SetBrush(clWhite, bsSolid);
    SetName("Point Presenter");
}

TBaseOneSizePresenter::~TBaseOneSizePresenter() = default;

int32_t TBaseOneSizePresenter::HalfPixels(int32_t Size, int32_t Max) const
{
    int32_t pixels = FCanvas->SizeToPixels(Size, FShapeUnit);
    // Max is in screen pixels, so it is scaled by DevicePPI/ScreenPPI: Max 20 at 600 device and 96
    // screen PPI caps at 125 device pixels, halved to 62 by integer division.
    if (Max != 0 && FCanvas->ScreenPPI() > 0)
        pixels = std::min(pixels, RoundClamp32(static_cast<Extended>(Max) * FCanvas->DevicePPI() / FCanvas->ScreenPPI()));
    // A figure wider than the drawing range shows nothing more, and would overflow the coordinates.
    return std::clamp(pixels, -DEVICE_COORD_LIMIT, DEVICE_COORD_LIMIT) / 2;
}

bool TBaseOneSizePresenter::Place(const TPointLL& Position)
{
    // Set before projecting, so a point that fails to project still counts and Render will not
    // fall back to the object's location.
    FDrawn = true;
    TPoint at;
    if (!FCanvas->Projection().PointLLToXY(Position, at)) return false;
    FX = at.x;
    FY = at.y;
    return true;
}

void TBaseOneSizePresenter::DrawAt(const TPointLL& Position)
{
    if (!Place(Position)) return;
    FHalfX = HalfPixels(FShapeSizeX, FMaxShapeSizeX);
    DrawShape();
}

void TBaseTwoSizePresenter::DrawAtXY(const TPointLL& Position)
{
    if (!Place(Position)) return;
    FHalfX = HalfPixels(ShapeSizeX(), MaxShapeSizeX());
    FHalfY = HalfPixels(FShapeSizeY, FMaxShapeSizeY);
    DrawShape();
}

void TBaseOneSizePresenter::Render(TEarthViewOwner& Earth, TEarthObject& Object, TEarthObjectStateSet)
{
    // Any other object is a caller's mistake; the cast reports it.
    auto& geo = dynamic_cast<TGeoDataObject&>(Object);
    FCanvas = &Earth.Canvas();
    FHighlighted = Object.Selected();
    FShapePen->Select(*FCanvas, FHighlighted);
    FShapeBrush->Select(*FCanvas, FHighlighted);
    FDrawn = false;
    const TGroupsStore& groups = geo.PointsGroups();
    for (int32_t g = 0; g < groups.Count(); ++g)
        if (const TPointStore* chain = groups.PeekGroup(g))
            for (int32_t i = 0; i < chain->Count(); ++i) DrawAt(chain->GetPoint(i));
    // Objects without any group points are drawn once at their location.
    if (!FDrawn) DrawAt(Object.GetLocation());
}

int64_t TBaseOneSizePresenter::HalfEarthUnits(TEarthViewOwner& Earth, int32_t Size, int32_t Max) const
{
    int32_t units = Earth.Canvas().SizeToEarthUnits(FShapeUnit, Size);
    // The screen-pixel cap is converted through the projection's scale factor, then the result is
    // halved with integer division.
    if (Max != 0) units = std::min(units, RoundClamp32(Max / Earth.Projection().ScaleFactor()));
    return units / 2;
}

int64_t TBaseOneSizePresenter::HalfHeightEarthUnits(TEarthViewOwner& Earth) const
{
    // The one-size figure is as high as it is wide, so its height reuses the X size and cap.
    return HalfEarthUnits(Earth, FShapeSizeX, FMaxShapeSizeX);
}

int64_t TBaseTwoSizePresenter::HalfHeightEarthUnits(TEarthViewOwner& Earth) const
{
    return HalfEarthUnits(Earth, FShapeSizeY, FMaxShapeSizeY);
}

bool TBaseOneSizePresenter::HitTest(TEarthViewOwner& Earth, const TPointLL& Position, int32_t, TEarthObject& Object)
{
    const int64_t ax = HalfEarthUnits(Earth, FShapeSizeX, FMaxShapeSizeX), ay = HalfHeightEarthUnits(Earth);
    const TPointLL at = Object.GetLocation();
    // Clamp32 keeps the int64 half sizes and their sums within 32-bit coordinates; the box spans
    // twice each half size.
    return PointInMER(Position, MakeMER(Clamp32(at.Long - ax), Clamp32(at.Lat - ay), Clamp32(2 * ax), Clamp32(2 * ay)));
}

void TBaseOneSizePresenter::Assign(const TEarthRoot* Source)
{
    TEarthPresenter::Assign(Source);
    const auto* source = dynamic_cast<const TBaseOneSizePresenter*>(Source);
    // A source of another kind shares only the TEarthPresenter part.
    if (!source) return;
    FShapeUnit = source->FShapeUnit;
    FShapeSizeX = source->FShapeSizeX;
    FMaxShapeSizeX = source->FMaxShapeSizeX;
    // Copied into this presenter's own pen and brush, which stay owned through their unique_ptr
    // members.
    FShapePen->Assign(source->FShapePen.get());
    FShapeBrush->Assign(source->FShapeBrush.get());
}

void TBaseTwoSizePresenter::Assign(const TEarthRoot* Source)
{
    TBaseOneSizePresenter::Assign(Source);
    const auto* source = dynamic_cast<const TBaseTwoSizePresenter*>(Source);
    if (!source) return;
    FShapeSizeY = source->FShapeSizeY;
    FMaxShapeSizeY = source->FMaxShapeSizeY;
}

namespace {

constexpr TPublishedProperty BASE_ONE_SIZE_PRESENTER_PROPERTIES[] = {
    OwnedObjectProperty<&TBaseOneSizePresenter::ShapePen>("ShapePen"),
    OwnedObjectProperty<&TBaseOneSizePresenter::ShapeBrush>("ShapeBrush"),
    EnumerationProperty<&TBaseOneSizePresenter::ShapeUnit, &TBaseOneSizePresenter::SetShapeUnit, EarthUnitTypeNames>(
        "ShapeUnit"),
    IntegerProperty<&TBaseOneSizePresenter::ShapeSizeX, &TBaseOneSizePresenter::SetShapeSizeX>("ShapeSizeX"),
    IntegerProperty<&TBaseOneSizePresenter::MaxShapeSizeX, &TBaseOneSizePresenter::SetMaxShapeSizeX>("MaxShapeSizeX"),
};

constexpr TPublishedProperty BASE_TWO_SIZE_PRESENTER_PROPERTIES[] = {
    IntegerProperty<&TBaseTwoSizePresenter::ShapeSizeY, &TBaseTwoSizePresenter::SetShapeSizeY>("ShapeSizeY"),
    IntegerProperty<&TBaseTwoSizePresenter::MaxShapeSizeY, &TBaseTwoSizePresenter::SetMaxShapeSizeY>("MaxShapeSizeY"),
};

}  // namespace

const std::span<const TPublishedProperty> BaseOneSizePresenterProperties = BASE_ONE_SIZE_PRESENTER_PROPERTIES;
const std::span<const TPublishedProperty> BaseTwoSizePresenterProperties = BASE_TWO_SIZE_PRESENTER_PROPERTIES;
