/*
 * Turns a symbol code into the text to draw. For a face named WingDings, compared with SameText,
 * the code is looked up in a fixed table of code-to-character pairs. Any code the table lacks, and
 * every code of another face, becomes the single UTF-16 unit with that value.
 */
#include "model/SymbolGlyphs.h"

#include <utility>

#include "foundation/TextCompare.h"

namespace {

// The symbol face's map symbols: shapes, stars, signs and numbered circles. Codes not listed draw
// as the character with that code.
constexpr std::pair<uint8_t, char32_t> WINGDINGS[] = {
    {0x22, U'\u2702'}, {0x28, U'\u260E'}, {0x2A, U'\u2709'}, {0x36, U'\u231B'}, {0x37, U'\u2328'},
    {0x3F, U'\u270D'}, {0x41, U'\u270C'}, {0x45, U'\u261C'}, {0x46, U'\u261E'}, {0x47, U'\u261D'},
    {0x48, U'\u261F'}, {0x4A, U'\u263A'}, {0x4C, U'\u2639'}, {0x4E, U'\u2620'}, {0x51, U'\u2708'},
    {0x52, U'\u263C'}, {0x54, U'\u2744'}, {0x56, U'\u271E'}, {0x58, U'\u2720'}, {0x59, U'\u2721'},
    {0x5A, U'\u262A'}, {0x5B, U'\u262F'}, {0x5D, U'\u2638'}, {0x5E, U'\u2648'}, {0x5F, U'\u2649'},
    {0x60, U'\u264A'}, {0x61, U'\u264B'}, {0x62, U'\u264C'}, {0x63, U'\u264D'}, {0x64, U'\u264E'},
    {0x65, U'\u264F'}, {0x66, U'\u2650'}, {0x67, U'\u2651'}, {0x68, U'\u2652'}, {0x69, U'\u2653'},
    {0x6C, U'\u25CF'}, {0x6D, U'\u274D'}, {0x6E, U'\u25A0'}, {0x6F, U'\u25A1'}, {0x71, U'\u2751'},
    {0x72, U'\u2752'}, {0x74, U'\u29EB'}, {0x75, U'\u25C6'}, {0x76, U'\u2756'}, {0x78, U'\u2327'},
    {0x7A, U'\u2318'}, {0x7B, U'\u2740'}, {0x7C, U'\u273F'}, {0x7D, U'\u275D'}, {0x7E, U'\u275E'},
    {0x80, U'\u24EA'}, {0x81, U'\u2460'}, {0x82, U'\u2461'}, {0x83, U'\u2462'}, {0x84, U'\u2463'},
    {0x85, U'\u2464'}, {0x86, U'\u2465'}, {0x87, U'\u2466'}, {0x88, U'\u2467'}, {0x89, U'\u2468'},
    {0x8A, U'\u2469'}, {0x8B, U'\u24FF'}, {0x8C, U'\u2776'}, {0x8D, U'\u2777'}, {0x8E, U'\u2778'},
    {0x8F, U'\u2779'}, {0x90, U'\u277A'}, {0x91, U'\u277B'}, {0x92, U'\u277C'}, {0x93, U'\u277D'},
    {0x94, U'\u277E'}, {0x95, U'\u277F'}, {0x9E, U'\u00B7'}, {0x9F, U'\u2022'}, {0xA1, U'\u25CB'},
    {0xA7, U'\u25AA'}, {0xA8, U'\u25FB'}, {0xAA, U'\u2726'}, {0xAB, U'\u2605'}, {0xAC, U'\u2736'},
    {0xAE, U'\u2739'}, {0xB1, U'\u2316'}, {0xFB, U'\u2717'}, {0xFC, U'\u2714'}, {0xFD, U'\u2612'},
    {0xFE, U'\u2611'},
};

}  // namespace

QString SymbolGlyphText(const std::string& FontName, int32_t Code)
{
    // The code is cut to 16 bits first, so 0x10041 is read as 0x41. The table's keys are bytes, so
    // a code above 0xFF never matches and falls through to the plain character.
    const auto code = static_cast<uint16_t>(Code);
    // A linear scan of the table; the first pair whose key equals the code gives the result.
    if (SameText(FontName, "WingDings"))
        for (const auto& [from, to] : WINGDINGS)
            if (from == code) return QString::fromUcs4(&to, 1);
    // Not in the table, or another face: the code itself is the UTF-16 unit drawn, e.g. 0x41 gives
    // "A".
    return QString(QChar(static_cast<char16_t>(code)));
}
