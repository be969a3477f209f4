#pragma once
// The text forms of values in environment elements that are more than numbers: colours, units,
// enumerations read from a file, class names and data file names.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/EarthColor.h"
#include "foundation/EarthRoot.h"
#include "foundation/EarthUnits.h"
#include "persistence/GXML.h"

// A name of the colour table when the colour has one, else "$" and eight upper-case hex digits.
std::string ColorToText(TColor Color);
// A table name (any case), "$" and hex digits, or a decimal integer; EConvertError otherwise.
TColor TextToColor(const std::string& Text);
// The names of the colour table in its order.
std::vector<std::string> ColorTableNames();

void AddColorAttribute(TGXML_Element& Element, const std::string& Name, TColor Value);
TColor ReadColorAttribute(const TGXML_Element* Element, const std::string& Name, TColor Default);
void AddUnitAttribute(TGXML_Element& Element, const std::string& Name, TEarthUnitTypes Value);
// EEarthException "StrToUnits: Unknown Unit %s" for an abbreviation nobody knows.
TEarthUnitTypes ReadUnitAttribute(const TGXML_Element* Element, const std::string& Name, TEarthUnitTypes Default);
// An ordinal in [0, Count); EEarthException naming the attribute and the element beyond that.
int32_t ReadOrdinalAttribute(const TGXML_Element* Element, const std::string& ElementName, const std::string& Name,
                             int32_t Default, int32_t Count);

// The registered class Name if it can be created and belongs to Family; EClassNotFound "Class %s not
// found" otherwise, so that a file cannot make an abstract class or one of another family.
const TEarthClassInfo& FindElementClass(const std::string& Name, const TEarthClassInfo& Family);

// A data file's name as an environment keeps it: relative to DataDirectory (with ".." steps as needed)
// and with "/" separators; the full name when there is no data directory. A relative name that names no
// existing file (one not found when it was loaded) is kept as it is. A database source keeps its connection
// text, without any password in it.
std::string EnvironmentFileName(const std::string& Name, const std::string& DataDirectory);
