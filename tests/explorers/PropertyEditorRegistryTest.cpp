// Which editor a property gets: type, instance class (or a descendant), name without regard to case, and
// the last matching registration.
#include <gtest/gtest.h>

#include "explorers/InspectorFixture.h"
#include "explorers/TypeEditors.h"

namespace {

// A plain editor subclass, so the factories have something to create; the tests compare factory
// pointers, not editor types.
class TMarkedEditor : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
};

// First and Second have identical bodies; only their different addresses show which registration
// FindPropertyEditor matched.
std::unique_ptr<TPropertyEditor> First(TPropertyEditorHost& H, TEarthRoot& I, const TPublishedProperty& P)
{
    return std::make_unique<TMarkedEditor>(H, I, P);
}
std::unique_ptr<TPropertyEditor> Second(TPropertyEditorHost& H, TEarthRoot& I, const TPublishedProperty& P)
{
    return std::make_unique<TMarkedEditor>(H, I, P);
}

// A getter for the made-up properties below; its value is never read here.
TPropertyValue NoValue(const TEarthRoot&) { return std::monostate(); }

TEST(PropertyEditorRegistryTest, MatchesByTypeClassOrDescendantAndNameInAnyCaseTheLastOneWinning)
{
    // Registers the test classes before any lookup by class name.
    RegisterTestThings();
    TTestThing thing;
    TFussyThing fussy;
    TTestPen pen;
    // label and count share a name but differ in type; other differs only in name.
    const TPublishedProperty label{"RegistryLabel", TPropertyType::String, NoValue, nullptr};
    const TPublishedProperty other{"RegistryOther", TPropertyType::String, NoValue, nullptr};
    const TPublishedProperty count{"RegistryLabel", TPropertyType::Integer, NoValue, nullptr};

    EXPECT_EQ(FindPropertyEditor(thing, label), nullptr);
    // The registration's name is lower case and the property's is "RegistryLabel", so the match
    // ignores case.
    RegisterPropertyEditor({TPropertyType::String, "TTestThing", "registrylabel", First});
    EXPECT_EQ(FindPropertyEditor(thing, label), First);
    EXPECT_EQ(FindPropertyEditor(fussy, label), First);    // a descendant of the class
    EXPECT_EQ(FindPropertyEditor(pen, label), nullptr);    // another class
    EXPECT_EQ(FindPropertyEditor(thing, other), nullptr);  // another name
    EXPECT_EQ(FindPropertyEditor(thing, count), nullptr);  // another type

    // An empty class name matches instances of any class.
    RegisterPropertyEditor({TPropertyType::String, "", "REGISTRYLABEL", Second});
    EXPECT_EQ(FindPropertyEditor(thing, label), Second);  // registered last
    EXPECT_EQ(FindPropertyEditor(pen, label), Second);    // any class

    // Registering the same entry again makes it the latest, so the test thing gets First, while
    // the pen, which is not a TTestThing, still gets Second.
    RegisterPropertyEditor({TPropertyType::String, "TTestThing", "registrylabel", First});  // again: last now
    EXPECT_EQ(FindPropertyEditor(thing, label), First);
    EXPECT_EQ(FindPropertyEditor(pen, label), Second);
}

TEST(PropertyEditorRegistryTest, ObjectValuedTypesMatchTheValuesClassOrADescendant)
{
    RegisterTestThings();
    TTestThing thing;
    // The last field gives the class of the property's value.
    const TPublishedProperty pen{"RegistryPen", TPropertyType::Object, NoValue, nullptr, {}, &TTestPen::ClassInfoData};
    const TPublishedProperty root{
        "RegistryPen", TPropertyType::Object, NoValue, nullptr, {}, &TEarthRoot::ClassInfoData};
    // Registered for TTestPen values, so a property whose value class is TEarthRoot, an ancestor,
    // does not match.
    RegisterPropertyEditor({TPropertyType::Object, "", "RegistryPen", First, &TTestPen::ClassInfoData});
    EXPECT_EQ(FindPropertyEditor(thing, pen), First);
    EXPECT_EQ(FindPropertyEditor(thing, root), nullptr);
    // TTestPen descends from TEarthRoot, so this latest registration matches both properties.
    RegisterPropertyEditor({TPropertyType::Object, "", "RegistryPen", Second, &TEarthRoot::ClassInfoData});
    EXPECT_EQ(FindPropertyEditor(thing, pen), Second);
    EXPECT_EQ(FindPropertyEditor(thing, root), Second);
}

// A host that ignores every notification.
class TNoHost : public TPropertyEditorHost {
    void EditorModified() override {}
    void EditorTitleOrNameEdited(const QString&) override {}
    QWidget* DialogParent() override { return nullptr; }
};

TEST(PropertyEditorRegistryTest, WithoutARegistrationThePropertyGetsTheEditorOfItsType)
{
    TNoHost host;
    TTestThing thing;
    const auto editorOf = [&](TPropertyType Type) {
        const TPublishedProperty property{"RegistryUnclaimed", Type, NoValue, nullptr};
        return CreatePropertyEditor(host, thing, property);
    };
    // Each type falls back to a default editor; a FileName property with no registration gets the
    // plain string editor.
    EXPECT_TRUE(dynamic_cast<TIntegerProperty*>(editorOf(TPropertyType::Integer).get()));
    EXPECT_TRUE(dynamic_cast<TStringProperty*>(editorOf(TPropertyType::FileName).get()));
    EXPECT_TRUE(dynamic_cast<TEnumProperty*>(editorOf(TPropertyType::Enumeration).get()));
    EXPECT_TRUE(dynamic_cast<TColorProperty*>(editorOf(TPropertyType::Color).get()));
    EXPECT_TRUE(dynamic_cast<TClassProperty*>(editorOf(TPropertyType::Object).get()));
}

}  // namespace
