#include "explorers/PropertyEditor.h"

#include <QImage>
#include <QLocale>

#include "explorers/PropertyEditorRegistry.h"
#include "foundation/EarthException.h"
#include "persistence/EnvironmentValues.h"

namespace {

QString SetText(int64_t Bits, std::span<const char* const> Names)
{
    QStringList members;
    for (size_t i = 0; i < Names.size() && i < 64; ++i)
        if (Bits & (int64_t(1) << i)) members << QString::fromUtf8(Names[i]);
    return "[" + members.join(',') + "]";
}

QString IntegerValueText(const TPublishedProperty& Property, int64_t Value)
{
    switch (Property.Type) {
    case TPropertyType::Enumeration:
        if (Value >= 0 && static_cast<uint64_t>(Value) < Property.Names.size())
            return QString::fromUtf8(Property.Names[static_cast<size_t>(Value)]);
        return QString::number(Value);
    case TPropertyType::Set: return SetText(Value, Property.Names);
    case TPropertyType::Color: return QString::fromStdString(ColorToText(static_cast<TColor>(Value)));
    default: return QString::number(Value);
    }
}

}  // namespace

QString PictureValueText(const TPropertyValue& Value)
{
    const std::any* graphic = std::get_if<std::any>(&Value);
    const QImage* image = graphic ? std::any_cast<QImage>(graphic) : nullptr;
    // Every picture we hold is a raster image, which is what a bitmap graphic is.
    return image && !image->isNull() ? "(TBitmap)" : "(None)";
}

TPropertyEditor::TPropertyEditor(TPropertyEditorHost& Host, TEarthRoot& Instance, const TPublishedProperty& Property)
    : FHost(Host), FInstance(Instance), FProperty(Property)
{
}

QString TPropertyEditor::GetValue() const
{
    const TPropertyValue value = Value();
    switch (value.index()) {
    case 1: return QString::fromStdString(std::get<std::string>(value));
    case 2: return IntegerValueText(FProperty, std::get<int64_t>(value));
    case 3: return QLocale::c().toString(static_cast<double>(std::get<long double>(value)), 'g', 15);
    case 4: return std::get<bool>(value) ? "True" : "False";
    case 5: {
        const TEarthRoot* object = std::get<TEarthRoot*>(value);
        return object ? "(" + QString::fromStdString(object->GetClassNameStr()) + ")" : QString();
    }
    case 6: return PictureValueText(value);
    default: return {};
    }
}

void TPropertyEditor::SetValue(const QString& Text) { throw EConvertError("Invalid property value"); }

void TPropertyEditor::SetPropertyValue(const TPropertyValue& Value)
{
    if (!FProperty.Set) throw EEarthException(std::string("Property ") + FProperty.Name + " is read-only");
    FProperty.Set(FInstance, Value);
}

void TStringProperty::SetValue(const QString& Text) { SetPropertyValue(Text.toStdString()); }

void TIntegerProperty::SetValue(const QString& Text)
{
    bool ok = false;
    const qlonglong value = QLocale::c().toLongLong(Text.trimmed(), &ok);
    if (!ok) throw EConvertError(FormatMessage("'%s' is not a valid integer value", Text.toStdString()));
    SetPropertyValue(int64_t(value));
}

TPropertyAttributes TClassProperty::GetAttributes() const
{
    return Nested() ? paSubProperties | paReadOnlyText : TPropertyAttributes(paReadOnlyText);
}

TEarthRoot* TClassProperty::Nested() const
{
    const TPropertyValue value = Value();
    const auto* object = std::get_if<TEarthRoot*>(&value);
    return object ? *object : nullptr;
}

std::vector<std::unique_ptr<TPropertyEditor>> TClassProperty::GetProperties() const
{
    std::vector<std::unique_ptr<TPropertyEditor>> editors;
    if (TEarthRoot* nested = Nested())
        for (const TPublishedProperty* p : PublishedPropertiesOf(*nested->ClassInfo()))
            editors.push_back(CreatePropertyEditor(Host(), *nested, *p));
    return editors;
}
