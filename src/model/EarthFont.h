#pragma once
// A text face with a size in any unit and an angle in tenths of a degree counter-clockwise. It has no
// device font while its height on the device would be below the view's smallest text height.
#include <QFont>
#include <array>
#include <string>

#include "foundation/EarthColor.h"
#include "foundation/EarthUnits.h"
#include "model/EarthAttribute.h"

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;
// Bit i of a TFontStyles is the member FontStyleNames[i].
inline constexpr std::array<const char*, 4> FontStyleNames{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

class TEarthFont : public TEarthAttribute {
    EARTH_CLASS(TEarthFont)
public:
    TEarthUnitTypes FontUnit() const { return FFontUnit; }
    void SetFontUnit(TEarthUnitTypes Value);
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor Value);
    int32_t FontSize() const { return FFontSize; }
    void SetFontSize(int32_t Value);
    int32_t FontAngle() const { return FFontAngle; }
    void SetFontAngle(int32_t Value);
    TFontStyles FontStyle() const { return FFontStyle; }
    void SetFontStyle(TFontStyles Value);
    const std::string& FontName() const { return FFontName; }
    void SetFontName(const std::string& Value);
    void SetFont(const std::string& Name, TColor Color, TFontStyles Style, int32_t Angle, TEarthUnitTypes Unit,
                 int32_t Size);

    // The realised font; meaningful while HasDevice().
    const QFont& DeviceFont() const { return FDeviceFont; }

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
    TEarthUnitTypes FFontUnit = TEarthUnitTypes::Degree;
    TColor FFontColor = clBlack;
    int32_t FFontSize = 0;
    int32_t FFontAngle = 0;
    TFontStyles FFontStyle = 0;
    std::string FFontName;
    QFont FDeviceFont;
};
