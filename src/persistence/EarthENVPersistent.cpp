/*
 * Saves an object as one element under the document root named after its class, and loads it by
 * finding that element again.
 */
#include "persistence/EarthENVPersistent.h"

EARTH_CLASS_DEFINE(TEarthENVPersistent, TEarthRoot, nullptr)

void TEarthENVPersistent::LoadFromFile(const std::string& FileName)
{
    TGXML_Document document;
    // A document that fails to load leaves the object untouched; a missing element passes null to
    // LoadFromElement.
    if (document.LoadFromFile(FileName)) LoadFromElement(FindElement(&document.Root(), GetClassNameStr()));
}

void TEarthENVPersistent::SaveToFile(const std::string& FileName) const
{
    TGXML_Document document;
    document.Root().AddElement(GetClassNameStr(), SaveToElement());
    document.SaveToFile(FileName);
}
