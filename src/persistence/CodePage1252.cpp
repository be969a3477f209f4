/*
 * Converts between Windows-1252 bytes and UTF-8. Bytes below 0x80 and from 0xA0 upward map to the
 * code point of the same value. The 32 bytes 0x80..0x9F go through HIGH_CONTROLS in both
 * directions. The local UTF-8 writer handles code points up to 0xFFFF, which covers every value a
 * byte or the table gives.
 */
#include "persistence/CodePage1252.h"

#include <cstdint>

namespace {

// 0x80..0x9F; the five bytes the code page leaves undefined keep their C1 control code, so that any
// byte read is written back unchanged.
constexpr char16_t HIGH_CONTROLS[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Encodes one code point below 0x10000 in one to three bytes; 0xE9 gives 0xC0|3 = 0xC3, then
// 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& Out, char32_t c)
{
    if (c < 0x80) {
        Out += static_cast<char>(c);
    } else if (c < 0x800) {
        Out += static_cast<char>(0xC0 | (c >> 6));
        Out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        Out += static_cast<char>(0xE0 | (c >> 12));
        Out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next code point of Text at i, advancing i; U+FFFD for a byte that does not start a valid sequence.
char32_t NextCodePoint(std::string_view Text, size_t& i)
{
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(Text[k]); };
    const uint8_t lead = byte(i);
    // The lead byte fixes the length: 0xxxxxxx gives one, 110xxxxx two, 1110xxxx three, 11110xxx
    // four; a continuation byte or 0xF8 and above gives 0.
    int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    // On a bad lead or a sequence running past the end, only this one byte is consumed, so
    // decoding resumes at the next byte.
    if (length == 0 || i + length > Text.size()) {
        ++i;
        return 0xFFFD;
    }
    // Masks off the length marker: for length 2, 0x7F >> 2 = 0x1F keeps the low five bits of the
    // lead.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return c;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view Bytes)
{
    std::string out;
    out.reserve(Bytes.size());
    for (char b : Bytes) {
        const auto byte = static_cast<uint8_t>(b);
        AppendUtf8(out, byte >= 0x80 && byte < 0xA0 ? HIGH_CONTROLS[byte - 0x80] : byte);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view Text, int& Replaced)
{
    std::string out;
    out.reserve(Text.size());
    Replaced = 0;
    for (size_t i = 0; i < Text.size();) {
        const char32_t c = NextCodePoint(Text, i);
        int byte = -1;
        // Codes that stand for themselves. Other code points, including 0x80..0x9F, are matched
        // only through the table.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            byte = static_cast<int>(c);
        } else {
            // A linear search over all 32 table entries.
            for (int k = 0; k < 32; ++k)
                if (HIGH_CONTROLS[k] == c) byte = 0x80 + k;
        }
        // One "?" per unmapped code point or invalid byte; U+4E2D, three bytes in UTF-8, counts
        // once.
        if (byte < 0) {
            ++Replaced;
            byte = '?';
        }
        out += static_cast<char>(byte);
    }
    return out;
}
