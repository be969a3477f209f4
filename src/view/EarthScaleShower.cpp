#include "view/EarthScaleShower.h"

#include "foundation/EarthException.h"
#include "model/EarthFont.h"
#include "projection/EarthProjection.h"
#include "view/EarthCanvas.h"
#include "view/EarthViewOwner.h"
#include "view/ThinPen.h"
#include "view/ViewProperties.h"

namespace {

constexpr int32_t LABEL_POINT_SIZE = 12;
constexpr int32_t POINTS_PER_INCH = 72;
// Offsets of the bar below the label's top, in screen pixels.
constexpr int32_t BAR_LEFT_TICK_TOP = 16;
constexpr int32_t BAR_LINE = 20;
constexpr int32_t BAR_RIGHT_TICK_TOP = 15;

TFontStyles StylesOf(const QFont& Font)
{
    return TFontStyles((Font.bold() ? fsBold : 0) | (Font.italic() ? fsItalic : 0) |
                       (Font.underline() ? fsUnderline : 0) | (Font.strikeOut() ? fsStrikeOut : 0));
}

// The label's height in screen pixels, always positive whether the font was given in points or pixels.
int32_t ScreenPixelHeight(const QFont& Font, const TEarthCanvas& Canvas)
{
    if (Font.pixelSize() > 0) return Font.pixelSize();
    return MulDiv(Font.pointSize(), Canvas.ScreenPPI(), POINTS_PER_INCH);
}

}  // namespace

EARTH_CLASS_DEFINE(TEarthScaleShower, TEarthRoot, nullptr)

TEarthScaleShower::TEarthScaleShower(TEarthViewOwner* Earth)
    : FEarth(Earth), FFontColor(ToQColor(clRed)), FPen(ThinPen(clRed))
{
    if (!Earth) throw EEarthException("TEarthScaleShower.Create passed nil Parent");
    FFont.setPointSize(LABEL_POINT_SIZE);
}

void TEarthScaleShower::SetVisible(bool Value)
{
    if (Value == FVisible) return;
    FVisible = Value;
    FEarth->Redraw();
}

void TEarthScaleShower::SetFont(const QFont& Value)
{
    if (Value == FFont) return;
    FFont = Value;
    FEarth->Redraw();
}

void TEarthScaleShower::SetFontColor(const QColor& Value)
{
    if (Value == FFontColor) return;
    FFontColor = Value;
    FEarth->Redraw();
}

void TEarthScaleShower::SetPen(const QPen& Value)
{
    if (Value == FPen) return;
    FPen = Value;
    FEarth->Redraw();
}

void TEarthScaleShower::SetUnits(TEarthUnitTypes Value)
{
    if (Value == FUnits) return;
    FUnits = Value;
    FEarth->Redraw();
}

void TEarthScaleShower::SetPositionX(int32_t Value)
{
    if (Value == FPositionX) return;
    FPositionX = Value;
    FEarth->Redraw();
}

void TEarthScaleShower::SetPositionY(int32_t Value)
{
    if (Value == FPositionY) return;
    FPositionY = Value;
    FEarth->Redraw();
}

QString TEarthScaleShower::Label(TEarthCanvas& Canvas) const
{
    // Pixels have no size on the ground: the inch is measured in the device's own pixels instead.
    const Extended perInch = FUnits == TEarthUnitTypes::Pixel
                                 ? Extended(Canvas.DevicePPI())
                                 : EarthUnitsToUnits(Canvas.Projection().UnitsPerInch(), FUnits);
    const QString unit = QString::fromStdString(UnitsToStr(FUnits));
    if (perInch >= 10) return QStringLiteral("%1 %2").arg(Round(perInch)).arg(unit);
    // Fixed notation with a point, whatever the locale; below 10 there is nothing to group.
    return QString::number(double(perInch), 'f', 4) + unit;
}

void TEarthScaleShower::Paint(TEarthCanvas& Canvas) const
{
    if (!FVisible || !Canvas.IsActive()) return;
    // Positions are screen pixels; a printer gets the same layout at its own resolution.
    auto device = [&Canvas](int32_t ScreenPixels) { return Canvas.SizeToPixels(ScreenPixels, TEarthUnitTypes::Pixel); };
    const int32_t w = Canvas.Width(), h = Canvas.Height(), inch = Canvas.DevicePPI();
    int32_t x0 = Clamp32(int64_t(w) - device(FPositionX));
    if (x0 < 1) x0 = w - device(DEFAULT_POSITION_X);
    int32_t y0 = Clamp32(int64_t(h) - device(FPositionY));
    if (y0 <= 1) y0 = h - device(DEFAULT_POSITION_Y);
    // A negative position puts the bar beyond the right or bottom edge. Below the view nothing of it
    // shows; to its right the "0", centred on the bar's end, reaches back in by less than an inch.
    if (int64_t(x0) - inch > w || y0 > h) return;

    QPainter& painter = Canvas.Painter();
    const uint8_t align = Canvas.TextAlign();
    const Qt::BGMode background = painter.backgroundMode();
    TEarthFont& font = Canvas.SymbolFont();
    font.SetFont(FFont.family().toStdString(), RGBColor(FFontColor.red(), FFontColor.green(), FFontColor.blue()),
                 StylesOf(FFont), 0, TEarthUnitTypes::Pixel, ScreenPixelHeight(FFont, Canvas));
    font.Select(Canvas, false);
    // Without a device font the label is below the view's smallest text height.
    if (font.HasDevice()) {
        // The colour adjustment of the last layer drawn is not meant for the scale bar.
        Canvas.SetTextColor(FFontColor);
        Canvas.SetTextAlign(taCenter | taTop);
        Canvas.TextOut(x0, y0, QStringLiteral("0"));
        Canvas.TextOut(x0 + inch, y0, Label(Canvas));
    }
    Canvas.SetTextAlign(align);
    painter.setBackgroundMode(background);

    painter.setPen(FPen);
    const TPoint bar[] = {{x0, y0 + device(BAR_LEFT_TICK_TOP)},
                          {x0, y0 + device(BAR_LINE)},
                          {x0 + inch, y0 + device(BAR_LINE)},
                          {x0 + inch, y0 + device(BAR_RIGHT_TICK_TOP)}};
    Canvas.Polyline(bar, 4);
}

namespace {

constexpr TPublishedProperty EARTH_SCALE_SHOWER_PROPERTIES[] = {
    BooleanProperty<&TEarthScaleShower::Visible, &TEarthScaleShower::SetVisible>("Visible"),
    OwnedObjectProperty<&TEarthScaleShower::PlatformFont>("Font"),
    OwnedObjectProperty<&TEarthScaleShower::PlatformPen>("Pen"),
    EnumerationProperty<&TEarthScaleShower::Units, &TEarthScaleShower::SetUnits, EarthUnitTypeNames>("Units"),
    IntegerProperty<&TEarthScaleShower::PositionX, &TEarthScaleShower::SetPositionX>("PositionX"),
    IntegerProperty<&TEarthScaleShower::PositionY, &TEarthScaleShower::SetPositionY>("PositionY"),
};

}  // namespace

const std::span<const TPublishedProperty> EarthScaleShowerProperties = EARTH_SCALE_SHOWER_PROPERTIES;
