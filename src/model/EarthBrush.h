#pragma once
// A fill: solid, clear, one of six hatches, or one of fifty 8 x 8 patterns whose ink is drawn in the
// brush colour and whose background in the background colour (or left alone when the two are equal).
#include <QBrush>
#include <array>

#include "foundation/EarthColor.h"
#include "model/EarthAttribute.h"

enum TEarthBrushStyle : uint8_t {
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross,
    bsPattern1, bsPattern2, bsPattern3, bsPattern4, bsPattern5, bsPattern6, bsPattern7, bsPattern8,
    bsPattern9, bsPattern10, bsPattern11, bsPattern12, bsPattern13, bsPattern14, bsPattern15, bsPattern16,
    bsPattern17, bsPattern18, bsPattern19, bsPattern20, bsPattern21, bsPattern22, bsPattern23, bsPattern24,
    bsPattern25, bsPattern26, bsPattern27, bsPattern28, bsPattern29, bsPattern30, bsPattern31, bsPattern32,
    bsPattern33, bsPattern34, bsPattern35, bsPattern36, bsPattern37, bsPattern38, bsPattern39, bsPattern40,
    bsPattern41, bsPattern42, bsPattern43, bsPattern44, bsPattern45, bsPattern46, bsPattern47, bsPattern48,
    bsPattern49, bsPattern50
};
constexpr int BRUSH_STYLE_COUNT = bsPattern50 + 1;
inline constexpr std::array<const char*, BRUSH_STYLE_COUNT> BrushStyleNames{
    "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross",
    "bsPattern1", "bsPattern2", "bsPattern3", "bsPattern4", "bsPattern5", "bsPattern6", "bsPattern7",
    "bsPattern8", "bsPattern9", "bsPattern10", "bsPattern11", "bsPattern12", "bsPattern13", "bsPattern14",
    "bsPattern15", "bsPattern16", "bsPattern17", "bsPattern18", "bsPattern19", "bsPattern20", "bsPattern21",
    "bsPattern22", "bsPattern23", "bsPattern24", "bsPattern25", "bsPattern26", "bsPattern27", "bsPattern28",
    "bsPattern29", "bsPattern30", "bsPattern31", "bsPattern32", "bsPattern33", "bsPattern34", "bsPattern35",
    "bsPattern36", "bsPattern37", "bsPattern38", "bsPattern39", "bsPattern40", "bsPattern41", "bsPattern42",
    "bsPattern43", "bsPattern44", "bsPattern45", "bsPattern46", "bsPattern47", "bsPattern48", "bsPattern49",
    "bsPattern50"};

// Rows of a pattern from the top, the leftmost pixel in the most significant bit; a set bit is background.
using TBrushPattern = std::array<uint8_t, 8>;
const TBrushPattern& BrushPattern(TEarthBrushStyle Style);  // Style >= bsPattern1

class TEarthBrush : public TEarthAttribute {
    EARTH_CLASS(TEarthBrush)
public:
    TColor BrushColor() const { return FBrushColor; }
    void SetBrushColor(TColor Value);
    TEarthBrushStyle BrushStyle() const { return FBrushStyle; }
    void SetBrushStyle(TEarthBrushStyle Value);
    TColor BrushBkColor() const { return FBrushBkColor; }
    void SetBrushBkColor(TColor Value);
    // The background colour becomes Color too.
    void SetBrush(TColor Color, TEarthBrushStyle Style);

    // The realised brush; meaningful while HasDevice().
    const QBrush& DeviceBrush() const { return FDeviceBrush; }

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
    TColor FBrushColor = clBlack;
    TEarthBrushStyle FBrushStyle = bsSolid;
    TColor FBrushBkColor = clBlack;
    QBrush FDeviceBrush;
    QBrush FDeviceBackground;  // the adjusted background colour, made with the brush
};
