/*
 * Checks the unit table, where each TEarthUnitTypes value has an abbreviation and a factor giving
 * the Earth units in one of that unit. UnitsToEarthUnits multiplies and rounds to int32, and
 * EarthUnitsToUnits divides back. For example, 10000 km times the factor 48596.1123110151188 is
 * 485961123.11, stored as 485961123. Pixel and ordinals outside the table have factor 0 and
 * convert to 0. StrToUnits takes the first abbreviation matching in any case, so the T shared by
 * Third and Thousanth always names Third.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/EarthException.h"
#include "foundation/EarthUnits.h"

namespace {

using U = TEarthUnitTypes;

struct UnitCase {
    U Unit;
    const char* Abbreviation;
    // Chosen so that Value times the factor lands far from a rounding tie.
    Extended Value;   // in the unit
    int32_t Earth;    // Value in Earth units, rounded
};

// Large values so that nine significant digits of each factor show in the rounded result.
const UnitCase unitCases[] = {
    {U::Degree, "D", 2.5L, 13500000},
    {U::Minute, "MN", 1.5L, 135000},
    {U::NauticalMile, "NM", 1, 90000},
    {U::Kilometer, "KM", 10000, 485961123},
    {U::Mile, "MI", 10000, 781578948},
    {U::Second, "S", 3, 4500},
    {U::Third, "T", 3, 750},
    {U::Hundreth, "H", 7, 105},
    {U::Thousanth, "T", 42, 42},
    {U::Meter, "M", 10000000, 485961123},
    {U::CentiMeter, "CM", 1000000000, 485961123},
    {U::Fathom, "F", 10000000, 888157896},
    {U::Yard, "YD", 10000000, 444078948},
    {U::Foot, "FT", 10000000, 148026316},
    {U::Inch, "IN", 100000000, 123355263},
    {U::EarthUnit, "GU", 12345, 12345},
};

TEST(EarthUnitTable, EveryUnitConvertsBothWays)
{
    for (const UnitCase& c : unitCases) {
        EXPECT_EQ(UnitsToStr(c.Unit), c.Abbreviation);
        EXPECT_EQ(UnitsToEarthUnits(c.Unit, c.Value), c.Earth) << c.Abbreviation;
        // The way back only has to agree to 1e-8 relative, because Earth holds a rounded count.
        EXPECT_NEAR(double(EarthUnitsToUnits(c.Earth, c.Unit) / c.Value), 1.0, 1e-8) << c.Abbreviation;
    }
    EXPECT_EQ(UnitsToEarthUnits(U::Kilometer, 1), 48596);
    // A nautical mile is 90000 units and a degree 5400000; the sign carries through the division.
    EXPECT_EQ(EarthUnitsToUnits(90000, U::NauticalMile), 1.0L);
    EXPECT_EQ(EarthUnitsToUnits(-5400000, U::Degree), -1.0L);
}

TEST(EarthUnitTable, FactorsKeepTheirDerivations)
{
    // The stored digits must agree with how each unit is defined (the foot to nine significant digits).
    struct Relation { U Unit, Base; Extended Ratio; };
    const Relation relations[] = {
        {U::Kilometer, U::NauticalMile, 1 / 1.852L},
        {U::Meter, U::Kilometer, 1 / 1000.0L},
        {U::CentiMeter, U::Meter, 1 / 100.0L},
        {U::Foot, U::NauticalMile, 1 / 6080.0L},
        {U::Mile, U::Foot, 5280},
        {U::Fathom, U::Foot, 6},
        {U::Yard, U::Foot, 3},
        {U::Inch, U::Foot, 1 / 12.0L},
        {U::Minute, U::Second, 60},
        {U::Degree, U::Minute, 60},
        {U::Second, U::Third, 6},
        {U::Second, U::Hundreth, 100},
    };
    for (const Relation& r : relations) {
        // Compares ratios of stored factors with the definitions. For example, a foot is a
        // nautical mile over 6080, so 90000 / 6080 = 14.8026316 and 10000000 feet give 148026316.
        const Extended ratio = UnitFactor(r.Unit) / UnitFactor(r.Base);
        EXPECT_NEAR(double(ratio / r.Ratio), 1.0, 5e-9) << UnitsToStr(r.Unit) << "/" << UnitsToStr(r.Base);
    }
    EXPECT_EQ(UnitFactor(U::Thousanth), 1.0L);
    EXPECT_EQ(UnitFactor(U::EarthUnit), 1.0L);
    EXPECT_EQ(UnitFactor(U::Kilometer), 48596.1123110151188L);
}

TEST(EarthUnitTable, UnitsToEarthUnitsRoundsTiesToEvenAndSaturates)
{
    struct Case { U Unit; Extended Value; int32_t Earth; };
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. A third is 250
    // units, so 0.5 gives 125 exactly. 1000 degrees is 5400000000, past int32, so it saturates at
    // INT32_MAX or INT32_MIN. NaN converts to 0.
    const Case cases[] = {
        {U::EarthUnit, 2.5L, 2},
        {U::EarthUnit, 3.5L, 4},
        {U::EarthUnit, -2.5L, -2},
        {U::Third, 0.5L, 125},
        {U::Degree, 1000, INT32_MAX},
        {U::Degree, -1000, INT32_MIN},
        {U::EarthUnit, NAN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(UnitsToEarthUnits(c.Unit, c.Value), c.Earth) << double(c.Value);
}

TEST(EarthUnitTable, PixelAndUnknownOrdinalsConvertToZero)
{
    // The ordinal just past the last unit stands for any value outside the table.
    const U unknown = static_cast<U>(EARTH_UNIT_TYPE_COUNT);
    EXPECT_EQ(UnitsToStr(U::Pixel), "PI");
    EXPECT_EQ(UnitsToStr(unknown), "");
    for (U unit : {U::Pixel, unknown}) {
        EXPECT_EQ(UnitFactor(unit), 0.0L);
        EXPECT_EQ(EarthUnitsToUnits(100, unit), 0.0L);
        EXPECT_EQ(UnitsToEarthUnits(unit, 100), 0);
    }
}

TEST(EarthUnitTable, StrToUnitsTakesTheFirstAbbreviationInAnyCase)
{
    struct Case { const char* Text; U Unit; };
    const Case cases[] = {
        {"t", U::Third}, {"T", U::Third}, {"GU", U::EarthUnit}, {"gu", U::EarthUnit}, {"m", U::Meter},
        {"Mn", U::Minute}, {"nm", U::NauticalMile}, {"Km", U::Kilometer}, {"d", U::Degree}, {"pi", U::Pixel},
    };
    for (const Case& c : cases) EXPECT_EQ(StrToUnits(c.Text), c.Unit) << c.Text;
    for (int i = 0; i < EARTH_UNIT_TYPE_COUNT; ++i) {
        const U unit = static_cast<U>(i);
        // Every abbreviation reads back as its own unit except Thousanth, whose T is found first
        // as Third.
        EXPECT_EQ(StrToUnits(UnitsToStr(unit)), unit == U::Thousanth ? U::Third : unit) << i;
    }
}

TEST(EarthUnitTable, StrToUnitsRejectsUnknownText)
{
    // Nothing is trimmed, and neither a prefix nor a longer word matches. The message ends with
    // the text exactly as given.
    for (const char* text : {"XX", "", " KM", "KM ", "KMS"}) {
        try {
            StrToUnits(text);
            ADD_FAILURE() << "no exception for \"" << text << "\"";
        } catch (const EEarthException& e) {
            EXPECT_EQ(std::string(e.what()), std::string("StrToUnits: Unknown Unit ") + text);
        }
    }
}

}  // namespace
