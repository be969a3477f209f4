#include "app/EngineForEarthModes.h"

#include <cstdint>

#include "app/Earth5.h"
#include "projection/EarthProjection.h"

namespace {

struct TKeyStep {
    int32_t Altitude;
    Extended PanDegrees;
};

// The closer the view, the finer the step.
TKeyStep KeyStepAt(int32_t Altitude)
{
    if (Altitude < 100) return {10, 0.0001L};
    if (Altitude < 500) return {10, 0.001L};
    if (Altitude < 1000) return {100, 0.01L};
    if (Altitude < 5000) return {1000, 0.1L};
    return {5000, 1};
}

// A centre off the Earth reads as the largest integer and cannot be stepped from.
constexpr Extended NO_CENTRE = 2147483647;

void Pan(TEarthProjection& Projection, Extended DLong, Extended DLat)
{
    if (DLat != 0) {
        const Extended lat = Projection.CenterLatitude();
        if (lat != NO_CENTRE) Projection.SetCenterLatitude(lat + DLat);
    }
    if (DLong != 0) {
        const Extended lon = Projection.CenterLongitude();
        if (lon != NO_CENTRE) Projection.SetCenterLongitude(lon + DLong);
    }
}

}  // namespace

TEngineForEarthModes::TEngineForEarthModes(TEarth5& Earth) : FEarth(Earth) { SetMode(mdNormal); }

bool TEngineForEarthModes::SetMode(TProgramModes Value)
{
    // The editing modes come with their tools; until then only the normal mode can be entered.
    if (Value != mdNormal) return false;
    FEarth.Redraw();
    FEarth.setCursor(Qt::ArrowCursor);
    FEarth.SetMouseZoomButton(mzbNone);
    FEarth.SetMouseSelectButton(mzbLeft);
    FEarth.SetMouseRotateButton(mzbLeft);
    FMode = Value;
    return true;
}

void TEngineForEarthModes::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int32_t X, int32_t Y)
{
    if (Button == Qt::MiddleButton) FEarth.Projection().SetAltitude(0);
    FLastX = X;
    FLastY = Y;
}

void TEngineForEarthModes::MouseMove(Qt::KeyboardModifiers, int32_t X, int32_t Y)
{
    FLastX = X;
    FLastY = Y;
}

void TEngineForEarthModes::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) {}

void TEngineForEarthModes::KeyPress(char Key)
{
    TEarthProjection& projection = FEarth.Projection();
    const int32_t altitude = projection.Altitude();
    const TKeyStep step = KeyStepAt(altitude);
    switch (Key) {
    case '+':
        if (int64_t(altitude) + step.Altitude < INT32_MAX) projection.SetAltitude(altitude + step.Altitude);
        break;
    case '-': projection.SetAltitude(altitude - step.Altitude); break;
    case '8': Pan(projection, 0, step.PanDegrees); break;
    case '2': Pan(projection, 0, -step.PanDegrees); break;
    case '4': Pan(projection, -step.PanDegrees, 0); break;
    case '6': Pan(projection, step.PanDegrees, 0); break;
    default: break;
    }
}

void TEngineForEarthModes::KeyDown(int Key, Qt::KeyboardModifiers)
{
    TEarthProjection& projection = FEarth.Projection();
    const Extended pan = KeyStepAt(projection.Altitude()).PanDegrees;
    switch (Key) {
    case Qt::Key_End: projection.SetAltitude(1000000); break;
    case Qt::Key_Home: projection.SetAltitude(7); break;
    case Qt::Key_Left: Pan(projection, -pan, 0); break;
    case Qt::Key_Right: Pan(projection, pan, 0); break;
    case Qt::Key_Up: Pan(projection, 0, pan); break;
    case Qt::Key_Down: Pan(projection, 0, -pan); break;
    default: break;
    }
}
