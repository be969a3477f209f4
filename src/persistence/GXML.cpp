/*
 * Holds a small XML-like document as a tree of elements, each an ordered list of attribute, text
 * and child-element entries, and converts it to and from text. Writing escapes four characters,
 * puts each child element on its own line, indents by depth and writes an attribute-only element
 * as self-closing. Reading first strips all line breaks from the file, then TParser walks the text
 * once, recursively, up to GXML_MAX_DEPTH levels. Attribute lookup is by case-insensitive name.
 * Numbers are formatted and parsed without regard to the locale.
 */
#include "persistence/GXML.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "foundation/EarthException.h"
#include "foundation/LLText.h"
#include "foundation/TextCompare.h"
#include "persistence/SafeFileSave.h"

namespace {

// Blanks and control characters go, as the file's writers and readers always trimmed.
std::string Trim(std::string_view Text)
{
    size_t first = 0, last = Text.size();
    while (first < last && static_cast<unsigned char>(Text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(Text[last - 1]) <= ' ') --last;
    return std::string(Text.substr(first, last - first));
}

struct TReference {
    char Character;
    std::string_view Name;
};
constexpr TReference References[] = {{'"', "&quot;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'&', "&amp;"}};

std::string Escape(std::string_view Text)
{
    std::string out;
    out.reserve(Text.size());
    // Each character is looked up on its own, so an "&" in the input becomes "&amp;" once and is
    // never escaped twice.
    for (const char c : Text) {
        const TReference* r = nullptr;
        for (const TReference& candidate : References)
            if (candidate.Character == c) r = &candidate;
        if (r)
            out += r->Name;
        else
            out += c;
    }
    return out;
}

// Exactly the four references Escape writes; any other "&" stays as it is.
std::string Unescape(std::string_view Text)
{
    std::string out;
    out.reserve(Text.size());
    // Decoding advances past each reference it replaces, so "&amp;lt;" gives "&lt;" and not "<".
    for (size_t i = 0; i < Text.size();) {
        const TReference* r = nullptr;
        if (Text[i] == '&')
            for (const TReference& candidate : References)
                if (Text.substr(i, candidate.Name.size()) == candidate.Name) r = &candidate;
        if (r) {
            out += r->Character;
            i += r->Name.size();
        } else {
            out += Text[i++];
        }
    }
    return out;
}

bool AllAttributes(const TGXML_Element& Element)
{
    for (const TGXML_Element::TEntry& e : Element.Entries())
        if (e.Kind != TGXML_Element::ekAttribute) return false;
    return true;
}

void ElementText(const TGXML_Element& Element, int Depth, std::string& Out)
{
    for (const TGXML_Element::TEntry& e : Element.Entries()) {
        // Attributes were already written into the parent's start tag, so they are skipped here.
        if (e.Kind == TGXML_Element::ekAttribute) continue;
        if (e.Kind == TGXML_Element::ekText) {
            Out += Escape(e.Value);
            Out += "\r\n";
            continue;
        }
        const TGXML_Element& child = *e.Child;
        std::string attributes = " ";
        for (const TGXML_Element::TEntry& a : child.Entries())
            if (a.Kind == TGXML_Element::ekAttribute) attributes += a.Name + "=\"" + Escape(a.Value) + "\" ";
        const bool empty = AllAttributes(child);
        if (empty) attributes += '/';
        Out.append(static_cast<size_t>(Depth), ' ');
        // Example: an element "b" at depth 1 with x="1" and no children gives " <b x=\"1\" />".
        // With children, the trim turns the tag into "<b x=\"1\">" and a closing "</b>" at the
        // same indent follows them.
        Out += '<' + Trim(e.Name + attributes) + ">\r\n";
        if (empty) continue;
        ElementText(child, Depth + 1, Out);
        Out.append(static_cast<size_t>(Depth), ' ');
        Out += "</" + e.Name + ">\r\n";
    }
}

class TParser {
public:
    explicit TParser(std::string_view Text) : FText(Text) {}

    // Each pass takes the text before the next "<", then a tag name ending at a blank or ">". The
    // parse returns on an empty name or a closing tag, so nesting is tracked by recursion alone
    // and the closing tag's name is not compared.
    void ParseChildren(TGXML_Element& Element, int Depth)
    {
        while (FAt < FText.size()) {
            const std::string text = Trim(CollectUntil("<"));
            Skip();
            if (!text.empty()) Element.AddText(Unescape(text));

            const std::string_view name = CollectUntil(" >");
            // For a closing tag such as "</a>", the name is "/a"; the skip moves past its ">".
            if (name.empty() || name[0] == '/') {
                Skip();
                return;
            }
            // The depth limit stops deeply nested input before it can exhaust the call stack.
            if (Depth >= GXML_MAX_DEPTH)
                throw EConvertError("XML elements nested deeper than " + std::to_string(GXML_MAX_DEPTH) + " levels");
            TGXML_Element& child = Element.AddElement(std::string(name));
            const std::string tag = Trim(CollectUntil(">"));
            Skip();
            // A tag with nothing after its name, such as "<a>", cannot be self-closing, so its
            // children follow.
            if (tag.empty()) {
                ParseChildren(child, Depth + 1);
                continue;
            }
            SplitAttributes(tag, child);
            // A tag ending in "/", as the writer's " />" form does, has no children or closing
            // tag.
            if (tag.back() != '/') ParseChildren(child, Depth + 1);
        }
    }

private:
    std::string_view CollectUntil(std::string_view Stops)
    {
        const size_t start = FAt;
        // When no stop character remains, the rest of the text is taken and the position moves to
        // the end. This ends the loop in ParseChildren.
        FAt = std::min(FText.find_first_of(Stops, start), FText.size());
        return FText.substr(start, FAt - start);
    }
    void Skip()
    {
        if (FAt < FText.size()) ++FAt;
    }

    static void SplitAttributes(std::string_view Tag, TGXML_Element& Element)
    {
        // The name is everything before '="', and the leading blank it keeps is trimmed by
        // AddAttribute. For example, the tag x="1" y="2" / gives x=1 and then y=2. A value with no
        // closing quote is taken as empty.
        for (size_t pair; (pair = Tag.find("=\"")) != std::string_view::npos;) {
            const std::string_view name = Tag.substr(0, pair);
            Tag.remove_prefix(pair + 2);
            const size_t quote = Tag.find('"');
            std::string_view value;
            if (quote != std::string_view::npos) {
                value = Tag.substr(0, quote);
                Tag.remove_prefix(quote + 1);
            }
            Element.AddAttribute(std::string(name), Unescape(value));
        }
    }

    std::string_view FText;
    size_t FAt = 0;
};

}  // namespace

// --- Elements ----------------------------------------------------------------------------------------

std::string TGXML_Element::TEntry::Text() const
{
    switch (Kind) {
    // This combined form is what ReadAttribute splits at the first "=", so the stored value comes
    // back inside quotes.
    case ekAttribute: return Name + "=\"" + Value + '"';
    case ekElement: return Name;
    case ekText: break;
    }
    return Value;
}

void TGXML_Element::AddAttribute(const std::string& Name, const std::string& Value)
{
    FEntries.push_back(TEntry{ekAttribute, Trim(Name), Trim(Value), nullptr});
}

void TGXML_Element::AddBoolAttribute(const std::string& Name, bool Value) { AddAttribute(Name, Value ? "T" : "F"); }

void TGXML_Element::AddFloatAttribute(const std::string& Name, Extended Value) { AddAttribute(Name, FloatToXMLText(Value)); }

void TGXML_Element::AddIntAttribute(const std::string& Name, int32_t Value) { AddAttribute(Name, std::to_string(Value)); }

TGXML_Element& TGXML_Element::AddElement(const std::string& Name, std::unique_ptr<TGXML_Element> Child)
{
    TGXML_Element& child = *Child;
    FEntries.push_back(TEntry{ekElement, Trim(Name), {}, std::move(Child)});
    return child;
}

void TGXML_Element::AddText(const std::string& Text) { FEntries.push_back(TEntry{ekText, {}, Trim(Text), nullptr}); }

// --- Reading -----------------------------------------------------------------------------------------

const TGXML_Element* FindElement(const TGXML_Element* Element, const std::string& Name, int Index)
{
    if (!Element) return nullptr;
    for (const TGXML_Element::TEntry& e : Element->Entries())
        if (e.Kind == TGXML_Element::ekElement && e.Name == Name && Index-- == 0) return e.Child.get();
    return nullptr;
}

std::string ReadAttribute(const TGXML_Element* Element, const std::string& Name, const std::string& Default)
{
    if (!Element) return Default;
    for (const TGXML_Element::TEntry& e : Element->Entries()) {
        const std::string text = e.Text();
        const size_t equals = text.find('=');
        // Every entry's text is searched, not only attributes, and the first entry whose part
        // before "=" matches the name case-insensitively wins.
        if (equals == std::string::npos || !SameText(std::string_view(text).substr(0, equals), Name)) continue;
        const std::string value = Trim(std::string_view(text).substr(equals + 1));
        if (value.empty()) return Default;
        // Inside the quotes; a value of one character has nothing inside.
        return value.size() < 2 ? std::string() : value.substr(1, value.size() - 2);
    }
    return Default;
}

bool ReadBoolAttribute(const TGXML_Element* Element, const std::string& Name, bool Default)
{
    // Any text other than exactly "T" or "F", including an absent attribute, gives the default.
    const std::string value = ReadAttribute(Element, Name, "");
    if (value == "T") return true;
    if (value == "F") return false;
    return Default;
}

Extended ReadFloatAttribute(const TGXML_Element* Element, const std::string& Name, Extended Default)
{
    const std::string value = ReadAttribute(Element, Name, "");
    return value.empty() ? Default : XMLTextToFloat(value);
}

int32_t ReadIntAttribute(const TGXML_Element* Element, const std::string& Name, int32_t Default)
{
    // An absent attribute yields the default's decimal text and converts back to it. An attribute
    // present but empty reaches the parser as "" and raises EConvertError.
    return XMLTextToInt(ReadAttribute(Element, Name, std::to_string(Default)));
}

// --- Numbers -----------------------------------------------------------------------------------------

std::string FloatToXMLText(Extended Value)
{
    if (std::isnan(Value)) return "NAN";
    if (std::isinf(Value)) return Value < 0 ? "-INF" : "INF";
    if (Value == 0) return "0";
    // 15 significant digits, rounded once, from a conversion that never looks at the locale.
    char buffer[64];
    // Precision 14 in scientific form gives one digit before the point and fourteen after, 15
    // significant digits in all. For example, 1234.5 becomes "1.23450000000000e+03".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::scientific, 14);
    if (error != std::errc()) return "0";
    const std::string_view text(buffer, static_cast<size_t>(end - buffer));
    const size_t e = text.find('e');
    const bool negative = text[0] == '-';
    std::string digits;
    for (const char c : text.substr(0, e))
        if (c >= '0' && c <= '9') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    // The "+" of a positive exponent is skipped because from_chars does not accept it.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);

    std::string out = negative ? "-" : "";
    // Exponents from -5 to 14 are written without an exponent. For example, digits "12345" with
    // exponent 3 give "1234.5", and digits "1" with exponent -3 give "0.001".
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        } else {
            const size_t whole = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits + std::string(whole - digits.size(), '0');
            } else {
                out += digits.substr(0, whole) + '.' + digits.substr(whole);
            }
        }
        return out;
    }
    // Larger or smaller magnitudes use one leading digit and an E exponent, so 1e20 becomes
    // "1E20".
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += '.' + digits.substr(1);
    return out + 'E' + std::to_string(exponent);
}

