#include "explorers/TypeEditors.h"

#include <QColorDialog>
#include <QInputDialog>
#include <QLocale>

#include "foundation/EarthException.h"
#include "persistence/EnvironmentValues.h"
#include "view/EarthCanvas.h"

namespace {

[[noreturn]] void InvalidValue() { throw EConvertError("Invalid property value"); }

}  // namespace

void TFloatProperty::SetValue(const QString& Text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(Text.trimmed(), &ok);
    if (!ok) throw EConvertError(FormatMessage("'%s' is not a valid floating point value", Text.toStdString()));
    SetPropertyValue(static_cast<long double>(value));
}

void TBoolProperty::SetValue(const QString& Text)
{
    const QString text = Text.trimmed();
    if (text.compare("True", Qt::CaseInsensitive) == 0) return SetPropertyValue(true);
    if (text.compare("False", Qt::CaseInsensitive) == 0) return SetPropertyValue(false);
    InvalidValue();
}

QStringList TEnumProperty::GetValues() const
{
    QStringList names;
    for (const char* name : Property().Names)
        names << QString::fromUtf8(name);
    return names;
}

void TEnumProperty::SetValue(const QString& Text)
{
    const QStringList names = GetValues();
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(Text.trimmed(), Qt::CaseInsensitive) == 0) return SetPropertyValue(int64_t(i));
    InvalidValue();
}

std::vector<std::unique_ptr<TPropertyEditor>> TSetProperty::GetProperties() const
{
    std::vector<std::unique_ptr<TPropertyEditor>> members;
    for (size_t i = 0; i < Property().Names.size() && i < 64; ++i)
        members.push_back(std::make_unique<TSetElementProperty>(Host(), Instance(), Property(), i));
    return members;
}

TSetElementProperty::TSetElementProperty(TPropertyEditorHost& Host, TEarthRoot& Instance,
                                         const TPublishedProperty& Property, size_t Member)
    : TBoolProperty(Host, Instance, Property), FMember(Member)
{
}

QString TSetElementProperty::GetName() const { return QString::fromUtf8(Property().Names[FMember]); }

QString TSetElementProperty::GetValue() const { return std::get<int64_t>(Value()) & Bit() ? "True" : "False"; }

void TSetElementProperty::SetValue(const QString& Text)
{
    const QString text = Text.trimmed();
    const bool in = text.compare("True", Qt::CaseInsensitive) == 0;
    if (!in && text.compare("False", Qt::CaseInsensitive) != 0) InvalidValue();
    const int64_t bits = std::get<int64_t>(Value());
    SetPropertyValue(in ? bits | Bit() : bits & ~Bit());
}

QStringList TColorProperty::GetValues() const
{
    QStringList names;
    for (const std::string& name : ColorTableNames())
        names << QString::fromStdString(name);
    return names;
}

void TColorProperty::SetValue(const QString& Text)
{
    SetPropertyValue(int64_t(TextToColor(Text.trimmed().toStdString())));
}

void TColorProperty::Edit()
{
    const QColor chosen =
        QColorDialog::getColor(ToQColor(static_cast<TColor>(std::get<int64_t>(Value()))), Host().DialogParent());
    if (!chosen.isValid()) return;
    SetPropertyValue(int64_t(RGBColor(chosen.red(), chosen.green(), chosen.blue())));
    Modified();
}

void TStringsProperty::Edit()
{
    bool ok = false;
    const QString text = QInputDialog::getMultiLineText(Host().DialogParent(), GetName(), GetName(),
                                                        QString::fromStdString(std::get<std::string>(Value())), &ok);
    if (!ok) return;
    SetPropertyValue(text.toStdString());
    Modified();
}
