/*
 * Holds a pen's colour, style, width and unit. Every setter drops the realised device pen through
 * ReleaseDevice. Realize builds a QPen for a canvas, converting the width to pixels and recording
 * the projection's altitude. Select realises the pen again when its width is not in pixels and the
 * altitude has changed, then puts either this pen or the view's selection pen on the painter.
 */
#include "model/EarthPen.h"

#include "foundation/PropertyAccessors.h"
#include "model/ModelProperties.h"
#include "projection/EarthProjection.h"
#include "view/EarthCanvas.h"
#include "view/EarthCanvasOwner.h"

namespace {

TEarthRoot* CreatePen(TEarthRoot*) { return new TEarthPen; }

// Dash lengths in pixels, as a one-pixel device pen draws them.
void SetDashes(QPen& Pen, TPenStyle Style)
{
    switch (Style) {
    case psDash: Pen.setDashPattern({18, 6}); break;
    case psDot: Pen.setDashPattern({3, 3}); break;
    case psDashDot: Pen.setDashPattern({9, 6, 3, 6}); break;
    case psDashDotDot: Pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
    case psClear: Pen.setStyle(Qt::NoPen); break;
    default: Pen.setStyle(Qt::SolidLine); break;
    }
}

}  // namespace

EARTH_CLASS_DEFINE(TEarthPen, TEarthAttribute, CreatePen)

void TEarthPen::SetPenColor(TColor Value)
{
    FPenColor = Value;
    ReleaseDevice();
}

void TEarthPen::SetPenStyle(TPenStyle Value)
{
    FPenStyle = Value;
    ReleaseDevice();
}

void TEarthPen::SetPenWidth(int32_t Value)
{
    FPenWidth = Value;
    ReleaseDevice();
}

void TEarthPen::SetPenUnit(TEarthUnitTypes Value)
{
    FPenUnit = Value;
    ReleaseDevice();
}

void TEarthPen::SetPen(TColor Color, TPenStyle Style, TEarthUnitTypes Unit, int32_t Width)
{
    FPenColor = Color;
    FPenStyle = Style;
    FPenUnit = Unit;
    FPenWidth = Width;
    // Sets all four fields, then releases the device once instead of once per field.
    ReleaseDevice();
}

bool TEarthPen::Equals(const TEarthAttribute& Other) const
{
    const auto* pen = dynamic_cast<const TEarthPen*>(&Other);
    // Equal class info is required, so a derived pen never equals a plain one even when all four
    // fields match.
    return pen && pen->ClassInfo() == ClassInfo() && pen->FPenColor == FPenColor && pen->FPenStyle == FPenStyle &&
           pen->FPenWidth == FPenWidth && pen->FPenUnit == FPenUnit;
}

void TEarthPen::Assign(const TEarthRoot* Source)
{
    const auto* pen = dynamic_cast<const TEarthPen*>(Source);
    if (!pen) {
        // A source that is not a pen goes to the base class unchanged.
        TEarthAttribute::Assign(Source);
        return;
    }
    SetPen(pen->FPenColor, pen->FPenStyle, pen->FPenUnit, pen->FPenWidth);
}

void TEarthPen::Realize(TEarthCanvas& Canvas)
{
    const int32_t width = Canvas.SizeToPixels(FPenWidth, FPenUnit);
    FAltitude = Canvas.Projection().Altitude();
    const QColor color = ToQColor(Canvas.AdjustColor(FPenColor));
    // A width of one pixel or less becomes a cosmetic width-0 pen that keeps its dash style.
    if (width <= 1) {
        // A one-pixel pen leaves out the last pixel of a line, as the flat cap does.
        FDevicePen = QPen(color, 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        SetDashes(FDevicePen, FPenStyle);
    } else {
        // Wide pens are drawn solid with round ends; only the clear style survives.
        FDevicePen = QPen(color, width, FPenStyle == psClear ? Qt::NoPen : Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }
    SetRealized();
}

void TEarthPen::Select(TEarthCanvas& Canvas, bool Highlighted)
{
    TEarthAttribute::Select(Canvas, Highlighted);
    // A width in pixels does not depend on the altitude, so only pens in other units are rebuilt
    // when the zoom changes.
    if (FPenUnit != TEarthUnitTypes::Pixel && Canvas.Projection().Altitude() != FAltitude) Realize(Canvas);
    // Without a device pen, the painter keeps its current pen.
    if (!HasDevice()) return;
    QPainter& painter = Canvas.Painter();
    painter.setPen(Highlighted ? Canvas.Earth().SelectedPen() : FDevicePen);
    // Transparent mode leaves the gaps between dashes unpainted.
    painter.setBackgroundMode(Qt::TransparentMode);
}

namespace {

constexpr TPublishedProperty EARTH_PEN_PROPERTIES[] = {
    ColorProperty<&TEarthPen::PenColor, &TEarthPen::SetPenColor>("PenColor"),
    EnumerationProperty<&TEarthPen::PenStyle, &TEarthPen::SetPenStyle, PenStyleNames>("PenStyle"),
    IntegerProperty<&TEarthPen::PenWidth, &TEarthPen::SetPenWidth>("PenWidth"),
    EnumerationProperty<&TEarthPen::PenUnit, &TEarthPen::SetPenUnit, EarthUnitTypeNames>("PenUnit"),
};

}  // namespace

const std::span<const TPublishedProperty> EarthPenProperties = EARTH_PEN_PROPERTIES;
