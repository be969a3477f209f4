/*
 * Parses and prints angles in Earth units against "%"-directive formats, and reads decimal numbers
 * without regard to locale. StrToLL walks format and text together, matching literals one UTF-8
 * character at a time, handing each directive to ReadInteger or ReadHemisphere, then weighting the
 * fields into one sum. LLToStr splits the absolute value into what remains within a degree and
 * within a minute, and prints each directive from those. TryStrToExtended has DecimalLength check
 * the whole text before std::from_chars converts it.
 */
#include "foundation/LLText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "foundation/EarthException.h"

namespace {

// Bytes of the UTF-8 character at Pos; a malformed or cut sequence counts as one byte.
size_t CharLength(std::string_view S, size_t Pos)
{
    const auto c = static_cast<unsigned char>(S[Pos]);
    // A lead byte 110xxxxx gives 2, 1110xxxx gives 3 and 11110xxx gives 4; the degree sign's lead
    // 0xC2 shifts right by 5 to 6 and gives 2. A stray continuation byte falls through to 1.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (Pos + n > S.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(S[Pos + k]) & 0xC0) != 0x80) return 1;
    return n;
}

int DigitValue(char C, int Base)
{
    // Returns -1 for any character that is not a digit of Base, which ends ReadInteger's digit
    // loop.
    if (C >= '0' && C <= '9') return C - '0';
    if (Base == 16) {
        const int lower = std::tolower(static_cast<unsigned char>(C));
        if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    }
    return -1;
}

// Reads an integer at the start of Text and removes it from Text: blanks, a sign, then decimal digits or
// "$", "x", "0x" and hexadecimal digits. The "-" counts only for a number that ends the text. The
// magnitude stops growing at 2^31 so that the weighted sum cannot leave 64 bits.
int64_t ReadInteger(std::string_view& Text)
{
    const size_t n = Text.size();
    size_t i = 0;
    while (i < n && Text[i] == ' ') ++i;
    bool minus = false;
    if (i < n && (Text[i] == '+' || Text[i] == '-')) minus = Text[i++] == '-';
    int base = 10;
    // Both prefixes are taken before any digit; "0x" needs a character after the "0", so a lone
    // "0" stays decimal and is read as a digit.
    if (i < n && (Text[i] == '$' || Text[i] == 'x' || Text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && Text[i] == '0' && (Text[i + 1] == 'x' || Text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    constexpr int64_t limit = int64_t(1) << 31;
    int64_t magnitude = 0;
    // Saturating after every step keeps the largest step at 2^31 * 16 + 15, well inside 64 bits.
    for (int d; i < n && (d = DigitValue(Text[i], base)) >= 0; ++i) magnitude = std::min(magnitude * base + d, limit);
    Text.remove_prefix(i);
    return minus && Text.empty() ? -magnitude : magnitude;
}

// True when the next character of Text is Upper or its lower case; that character is consumed.
bool ReadHemisphere(std::string_view& Text, char Upper)
{
    // Text must not be empty, which StrToLL's loop guarantees. A character that does not match is
    // still consumed, whole if it is valid UTF-8.
    const bool match = Text[0] == Upper || Text[0] == std::tolower(static_cast<unsigned char>(Upper));
    Text.remove_prefix(CharLength(Text, 0));
    return match;
}

std::string ZeroPadded(int64_t Value, size_t Digits)
{
    std::string s = std::to_string(Value);
    // Pads on the left only; a value with more digits than Digits is kept whole.
    if (s.size() < Digits) s.insert(0, Digits - s.size(), '0');
    return s;
}

// A plain search for "%E" / "%N": the "%" of "%%" counts as well.
bool HasHemisphereDirective(std::string_view Format)
{
    for (size_t i = 0; i + 1 < Format.size(); ++i)
        if (Format[i] == '%') {
            const int letter = std::toupper(static_cast<unsigned char>(Format[i + 1]));
            if (letter == 'E' || letter == 'N') return true;
        }
    return false;
}

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Length of a plain decimal number at the start of S (sign, digits, fraction, exponent); 0 when none.
size_t DecimalLength(std::string_view S)
{
    size_t i = 0, digits = 0;
    if (i < S.size() && (S[i] == '+' || S[i] == '-')) ++i;
    for (; i < S.size() && IsDigit(S[i]); ++i) ++digits;
    if (i < S.size() && S[i] == '.')
        for (++i; i < S.size() && IsDigit(S[i]); ++i) ++digits;
    // A sign or "." without any digit is no number; ".5" and "5." both count.
    if (digits == 0) return 0;
    if (i < S.size() && (S[i] == 'e' || S[i] == 'E')) {
        size_t j = i + 1;
        if (j < S.size() && (S[j] == '+' || S[j] == '-')) ++j;
        const size_t first = j;
        while (j < S.size() && IsDigit(S[j])) ++j;
        // An "e" without exponent digits rejects the whole text rather than ending the number
        // before it, so "1e" gives 0.
        if (j == first) return 0;
        i = j;
    }
    return i;
}

}  // namespace

int32_t StrToLL(const std::string& Text, const std::string& Format)
{
    std::string_view format(Format), text(Text);
    int64_t d = 0, m = 0, s = 0, t = 0, u = 0, i = 0, h = 0;
    bool negative = false;
    // Stops when either side runs out; directives left in the format then leave their fields at 0.
    while (!format.empty() && !text.empty()) {
        if (format[0] != '%') {
            const size_t n = CharLength(format, 0);
            // Comparing the character lengths first keeps a multi-byte literal from matching only
            // the start of a different character.
            if (CharLength(text, 0) != n || text.substr(0, n) != format.substr(0, n)) break;
            format.remove_prefix(n);
            text.remove_prefix(n);
            continue;
        }
        // A "%" that ends the format is an error here, while LLToStr copies it.
        if (format.size() < 2) throw EConvertError("StrToLL: format error");
        const int letter = std::toupper(static_cast<unsigned char>(format[1]));
        format.remove_prefix(2);
        switch (letter) {
            case 'D': d = ReadInteger(text); break;
            case 'M': m = ReadInteger(text); break;
            case 'S': s = ReadInteger(text); break;
            case 'T': t = ReadInteger(text); break;
            case 'U': u = ReadInteger(text); break;
            case 'I': i = ReadInteger(text); break;
            case 'H': h = ReadInteger(text); break;
            case 'E': negative = !ReadHemisphere(text, 'E'); break;
            case 'N': negative = !ReadHemisphere(text, 'N'); break;
            default: throw EConvertError("StrToLL: format error");
        }
    }
    const int64_t sum = d * EU_PER_DEGREE + m * EU_PER_MINUTE + i * 90 + s * EU_PER_SECOND + t * 250 + h * 15 + u;
    return Clamp32(negative ? -sum : sum);
}

std::string LLToStr(int32_t Value, const std::string& Format)
{
    const bool negative = Value < 0;
    // The sign is written once, just before the first directive, so a literal prefix comes before
    // the "-".
    bool signPending = negative && !HasHemisphereDirective(Format);
    const int64_t a = negative ? -int64_t(Value) : Value;  // |INT32_MIN| needs 64 bits
    // g is what remains within the degree and h what remains within the minute; %M prints from g
    // and the smaller fields from h, so no field carries into another.
    const int64_t g = a % EU_PER_DEGREE, h = g % EU_PER_MINUTE;
    std::string out;
    for (size_t p = 0; p < Format.size(); ++p) {
        if (Format[p] != '%' || p + 1 == Format.size()) {  // a "%" ending the format stays as it is
            out += Format[p];
            continue;
        }
        if (signPending) {
            out += '-';
            signPending = false;
        }
        // The letter after "%" may be a multi-byte character; n lets the default case copy it
        // whole and the step at the loop's end skip its remaining bytes.
        const size_t n = CharLength(Format, ++p);
        switch (std::toupper(static_cast<unsigned char>(Format[p]))) {
            case 'D': out += std::to_string(a / EU_PER_DEGREE); break;
            case 'M': out += ZeroPadded(g / EU_PER_MINUTE, 2); break;
            case 'S': out += ZeroPadded(h / EU_PER_SECOND, 2); break;
            case 'T': out += ZeroPadded(h % EU_PER_SECOND / 250, 2); break;
            case 'U': out += ZeroPadded(h % EU_PER_SECOND % 250, 2); break;
            case 'I': out += ZeroPadded(h / 90, 3); break;
            case 'H': out += ZeroPadded(h % EU_PER_SECOND / 15, 2); break;
            case 'E': out += negative ? 'W' : 'E'; break;
            case 'N': out += negative ? 'S' : 'N'; break;
            default: out.append(Format, p, n); break;
        }
        p += n - 1;
    }
    return out;
}

std::string DefaultLongFormat(TUnitsformat Precision)
{
    return Precision == TUnitsformat::UF_DDMM ? "%d°%m’,%t %E" : "%d°%m’%s’’,%t %E";
}

std::string DefaultLatFormat(TUnitsformat Precision)
{
    return Precision == TUnitsformat::UF_DDMM ? "%d°%m’,%t %N" : "%d°%m’%s’’,%t %N";
}

std::string LongEditMask(TUnitsformat Precision)
{
    switch (Precision) {
        case TUnitsformat::UF_DDMMSS: return "!990\\°00\\’00\\’’\\,00\\ >C";
        case TUnitsformat::UF_DDMM: return "!990\\°00\\’\\,00\\ >C";
    }
    // Reached for any precision other than the two handled.
    return "";
}

std::string LatEditMask(TUnitsformat Precision)
{
    switch (Precision) {
        case TUnitsformat::UF_DDMMSS: return "!90\\°00\\’00\\’’\\,00\\ >C";
        case TUnitsformat::UF_DDMM: return "!90\\°00\\’\\,00\\ >C";
    }
    return "";
}

bool TryStrToExtended(std::string_view Text, Extended& Value)
{
    std::string_view s(Text);
    while (!s.empty() && s[0] == ' ') s.remove_prefix(1);
    const size_t length = DecimalLength(s);
    // Rejects trailing characters, blanks included, so only leading spaces are tolerated.
    if (length == 0 || length != s.size()) return false;
    if (s[0] == '+') s.remove_prefix(1);  // from_chars takes no "+"
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), Value);
    // ec also reports a value beyond long double's range, which counts as failure.
    return ec == std::errc() && end == s.data() + s.size();
}

Extended StrToExtended(const std::string& Text)
{
    Extended value = 0;
    if (TryStrToExtended(Text, value)) return value;
    throw EEarthException(FormatMessage("StrToExtended: Conversion failed for %s", Text));
}
