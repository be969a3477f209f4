#pragma once
// The pen and brush of the far side of a transparent globe, and those that mark selected objects. The
// view owns one of each and hands them to the canvas and the drawing attributes.
#include <QBrush>
#include <QPen>

#include "foundation/EarthRoot.h"
#include "view/PlatformGraphics.h"

class TEarthViewOwner;

// A pen and a brush whose every change repaints the view.
class TEarthPenBrushOptions : public TEarthRoot {
    EARTH_CLASS(TEarthPenBrushOptions)
public:
    const QPen& Pen() const { return FPen; }
    void SetPen(const QPen& Value);
    const QBrush& Brush() const { return FBrush; }
    void SetBrush(const QBrush& Value);
    // Pen and Brush as the property inspector edits them.
    TPlatformPen& PlatformPen() { return FPlatformPen; }
    TPlatformBrush& PlatformBrush() { return FPlatformBrush; }

protected:
    // Earth must not be null; the message names the class being created.
    TEarthPenBrushOptions(TEarthViewOwner* Earth, const char* CreateMessage, const QPen& Pen, const QBrush& Brush);

private:
    TEarthViewOwner* FEarth;
    QPen FPen;
    QBrush FBrush;
    TPlatformPen FPlatformPen{TOwnedValue<QPen>::Of<&TEarthPenBrushOptions::Pen, &TEarthPenBrushOptions::SetPen>(*this)};
    TPlatformBrush FPlatformBrush{
        TOwnedValue<QBrush>::Of<&TEarthPenBrushOptions::Brush, &TEarthPenBrushOptions::SetBrush>(*this)};
};

// Grey pen, silver brush.
class TEarthTransparent : public TEarthPenBrushOptions {
    EARTH_CLASS(TEarthTransparent)
public:
    explicit TEarthTransparent(TEarthViewOwner* Earth);
};

// Red pen, yellow brush.
class TSelectedOjectOptions : public TEarthPenBrushOptions {
    EARTH_CLASS(TSelectedOjectOptions)
public:
    explicit TSelectedOjectOptions(TEarthViewOwner* Earth);
};
