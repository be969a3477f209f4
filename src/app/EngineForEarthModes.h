#pragma once
// What clicks and keys on the Earth view mean: the mode machine of the view's editing tools and the
// keyboard navigation that works in every mode.
#include <Qt>
#include <cstdint>

class TEarth5;

enum TProgramModes : uint8_t {
    mdNormal, mdZoom, mdObjMove, mdSunrise, mdDistance, mdPolygon, mdAddPointObject, mdAddBmpObject,
    mdPolyline, mdInsertPointToObj
};

class TEngineForEarthModes {
public:
    // Enters the normal mode.
    explicit TEngineForEarthModes(TEarth5& Earth);

    TProgramModes Mode() const { return FMode; }
    // Runs the entry of the mode; false (the mode unchanged) when the mode cannot be entered.
    bool SetMode(TProgramModes Value);

    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void MouseMove(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    // '+' and '-' step the altitude, '8', '2', '4' and '6' pan north, south, west and east.
    void KeyPress(char Key);
    // End and Home jump far out and close in; the arrow keys pan.
    void KeyDown(int Key, Qt::KeyboardModifiers Shift);

private:
    TEarth5& FEarth;
    TProgramModes FMode = mdNormal;
    int32_t FLastX = 0, FLastY = 0;
};
