#include "explorers/PropertyEditorRegistry.h"

#include <algorithm>

#include "explorers/TypeEditors.h"
#include "foundation/TextCompare.h"

namespace {

std::vector<TPropertyEditorRegistration>& Registrations()
{
    static std::vector<TPropertyEditorRegistration> registrations;
    return registrations;
}

bool SameKey(const TPropertyEditorRegistration& A, const TPropertyEditorRegistration& B)
{
    return A.Type == B.Type && A.ValueClass == B.ValueClass && SameText(A.ClassName, B.ClassName) &&
           SameText(A.PropertyName, B.PropertyName);
}

bool ClassNamed(const TEarthClassInfo* Class, const char* Name)
{
    for (; Class; Class = Class->Parent)
        if (SameText(Class->Name, Name)) return true;
    return false;
}

bool Matches(const TPropertyEditorRegistration& R, const TEarthRoot& Instance, const TPublishedProperty& Property)
{
    if (R.Type != Property.Type) return false;
    if (R.ValueClass && !(Property.ObjectClass && Property.ObjectClass->InheritsFrom(R.ValueClass))) return false;
    if (*R.ClassName && !ClassNamed(Instance.ClassInfo(), R.ClassName)) return false;
    return !*R.PropertyName || SameText(R.PropertyName, Property.Name);
}

TPropertyEditorFactory EditorOfType(TPropertyType Type)
{
    switch (Type) {
    case TPropertyType::String:
    case TPropertyType::FileName:
    case TPropertyType::MapFileName: return MakePropertyEditor<TStringProperty>;
    case TPropertyType::Strings: return MakePropertyEditor<TStringsProperty>;
    case TPropertyType::Integer: return MakePropertyEditor<TIntegerProperty>;
    case TPropertyType::Float: return MakePropertyEditor<TFloatProperty>;
    case TPropertyType::Boolean: return MakePropertyEditor<TBoolProperty>;
    case TPropertyType::Enumeration: return MakePropertyEditor<TEnumProperty>;
    case TPropertyType::Set: return MakePropertyEditor<TSetProperty>;
    case TPropertyType::Color: return MakePropertyEditor<TColorProperty>;
    case TPropertyType::Object:
    case TPropertyType::Picture:
    case TPropertyType::Bitmap:
    case TPropertyType::Icon: break;
    }
    return MakePropertyEditor<TClassProperty>;
}

}  // namespace

void RegisterPropertyEditor(const TPropertyEditorRegistration& Registration)
{
    auto& registrations = Registrations();
    std::erase_if(registrations, [&](const TPropertyEditorRegistration& r) { return SameKey(r, Registration); });
    registrations.push_back(Registration);
}

TPropertyEditorFactory FindPropertyEditor(const TEarthRoot& Instance, const TPublishedProperty& Property)
{
    const auto& registrations = Registrations();
    const auto found =
        std::find_if(registrations.rbegin(), registrations.rend(),
                     [&](const TPropertyEditorRegistration& r) { return Matches(r, Instance, Property); });
    return found == registrations.rend() ? nullptr : found->Factory;
}

std::unique_ptr<TPropertyEditor> CreatePropertyEditor(TPropertyEditorHost& Host, TEarthRoot& Instance,
                                                      const TPublishedProperty& Property)
{
    const TPropertyEditorFactory registered = FindPropertyEditor(Instance, Property);
    return (registered ? registered : EditorOfType(Property.Type))(Host, Instance, Property);
}
