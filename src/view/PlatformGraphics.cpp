/*
 * Implements the inspector objects for a platform pen, brush and font. None of them holds a value
 * of its own: each works on its owner's QPen, QBrush, QFont or QColor through the TOwnedValue read
 * and write functions it was given at construction. Styles are translated by position: an engine
 * style is an index into a Qt style table, and reading a style back searches that table. Colours
 * cross as TColor, and a fully transparent Qt colour stands for clNone.
 */
#include "view/PlatformGraphics.h"

#include <algorithm>
#include <iterator>

#include "view/EarthCanvas.h"

EARTH_CLASS_DEFINE(TPlatformPen, TEarthRoot, nullptr)
EARTH_CLASS_DEFINE(TPlatformBrush, TEarthRoot, nullptr)
EARTH_CLASS_DEFINE(TPlatformFont, TEarthRoot, nullptr)

namespace {

// Indexed by TPenStyle; an inside-frame pen draws as a solid one.
constexpr Qt::PenStyle PEN_STYLES[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine, Qt::DashDotLine,
                                       Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine};
// Indexed by the platform's brush styles.
constexpr Qt::BrushStyle BRUSH_STYLES[] = {Qt::SolidPattern, Qt::NoBrush,    Qt::HorPattern,   Qt::VerPattern,
                                           Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
// Ties the table to the name list, so the enumeration property built from those names has exactly
// one Qt style for each name.
static_assert(std::size(BRUSH_STYLES) == PlatformBrushStyleNames.size());

// Answers the position of Style in the table, or 0 (the table's first entry) when it is absent.
// For pens, Qt::SolidLine appears at index 0 and again at index 6, so a solid pen always reads
// back as 0. A Qt::CustomDashLine pen also reads as 0.
template <class TStyle, class TQtStyle, size_t N>
TStyle StyleIndex(const TQtStyle (&Styles)[N], TQtStyle Style)
{
    const auto found = std::find(std::begin(Styles), std::end(Styles), Style);
    return static_cast<TStyle>(found == std::end(Styles) ? 0 : found - std::begin(Styles));
}

constexpr TPublishedProperty PLATFORM_PEN_PROPERTIES[] = {
    ColorProperty<&TPlatformPen::Color, &TPlatformPen::SetColor>("Color"),
    EnumerationProperty<&TPlatformPen::Style, &TPlatformPen::SetStyle, PenStyleNames>("Style"),
    IntegerProperty<&TPlatformPen::Width, &TPlatformPen::SetWidth>("Width"),
};

constexpr TPublishedProperty PLATFORM_BRUSH_PROPERTIES[] = {
    ColorProperty<&TPlatformBrush::Color, &TPlatformBrush::SetColor>("Color"),
    EnumerationProperty<&TPlatformBrush::Style, &TPlatformBrush::SetStyle, PlatformBrushStyleNames>("Style"),
};

constexpr TPublishedProperty PLATFORM_FONT_PROPERTIES[] = {
    ColorProperty<&TPlatformFont::Color, &TPlatformFont::SetColor>("Color"),
    StringProperty<&TPlatformFont::Name, &TPlatformFont::SetName>("Name"),
    IntegerProperty<&TPlatformFont::Size, &TPlatformFont::SetSize>("Size"),
    SetProperty<&TPlatformFont::Style, &TPlatformFont::SetStyle, FontStyleNames>("Style"),
};

}  // namespace

const std::span<const TPublishedProperty> PlatformPenProperties = PLATFORM_PEN_PROPERTIES;
const std::span<const TPublishedProperty> PlatformBrushProperties = PLATFORM_BRUSH_PROPERTIES;
const std::span<const TPublishedProperty> PlatformFontProperties = PLATFORM_FONT_PROPERTIES;

// Only alpha 0 maps to clNone. Any other alpha is dropped and red, green and blue are kept, so a
// half-transparent colour reads back as opaque.
TColor ColorOfQColor(const QColor& Color)
{
    if (Color.alpha() == 0) return clNone;
    return RGBColor(Color.red(), Color.green(), Color.blue());
}

TColor TPlatformPen::Color() const { return ColorOfQColor(FPen().color()); }

// Each setter copies the owner's current value, changes one attribute and writes the copy back
// through the owner's setter. The owners' setters compare before storing, so writing back an equal
// value does not repaint.
void TPlatformPen::SetColor(TColor Value)
{
    QPen pen = FPen();
    pen.setColor(ToQColor(Value));
    FPen(pen);
}

TPenStyle TPlatformPen::Style() const { return StyleIndex<TPenStyle>(PEN_STYLES, FPen().style()); }

void TPlatformPen::SetStyle(TPenStyle Value)
{
    QPen pen = FPen();
    // Value indexes the table unchecked, so it must lie in 0..6.
    pen.setStyle(PEN_STYLES[Value]);
    FPen(pen);
}

void TPlatformPen::SetWidth(int32_t Value)
{
    QPen pen = FPen();
    // A negative width is stored as 0, which Qt draws as a cosmetic line one pixel wide.
    pen.setWidth(std::max(Value, 0));
    FPen(pen);
}

void TPlatformPen::Assign(const TEarthRoot* Source)
{
    // Copies the source's whole QPen through this owner's setter. A source of any other class goes
    // to the base Assign.
    if (const auto* source = dynamic_cast<const TPlatformPen*>(Source)) return FPen(source->Value());
    TEarthRoot::Assign(Source);
}

TColor TPlatformBrush::Color() const { return ColorOfQColor(FBrush().color()); }

void TPlatformBrush::SetColor(TColor Value)
{
    QBrush brush = FBrush();
    brush.setColor(ToQColor(Value));
    FBrush(brush);
}

TEarthBrushStyle TPlatformBrush::Style() const { return StyleIndex<TEarthBrushStyle>(BRUSH_STYLES, FBrush().style()); }

void TPlatformBrush::SetStyle(TEarthBrushStyle Value)
{
    QBrush brush = FBrush();
    brush.setStyle(BRUSH_STYLES[Value]);
    FBrush(brush);
}

void TPlatformBrush::Assign(const TEarthRoot* Source)
{
    if (const auto* source = dynamic_cast<const TPlatformBrush*>(Source)) return FBrush(source->Value());
    TEarthRoot::Assign(Source);
}

void TPlatformFont::SetColor(TColor Value) { FColor(ToQColor(Value)); }

void TPlatformFont::SetName(const std::string& Value)
{
    QFont font = FFont();
    font.setFamily(QString::fromStdString(Value));
    FFont(font);
}

void TPlatformFont::SetSize(int32_t Value)
{
    if (Value <= 0) return;
    QFont font = FFont();
    // Setting a point size clears any pixel size the font carried, so the scale bar's label height
    // then follows the screen's resolution.
    font.setPointSize(Value);
    FFont(font);
}

TFontStyles TPlatformFont::Style() const
{
    const QFont font = FFont();
    return static_cast<TFontStyles>((font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
                                    (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0));
}

// All four flags are set from Value, so a style absent from Value is cleared rather than kept.
void TPlatformFont::SetStyle(TFontStyles Value)
{
    QFont font = FFont();
    font.setBold((Value & fsBold) != 0);
    font.setItalic((Value & fsItalic) != 0);
    font.setUnderline((Value & fsUnderline) != 0);
    font.setStrikeOut((Value & fsStrikeOut) != 0);
    FFont(font);
}

void TPlatformFont::Assign(const TEarthRoot* Source)
{
    if (const auto* source = dynamic_cast<const TPlatformFont*>(Source)) {
        // Font and colour go through two separate owner setters, so the owner may be asked to
        // redraw twice.
        FFont(source->FFont());
        FColor(source->FColor());
        return;
    }
    TEarthRoot::Assign(Source);
}
