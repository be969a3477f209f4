/*
 * Property editors read the value through the property's getter as a TPropertyValue variant and
 * turn each alternative into text. Writes go through SetPropertyValue to the property's setter,
 * which is refused when there is no setter. Integer values use the property's type to show
 * enumeration names, bracketed sets or colour text. The class editor expands a nested object into
 * editors made by CreatePropertyEditor, one for each of that object's published properties.
 */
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
    // Bit i selects Names[i], up to 64 names. For example, Bits 5 with names a, b and c gives
    // "[a,c]".
    for (size_t i = 0; i < Names.size() && i < 64; ++i)
        if (Bits & (int64_t(1) << i)) members << QString::fromUtf8(Names[i]);
    return "[" + members.join(',') + "]";
}

QString IntegerValueText(const TPublishedProperty& Property, int64_t Value)
{
    switch (Property.Type) {
    case TPropertyType::Enumeration:
        // An out-of-range ordinal is shown as a number: 7 with three names gives "7".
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
    return std::visit(
        [&](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                return QString::fromStdString(v);
            else if constexpr (std::is_same_v<T, int64_t>)
                return IntegerValueText(FProperty, v);
            else if constexpr (std::is_same_v<T, long double>)
                return QLocale::c().toString(double(v), 'g', 15);
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "True" : "False";
            else if constexpr (std::is_same_v<T, TEarthRoot*>)
                return v ? "(" + QString::fromStdString(v->GetClassNameStr()) + ")" : QString();
            else if constexpr (std::is_same_v<T, std::any>)
                return PictureValueText(value);
            else
                return {};
        },
        value);
}

// The base editor rejects any text; editors that accept typed text override this.
void TPropertyEditor::SetValue(const QString& Text) { throw EConvertError("Invalid property value"); }

void TPropertyEditor::SetPropertyValue(const TPropertyValue& Value)
{
    // This is the same test IsReadOnly uses, so a read-only property raises here instead of
    // calling a null setter.
    if (!FProperty.Set) throw EEarthException(std::string("Property ") + FProperty.Name + " is read-only");
    FProperty.Set(FInstance, Value);
}

void TStringProperty::SetValue(const QString& Text) { SetPropertyValue(Text.toStdString()); }

void TIntegerProperty::SetValue(const QString& Text)
{
    bool ok = false;
    // The text is trimmed and parsed in the C locale: "  42 " gives 42, while "4.0" or "abc"
    // raises EConvertError.
    const qlonglong value = QLocale::c().toLongLong(Text.trimmed(), &ok);
    if (!ok) throw EConvertError(FormatMessage("'%s' is not a valid integer value", Text.toStdString()));
    SetPropertyValue(int64_t(value));
}

TPropertyAttributes TClassProperty::GetAttributes() const
{
    // A picture or a null object gives read-only text with nothing to expand.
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
    // Each returned editor keeps a reference to nested and shares this editor's host, so it must
    // not outlive that object.
    if (TEarthRoot* nested = Nested())
        for (const TPublishedProperty* p : PublishedPropertiesOf(*nested->ClassInfo()))
            editors.push_back(CreatePropertyEditor(Host(), *nested, *p));
    return editors;
}
