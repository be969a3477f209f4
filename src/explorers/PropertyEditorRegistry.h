#pragma once
// Which editor a property gets: registrations by property type, the instance's class and the property's
// name, the last matching one winning; without one, the editor of the property's type.
#include "explorers/PropertyEditor.h"

struct TPropertyEditorRegistration {
    TPropertyType Type;
    // Empty for any class; else the instance's class or one of its ancestors must have this name. Names,
    // not class records, so that classes outside the engine can be named.
    const char* ClassName = "";
    const char* PropertyName = "";  // empty for any; compared without regard to case
    TPropertyEditorFactory Factory = nullptr;
    // For Object properties: the declared class of the value must be this one or a descendant (null: any).
    const TEarthClassInfo* ValueClass = nullptr;
};

// A registration with the same type, classes and name as an earlier one replaces it and becomes the last.
void RegisterPropertyEditor(const TPropertyEditorRegistration& Registration);
// Null when no registration matches.
TPropertyEditorFactory FindPropertyEditor(const TEarthRoot& Instance, const TPublishedProperty& Property);
std::unique_ptr<TPropertyEditor> CreatePropertyEditor(TPropertyEditorHost& Host, TEarthRoot& Instance,
                                                      const TPublishedProperty& Property);

// The program's own editors; called once at start, before any inspector is shown.
void RegisterPropertyEditors();
