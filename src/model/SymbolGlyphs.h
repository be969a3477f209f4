#pragma once
// The character a symbol code stands for. Files name symbols by their code in the other platform's
// symbol face ("WingDings"), which Linux lacks: those codes are turned into the Unicode symbols the
// substituted face has. Codes of any other face are Unicode already.
#include <QString>
#include <cstdint>
#include <string>

QString SymbolGlyphText(const std::string& FontName, int32_t Code);
