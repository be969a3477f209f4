/*
 * Keeps a map from each class info to its property table, filled by RegisterPublishedProperties.
 * The first look-up runs RegisterEngineClasses once, so the engine's tables are in place before
 * any search. PublishedPropertiesOf then walks the Parent chain and joins the tables root first,
 * and FindPublishedProperty searches that list by name without regard to case.
 */
#include "foundation/PublishedProperties.h"

#include <algorithm>
#include <map>

#include "foundation/TextCompare.h"

namespace {

// A function-local static is built on first use, so registrations made while other files are still
// being statically initialised still find a constructed map.
std::map<const TEarthClassInfo*, std::span<const TPublishedProperty>>& Tables()
{
    static std::map<const TEarthClassInfo*, std::span<const TPublishedProperty>> tables;
    return tables;
}

// The engine registers its tables with its classes; run that once before the first look-up.
const std::map<const TEarthClassInfo*, std::span<const TPublishedProperty>>& CompleteTables()
{
    // The initialiser of a local static runs once, even when several threads arrive together, so
    // RegisterEngineClasses runs once.
    static const bool complete = (RegisterEngineClasses(), true);
    (void)complete;
    return Tables();
}

}  // namespace

void RegisterPublishedProperties(const TEarthClassInfo& Class, std::span<const TPublishedProperty> Table)
{
    Tables()[&Class] = Table;
}

std::vector<const TPublishedProperty*> PublishedPropertiesOf(const TEarthClassInfo& Class)
{
    const auto& tables = CompleteTables();
    std::vector<const TEarthClassInfo*> chain;
    // Collects the class and then each parent up to the root; the reversed walk below puts the
    // root's table first.
    for (const TEarthClassInfo* c = &Class; c; c = c->Parent) chain.push_back(c);
    std::vector<const TPublishedProperty*> result;
    for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
        const auto found = tables.find(*c);
        // A class with no table adds nothing, but the walk goes on, so its ancestors' properties
        // still appear.
        if (found == tables.end()) continue;
        for (const TPublishedProperty& p : found->second) result.push_back(&p);
    }
    return result;
}

const TPublishedProperty* FindPublishedProperty(const TEarthClassInfo& Class, const std::string& Name)
{
    const auto properties = PublishedPropertiesOf(Class);
    // The first match wins, so when an ancestor and a descendant both declare a name, the
    // ancestor's entry is returned.
    const auto found =
        std::find_if(properties.begin(), properties.end(), [&](const TPublishedProperty* p) { return SameText(p->Name, Name); });
    return found == properties.end() ? nullptr : *found;
}
