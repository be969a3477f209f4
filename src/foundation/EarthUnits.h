#pragma once
// The Earth unit, the unit table, and the point and rectangle records the whole engine passes around.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include "foundation/Numeric.h"

constexpr int32_t EU_PER_DEGREE = 5400000;
constexpr int32_t EU_PER_MINUTE = 90000;
constexpr int32_t EU_PER_SECOND = 1500;
// Earth units in a metre: one nautical mile of 1852 m is a minute of 90000 units. Heights in files are metres.
constexpr Extended EU_PER_METRE = 90000.0L / 1852.0L;
constexpr int32_t EU_90_DEGREES = 486000000;
constexpr int32_t EU_180_DEGREES = 972000000;
constexpr int32_t EU_360_DEGREES = 1944000000;
constexpr int32_t EARTH_RADIUS = 309397230;
constexpr Extended EU_PER_RADIAN = 309397209.37064453L;
constexpr Extended EU_TO_RADIANS = PI_EXT / 972000000.0L;  // radians per Earth unit
constexpr Extended TAN_50 = 1.19175359259421L;

enum class TEarthUnitTypes : uint8_t {
    Degree, Minute, NauticalMile, Kilometer, Mile, Second, Third, Hundreth, Thousanth,
    Meter, CentiMeter, Fathom, Yard, Foot, Inch, EarthUnit, Pixel
};
constexpr int EARTH_UNIT_TYPE_COUNT = 17;
// The members' names in ordinal order, as the property inspector lists them.
inline constexpr std::array<const char*, EARTH_UNIT_TYPE_COUNT> EarthUnitTypeNames{
    "Degree", "Minute", "NauticalMile", "Kilometer", "Mile", "Second", "Third", "Hundreth", "Thousanth",
    "Meter", "CentiMeter", "Fathom", "Yard", "Foot", "Inch", "EarthUnit", "Pixel"};

enum class TUnitsformat : uint8_t { UF_DDMMSS, UF_DDMM };
inline constexpr std::array<const char*, 2> UnitsformatNames{"UF_DDMMSS", "UF_DDMM"};

struct TPointLL {
    int32_t Long = 0, Lat = 0, Height = 0;
    bool operator==(const TPointLL&) const = default;
};

struct TPoint3D {
    int32_t X = 0, Y = 0, Z = 0;
    bool operator==(const TPoint3D&) const = default;
};

struct TMER {
    int32_t Long = 0, Lat = 0, Width = 0, Height = 0;
    bool operator==(const TMER&) const = default;
};

// The rectangle of an object without geometry (a null shape): it lies nowhere, so rectangles of many
// objects leave it out.
constexpr TMER NO_MER{0, 0, -1, -1};

// Device pixel point and rectangle (Right/Bottom as the caller defines them).
struct TPoint {
    int32_t x = 0, y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TRect&) const = default;
};

// Records and tests
TMER MakeMER(int32_t Long, int32_t Lat, int32_t Width, int32_t Height);
TPoint3D PointLLToPoint3D(double Height, double Lat, double Long);
// The sine and cosine of an angle in Earth units, as PointLLToPoint3D takes them.
struct TUnitsSinCos {
    Extended Sin, Cos;
};
TUnitsSinCos UnitsSinCos(double Units);
// PointLLToPoint3D from the sines and cosines of the latitude and longitude.
TPoint3D SinCosToPoint3D(double Height, const TUnitsSinCos& Lat, const TUnitsSinCos& Long);
bool PointInMER(const TPointLL& Point, const TMER& MER);
bool MERIsEmpty(const TMER& MER);
TMER MERUnion(const TMER& A, const TMER& B);
TRect PointsBoundsRect(const TPoint* Points, int Count);
bool PointNearSegment(int32_t Px, int32_t Py, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t Tolerance);

// Angles
// One correction only: a value more than a full turn out of range is moved once. Inline: it runs per point.
inline int32_t NormalizeLong(int32_t Long)
{
    if (Long > 972000001) return static_cast<int32_t>(int64_t(Long) - EU_360_DEGREES);
    if (Long < -972000001) return static_cast<int32_t>(int64_t(Long) + EU_360_DEGREES);
    return Long;
}

