#pragma once
// The scale bar: a line one inch long near the bottom right of the view, labelled with the distance
// that inch shows on the map.
#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>
#include <cstdint>

#include "foundation/EarthRoot.h"
#include "foundation/EarthUnits.h"
#include "view/PlatformGraphics.h"

class TEarthCanvas;
class TEarthViewOwner;

class TEarthScaleShower : public TEarthRoot {
    EARTH_CLASS(TEarthScaleShower)
public:
    static constexpr int32_t DEFAULT_POSITION_X = 150;
    static constexpr int32_t DEFAULT_POSITION_Y = 50;

    explicit TEarthScaleShower(TEarthViewOwner* Earth);

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    // Face, style and size of the label; a size in points is taken at the screen's resolution.
    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& Value);
    const QColor& FontColor() const { return FFontColor; }
    void SetFontColor(const QColor& Value);
    const QPen& Pen() const { return FPen; }
    void SetPen(const QPen& Value);
    // Font (with FontColor) and Pen as the property inspector edits them.
    TPlatformFont& PlatformFont() { return FPlatformFont; }
    TPlatformPen& PlatformPen() { return FPlatformPen; }
    TEarthUnitTypes Units() const { return FUnits; }
    void SetUnits(TEarthUnitTypes Value);
    // Screen pixels from the right edge of the view to the bar's left end; a value that would put the
    // bar's left end outside the view gives the default.
    int32_t PositionX() const { return FPositionX; }
    void SetPositionX(int32_t Value);
    // Screen pixels from the bottom edge of the view to the top of the label; a value that would put
    // the label at the top edge or above gives the default.
    int32_t PositionY() const { return FPositionY; }
    void SetPositionY(int32_t Value);

    // The distance one inch of the canvas shows, in Units, with the unit's abbreviation: «25 NM» from
    // 10 on, «2.5000NM» below. In Pixel units it is the device's own pixels per inch.
    QString Label(TEarthCanvas& Canvas) const;
    // Draws "0" over the bar's left end, the label over its right end, and the bar below them with Pen.
    // The label takes over the canvas's symbol font.
    void Paint(TEarthCanvas& Canvas) const;

private:
    TEarthViewOwner* FEarth;
    bool FVisible = true;
    QFont FFont;
    QColor FFontColor;
    QPen FPen;
    TEarthUnitTypes FUnits = TEarthUnitTypes::NauticalMile;
    int32_t FPositionX = DEFAULT_POSITION_X;
    int32_t FPositionY = DEFAULT_POSITION_Y;
    TPlatformFont FPlatformFont{TOwnedValue<QFont>::Of<&TEarthScaleShower::Font, &TEarthScaleShower::SetFont>(*this),
                                TOwnedValue<QColor>::Of<&TEarthScaleShower::FontColor, &TEarthScaleShower::SetFontColor>(*this)};
    TPlatformPen FPlatformPen{TOwnedValue<QPen>::Of<&TEarthScaleShower::Pen, &TEarthScaleShower::SetPen>(*this)};
};
