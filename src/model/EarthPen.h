#pragma once
// An outline: colour, style and a width in any unit, so that a line given in metres grows with the zoom
// while one given in pixels keeps its size on the screen.
#include <QPen>
#include <array>

#include "foundation/EarthColor.h"
#include "foundation/EarthUnits.h"
#include "model/EarthAttribute.h"

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
inline constexpr std::array<const char*, 7> PenStyleNames{"psSolid", "psDash", "psDot", "psDashDot",
                                                          "psDashDotDot", "psClear", "psInsideFrame"};

class TEarthPen : public TEarthAttribute {
    EARTH_CLASS(TEarthPen)
public:
    TColor PenColor() const { return FPenColor; }
    void SetPenColor(TColor Value);
    TPenStyle PenStyle() const { return FPenStyle; }
    void SetPenStyle(TPenStyle Value);
    int32_t PenWidth() const { return FPenWidth; }
    void SetPenWidth(int32_t Value);
    TEarthUnitTypes PenUnit() const { return FPenUnit; }
    void SetPenUnit(TEarthUnitTypes Value);
    void SetPen(TColor Color, TPenStyle Style, TEarthUnitTypes Unit, int32_t Width);

    // The realised pen; meaningful while HasDevice().
    const QPen& DevicePen() const { return FDevicePen; }

    bool Equals(const TEarthAttribute& Other) const override;
    void Select(TEarthCanvas& Canvas, bool Highlighted) override;
    void Assign(const TEarthRoot* Source) override;
    void LoadFromElement(const TGXML_Element* Element) override;
    std::unique_ptr<TGXML_Element> SaveToElement() const override;
    void SaveToStream(TEarthStreamWriter& Writer) const override;
    void LoadFromStream(TEarthStreamReader& Reader) override;

protected:
    void Realize(TEarthCanvas& Canvas) override;

private:
    int32_t FAltitude = 0;
    TColor FPenColor = clBlack;
    TPenStyle FPenStyle = psSolid;
    int32_t FPenWidth = 0;
    TEarthUnitTypes FPenUnit = TEarthUnitTypes::Pixel;
    QPen FDevicePen;
};
