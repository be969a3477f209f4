/*
 * Converts environment values to and from the text kept in XML attributes. Colours use a fixed
 * name table with a "$" hex or decimal fallback, and units go through UnitsToStr and StrToUnits.
 * Ordinals are range-checked and class names are accepted only when creatable within a family.
 * Data file names are stored relative to a data directory. Each reader takes the text form of its
 * default, so an absent attribute goes through the same parsing as a present one.
 */
#include "persistence/EnvironmentValues.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "foundation/DatabaseSource.h"
#include "foundation/EarthException.h"
#include "foundation/TextCompare.h"

namespace {

struct TColorName {
    const char* Name;
    uint32_t Value;
};

// Blue in the high byte of the low three; the system colours carry their index with FF in the top byte.
constexpr TColorName ColorNames[] = {
    {"clBlack", 0x00000000}, {"clMaroon", 0x00000080}, {"clGreen", 0x00008000}, {"clOlive", 0x00008080},
    {"clNavy", 0x00800000}, {"clPurple", 0x00800080}, {"clTeal", 0x00808000}, {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0}, {"clRed", 0x000000FF}, {"clLime", 0x0000FF00}, {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000}, {"clFuchsia", 0x00FF00FF}, {"clAqua", 0x00FFFF00}, {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0}, {"clSkyBlue", 0x00F0CAA6}, {"clCream", 0x00F0FBFF}, {"clMedGray", 0x00A4A0A0},
    {"clNone", 0x1FFFFFFF}, {"clDefault", 0x20000000},
    {"clScrollBar", 0xFF000000}, {"clBackground", 0xFF000001}, {"clActiveCaption", 0xFF000002},
    {"clInactiveCaption", 0xFF000003}, {"clMenu", 0xFF000004}, {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006}, {"clMenuText", 0xFF000007}, {"clWindowText", 0xFF000008},
    {"clCaptionText", 0xFF000009}, {"clActiveBorder", 0xFF00000A}, {"clInactiveBorder", 0xFF00000B},
    {"clAppWorkSpace", 0xFF00000C}, {"clHighlight", 0xFF00000D}, {"clHighlightText", 0xFF00000E},
    {"clBtnFace", 0xFF00000F}, {"clBtnShadow", 0xFF000010}, {"clGrayText", 0xFF000011},
    {"clBtnText", 0xFF000012}, {"clInactiveCaptionText", 0xFF000013}, {"clBtnHighlight", 0xFF000014},
    {"cl3DDkShadow", 0xFF000015}, {"cl3DLight", 0xFF000016}, {"clInfoText", 0xFF000017},
    {"clInfoBk", 0xFF000018}, {"clHotLight", 0xFF00001A}, {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C}, {"clMenuHighlight", 0xFF00001D}, {"clMenuBar", 0xFF00001E},
};

std::string WithSlashes(std::string Name)
{
    for (char& c : Name)
        if (c == '\\') c = '/';
    return Name;
}

}  // namespace

std::string ColorToText(TColor Color)
{
    const auto value = static_cast<uint32_t>(Color);
    // A value in the table always gets its name, the first match in table order.
    for (const TColorName& c : ColorNames)
        if (c.Value == value) return c.Name;
    static const char Digits[] = "0123456789ABCDEF";
    std::string text = "$";
    // The fallback writes eight hex digits from the top nibble down, e.g. 0x00123456 becomes
    // "$00123456".
    for (int shift = 28; shift >= 0; shift -= 4) text += Digits[(value >> shift) & 0xF];
    return text;
}

std::vector<std::string> ColorTableNames()
{
    std::vector<std::string> names;
    for (const TColorName& c : ColorNames) names.emplace_back(c.Name);
    return names;
}

TColor TextToColor(const std::string& Text)
{
    for (const TColorName& c : ColorNames)
        if (SameText(c.Name, Text)) return static_cast<TColor>(c.Value);
    // The hex part must use all remaining characters and fit in 32 bits, or EConvertError follows.
    // A lone "$" does not reach this branch and fails in XMLTextToInt instead.
    if (Text.size() > 1 && Text[0] == '$') {
        uint32_t value = 0;
        const char* end = Text.data() + Text.size();
        const auto [stop, error] = std::from_chars(Text.data() + 1, end, value, 16);
        if (error == std::errc() && stop == end) return static_cast<TColor>(value);
        throw EConvertError(FormatMessage("'%s' is not a valid integer value", Text));
    }
    // The decimal form goes through the same signed 32-bit parser as integer attributes.
    return XMLTextToInt(Text);
}

void AddColorAttribute(TGXML_Element& Element, const std::string& Name, TColor Value)
{
    Element.AddAttribute(Name, ColorToText(Value));
}

TColor ReadColorAttribute(const TGXML_Element* Element, const std::string& Name, TColor Default)
{
    // The default is passed as its text, so a missing attribute converts back to the same colour.
    return TextToColor(ReadAttribute(Element, Name, ColorToText(Default)));
}

void AddUnitAttribute(TGXML_Element& Element, const std::string& Name, TEarthUnitTypes Value)
{
    Element.AddAttribute(Name, UnitsToStr(Value));
}

TEarthUnitTypes ReadUnitAttribute(const TGXML_Element* Element, const std::string& Name, TEarthUnitTypes Default)
{
    return StrToUnits(ReadAttribute(Element, Name, UnitsToStr(Default)));
}

int32_t ReadOrdinalAttribute(const TGXML_Element* Element, const std::string& ElementName, const std::string& Name,
                             int32_t Default, int32_t Count)
{
    const int32_t value = ReadIntAttribute(Element, Name, Default);
    // Example: with Count 3, the values 0, 1 and 2 pass, while 3 or -1 raise.
    if (value < 0 || value >= Count)
        throw EEarthException("Invalid " + Name + " " + std::to_string(value) + " in element " + ElementName);
    return value;
}

const TEarthClassInfo& FindElementClass(const std::string& Name, const TEarthClassInfo& Family)
{
    const TEarthClassInfo* c = GetEarthClass(Name);
    // A missing Create function marks a class that cannot be instantiated, so it is rejected like
    // an unknown name.
    if (!c || !c->Create || !c->InheritsFrom(&Family)) throw EClassNotFound(FormatMessage("Class %s not found", Name));
    return *c;
}

std::string EnvironmentFileName(const std::string& Name, const std::string& DataDirectory)
{
    namespace fs = std::filesystem;
    if (Name.empty()) return Name;
    if (IsDatabaseSource(Name)) return WithoutPassword(Name);
    std::error_code error;
    fs::path file(WithSlashes(Name));
    // Only an existing relative name is made absolute against the current directory. A missing one
    // is returned with slashes, and not normalized.
    if (file.is_relative()) {
        if (!fs::exists(file, error)) return file.generic_string();
        file = fs::absolute(file, error);
    }
    file = file.lexically_normal();
    const std::string folderName = WithSlashes(DataDirectory);
    if (folderName.empty()) return file.generic_string();
    fs::path folder = fs::absolute(fs::path(folderName), error).lexically_normal();
    // A folder given with a trailing separator has an empty last element; it is dropped so that
    // the comparison ends at the folder's own name.
    if (folder.filename().empty() && folder.has_relative_path()) folder = folder.parent_path();
    const fs::path relative = file.lexically_relative(folder);
    // Example: the file "/maps/data/roads.lyr" with folder "/maps" gives "data/roads.lyr", and
    // "/other/x.lyr" gives "../other/x.lyr". When lexically_relative finds no relation, as with
    // different roots, it answers empty and the full name is kept.
    return relative.empty() ? file.generic_string() : relative.generic_string();
}
