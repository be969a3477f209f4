/*
 * Finds persistent classes by name through one registry, which RegisterEngineClasses fills once
 * before the first look-up. Assign hands a source to that source's AssignTo, whose base version
 * raises.
 */
#include "foundation/EarthRoot.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/EarthException.h"
#include "foundation/TextCompare.h"

const TEarthClassInfo TEarthRoot::ClassInfoData{"TEarthRoot", nullptr, nullptr};

bool TEarthClassInfo::InheritsFrom(const TEarthClassInfo* Base) const
{
    for (const TEarthClassInfo* c = this; c; c = c->Parent)
        if (c == Base) return true;
    return false;
}

void TEarthRoot::Assign(const TEarthRoot* Source)
{
    if (Source) {
        Source->AssignTo(this);
        return;
    }
    throw EConvertError("Cannot assign a nil to a " + GetClassNameStr());
}

void TEarthRoot::AssignTo(TEarthRoot* Dest) const
{
    throw EConvertError("Cannot assign a " + GetClassNameStr() + " to a " + Dest->GetClassNameStr());
}

namespace {

std::vector<const TEarthClassInfo*>& Registry()
{
    // A function-local static, so the list exists before any registration, however static
    // initialisation is ordered.
    static std::vector<const TEarthClassInfo*> list;
    return list;
}

const std::vector<const TEarthClassInfo*>& CompleteRegistry()
{
    // Runs RegisterEngineClasses exactly once, on the first look-up. Registration itself goes
    // through Registry, so it never re-enters this.
    static const bool complete = (RegisterEngineClasses(), true);
    (void)complete;
    return Registry();
}

}  // namespace

void RegisterEarthClasses(std::initializer_list<const TEarthClassInfo*> Classes)
{
    auto& list = Registry();
    for (const TEarthClassInfo* c : Classes)
        for (const TEarthClassInfo* a = c; a; a = a->Parent)
            if (std::find(list.begin(), list.end(), a) == list.end()) list.push_back(a);
}

const TEarthClassInfo* GetEarthClass(const std::string& Name)
{
    // The first case-insensitive match in registration order wins.
    for (const TEarthClassInfo* c : CompleteRegistry())
        if (SameText(c->Name, Name)) return c;
    return nullptr;
}

const TEarthClassInfo* FindEarthClass(const std::string& Name)
{
    if (const TEarthClassInfo* c = GetEarthClass(Name)) return c;
    throw EClassNotFound(FormatMessage("Class %s not found", Name));
}