// Records and tests: the longitude normalised, the latitude as given.
inline TPointLL PointLL(int32_t Long, int32_t Lat) { return TPointLL{NormalizeLong(Long), Lat, 0}; }
inline TPointLL PointLLH(int32_t Long, int32_t Lat, int32_t Height) { return TPointLL{NormalizeLong(Long), Lat, Height}; }

int32_t LongDifference(int32_t A, int32_t B);
Extended NormalizeDegrees(Extended X);
Extended NormalizeRadians(Extended X);
int32_t DegreesToEarthUnits(Extended Degrees);
// Degrees within a turn times the 5,400,000 units of a degree, rounded: the decomposition's count wherever
// the product is not within a hair of a half unit, as even a double product is off by less than 1e-7 there.
// False near a half and beyond a turn, where only the decomposition counts right.
template <class TFloat>
inline bool ScaledToEarthUnits(TFloat Degrees, int32_t& Units)
{
    if (!(std::fabs(Degrees) < 360)) return false;
    const TFloat scaled = Degrees * EU_PER_DEGREE;
    const int64_t nearest = std::llrint(scaled);
    if (!(std::fabs(std::fabs(scaled - TFloat(nearest)) - TFloat(0.5)) > TFloat(1e-6))) return false;
    Units = static_cast<int32_t>(nearest);
    return true;
}

// The decomposition's count for a double within a turn near a half unit: every step of it is exact for a
// double but the last, off by less than 1e-16, so it rounds the exact product. That is the sum of the
// double's two halves, each scaled exactly (26 and 27 bits times the 17 of 84375, the units' odd part).
// False only within 1e-9 of a half, where that last step decides.
inline bool ExactlyScaledToEarthUnits(double Degrees, int32_t& Units)
{
    if (!(std::fabs(Degrees) < 360)) return false;
    const double high = std::bit_cast<double>(std::bit_cast<uint64_t>(Degrees) & ~uint64_t(0x7ffffff));
    const double scaledHigh = high * EU_PER_DEGREE, scaledLow = (Degrees - high) * EU_PER_DEGREE;
    const int64_t nearest = std::llrint(scaledHigh + scaledLow);
    // scaledHigh - nearest is exact; the sum is off by far less than the margin below.
    const double off = (scaledHigh - double(nearest)) + scaledLow;
    if (!(std::fabs(std::fabs(off) - 0.5) > 1e-9)) return false;
    Units = static_cast<int32_t>(nearest + (off > 0.5 ? 1 : off < -0.5 ? -1 : 0));
    return true;
}
// The same count for a double, as files hold coordinates, at a fraction of the cost. Inline: readers run it
// per coordinate.
inline int32_t DoubleDegreesToEarthUnits(double Degrees)
{
    int32_t units;
    return ScaledToEarthUnits(Degrees, units) || ExactlyScaledToEarthUnits(Degrees, units) ? units : DegreesToEarthUnits(Degrees);
}
Extended EarthUnitsToDegrees(int32_t Value);
TPointLL DegreesToPointLL(Extended LatDegrees, Extended LongDegrees);

// Units. Pixel has no Earth-unit size (its factor is 0) and callers handle it themselves; should one
// still convert through the table, both directions give 0 rather than a division by zero. An ordinal
// outside the table (a corrupt file) behaves like Pixel and has an empty abbreviation.
Extended UnitFactor(TEarthUnitTypes Unit);  // Earth units per one unit
Extended EarthUnitsToUnits(int32_t Value, TEarthUnitTypes Unit);
// Rounded ties to even; saturates at the 32-bit range, NaN gives 0.
int32_t UnitsToEarthUnits(TEarthUnitTypes Unit, Extended Value);
// Case-insensitive, first match in ordinal order ("T" is Third); EEarthException when none matches.
TEarthUnitTypes StrToUnits(const std::string& Text);
std::string UnitsToStr(TEarthUnitTypes Unit);
