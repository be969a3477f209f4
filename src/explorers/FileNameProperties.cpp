/*
 * Each file-name property subclass supplies one static TFileNameDialogSetup that picks the dialog
 * kind, the settings folder to start in, the filter and whether a cancel still counts as a change.
 * TFileNameDialogProperty::Edit reads that setup, opens the dialog on the property's current
 * value, and writes the chosen name back through the string setter before notifying the host. The
 * folder property instead asks for a folder and stores it with a trailing separator.
 */
#include "explorers/FileNameProperties.h"

#include <QDir>

#include "app/AppForms.h"
#include "app/EarthModule.h"
#include "app/ProgramSettings.h"
#include "app/UserDialogs.h"

namespace {

// Without settings (no main window) the dialog opens where the platform chooses.
QString SettingsFolder(TFileNameDialogSetup::TFolder Folder)
{
    if (!ProgramSettings) return {};
    switch (Folder) {
    case TFileNameDialogSetup::EarthImages: return ProgramSettings->DirForEarhImages;
    case TFileNameDialogSetup::PresenterImages: return ProgramSettings->DirForPresenterImages;
    // Unchanged falls through to an empty folder, the same result as having no settings.
    case TFileNameDialogSetup::Unchanged: break;
    }
    return {};
}

}  // namespace

const TFileNameDialogSetup& TEarthSurfaceTextureNameProperty::Setup() const
{
    // A function-local static is built on the first call and returned by reference, so Edit's
    // repeated Setup() calls see one object; the null filter makes Edit use the picture filter.
    static const TFileNameDialogSetup setup{TFileNameDialogSetup::PictureOpen, TFileNameDialogSetup::EarthImages,
                                            nullptr, true};
    return setup;
}

const TFileNameDialogSetup& TBMPFilenameProperty::Setup() const
{
    static const TFileNameDialogSetup setup{TFileNameDialogSetup::PictureOpen, TFileNameDialogSetup::PresenterImages,
                                            nullptr, true};
    return setup;
}

const TFileNameDialogSetup& TPointPresenterImageNameProperty::Setup() const
{
    // This is the only setup routed to EarthModule->OpenPicture, and with ReportsAlways false a
    // cancel does not call Modified.
    static const TFileNameDialogSetup setup{TFileNameDialogSetup::EarthModulePictureOpen,
                                            TFileNameDialogSetup::PresenterImages, nullptr, false};
    return setup;
}

const TFileNameDialogSetup& TMAPFilenameProperty::Setup() const
{
    static const TFileNameDialogSetup setup{TFileNameDialogSetup::FileOpen, TFileNameDialogSetup::Unchanged,
                                            "Map files (*.*)|*.*|All files (*.*)|*.*", true};
    return setup;
}

const TFileNameDialogSetup& TEnvFilenameProperty::Setup() const
{
    static const TFileNameDialogSetup setup{TFileNameDialogSetup::FileOpen, TFileNameDialogSetup::Unchanged,
                                            "Environment files (*.env)|*.env|All files (*.*)|*.*", true};
    return setup;
}

void TFileNameDialogProperty::Edit()
{
    // The current name is passed on as the preset file name.
    const QString current = GetValue();
    const QString folder = SettingsFolder(Setup().Folder);
    QString chosen;
    // Without an EarthModule this setup falls back to the common file dialog, and its null Filter
    // gives the picture filter.
    if (Setup().Dialog == TFileNameDialogSetup::EarthModulePictureOpen && EarthModule) {
        chosen = EarthModule->OpenPicture(folder, current);
    } else {
        TFileDialogRequest request;
        request.Caption = "Open";
        request.Folder = folder;
        request.FileName = current;
        request.Filters = QtFileFilters(Setup().Filter ? QString(Setup().Filter) : PictureFilter());
        const TFileDialogAnswer answer = RunFileDialog(request, Host().DialogParent());
        // Only the first selected file is used; a cancel leaves Files empty and chosen stays
        // empty.
        if (!answer.Files.isEmpty()) chosen = answer.Files.first();
    }
    if (!chosen.isEmpty()) SetValue(chosen);
    // For example, cancelling a TMAPFilenameProperty dialog (ReportsAlways true) still calls
    // Modified, while cancelling a TPointPresenterImageNameProperty dialog does not.
    if (!chosen.isEmpty() || Setup().ReportsAlways) Modified();
}

void TFolderNameProperty::Edit()
{
    const QString chosen = RunFolderDialog({"Choose the Folder", GetValue()}, Host().DialogParent());
    // An empty answer is a cancel: the value stays and the host is not told.
    if (chosen.isEmpty()) return;
    // The settings' folders end with a separator, which their users append file names to.
    SetValue(QDir::fromNativeSeparators(chosen).endsWith('/') ? chosen : chosen + '/');
    Modified();
}
