#pragma once
// The published properties of the persistent classes: what the property inspector lists and edits.
// Each class declares one table of its own properties beside it and registers it; the properties of an
// instance are those of its class's ancestors, root first, followed by its class's own.
#include <any>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "foundation/EarthRoot.h"

enum class TPropertyType : uint8_t {
    String,       // std::string
    FileName,     // std::string naming a file
    MapFileName,  // std::string naming a map file
    Strings,      // std::string, one entry per line
    Integer,      // int64_t
    Float,        // long double
    Boolean,      // bool
    Enumeration,  // int64_t, an index into Names
    Set,          // int64_t, bit i set when the member Names[i] is in the set
    Color,        // int64_t holding a TColor
    Object,       // TEarthRoot*, a nested object (null when there is none)
    Picture,      // std::any holding a QImage (null image: no picture)
    Bitmap,       // as Picture
    Icon,         // as Picture
};

using TPropertyValue = std::variant<std::monostate, std::string, int64_t, long double, bool, TEarthRoot*, std::any>;

struct TPublishedProperty {
    const char* Name;
    TPropertyType Type;
    TPropertyValue (*Get)(const TEarthRoot& Instance);
    void (*Set)(TEarthRoot& Instance, const TPropertyValue& Value);  // null for a read-only property
    std::span<const char* const> Names = {};        // the members of an enumeration or a set
    const TEarthClassInfo* ObjectClass = nullptr;  // the declared class of an Object property
};

// Registering a class twice replaces its table.
void RegisterPublishedProperties(const TEarthClassInfo& Class, std::span<const TPublishedProperty> Table);
// Ancestors' properties first; empty for a class nobody registered a table for.
std::vector<const TPublishedProperty*> PublishedPropertiesOf(const TEarthClassInfo& Class);
// Case-insensitive look-up along the class chain; null when the class has no such property.
const TPublishedProperty* FindPublishedProperty(const TEarthClassInfo& Class, const std::string& Name);
