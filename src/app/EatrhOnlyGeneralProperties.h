#pragma once
// Five general properties of the Earth view, for the options explorer to show and edit as one object;
// writing one goes through the view's own setter, which redraws as it decides.
#include <QImage>
#include <string>

#include "app/Earth5.h"
#include "foundation/EarthRoot.h"

class TEatrhOnlyGeneralProperties : public TEarthRoot {
    EARTH_CLASS(TEatrhOnlyGeneralProperties)
public:
    explicit TEatrhOnlyGeneralProperties(TEarth5& Earth) : FEarth(Earth) {}

    TEarthOptionsSet Options() const { return FEarth.EarthOptions(); }
    void SetOptions(TEarthOptionsSet Value) { FEarth.SetEarthOptions(Value); }
    TColor SurfaceColor() const { return FEarth.SurfaceColor(); }
    void SetSurfaceColor(TColor Value) { FEarth.SetSurfaceColor(Value); }
    const std::string& SurfaceTextureName() const { return FEarth.SurfaceTextureName(); }
    void SetSurfaceTextureName(const std::string& Value) { FEarth.SetSurfaceTextureName(Value); }
    TColor BackroundColor() const { return FEarth.Color(); }
    void SetBackroundColor(TColor Value) { FEarth.SetColor(Value); }
    const QImage& BackgroundImage() const { return FEarth.BackgroundImage(); }
    void SetBackgroundImage(const QImage& Value) { FEarth.SetBackgroundImage(Value); }

private:
    TEarth5& FEarth;
};
