#include "projection/ProjectionProperties.h"

#include <charconv>
#include <string>

#include "foundation/EarthException.h"
#include "foundation/LLText.h"
#include "foundation/TextCompare.h"
#include "projection/EarthProjection.h"

namespace {

[[noreturn]] void InvalidValue(std::string_view Name, std::string_view Text)
{
    throw EEarthException("Invalid value " + std::string(Text) + " for " + std::string(Name));
}

Extended ParseFloat(std::string_view Name, std::string_view Text)
{
    try {
        return StrToExtended(std::string(Text));
    } catch (const EEarthException&) {
        InvalidValue(Name, Text);
    }
}

int32_t ParseInt(std::string_view Name, std::string_view Text)
{
    int32_t value = 0;
    const char* end = Text.data() + Text.size();
    const auto [stop, error] = std::from_chars(Text.data(), end, value);
    if (error != std::errc() || stop != end) InvalidValue(Name, Text);
    return value;
}

template <class Enum, size_t N>
Enum ParseEnum(const std::array<std::string_view, N>& Names, std::string_view Name, std::string_view Text)
{
    const int i = IndexOfName(Names, Text);
    if (i < 0) InvalidValue(Name, Text);
    return static_cast<Enum>(i);
}

bool ParseBool(std::string_view Name, std::string_view Text)
{
    if (SameText(Text, "T") || SameText(Text, "True")) return true;
    if (SameText(Text, "F") || SameText(Text, "False")) return false;
    InvalidValue(Name, Text);
}

using TSetter = void (*)(TEarthProjection&, std::string_view Name, std::string_view Text);

template <int Index>
void SetFloat(TEarthProjection& P, std::string_view Name, std::string_view Text)
{
    P.SetFloatProperty(Index, ParseFloat(Name, Text));
}

template <int Index>
void SetInt(TEarthProjection& P, std::string_view Name, std::string_view Text)
{
    P.SetIntProperty(Index, ParseInt(Name, Text));
}

struct TNamedSetter {
    std::string_view Name;
    TSetter Set;
};

const TNamedSetter Setters[] = {
    {"XRotation", SetFloat<piXRotation>},
    {"YRotation", SetFloat<piYRotation>},
    {"ZRotation", SetFloat<piZRotation>},
    {"XOrigin", SetInt<piXOrigin>},
    {"YOrigin", SetInt<piYOrigin>},
    {"CentralMeridian", SetFloat<piCentralMeridian>},
    {"CentralParallel", SetFloat<piCentralParallel>},
    {"FirstParallel", SetFloat<piFirstParallel>},
    {"SecondParallel", SetFloat<piSecondParallel>},
    {"MaxLatitude", SetFloat<piMaxLatitude>},
    {"MinLatitude", SetFloat<piMinLatitude>},
    {"MaxLongitude", SetFloat<piMaxLongitude>},
    {"MinLongitude", SetFloat<piMinLongitude>},
    {"MaxZoom", SetFloat<piMaxZoom>},
    {"MinZoom", SetFloat<piMinZoom>},
    {"ScaleFactor", [](TEarthProjection& P, std::string_view N, std::string_view T) { P.SetScaleFactor(ParseFloat(N, T)); }},
    {"Altitude", [](TEarthProjection& P, std::string_view N, std::string_view T) { P.SetAltitude(ParseInt(N, T)); }},
    {"CenterLatitude",
     [](TEarthProjection& P, std::string_view N, std::string_view T) { P.SetCenterLatitude(ParseFloat(N, T)); }},
    {"CenterLongitude",
     [](TEarthProjection& P, std::string_view N, std::string_view T) { P.SetCenterLongitude(ParseFloat(N, T)); }},
    {"ProjectionClass", [](TEarthProjection& P, std::string_view, std::string_view T) { P.SetProjectionClass(std::string(T)); }},
    {"Spheroid",
     [](TEarthProjection& P, std::string_view N, std::string_view T) { P.SetSpheroid(ParseEnum<TSpheroid>(SpheroidNames, N, T)); }},
    {"UseMinMaxLimits", [](TEarthProjection& P, std::string_view N, std::string_view T) { P.SetUseMinMaxLimits(ParseBool(N, T)); }},
    {"XAxisChanges",
     [](TEarthProjection& P, std::string_view N, std::string_view T) {
         P.SetXAxisChanges(ParseEnum<TXAxisChanges>(XAxisChangesNames, N, T));
     }},
    {"YAxisChanges",
     [](TEarthProjection& P, std::string_view N, std::string_view T) {
         P.SetYAxisChanges(ParseEnum<TYAxisChanges>(YAxisChangesNames, N, T));
     }},
};

}  // namespace

void SetPropertyByName(TEarthProjection& Projection, std::string_view Name, std::string_view Text)
{
    for (const TNamedSetter& s : Setters)
        if (SameText(s.Name, Name)) return s.Set(Projection, s.Name, Text);
    throw EEarthException("Unknown property " + std::string(Name));
}
