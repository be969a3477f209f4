#include "foundation/EarthException.h"
#include "foundation/EarthUnits.h"
#include "foundation/TextCompare.h"

namespace {

struct TUnitEntry {
    const char* Abbreviation;
    Extended Factor;  // Earth units per one unit
};

// Ordinal order; the digits are the stored ones and must not be recomputed (files and tests compare them).
constexpr TUnitEntry UnitTable[EARTH_UNIT_TYPE_COUNT] = {
    {"D", 5400000.0L},
    {"MN", 90000.0L},
    {"NM", 90000.0L},
    {"KM", 48596.1123110151188L},
    {"MI", 78157.8948396814406L},
    {"S", 1500.0L},
    {"T", 250.0L},
    {"H", 15.0L},
    {"T", 1.0L},
    {"M", 48.5961123110151188L},
    {"CM", 0.485961123110151188L},
    {"F", 88.8157895905470916L},
    {"YD", 44.4078947952735458L},
    {"FT", 14.8026315984245153L},
    {"IN", 1.23355263320204294L},
    {"GU", 1.0L},
    {"PI", 0.0L},
};

// Ordinals come from files: one outside the table has neither factor nor abbreviation.
const TUnitEntry* Entry(TEarthUnitTypes Unit)
{
    const auto i = static_cast<unsigned>(Unit);
    return i < EARTH_UNIT_TYPE_COUNT ? &UnitTable[i] : nullptr;
}

}  // namespace

Extended UnitFactor(TEarthUnitTypes Unit)
{
    const TUnitEntry* e = Entry(Unit);
    return e ? e->Factor : 0.0L;
}

Extended EarthUnitsToUnits(int32_t Value, TEarthUnitTypes Unit)
{
    const Extended factor = UnitFactor(Unit);
    return factor == 0 ? 0.0L : Value / factor;
}

int32_t UnitsToEarthUnits(TEarthUnitTypes Unit, Extended Value) { return RoundClamp32(Value * UnitFactor(Unit)); }

TEarthUnitTypes StrToUnits(const std::string& Text)
{
    for (int i = 0; i < EARTH_UNIT_TYPE_COUNT; ++i)
        if (SameText(UnitTable[i].Abbreviation, Text)) return static_cast<TEarthUnitTypes>(i);
    throw EEarthException(FormatMessage("StrToUnits: Unknown Unit %s", Text));
}

std::string UnitsToStr(TEarthUnitTypes Unit)
{
    const TUnitEntry* e = Entry(Unit);
    return e ? e->Abbreviation : "";
}
