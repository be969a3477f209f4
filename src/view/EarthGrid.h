#pragma once
// The coordinate grid: meridians and parallels every so many degrees, drawn before or after the layers.
#include <QPen>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/EarthRoot.h"
#include "model/PointStore.h"
#include "view/PlatformGraphics.h"

class TEarthCanvas;
class TEarthViewOwner;

enum TGridDraw : uint8_t { gdNone, gdBehind, gdInFront };
inline constexpr std::array<const char*, 3> GridDrawNames{"gdNone", "gdBehind", "gdInFront"};

class TEarthGrid : public TEarthRoot {
    EARTH_CLASS(TEarthGrid)
public:
    explicit TEarthGrid(TEarthViewOwner* Earth);

    const QPen& Pen() const { return FPen; }
    void SetPen(const QPen& Value);
    // Pen as the property inspector edits it.
    TPlatformPen& PlatformPen() { return FPlatformPen; }
    TGridDraw DrawMode() const { return FDrawMode; }
    void SetDrawMode(TGridDraw Value);
    // Whether the grid is drawn at all; switching it on puts the grid in front of the layers.
    bool Visible() const { return FDrawMode != gdNone; }
    void SetVisible(bool Value) { SetDrawMode(Value ? gdInFront : gdNone); }
    // Degrees between parallels, 0 for none; values outside 0 .. 89 are ignored.
    int32_t LatitudeStep() const { return FLatitudeStep; }
    void SetLatitudeStep(int32_t Value);
    // Degrees between meridians, 0 for none; values outside 0 .. 179 are ignored.
    int32_t LongitudeStep() const { return FLongitudeStep; }
    void SetLongitudeStep(int32_t Value);

    // Draws the lines with the canvas's current pen; the view chooses that pen (the grid's own, or the
    // far-side pen of a transparent globe). Lines the projection cannot show are left out.
    void Paint(TEarthCanvas& Canvas) const;

private:
    // Longitude and latitude steps and the model's meridian and parallel sampling.
    using TLinesKey = std::array<int32_t, 4>;
    void SampleLines(const TLinesKey& Key) const;

    TEarthViewOwner* FEarth;
    QPen FPen;
    TPlatformPen FPlatformPen{TOwnedValue<QPen>::Of<&TEarthGrid::Pen, &TEarthGrid::SetPen>(*this)};
    TGridDraw FDrawMode = gdInFront;
    int32_t FLatitudeStep = 15;
    int32_t FLongitudeStep = 15;
    // The lines as last sampled: kept between paints with what the projection keeps of them.
    mutable std::vector<std::unique_ptr<TGroupsStore>> FLines;
    mutable TLinesKey FLinesKey{-1, -1, -1, -1};
};
