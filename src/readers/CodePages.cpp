/*
 * Turns the code pages that tables declare into a TCodePage and decodes table bytes to UTF-8 with
 * it. A .cpg text, a MIF Charset name and a dBase language-driver byte each end either in
 * TablePage, an exact lookup in CodePageTables, or in the default TCodePage, whose null Upper
 * stands for UTF-8. DecodeText copies bytes below 0x80 unchanged. It maps upper-half bytes through
 * a single-byte page's table. For UTF-8 it copies well-formed sequences and puts U+FFFD in place
 * of every other byte.
 */
#include "readers/CodePages.h"

#include <cctype>

#include "foundation/TextCompare.h"
#include "readers/CodePageTables.h"

namespace {

// The match is exact and case-sensitive, so callers pass the table's own form, such as
// "ISO-8859-1" or "1252"; an unknown name gives none.
std::optional<TCodePage> TablePage(std::string_view Name)
{
    for (size_t i = 0; i < CodePageTableCount; ++i)
        if (Name == CodePageTables[i].Name) return TCodePage{CodePageTables[i].Upper, CodePageTables[i].Name};
    return std::nullopt;
}

// Encodes one code point as one to four bytes; for example U+00E9 gives 0xC3 (0xC0|3) and 0xA9
// (0x80|0x29). Every caller in this file passes a value below 0x10000.
void AppendUtf8(std::string& Out, char32_t C)
{
    if (C < 0x80) {
        Out += static_cast<char>(C);
    } else if (C < 0x800) {
        Out += static_cast<char>(0xC0 | (C >> 6));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else if (C < 0x10000) {
        Out += static_cast<char>(0xE0 | (C >> 12));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (C >> 18));
        Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (C & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at Bytes[i], or 0 (overlong forms, surrogates and values
// beyond U+10FFFF are not well formed).
size_t Utf8Length(std::string_view Bytes, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(Bytes[k]); };
    const unsigned char b = byte(i);
    size_t n;
    // low and high bound the second byte only. E0 needs A0..BF to rule out overlong forms, ED
    // needs 80..9F to rule out surrogates, F0 needs 90..BF, and F4 needs 80..8F to stay within
    // U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (b < 0x80) return 1;
    // C0 and C1 could only start overlong forms, so they fall to the else branch with stray
    // continuation bytes and F5..FF, and the answer is 0.
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as not well formed.
    if (i + n > Bytes.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

}  // namespace

// Dereferences without a check, so "1252" must be one of the table names.
TCodePage DefaultCodePage() { return *TablePage("1252"); }

std::optional<TCodePage> CodePageFromName(std::string_view Text)
{
    // Letters and digits only, upper case: "ISO 8859-1", "iso_8859_1" and "ISO88591" read alike.
    std::string key;
    for (const char c : Text)
        if (std::isalnum(static_cast<unsigned char>(c))) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (key == "UTF8" || key == "65001") return TCodePage{};
    if (key == "LATIN1") return TablePage("ISO-8859-1");
    // For example "ISO_8859-15" gives the key "ISO885915", and the prefix leaves "15", looked up
    // as "ISO-8859-15". A suffix that no table has returns none here and is not tried as a number
    // below.
    for (const std::string_view prefix : {"ISO8859", "8859"})
        if (key.rfind(prefix, 0) == 0 && key.size() > prefix.size())
            return TablePage("ISO-8859-" + key.substr(prefix.size()));
    // A Windows or DOS page by its number, with or without a word before it.
    for (const std::string_view prefix : {"WINDOWS", "ANSI", "CP", "IBM", "OEM", ""})
        if (key.rfind(prefix, 0) == 0 && key.size() > prefix.size()) {
            const std::string number = key.substr(prefix.size());
            if (number.find_first_not_of("0123456789") == std::string::npos) return TablePage(number);
        }
    return std::nullopt;
}

std::optional<TCodePage> CodePageFromMapInfoCharset(std::string_view Name)
{
    struct TCharset {
        std::string_view Name, Page;
    };
    static constexpr TCharset CHARSETS[] = {
        {"Neutral", "1252"},         {"WindowsLatin1", "1252"},   {"WindowsLatin2", "1250"},
        {"WindowsCyrillic", "1251"}, {"WindowsGreek", "1253"},    {"WindowsTurkish", "1254"},
        {"WindowsHebrew", "1255"},   {"WindowsArabic", "1256"},   {"WindowsBalticRim", "1257"},
        {"WindowsVietnamese", "1258"},
    };
    while (!Name.empty() && Name.front() == '"') Name.remove_prefix(1);
    while (!Name.empty() && Name.back() == '"') Name.remove_suffix(1);
    for (const TCharset& charset : CHARSETS)
        if (SameText(Name, charset.Name)) return TablePage(charset.Page);
    // "CodePage437" and the like; ISO and UTF-8 names read as .cpg texts do.
    constexpr std::string_view codePage = "CodePage";
    // "CodePage850" leaves "850", which the number forms of CodePageFromName find. A name of
    // exactly "CodePage" goes to the general call below.
    if (Name.size() > codePage.size() && SameText(Name.substr(0, codePage.size()), codePage))
        return CodePageFromName(Name.substr(codePage.size()));
    return CodePageFromName(Name);
}

// Values not listed here, 0 among them, give none, so the caller chooses its own fallback.
std::optional<TCodePage> CodePageFromLanguageDriver(uint8_t Driver)
{
    switch (Driver) {
    case 0x01: return TablePage("437");
    case 0x02: case 0x37: return TablePage("850");
    case 0x03: case 0x57: case 0x58: case 0x59: return TablePage("1252");
    case 0x64: return TablePage("852");
    case 0x65: case 0x26: return TablePage("866");
    case 0xC8: return TablePage("1250");
    case 0xC9: return TablePage("1251");
    case 0xCA: return TablePage("1254");
    case 0xCB: return TablePage("1253");
    case 0xCC: return TablePage("1257");
    case 0x7D: return TablePage("1255");
    case 0x7E: return TablePage("1256");
    default: return std::nullopt;
    }
}

std::string DecodeText(std::string_view Bytes, const TCodePage& Page)
{
    std::string out;
    out.reserve(Bytes.size());
    for (size_t i = 0; i < Bytes.size();) {
        const unsigned char b = static_cast<unsigned char>(Bytes[i]);
        // Bytes below 0x80 are copied for every page, because the tables only hold the upper half.
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
        } else if (Page.Upper) {
            // A zero entry marks an undefined byte, which keeps its own value as a code point:
            // 0x81 becomes U+0081, written C2 81.
            const char16_t c = Page.Upper[b - 0x80];
            AppendUtf8(out, c ? c : b);
            ++i;
        } else if (const size_t n = Utf8Length(Bytes, i)) {
            out.append(Bytes.substr(i, n));
            i += n;
        } else {
            // Each byte of a malformed sequence is replaced on its own and the scan resumes at the
            // next byte. E2 82 at the end of the text gives two U+FFFD.
            AppendUtf8(out, 0xFFFD);
            ++i;
        }
    }
    return out;
}
