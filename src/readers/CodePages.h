#pragma once
// Text in tables comes in the code page the files declare; the engine holds it as UTF-8.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TCodePage {
    const char16_t* Upper = nullptr;  // the bytes 0x80 to 0xFF of a single-byte page; null for UTF-8
    std::string_view Name = "UTF-8";
};

// Windows-1252, for tables that declare nothing.
TCodePage DefaultCodePage();
// The content of a .cpg file: "UTF-8", "65001", "1252", "CP1251", "Windows-1250", "ANSI 1252", "ISO-8859-15",
// "8859_1", "LATIN1", ... in any case; none when the text names no page we know.
std::optional<TCodePage> CodePageFromName(std::string_view Text);
// The page a MIF header's Charset names ("WindowsLatin1", "WindowsCyrillic", "CodePage850", "ISO8859_2",
// "UTF-8", ... in any case, quotes allowed); none for a name we do not know.
std::optional<TCodePage> CodePageFromMapInfoCharset(std::string_view Name);
// The language-driver byte of a dBase table (byte 29); none for 0 and for values we do not know.
std::optional<TCodePage> CodePageFromLanguageDriver(uint8_t Driver);
// Bytes in Page as UTF-8. Bytes that are not UTF-8 in a UTF-8 text become U+FFFD; bytes a single-byte page
// leaves undefined keep their value as a code point.
std::string DecodeText(std::string_view Bytes, const TCodePage& Page);
