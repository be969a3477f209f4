#pragma once
// The editor of one published property of one instance, as the inspector shows and edits it: the value as
// text, the value from text, what the value cell offers (a "..." button, a drop-down list, sub-properties)
// and the dialog behind the button. The string, integer and general editors are the bases the program's
// own editors derive from.
#include <QFlags>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "foundation/PublishedProperties.h"

class QWidget;

// What the inspector tells editors and hears from them.
class TPropertyEditorHost {
public:
    virtual ~TPropertyEditorHost() = default;
    // A value was changed by an editor's dialog.
    virtual void EditorModified() = 0;
    // A title or a name is about to be set to Text.
    virtual void EditorTitleOrNameEdited(const QString& Text) = 0;
    // The window the editors' dialogs belong to.
    virtual QWidget* DialogParent() = 0;
};

enum TPropertyAttribute {
    paDialog = 1,         // a "..." button runs Edit
    paValueList = 2,      // a drop-down filled by GetValues
    paFixedList = 4,      // with paValueList: only the listed texts can be chosen
    paSubProperties = 8,  // expands to GetProperties
    paReadOnlyText = 16,  // the text cannot be typed (a dialog may still change the value)
};
Q_DECLARE_FLAGS(TPropertyAttributes, TPropertyAttribute)
Q_DECLARE_OPERATORS_FOR_FLAGS(TPropertyAttributes)

class TPropertyEditor {
public:
    TPropertyEditor(TPropertyEditorHost& Host, TEarthRoot& Instance, const TPublishedProperty& Property);
    virtual ~TPropertyEditor() = default;
    TPropertyEditor(const TPropertyEditor&) = delete;
    TPropertyEditor& operator=(const TPropertyEditor&) = delete;

    virtual QString GetValue() const;
    // Raises the setter's error, or EConvertError for text the property cannot take.
    virtual void SetValue(const QString& Text);
    virtual TPropertyAttributes GetAttributes() const { return {}; }
    virtual QStringList GetValues() const { return {}; }
    virtual void Edit() {}
    virtual std::vector<std::unique_ptr<TPropertyEditor>> GetProperties() const { return {}; }

    virtual QString GetName() const { return QString::fromUtf8(FProperty.Name); }
    virtual bool IsReadOnly() const { return FProperty.Set == nullptr; }
    TEarthRoot& Instance() const { return FInstance; }
    const TPublishedProperty& Property() const { return FProperty; }

protected:
    TPropertyValue Value() const { return FProperty.Get(FInstance); }
    void SetPropertyValue(const TPropertyValue& Value);
    // After a dialog changed the value.
    void Modified() { FHost.EditorModified(); }
    TPropertyEditorHost& Host() const { return FHost; }

private:
    TPropertyEditorHost& FHost;
    TEarthRoot& FInstance;
    const TPublishedProperty& FProperty;
};

using TPropertyEditorFactory = std::unique_ptr<TPropertyEditor> (*)(TPropertyEditorHost& Host, TEarthRoot& Instance,
                                                                    const TPublishedProperty& Property);

template <class Editor>
std::unique_ptr<TPropertyEditor> MakePropertyEditor(TPropertyEditorHost& Host, TEarthRoot& Instance,
                                                    const TPublishedProperty& Property)
{
    return std::make_unique<Editor>(Host, Instance, Property);
}

// Text, file names and map file names.
class TStringProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    void SetValue(const QString& Text) override;
};

class TIntegerProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    // "'%s' is not a valid integer value" for anything but an optionally signed decimal number.
    void SetValue(const QString& Text) override;
};

// Object-valued properties: nested objects and pictures. The text is the class in parentheses; a nested
// object expands to its own published properties.
class TClassProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
    std::vector<std::unique_ptr<TPropertyEditor>> GetProperties() const override;
    // The nested object shown, null for none or for a picture.
    TEarthRoot* Nested() const;
};

// "(None)" for a missing or empty picture, else the class of its graphic in parentheses.
QString PictureValueText(const TPropertyValue& Value);
