/*
 * Holds the projection's published properties, each pairing a name with a getter and a setter, and
 * turns text into a typed value for one of them. SetPropertyByName finds the entry by name, parses
 * the text by that entry's type, and only then calls its setter, so any parse failure throws
 * before the projection changes. RegisterProjectionProperties hands this same table to the class
 * registry.
 */
#include "projection/ProjectionProperties.h"

#include <charconv>
#include <string>

#include "foundation/EarthException.h"
#include "foundation/LLText.h"
#include "foundation/PropertyAccessors.h"
#include "foundation/TextCompare.h"
#include "projection/EarthProjection.h"

namespace {

using P = TEarthProjection;

// Enumeration entries also carry their list of names; ParseValue stores the matched name's index
// as the value.
constexpr TPublishedProperty EARTH_PROJECTION_PROPERTIES[] = {
    FloatProperty<&P::XRotation, &P::SetXRotation>("XRotation"),
    FloatProperty<&P::YRotation, &P::SetYRotation>("YRotation"),
    FloatProperty<&P::ZRotation, &P::SetZRotation>("ZRotation"),
    IntegerProperty<&P::XOrigin, &P::SetXOrigin>("XOrigin"),
    IntegerProperty<&P::YOrigin, &P::SetYOrigin>("YOrigin"),
    FloatProperty<&P::CentralMeridian, &P::SetCentralMeridian>("CentralMeridian"),
    FloatProperty<&P::CentralParallel, &P::SetCentralParallel>("CentralParallel"),
    FloatProperty<&P::FirstParallel, &P::SetFirstParallel>("FirstParallel"),
    FloatProperty<&P::SecondParallel, &P::SetSecondParallel>("SecondParallel"),
    FloatProperty<&P::MaxLatitude, &P::SetMaxLatitude>("MaxLatitude"),
    FloatProperty<&P::MinLatitude, &P::SetMinLatitude>("MinLatitude"),
    FloatProperty<&P::MaxLongitude, &P::SetMaxLongitude>("MaxLongitude"),
    FloatProperty<&P::MinLongitude, &P::SetMinLongitude>("MinLongitude"),
    FloatProperty<&P::MaxZoom, &P::SetMaxZoom>("MaxZoom"),
    FloatProperty<&P::MinZoom, &P::SetMinZoom>("MinZoom"),
    FloatProperty<&P::ScaleFactor, &P::SetScaleFactor>("ScaleFactor"),
    IntegerProperty<&P::Altitude, &P::SetAltitude>("Altitude"),
    FloatProperty<&P::CenterLatitude, &P::SetCenterLatitude>("CenterLatitude"),
    FloatProperty<&P::CenterLongitude, &P::SetCenterLongitude>("CenterLongitude"),
    StringProperty<&P::ProjectionClass, &P::SetProjectionClass>("ProjectionClass"),
    EnumerationProperty<&P::Spheroid, &P::SetSpheroid, SpheroidNames>("Spheroid"),
    BooleanProperty<&P::UseMinMaxLimits, &P::SetUseMinMaxLimits>("UseMinMaxLimits"),
    EnumerationProperty<&P::XAxisChanges, &P::SetXAxisChanges, XAxisChangesNames>("XAxisChanges"),
    EnumerationProperty<&P::YAxisChanges, &P::SetYAxisChanges, YAxisChangesNames>("YAxisChanges"),
};

[[noreturn]] void InvalidValue(std::string_view Name, std::string_view Text)
{
    // Every parse failure ends here, so all carry the same message form with the raw text and the
    // property's name.
    throw EEarthException("Invalid value " + std::string(Text) + " for " + std::string(Name));
}

// Every integer property of the projection is 32 bits wide.
int64_t ParseInt(std::string_view Name, std::string_view Text)
{
    // Parsing into a 32-bit value makes from_chars report out of range for wider numbers, e.g.
    // "3000000000" is rejected rather than truncated.
    int32_t value = 0;
    const char* end = Text.data() + Text.size();
    const auto [stop, error] = std::from_chars(Text.data(), end, value);
    // The end check rejects trailing text such as "12px"; empty text fails as an invalid argument.
    if (error != std::errc() || stop != end) InvalidValue(Name, Text);
    return value;
}

bool ParseBool(std::string_view Name, std::string_view Text)
{
    // Only these four spellings are accepted; "1" or "yes" throws.
    if (SameText(Text, "T") || SameText(Text, "True")) return true;
    if (SameText(Text, "F") || SameText(Text, "False")) return false;
    InvalidValue(Name, Text);
}

TPropertyValue ParseValue(const TPublishedProperty& Property, std::string_view Text)
{
    switch (Property.Type) {
    case TPropertyType::Float:
        // StrToExtended's own exception is replaced by the property-specific message; InvalidValue
        // never returns, so control cannot fall into the Integer case.
        try {
            return StrToExtended(std::string(Text));
        } catch (const EEarthException&) {
            InvalidValue(Property.Name, Text);
        }
    case TPropertyType::Integer:
        return ParseInt(Property.Name, Text);
    case TPropertyType::Boolean:
        return ParseBool(Property.Name, Text);
    case TPropertyType::Enumeration: {
        // A name not in the list gives a negative index, which is rejected.
        const int i = IndexOfName(Property.Names, Text);
        if (i < 0) InvalidValue(Property.Name, Text);
        return int64_t(i);
    }
    // String properties take the text unchanged.
    default:
        return std::string(Text);
    }
}

}  // namespace

// The span views the constant array in place.
const std::span<const TPublishedProperty> EarthProjectionProperties = EARTH_PROJECTION_PROPERTIES;

void RegisterProjectionProperties() { RegisterPublishedProperties(TEarthProjection::ClassInfoData, EarthProjectionProperties); }

void SetPropertyByName(TEarthProjection& Projection, std::string_view Name, std::string_view Text)
{
    // The first entry whose name matches wins; ParseValue runs before Set, so invalid text leaves
    // the projection unchanged.
    for (const TPublishedProperty& p : EarthProjectionProperties)
        if (SameText(p.Name, Name)) return p.Set(Projection, ParseValue(p, Text));
    throw EEarthException("Unknown property " + std::string(Name));
}
