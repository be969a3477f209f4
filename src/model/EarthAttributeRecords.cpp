// The layer-file records of pens, brushes and fonts, and their older forms.
#include <utility>

#include "foundation/EarthException.h"
#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"
#include "persistence/EarthStream.h"

namespace {

// The position is taken before the byte, so a refused unit is reported at its own offset.
TEarthUnitTypes ReadUnit(TEarthStreamReader& Reader, const char* What)
{
    const int64_t at = Reader.Position();
    return static_cast<TEarthUnitTypes>(Reader.CheckEnum(Reader.ReadByte(), EARTH_UNIT_TYPE_COUNT, What, at));
}

// Bits past strike-out name no style.
constexpr int FONT_STYLE_LIMIT = (fsBold | fsItalic | fsUnderline | fsStrikeOut) + 1;

}  // namespace

// Pen record: a colour integer, a style byte, a width integer and a unit byte; LoadFromStream
// reads this layout only for files from version 0x0400 on.
void TEarthPen::SaveToStream(TEarthStreamWriter& Writer) const
{
    Writer.WriteInteger(FPenColor);
    Writer.WriteByte(FPenStyle);
    Writer.WriteInteger(FPenWidth);
    Writer.WriteByte(static_cast<uint8_t>(FPenUnit));
}

void TEarthPen::LoadFromStream(TEarthStreamReader& Reader)
{
    const TColor color = Reader.ReadInteger();
    const int64_t at = Reader.Position();
    // Styles from the first up to psInsideFrame are accepted.
    const auto style = static_cast<TPenStyle>(Reader.CheckEnum(Reader.ReadByte(), psInsideFrame + 1, "pen style", at));
    // Before 4.0 a width was one byte of pixels.
    if (EarthStreamVersion() >= 0x0400) {
        const int32_t width = Reader.ReadInteger();
        // The width is read before the unit, the order SaveToStream writes them in.
        SetPen(color, style, ReadUnit(Reader, "pen unit"), width);
    } else {
        SetPen(color, style, TEarthUnitTypes::Pixel, Reader.ReadByte());
    }
}

// Brush record: a colour integer, a background colour integer and a style byte.
void TEarthBrush::SaveToStream(TEarthStreamWriter& Writer) const
{
    Writer.WriteInteger(FBrushColor);
    Writer.WriteInteger(FBrushBkColor);
    Writer.WriteByte(FBrushStyle);
}

void TEarthBrush::LoadFromStream(TEarthStreamReader& Reader)
{
    const TColor color = Reader.ReadInteger();
    // Before 4.5 the background was the brush colour.
    const TColor background = EarthStreamVersion() >= LYR_VERSION_CURRENT ? Reader.ReadInteger() : color;
    const int64_t at = Reader.Position();
    const auto style = static_cast<TEarthBrushStyle>(Reader.CheckEnum(Reader.ReadByte(), BRUSH_STYLE_COUNT, "brush style", at));
    SetBrush(color, style);
    // SetBrush makes the background equal to the colour, so the background read from the file must
    // be set after it.
    SetBrushBkColor(background);
}

void TEarthFont::SaveToStream(TEarthStreamWriter& Writer) const
{
    // The record holds 16 bits of each: a larger value would come back as another one.
    for (const auto& [value, what] : {std::pair{FFontSize, "size"}, std::pair{FFontAngle, "angle"}})
        if (value < INT16_MIN || value > INT16_MAX)
            throw EEarthException("font \"" + FFontName + "\": " + what + " " + std::to_string(value) +
                                  " does not fit a layer file (-32768 to 32767)");
    // Font record: a colour integer, a unit byte, size and angle as 16-bit values, a style byte,
    // and the name as a short string.
    Writer.WriteInteger(FFontColor);
    Writer.WriteByte(static_cast<uint8_t>(FFontUnit));
    Writer.WriteSmallInt(static_cast<int16_t>(FFontSize));
    Writer.WriteSmallInt(static_cast<int16_t>(FFontAngle));
    Writer.WriteByte(FFontStyle);
    Writer.WriteShortString(FFontName);
}

void TEarthFont::LoadFromStream(TEarthStreamReader& Reader)
{
    const TColor color = Reader.ReadInteger();
    const TEarthUnitTypes unit = ReadUnit(Reader, "font unit");
    const int32_t size = Reader.ReadSmallInt();
    const int32_t angle = Reader.ReadSmallInt();
    const int64_t at = Reader.Position();
    // The limit is every style bit set plus one, so any combination of bold, italic, underline and
    // strike-out passes.
    const auto style = static_cast<TFontStyles>(Reader.CheckEnum(Reader.ReadByte(), FONT_STYLE_LIMIT, "font style", at));
    // The name is read last, matching the order SaveToStream writes, and every field is applied
    // together in one SetFont call.
    SetFont(Reader.ReadText(), color, style, angle, unit, size);
}
