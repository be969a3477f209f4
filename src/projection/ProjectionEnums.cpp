/*
 * Holds the name tables of the projection enums and a case-insensitive lookup over them.
 */
#include "projection/ProjectionEnums.h"

#include "foundation/TextCompare.h"

// Names run in enum order, so a name's index is its ordinal.
const std::array<const char*, 17> SpheroidNames{
    "Airy1830",    "Australian1965", "Bessel1841",        "Clarke1866",     "Clarke1880",        "Everest1830",
    "GRS1967",     "GRS1980",        "Helmert1906",       "Hough",          "International1920", "Krassovsky1940",
    "SouthAmerican1969", "WGS60",    "WGS66",             "WGS72",          "WGS84"};
const std::array<const char*, 3> XAxisChangesNames{"xaYOrigin", "xaCentralParallel", "xaNoAction"};
const std::array<const char*, 3> YAxisChangesNames{"yaXOrigin", "yaCentralMeridian", "yaNoAction"};

int IndexOfName(std::span<const char* const> Names, std::string_view Name)
{
    // Returns the first match by SameText: "wgs84" in SpheroidNames gives 16.
    for (size_t i = 0; i < Names.size(); ++i)
        if (SameText(Names[i], Name)) return static_cast<int>(i);
    return -1;
}
