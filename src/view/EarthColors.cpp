// System colours name roles of the desktop's colour scheme; the application palette plays that part here.
#include <QGuiApplication>
#include <QPalette>
#include <array>

#include "view/EarthCanvas.h"

namespace {

// One entry of the system-colour table: the palette group and role that PaletteColor looks up for
// that index.
struct TSystemColorRole {
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// By system colour index, 0x00 (scroll bar) to 0x1E (menu bar); 0x19 is unused and reads as the window.
constexpr std::array<TSystemColorRole, 0x1F> SYSTEM_COLOR_ROLES{{
    {QPalette::Active, QPalette::Button},          {QPalette::Active, QPalette::Window},
    {QPalette::Active, QPalette::Highlight},       {QPalette::Inactive, QPalette::Highlight},
    {QPalette::Active, QPalette::Window},          {QPalette::Active, QPalette::Base},
    {QPalette::Active, QPalette::Shadow},          {QPalette::Active, QPalette::WindowText},
    {QPalette::Active, QPalette::Text},            {QPalette::Active, QPalette::HighlightedText},
    {QPalette::Active, QPalette::Button},          {QPalette::Inactive, QPalette::Button},
    {QPalette::Active, QPalette::Dark},            {QPalette::Active, QPalette::Highlight},
    {QPalette::Active, QPalette::HighlightedText}, {QPalette::Active, QPalette::Button},
    {QPalette::Active, QPalette::Dark},            {QPalette::Disabled, QPalette::Text},
    {QPalette::Active, QPalette::ButtonText},      {QPalette::Inactive, QPalette::HighlightedText},
    {QPalette::Active, QPalette::Light},           {QPalette::Active, QPalette::Shadow},
    {QPalette::Active, QPalette::Midlight},        {QPalette::Active, QPalette::ToolTipText},
    {QPalette::Active, QPalette::ToolTipBase},     {QPalette::Active, QPalette::Window},
    {QPalette::Active, QPalette::Link},            {QPalette::Active, QPalette::Highlight},
    {QPalette::Inactive, QPalette::Highlight},     {QPalette::Active, QPalette::Highlight},
    {QPalette::Active, QPalette::Window},
}};

// Only red, green and blue are carried over, so any alpha of the palette colour is dropped.
TColor FromQColor(const QColor& c) { return RGBColor(c.red(), c.green(), c.blue()); }

// The palette is read again on each call, so a palette change shows in the next conversion without
// any cache to reset.
TColor PaletteColor(QPalette::ColorGroup Group, QPalette::ColorRole Role)
{
    // Without an application the palette is Qt's default one, which is what a fresh desktop shows.
    const QPalette palette = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::palette()
                                                                                       : QPalette();
    return FromQColor(palette.color(Group, Role));
}

}  // namespace

// Resolves the special values to a plain RGB colour: clNone passes through, clDefault becomes the
// active window-text colour, and system colours with a table index go through the palette.
TColor ColorToRGB(TColor Color)
{
    if (Color == clNone) return clNone;
    if (Color == clDefault) return PaletteColor(QPalette::Active, QPalette::WindowText);
    if (IsSystemColor(Color)) {
        const size_t index = static_cast<size_t>(SystemColorIndex(Color));
        // A system index of 0x1F or above is not in the table and falls through to the mask below.
        if (index < SYSTEM_COLOR_ROLES.size()) return PaletteColor(SYSTEM_COLOR_ROLES[index].Group, SYSTEM_COLOR_ROLES[index].Role);
    }
    // Plain colours keep only their low 24 bits, so anything set above them is discarded.
    return Color & 0xFFFFFF;
}

QColor ToQColor(TColor Color)
{
    // Handled here because ColorToRGB hands clNone back unchanged rather than as a colour; every
    // other result is fully opaque.
    if (Color == clNone) return QColor(Qt::transparent);
    const TColor rgb = ColorToRGB(Color);
    return QColor(ColorRed(rgb), ColorGreen(rgb), ColorBlue(rgb));
}