Extended XMLTextToFloat(const std::string& Text)
{
    try {
        return StrToExtended(Trim(Text));
    } catch (const EEarthException&) {
        throw EConvertError(FormatMessage("'%s' is not a valid floating point value", Text));
    }
}

int32_t XMLTextToInt(const std::string& Text)
{
    std::string_view s = Text;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // from_chars takes a "-" but no "+".
    const bool plus = !s.empty() && s.front() == '+';
    if (plus) s.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Only blanks are trimmed, and the whole remainder must parse. For example, "+7" gives 7,
    // while "+-7", "7x" and "" raise, as does any value outside 32 bits.
    if (s.empty() || error != std::errc() || end != s.data() + s.size() || (plus && s.front() == '-'))
        throw EConvertError(FormatMessage("'%s' is not a valid integer value", Text));
    return value;
}

// --- Documents ---------------------------------------------------------------------------------------

std::string TGXML_Document::AsText() const
{
    std::string out;
    ElementText(*FRoot, 0, out);
    return out;
}

void TGXML_Document::SaveToFile(const std::string& FileName) const
{
    SaveFileSafely(FileName, [this](std::ostream& Stream) { Stream << AsText(); });
}

bool TGXML_Document::LoadFromFile(const std::string& FileName)
{
    // The root is reset first, so a missing file leaves an empty document and answers false.
    FRoot = std::make_unique<TGXML_Element>();
    std::error_code error;
    if (!std::filesystem::is_regular_file(FileName, error)) {
        if (std::filesystem::exists(FileName, error)) throw EInOutError("Cannot read " + FileName + ": not a file");
        return false;
    }
    std::ifstream file(FileName, std::ios::binary);
    if (!file) throw EInOutError("Cannot read " + FileName);
    std::string text;
    for (std::istreambuf_iterator<char> i(file), end; i != end; ++i)
        if (*i != '\r' && *i != '\n') text += *i;
    if (file.bad()) throw EInOutError("Cannot read " + FileName);
    ParseText(text);
    return true;
}

void TGXML_Document::ParseText(const std::string& Text)
{
    // The document is emptied before parsing. A parse error therefore leaves an empty root and not
    // a half-built tree, which is stored only after a complete parse.
    FRoot = std::make_unique<TGXML_Element>();
    auto root = std::make_unique<TGXML_Element>();
    TParser(Text).ParseChildren(*root, 0);
    FRoot = std::move(root);
}
