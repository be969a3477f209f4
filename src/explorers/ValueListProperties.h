#pragma once
// The editors with a drop-down of their own: installed fonts, projection classes, the presenters an object
// can name; and the title and name editor that keeps the data explorer's tree caption in step.
#include "explorers/PropertyEditor.h"

class TFontNameProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() const override { return paValueList; }
    QStringList GetValues() const override;
};

class TProjectionClassProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() const override { return paValueList; }
    QStringList GetValues() const override;
};

// An object's presenter number, listed as "<PresenterID>-<Name>" for the presenters of the object's own
// object store; the number before the first "-" is what is set.
class TPresenterIDClassProperty : public TIntegerProperty {
public:
    using TIntegerProperty::TIntegerProperty;
    TPropertyAttributes GetAttributes() const override { return paValueList; }
    QStringList GetValues() const override;
    void SetValue(const QString& Text) override;
};

class TObjectTitleOrNameProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    void SetValue(const QString& Text) override;
};
