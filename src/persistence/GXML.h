#pragma once
// A small tree of XML-like elements in which savable objects write and read their settings. Not a
// general XML processor: no declaration, comments or processing instructions; the reader takes what
// the writer produces, with some slack in white space. Values and text are written with the four
// references &quot; &lt; &gt; &amp; and read back through exactly these four.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Numeric.h"

// A file that cannot be read or written.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(const std::string& Message) : std::runtime_error(Message) {}
};

// Elements nest no deeper than this in a parsed text; deeper texts are refused.
constexpr int GXML_MAX_DEPTH = 64;

class TGXML_Element {
public:
    enum TEntryKind : uint8_t { ekAttribute, ekElement, ekText };
    struct TEntry {
        TEntryKind Kind;
        std::string Name;   // attribute or child name, trimmed; empty for text
        std::string Value;  // attribute value or text, trimmed
        std::unique_ptr<TGXML_Element> Child;
        // The entry as one text: name="value" for attributes, the name for children, the text itself.
        std::string Text() const;
    };

    TGXML_Element() = default;
    TGXML_Element(const TGXML_Element&) = delete;
    TGXML_Element& operator=(const TGXML_Element&) = delete;

    void AddAttribute(const std::string& Name, const std::string& Value);
    void AddBoolAttribute(const std::string& Name, bool Value);
    void AddFloatAttribute(const std::string& Name, Extended Value);
    void AddIntAttribute(const std::string& Name, int32_t Value);
    // Takes ownership of Child and answers it.
    TGXML_Element& AddElement(const std::string& Name, std::unique_ptr<TGXML_Element> Child);
    TGXML_Element& AddElement(const std::string& Name) { return AddElement(Name, std::make_unique<TGXML_Element>()); }
    void AddText(const std::string& Text);

    const std::vector<TEntry>& Entries() const { return FEntries; }

private:
    std::vector<TEntry> FEntries;
};

// The Index-th child (from 0) named exactly Name; null when there are fewer.
const TGXML_Element* FindElement(const TGXML_Element* Element, const std::string& Name, int Index = 0);
// The value of the first entry whose text before its first "=" is Name, ignoring case; Default when
// there is none or its value is empty.
std::string ReadAttribute(const TGXML_Element* Element, const std::string& Name, const std::string& Default);
// "T" true, "F" false, anything else Default.
bool ReadBoolAttribute(const TGXML_Element* Element, const std::string& Name, bool Default);
// EConvertError "'%s' is not a valid floating point value"; an empty value gives Default.
Extended ReadFloatAttribute(const TGXML_Element* Element, const std::string& Name, Extended Default);
// EConvertError "'%s' is not a valid integer value", also for an empty value; a missing one gives Default.
int32_t ReadIntAttribute(const TGXML_Element* Element, const std::string& Name, int32_t Default);

// The text forms of numbers, whatever the user's locale: "." as decimal separator, at most 15
// significant digits, fixed notation for 0 and magnitudes in [0.00001, 10^15), else "1.5E20", "1E-6".
std::string FloatToXMLText(Extended Value);
// EConvertError for anything but a plain fixed or scientific number.
Extended XMLTextToFloat(const std::string& Text);
// Optional sign, decimal digits, surrounding spaces; 32 bits. EConvertError otherwise.
int32_t XMLTextToInt(const std::string& Text);

class TGXML_Document {
public:
    TGXML_Document() : FRoot(std::make_unique<TGXML_Element>()) {}

    // Has no name and is never written: its entries are the top level of the text.
    TGXML_Element& Root() const { return *FRoot; }
    std::string AsText() const;
    // Writes AsText to a temporary file in the same folder and renames it over FileName, so that a
    // failed save leaves the previous file as it was. EFCreateError or EWriteError on failure.
    void SaveToFile(const std::string& FileName) const;
    // False, with an empty document, when the file does not exist. The lines are joined with nothing
    // between them. EInOutError when it cannot be read; EConvertError when nested too deeply.
    bool LoadFromFile(const std::string& FileName);
    // A new Root holding what Text parses into. Malformed input never fails, except nesting deeper than
    // GXML_MAX_DEPTH (EConvertError, the document then empty).
    void ParseText(const std::string& Text);

private:
    std::unique_ptr<TGXML_Element> FRoot;
};
