// The environment elements of pens, brushes and fonts.
#include "foundation/EarthException.h"
#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"
#include "persistence/EnvironmentValues.h"

namespace {

// One past the last pen style: this count is the limit ReadOrdinalAttribute is given for a pen's
// Style.
constexpr int32_t PEN_STYLE_COUNT = psInsideFrame + 1;
// The only font style bits a loaded Style may hold; any other set bit makes the font's
// LoadFromElement throw.
constexpr int32_t FONT_STYLE_BITS = fsBold | fsItalic | fsUnderline | fsStrikeOut;

}  // namespace

// Colours and units are written through the shared helpers that the matching Read helpers parse
// back; style and width are plain integers.
std::unique_ptr<TGXML_Element> TEarthPen::SaveToElement() const
{
    auto e = std::make_unique<TGXML_Element>();
    AddColorAttribute(*e, "Color", FPenColor);
    e->AddIntAttribute("Style", FPenStyle);
    e->AddIntAttribute("Width", FPenWidth);
    AddUnitAttribute(*e, "Unit", FPenUnit);
    return e;
}

void TEarthPen::LoadFromElement(const TGXML_Element* Element)
{
    // A null element leaves the pen as it is. Each read is given the current value as its
    // fallback, so an attribute that is missing changes nothing.
    if (!Element) return;
    SetPenColor(ReadColorAttribute(Element, "Color", FPenColor));
    SetPenStyle(static_cast<TPenStyle>(ReadOrdinalAttribute(Element, "Pen", "Style", FPenStyle, PEN_STYLE_COUNT)));
    SetPenWidth(ReadIntAttribute(Element, "Width", FPenWidth));
    SetPenUnit(ReadUnitAttribute(Element, "Unit", FPenUnit));
}

std::unique_ptr<TGXML_Element> TEarthBrush::SaveToElement() const
{
    auto e = std::make_unique<TGXML_Element>();
    AddColorAttribute(*e, "Color", FBrushColor);
    AddColorAttribute(*e, "BkColor", FBrushBkColor);
    e->AddIntAttribute("Style", FBrushStyle);
    return e;
}

void TEarthBrush::LoadFromElement(const TGXML_Element* Element)
{
    if (!Element) return;
    SetBrushColor(ReadColorAttribute(Element, "Color", FBrushColor));
    SetBrushBkColor(ReadColorAttribute(Element, "BkColor", FBrushColor));
    SetBrushStyle(
        static_cast<TEarthBrushStyle>(ReadOrdinalAttribute(Element, "Brush", "Style", FBrushStyle, BRUSH_STYLE_COUNT)));
}

std::unique_ptr<TGXML_Element> TEarthFont::SaveToElement() const
{
    auto e = std::make_unique<TGXML_Element>();
    e->AddAttribute("Name", FFontName);
    AddColorAttribute(*e, "Color", FFontColor);
    // Style is saved as the raw set of style bits, the form that LoadFromElement checks against
    // FONT_STYLE_BITS.
    e->AddIntAttribute("Style", FFontStyle);
    e->AddIntAttribute("Size", FFontSize);
    e->AddIntAttribute("Angle", FFontAngle);
    AddUnitAttribute(*e, "Unit", FFontUnit);
    return e;
}

void TEarthFont::LoadFromElement(const TGXML_Element* Element)
{
    if (!Element) return;
    SetFontName(ReadAttribute(Element, "Name", FFontName));
    SetFontColor(ReadColorAttribute(Element, "Color", FFontColor));
    const int32_t style = ReadIntAttribute(Element, "Style", FFontStyle);
    // Name and colour have already been applied when a bad Style throws; size, angle and unit are
    // then not read.
    if (style & ~FONT_STYLE_BITS) throw EEarthException("Invalid Style " + std::to_string(style) + " in element Font");
    SetFontStyle(static_cast<TFontStyles>(style));
    SetFontSize(ReadIntAttribute(Element, "Size", FFontSize));
    SetFontAngle(ReadIntAttribute(Element, "Angle", FFontAngle));
    SetFontUnit(ReadUnitAttribute(Element, "Unit", FFontUnit));
}
