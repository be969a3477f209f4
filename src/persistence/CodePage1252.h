#pragma once
// Short strings in binary files are 8-bit Windows-1252 text; the engine holds text as UTF-8.
#include <string>
#include <string_view>

std::string Cp1252ToUtf8(std::string_view Bytes);
// Characters the code page lacks (and bytes that are not UTF-8) become "?"; Replaced counts them.
std::string Utf8ToCp1252(std::string_view Text, int& Replaced);
