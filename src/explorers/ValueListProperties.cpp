#include "explorers/ValueListProperties.h"

#include <QFontDatabase>

#include "model/EarthObject.h"
#include "model/EarthObjectStore.h"
#include "presenters/EarthPresenterStore.h"

QStringList TFontNameProperty::GetValues() const { return QFontDatabase::families(); }

QStringList TProjectionClassProperty::GetValues() const
{
    return {"TSphericalPrj",
            "TMercatorPrj",
            "TCartesianPrj",
            "TAlbersEqualAreaConicPrj",
            "TAzimuthal2EquidistantPrj",
            "TAzimuthalEquidistantPrj",
            "TBehrmannCylEqualAreaPrj",
            "TBonnePrj",
            "TCylEqualAreaPrj",
            "TEquidistantPrj",
            "TPetersPrj",
            "TSinusoidalPrj"};
}

QStringList TPresenterIDClassProperty::GetValues() const
{
    QStringList entries{"0-No Pressenter"};
    const auto* object = dynamic_cast<const TEarthObject*>(&Instance());
    if (!object || !object->Store()) return entries;
    const TEarthPresenterStore& presenters = object->Store()->Presenters();
    for (int32_t i = 0; i < presenters.Count(); ++i) {
        const TEarthPresenter* presenter = presenters.GetPresenter(i);
        entries << QString::number(presenter->PresenterID()) + "-" + QString::fromStdString(presenter->Name());
    }
    return entries;
}

void TPresenterIDClassProperty::SetValue(const QString& Text)
{
    // The entries carry the presenter's own number, not its place in the list; typed text before a "-"
    // is taken as it stands, and nothing before it ("-3") means no presenter.
    const QString number = Text.section('-', 0, 0);
    TIntegerProperty::SetValue(number.trimmed().isEmpty() ? "0" : number);
}

void TObjectTitleOrNameProperty::SetValue(const QString& Text)
{
    Host().EditorTitleOrNameEdited(Text);
    TStringProperty::SetValue(Text);
}
