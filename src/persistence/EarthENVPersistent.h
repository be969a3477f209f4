#pragma once
// The persistent classes that take part in environment files: each builds one element of its own and
// reads itself back from one. A single object can also be saved to a file of its own, under an element
// named after its class.
#include <memory>
#include <string>

#include "foundation/EarthRoot.h"
#include "persistence/GXML.h"

class TEarthENVPersistent : public TEarthRoot {
    EARTH_CLASS(TEarthENVPersistent)
public:
    // Element may be null; attributes it lacks keep their current values.
    virtual void LoadFromElement(const TGXML_Element* Element) = 0;
    virtual std::unique_ptr<TGXML_Element> SaveToElement() const = 0;
    // A file that does not exist changes nothing.
    virtual void LoadFromFile(const std::string& FileName);
    virtual void SaveToFile(const std::string& FileName) const;
};
