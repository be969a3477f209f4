// The XML document reader over any bytes: parsing, attribute look-up, the text form of what was
// parsed, and parsing that text again as a file of it would be read.
// seeds: tests/data/env
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/EarthException.h"
#include "persistence/GXML.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TGXML_Document document;
    try {
        document.ParseText(std::string(reinterpret_cast<const char*>(Data), Size));
    } catch (const EConvertError&) {
        return 0;  // nested too deeply
    }
    const std::string text = document.AsText();
    for (const TGXML_Element::TEntry& e : document.Root().Entries()) {
        (void)ReadAttribute(&document.Root(), e.Name, "");
        try {
            (void)ReadIntAttribute(&document.Root(), e.Name, 0);
            (void)ReadFloatAttribute(&document.Root(), e.Name, 0);
        } catch (const EConvertError&) {
        }
    }
    // The lines of the text are joined when a file is read.
    std::string joined;
    for (const char c : text)
        if (c != '\r' && c != '\n') joined += c;
    TGXML_Document again;
    again.ParseText(joined);
    (void)again.AsText();
    return 0;
}
