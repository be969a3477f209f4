/*
 * Checks the registry of published properties: arrays registered per class are gathered by
 * PublishedPropertiesOf with the ancestors' rows first. FindPublishedProperty looks a name up
 * case-insensitively across that chain but never in descendants. Rows receive the object as
 * TEarthRoot and cast it to the class they were registered for.
 */
#include "foundation/PublishedProperties.h"

#include <gtest/gtest.h>

namespace {

class TBaseThing : public TEarthRoot {
    EARTH_CLASS(TBaseThing)
public:
    std::string Name = "base";
};
class TDerivedThing : public TBaseThing {
    EARTH_CLASS(TDerivedThing)
public:
    int64_t Count = 3;
};
EARTH_CLASS_DEFINE(TBaseThing, TEarthRoot, nullptr)
EARTH_CLASS_DEFINE(TDerivedThing, TBaseThing, nullptr)

const TPublishedProperty BASE_PROPERTIES[] = {
    {"Name", TPropertyType::String, [](const TEarthRoot& i) -> TPropertyValue { return static_cast<const TBaseThing&>(i).Name; },
     [](TEarthRoot& i, const TPropertyValue& v) { static_cast<TBaseThing&>(i).Name = std::get<std::string>(v); }},
};
// Count has a null setter, so it is read-only.
const TPublishedProperty DERIVED_PROPERTIES[] = {
    {"Count", TPropertyType::Integer,
     [](const TEarthRoot& i) -> TPropertyValue { return static_cast<const TDerivedThing&>(i).Count; }, nullptr},
};

TEST(PublishedPropertiesTest, AClassListsItsAncestorsPropertiesFirstAndFindsThemByNameInAnyCase)
{
    RegisterPublishedProperties(TBaseThing::ClassInfoData, BASE_PROPERTIES);
    RegisterPublishedProperties(TDerivedThing::ClassInfoData, DERIVED_PROPERTIES);
    const auto properties = PublishedPropertiesOf(TDerivedThing::ClassInfoData);
    ASSERT_EQ(properties.size(), 2u);
    EXPECT_STREQ(properties[0]->Name, "Name");
    EXPECT_STREQ(properties[1]->Name, "Count");
    EXPECT_EQ(PublishedPropertiesOf(TBaseThing::ClassInfoData).size(), 1u);

    TDerivedThing thing;
    // The name is found through the derived class's info, yet the row belongs to the base and
    // writes its Name.
    const TPublishedProperty* name = FindPublishedProperty(*thing.ClassInfo(), "NAME");
    ASSERT_NE(name, nullptr);
    name->Set(thing, std::string("renamed"));
    EXPECT_EQ(std::get<std::string>(name->Get(thing)), "renamed");
    EXPECT_EQ(FindPublishedProperty(TBaseThing::ClassInfoData, "Count"), nullptr);
}

}  // namespace
