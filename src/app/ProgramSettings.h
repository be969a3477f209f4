#pragma once
// The program's settings: the folders the file dialogs open in, the format of positions in the status
// bar, and where six windows were left, which is the only part kept on disk (an INI file in the user's
// configuration folder, since the program's own folder is read-only).
#include <QString>
#include <array>
#include <cstdint>

#include "foundation/EarthRoot.h"
#include "foundation/EarthUnits.h"

class QWidget;

class TFormPosition {
public:
    QString Name;
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;

    // Takes the window's geometry and object name; nothing for no window.
    void Capture(const QWidget* Form);
    // Gives the window its recorded geometry when the names match; a window that would start within 50
    // pixels of the screen's right or bottom edge, or beyond, is centred along that axis.
    void Apply(QWidget* Form) const;
};

class TProgramSettings : public TEarthRoot {
    EARTH_CLASS(TProgramSettings)
public:
    // The windows whose places are kept, in the file's order.
    static constexpr int FORM_COUNT = 6;
    static const std::array<const char*, FORM_COUNT> FORM_NAMES;

    // ProgramFolder: where the executable lies (empty: the running program's folder); SettingsFile: the
    // file read and written (empty: "TuvoCADSettings.log" in the user's configuration folder).
    explicit TProgramSettings(const QString& ProgramFolder = {}, const QString& SettingsFile = {});

    // Folders end with a separator.
    QString DirForLayers, DirForPresenterImages, DirForEarhImages, DirEarthViews, DirForGeneralImages;
    TUnitsformat Unitsformat = TUnitsformat::UF_DDMMSS;

    const QString& ProgramFolder() const { return FProgramFolder; }
    const QString& SettingsFileName() const { return FSettingsFileName; }
    bool SettingsFileExists() const;
    TFormPosition& FormPosition(int Index) { return FPositions.at(static_cast<size_t>(Index)); }

    // Keys present in the file replace the captured values (one that is not a number reads 0).
    void ReadPositions();
    // Other sections and keys of the file stay.
    void WritePositions() const;

    // The shared place of the measuring tools: remembered when one is hidden, used when one is shown
    // (next to the view's top-left corner while none was remembered).
    void RememberToolWindow(const QWidget& Form);
    void PlaceToolWindow(QWidget& Form, const QWidget& EarthView) const;

private:
    // The program folder's own folder when it exists, else the same folder in the user's data folder.
    QString DataFolder(const QString& Relative) const;

    QString FProgramFolder;
    QString FSettingsFileName;
    std::array<TFormPosition, FORM_COUNT> FPositions;
    int32_t FToolLeft = 0, FToolTop = 0;
};
