#pragma once
// The editors a property gets by its type when no registration names another.
#include "explorers/PropertyEditor.h"

class TFloatProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    // "'%s' is not a valid floating point value" for text that is not a number ("." as decimal point).
    void SetValue(const QString& Text) override;
};

// "True" or "False" from a list.
class TBoolProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override { return paValueList | paFixedList; }
    QStringList GetValues() const override { return {"False", "True"}; }
    void SetValue(const QString& Text) override;
};

// One of the enumeration's names, compared without regard to case.
class TEnumProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override { return paValueList | paFixedList; }
    QStringList GetValues() const override;
    void SetValue(const QString& Text) override;
};

// "[member,member]", expanding to one Boolean per member.
class TSetProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override { return paSubProperties | paReadOnlyText; }
    std::vector<std::unique_ptr<TPropertyEditor>> GetProperties() const override;
};

// One member of a set: whether it is in.
class TSetElementProperty : public TBoolProperty {
public:
    TSetElementProperty(TPropertyEditorHost& Host, TEarthRoot& Instance, const TPublishedProperty& Property,
                        size_t Member);
    QString GetName() const override;
    QString GetValue() const override;
    void SetValue(const QString& Text) override;

private:
    int64_t Bit() const { return int64_t(1) << FMember; }
    size_t FMember;
};

// A colour name of the table, "$00BBGGRR" or a decimal number; "..." picks one in the colour dialog.
class TColorProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override { return paDialog | paValueList; }
    QStringList GetValues() const override;
    void SetValue(const QString& Text) override;
    void Edit() override;
};

// Lines of text, edited in a small text window.
class TStringsProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    QString GetValue() const override { return "(TStrings)"; }
    TPropertyAttributes GetAttributes() const override { return paDialog | paReadOnlyText; }
    void Edit() override;
};
