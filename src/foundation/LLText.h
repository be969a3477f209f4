#pragma once
// Latitude/longitude texts. A format mixes literal characters with directives "%" + letter (any case):
//   D degrees, M minutes, S seconds, T thirds (1/6"), U Earth units below a third, I thousandths of a
//   minute, H hundredths of a second, E east/west letter, N north/south letter.
// Texts and formats are UTF-8; a literal character (such as the degree sign) is one whole UTF-8 character.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/EarthUnits.h"

// Reads Text against Format. A literal that does not match ends parsing quietly with what was read so
// far. A number's "-" counts only when the number ends the text; %E / %N set the sign. An unknown
// directive letter raises EConvertError. The sum saturates at the 32-bit range.
int32_t StrToLL(const std::string& Text, const std::string& Format);

// Prints Value. Without %E or %N in the format a negative value gets one "-" before the first
// directive. %H prints the hundredths of a second (two digits), the counterpart of what StrToLL reads.
// Any other letter after "%" is copied ("%%" gives "%").
std::string LLToStr(int32_t Value, const std::string& Format);

std::string DefaultLongFormat(TUnitsformat Precision);
std::string DefaultLatFormat(TUnitsformat Precision);
// Masks for a masked edit field; empty for an unknown precision.
std::string LongEditMask(TUnitsformat Precision);
std::string LatEditMask(TUnitsformat Precision);

// Plain decimal text with "." as the separator whatever the locale: leading blanks, optional sign,
// digits with an optional fraction, optional exponent. Anything else raises EEarthException.
Extended StrToExtended(const std::string& Text);
// The same without raising and without a copy of the text: false when Text is not such a number.
bool TryStrToExtended(std::string_view Text, Extended& Value);
