/*
 * Implements the font attribute. Each setter stores its value and drops the realised device font.
 * Realize turns the size into pixels, skips text below the view's smallest height, caps it at the
 * largest and builds a QFont without antialiasing. Select realises again when a ground-unit size
 * meets a new altitude, then hands font, colour, angle and alignment to the canvas.
 */
#include "model/EarthFont.h"

#include "foundation/PropertyAccessors.h"
#include "foundation/TextCompare.h"
#include "model/ModelProperties.h"
#include "projection/EarthProjection.h"
#include "view/EarthCanvas.h"
#include "view/EarthCanvasOwner.h"

namespace {

TEarthRoot* CreateFont(TEarthRoot*) { return new TEarthFont; }

// Files name the symbol face of another platform; DejaVu Sans holds the symbols it stands for.
void SubstituteSymbolFace()
{
    // The static's initialiser runs on the first call only, so the substitution is registered
    // once; the comma expression just gives it a bool to hold.
    static const bool done = (QFont::insertSubstitution("WingDings", "DejaVu Sans"), true);
    (void)done;
}

}  // namespace

EARTH_CLASS_DEFINE(TEarthFont, TEarthAttribute, CreateFont)

void TEarthFont::SetFontUnit(TEarthUnitTypes Value)
{
    FFontUnit = Value;
    // Dropping the realised font means it has to be realised again, from the new value, before it
    // is drawn with.
    ReleaseDevice();
}

void TEarthFont::SetFontColor(TColor Value)
{
    FFontColor = Value;
    ReleaseDevice();
}

void TEarthFont::SetFontSize(int32_t Value)
{
    FFontSize = Value;
    ReleaseDevice();
}

void TEarthFont::SetFontAngle(int32_t Value)
{
    FFontAngle = Value;
    ReleaseDevice();
}

void TEarthFont::SetFontStyle(TFontStyles Value)
{
    FFontStyle = Value;
    ReleaseDevice();
}

void TEarthFont::SetFontName(const std::string& Value)
{
    FFontName = Value;
    ReleaseDevice();
}

void TEarthFont::SetFont(const std::string& Name, TColor Color, TFontStyles Style, int32_t Angle,
                         TEarthUnitTypes Unit, int32_t Size)
{
    FFontName = Name;
    FFontColor = Color;
    FFontStyle = Style;
    FFontAngle = Angle;
    FFontUnit = Unit;
    FFontSize = Size;
    ReleaseDevice();
}

bool TEarthFont::Equals(const TEarthAttribute& Other) const
{
    const auto* font = dynamic_cast<const TEarthFont*>(&Other);
    // Needs the exact same class, not any TEarthFont; names compare ignoring case and the rest
    // exactly, while the realised altitude and device font are not compared.
    return font && font->ClassInfo() == ClassInfo() && font->FFontUnit == FFontUnit &&
           font->FFontColor == FFontColor && font->FFontSize == FFontSize && font->FFontAngle == FFontAngle &&
           font->FFontStyle == FFontStyle && SameText(font->FFontName, FFontName);
}

void TEarthFont::Assign(const TEarthRoot* Source)
{
    const auto* font = dynamic_cast<const TEarthFont*>(Source);
    if (!font) {
        TEarthAttribute::Assign(Source);
        return;
    }
    SetFont(font->FFontName, font->FFontColor, font->FFontStyle, font->FFontAngle, font->FFontUnit, font->FFontSize);
}

void TEarthFont::Realize(TEarthCanvas& Canvas)
{
    // Released first, so each early return below leaves the font without a device font and
    // unrealised.
    ReleaseDevice();
    FAltitude = Canvas.Projection().Altitude();
    int32_t height = Canvas.FontSizeToPixels(FFontSize, FFontUnit);
    const TEarthCanvasOwner& earth = Canvas.Earth();
    // A height of 0 has no glyphs to show, whatever the smallest height allowed.
    if (height < earth.MinTextHeight() || height < 1) return;
    // A maximum of 0 or less means no cap; e.g. a height of 40 with a maximum of 24 is drawn at
    // 24, while a height under the minimum is not drawn at all.
    if (earth.MaxTextHeight() > 0 && earth.MaxTextHeight() < height) height = earth.MaxTextHeight();
    SubstituteSymbolFace();
    FDeviceFont = QFont(QString::fromStdString(FFontName));
    FDeviceFont.setPixelSize(height);
    // Each style bit sets its own flag; e.g. a style of 5 (fsBold with fsUnderline) gives bold
    // underlined text.
    FDeviceFont.setBold(FFontStyle & fsBold);
    FDeviceFont.setItalic(FFontStyle & fsItalic);
    FDeviceFont.setUnderline(FFontStyle & fsUnderline);
    FDeviceFont.setStrikeOut(FFontStyle & fsStrikeOut);
    FDeviceFont.setStyleStrategy(QFont::NoAntialias);
    SetRealized();
}

void TEarthFont::Select(TEarthCanvas& Canvas, bool Highlighted)
{
    TEarthAttribute::Select(Canvas, Highlighted);
    // A size in pixels does not change with altitude; any other unit is realised again once the
    // altitude differs from the one stored by Realize.
    if (FFontUnit != TEarthUnitTypes::Pixel && Canvas.Projection().Altitude() != FAltitude) Realize(Canvas);
    if (!HasDevice()) return;
    // Setting a font makes the painter a new copy of it, even of the font it holds already.
    if (!(Canvas.Painter().font() == FDeviceFont)) Canvas.Painter().setFont(FDeviceFont);
    Canvas.SetTextAlign(taLeft | taTop);
    // Highlighted text takes the selection pen's colour; otherwise the font colour goes through
    // the canvas's colour adjustment.
    Canvas.SetTextColor(Highlighted ? Canvas.Earth().SelectedPen().color()
                                    : ToQColor(Canvas.AdjustColor(FFontColor)));
    Canvas.SetTextAngle(FFontAngle);
    Canvas.Painter().setBackgroundMode(Qt::TransparentMode);
}

namespace {

// Each entry pairs a getter with its setter, so setting a property by name also releases the
// device font.
constexpr TPublishedProperty EARTH_FONT_PROPERTIES[] = {
    IntegerProperty<&TEarthFont::FontAngle, &TEarthFont::SetFontAngle>("FontAngle"),
    ColorProperty<&TEarthFont::FontColor, &TEarthFont::SetFontColor>("FontColor"),
    StringProperty<&TEarthFont::FontName, &TEarthFont::SetFontName>("FontName"),
    IntegerProperty<&TEarthFont::FontSize, &TEarthFont::SetFontSize>("FontSize"),
    SetProperty<&TEarthFont::FontStyle, &TEarthFont::SetFontStyle, FontStyleNames>("FontStyle"),
    EnumerationProperty<&TEarthFont::FontUnit, &TEarthFont::SetFontUnit, EarthUnitTypeNames>("FontUnit"),
};

}  // namespace

const std::span<const TPublishedProperty> EarthFontProperties = EARTH_FONT_PROPERTIES;
