/*
 * Builds two pen-and-brush option objects on one shared base that differ in their default pen and
 * brush and in the message thrown when the owning view is missing. The setters compare before
 * storing, so writing an equal value costs nothing, while a change asks the owning view to render
 * again. Pen and Brush are published as nested objects through the base's platform wrappers.
 */
#include "view/EarthTransparent.h"

#include "foundation/EarthException.h"
#include "view/EarthViewOwner.h"
#include "view/ThinPen.h"
#include "view/ViewProperties.h"

EARTH_CLASS_DEFINE(TEarthPenBrushOptions, TEarthRoot, nullptr)
EARTH_CLASS_DEFINE(TEarthTransparent, TEarthPenBrushOptions, nullptr)
EARTH_CLASS_DEFINE(TSelectedOjectOptions, TEarthPenBrushOptions, nullptr)

TEarthPenBrushOptions::TEarthPenBrushOptions(TEarthViewOwner* Earth, const char* CreateMessage, const QPen& Pen,
                                             const QBrush& Brush)
    : FEarth(Earth), FPen(Pen), FBrush(Brush)
{
    // After this check FEarth is never null, which both setters rely on when they call Redraw.
    if (!Earth) throw EEarthException(CreateMessage);
}

void TEarthPenBrushOptions::SetPen(const QPen& Value)
{
    if (Value == FPen) return;
    FPen = Value;
    FEarth->Redraw();
}

void TEarthPenBrushOptions::SetBrush(const QBrush& Value)
{
    if (Value == FBrush) return;
    FBrush = Value;
    FEarth->Redraw();
}

TEarthTransparent::TEarthTransparent(TEarthViewOwner* Earth)
    : TEarthPenBrushOptions(Earth, "TEarthTransparent.Create passed nil Parent", ThinPen(clGray),
                            QBrush(ToQColor(clSilver)))
{
}

TSelectedOjectOptions::TSelectedOjectOptions(TEarthViewOwner* Earth)
    : TEarthPenBrushOptions(Earth, "TSelectedOjectOptions.Create passed nil Parent", ThinPen(clRed),
                            QBrush(ToQColor(clYellow)))
{
}

namespace {

constexpr TPublishedProperty EARTH_PEN_BRUSH_OPTIONS_PROPERTIES[] = {
    OwnedObjectProperty<&TEarthPenBrushOptions::PlatformPen>("Pen"),
    OwnedObjectProperty<&TEarthPenBrushOptions::PlatformBrush>("Brush"),
};

}  // namespace

const std::span<const TPublishedProperty> EarthPenBrushOptionsProperties = EARTH_PEN_BRUSH_OPTIONS_PROPERTIES;
