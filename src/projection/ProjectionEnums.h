#pragma once
// The enumerated settings of a projection, with the names under which they are stored and typed.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// Reference ellipsoid; stored and handed on to importers, never used in the projection maths.
enum class TSpheroid : uint8_t {
    Airy1830, Australian1965, Bessel1841, Clarke1866, Clarke1880, Everest1830, GRS1967, GRS1980,
    Helmert1906, Hough, International1920, Krassovsky1940, SouthAmerican1969, WGS60, WGS66, WGS72, WGS84
};

// What a change of XRotation / YRotation does on the flat maps.
enum TXAxisChanges : uint8_t { xaYOrigin, xaCentralParallel, xaNoAction };
enum TYAxisChanges : uint8_t { yaXOrigin, yaCentralMeridian, yaNoAction };

// Names in ordinal order (the order files store).
extern const std::array<const char*, 17> SpheroidNames;
extern const std::array<const char*, 3> XAxisChangesNames;
extern const std::array<const char*, 3> YAxisChangesNames;

// Case-insensitive position of Name in a name table; -1 when it is not there.
int IndexOfName(std::span<const char* const> Names, std::string_view Name);
