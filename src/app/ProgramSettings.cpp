/*
 * Holds the program's folders, its units format and the saved places of six windows. The
 * constructor resolves the settings file and each data folder, preferring a folder beside the
 * executable and otherwise creating it under the user's data location. Window positions are
 * captured into FPositions, written to and read from an INI file keyed by window name, and applied
 * back with a check against the screen's edges. The measuring tools share one remembered position,
 * held only in memory. The folder and units fields are published as text properties through a
 * table.
 */
#include "app/ProgramSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include "app/AppProperties.h"
#include "foundation/Numeric.h"
#include "foundation/PropertyAccessors.h"

EARTH_CLASS_DEFINE(TProgramSettings, TEarthRoot, nullptr)

namespace {

// The order matches the fields arrays in ReadPositions and WritePositions: left, top, width,
// height.
constexpr const char* KEYS[] = {"PosX", "PosY", "PosW", "PosH"};

// A trailing slash is added only when one is missing.
QString WithSeparator(const QString& Folder) { return Folder.endsWith('/') ? Folder : Folder + '/'; }

QRect ScreenOf(const QWidget& Form)
{
    // Falls back from the form's screen to the primary screen, and to a fixed 1024x768 rectangle
    // when there is no screen at all.
    const QScreen* screen = Form.screen() ? Form.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// Half the screen minus half the window, ties to even.
int32_t Centred(int32_t Screen, int32_t Size) { return int32_t(Round(Extended(Screen) / 2 - Extended(Size) / 2)); }

}  // namespace

const std::array<const char*, TProgramSettings::FORM_COUNT> TProgramSettings::FORM_NAMES{
    "TuvoCADMainWin", "EarthWin", "ToolsWin", "DlgEarthDataExplorer", "DlgEarthOptionsExplorer",
    "DlgProgramOptionsExplorer"};

void TFormPosition::Capture(const QWidget* Form)
{
    if (!Form) return;
    Name = Form->objectName();
    Left = Form->x();
    Top = Form->y();
    Width = Form->width();
    Height = Form->height();
}

void TFormPosition::Apply(QWidget* Form) const
{
    // Only the window whose object name was captured takes the position, so one form's place never
    // lands on another.
    if (!Form || Form->objectName() != Name) return;
    const QRect screen = ScreenOf(*Form);
    int32_t left = Left, top = Top;
    // The sum is widened to 64 bits so that a Left near the int32 limit cannot overflow. For
    // example, on a 1920-wide screen a Left of 1900 gives 1920 < 1950, so an 800-wide window moves
    // to 960 - 400 = 560.
    if (screen.width() < int64_t(left) + 50) left = Centred(screen.width(), Width);
    if (screen.height() < int64_t(top) + 50) top = Centred(screen.height(), Height);
    Form->move(left, top);
    Form->resize(Width, Height);
}

TProgramSettings::TProgramSettings(const QString& ProgramFolder, const QString& SettingsFile)
    : FProgramFolder(WithSeparator(ProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : ProgramFolder)),
      FSettingsFileName(SettingsFile)
{
    // An empty SettingsFile picks a fixed file name in the writable configuration location.
    if (FSettingsFileName.isEmpty())
        FSettingsFileName =
            WithSeparator(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)) + "TuvoCADSettings.log";
    DirForLayers = DataFolder("Layers/");
    DirForPresenterImages = DataFolder("Images/PresentersImages/");
    DirForEarhImages = DataFolder("Images/EarthSurfaceImages/");
    DirEarthViews = DataFolder("EarthViews/");
    DirForGeneralImages = DataFolder("Images/GeneralImages/");
}

QString TProgramSettings::DataFolder(const QString& Relative) const
{
    const QString own = FProgramFolder + Relative;
    // The executable's folder is used only if the subfolder already exists there.
    if (QFileInfo(own).isDir()) return own;
    // Made at once, so that the file dialogs open there rather than wherever the program was started.
    const QString users = WithSeparator(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)) + Relative;
    QDir().mkpath(users);
    return users;
}

bool TProgramSettings::SettingsFileExists() const { return QFileInfo(FSettingsFileName).isFile(); }

void TProgramSettings::ReadPositions()
{
    const QSettings file(FSettingsFileName, QSettings::IniFormat);
    for (TFormPosition& position : FPositions) {
        int32_t* fields[] = {&position.Left, &position.Top, &position.Width, &position.Height};
        for (int k = 0; k < 4; ++k) {
            // Keys take the form "Name/PosX", so each window gets its own section.
            const QString key = position.Name + '/' + KEYS[k];
            if (file.contains(key)) *fields[k] = file.value(key).toInt();
        }
    }
}

void TProgramSettings::WritePositions() const
{
    // Creates the folder that holds the settings file before QSettings writes there.
    QDir().mkpath(QFileInfo(FSettingsFileName).absolutePath());
    QSettings file(FSettingsFileName, QSettings::IniFormat);
    for (const TFormPosition& position : FPositions) {
        if (position.Name.isEmpty()) continue;  // a window the program does not have
        const int32_t fields[] = {position.Left, position.Top, position.Width, position.Height};
        for (int k = 0; k < 4; ++k) file.setValue(position.Name + '/' + KEYS[k], fields[k]);
    }
    // sync writes at once instead of waiting for the QSettings object to be destroyed.
    file.sync();
}

void TProgramSettings::RememberToolWindow(const QWidget& Form)
{
    FToolLeft = Form.x();
    FToolTop = Form.y();
}

void TProgramSettings::PlaceToolWindow(QWidget& Form, const QWidget& EarthView) const
{
    // (0, 0) counts as nothing remembered, so a tool hidden exactly at the screen's top-left
    // corner is placed beside the view next time.
    if (FToolLeft != 0 || FToolTop != 0) {
        Form.move(FToolLeft, FToolTop);
        return;
    }
    const QWidget& window = *EarthView.window();
    const QPoint inWindow = EarthView.mapTo(&window, QPoint(0, 0));
    // The view's corner is mapped into its top-level window and added to that window's position,
    // then moved on by a fixed 6 and 44 pixels.
    Form.move(window.x() + inWindow.x() + 6, window.y() + inWindow.y() + 44);
}

// Lets the published-property templates turn QString fields into std::string text and back.
template <>
struct PropertyAccess::TPropertyText<QString> {
    static std::string ToText(const QString& Value) { return Value.toStdString(); }
    static QString FromText(const std::string& Text) { return QString::fromStdString(Text); }
};

namespace {

using S = TProgramSettings;

// Each entry uses the same member as getter and setter; Unitsformat also takes the names of its
// enumeration values.
constexpr TPublishedProperty PROGRAM_SETTINGS_PROPERTIES[] = {
    StringProperty<&S::DirForLayers, &S::DirForLayers>("DirForLayers"),
    StringProperty<&S::DirForPresenterImages, &S::DirForPresenterImages>("DirForPresenterImages"),
    StringProperty<&S::DirForEarhImages, &S::DirForEarhImages>("DirForEarhImages"),
    StringProperty<&S::DirEarthViews, &S::DirEarthViews>("DirEarthViews"),
    StringProperty<&S::DirForGeneralImages, &S::DirForGeneralImages>("DirForGeneralImages"),
    EnumerationProperty<&S::Unitsformat, &S::Unitsformat, UnitsformatNames>("Unitsformat"),
};

}  // namespace

// Exposes the table as a span of exactly these six entries.
const std::span<const TPublishedProperty> ProgramSettingsProperties = PROGRAM_SETTINGS_PROPERTIES;
