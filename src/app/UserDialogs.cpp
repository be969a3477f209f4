/*
 * Every file, folder and message question goes through a runner kept in a function-local static.
 * When a test has set that runner, it answers in place of the user; otherwise a Qt dialog opens
 * over the given parent, or over the active window when none is given. QtFileFilters turns a
 * pipe-separated filter string into Qt's name filters, which RunFileDialog then uses.
 */
#include "app/UserDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>

namespace {

// A function-local static, so the runner exists on first use; it stays empty, meaning the platform
// dialog, until a setter assigns one.
TFileDialogRunner& FileDialogRunner()
{
    static TFileDialogRunner runner;
    return runner;
}

TFolderDialogRunner& FolderDialogRunner()
{
    static TFolderDialogRunner runner;
    return runner;
}

TMessageRunner& MessageRunner()
{
    static TMessageRunner runner;
    return runner;
}

TFileDialogAnswer RunPlatformFileDialog(const TFileDialogRequest& Request, QWidget* Parent)
{
    QFileDialog dialog(Parent, Request.Caption, Request.Folder);
    dialog.setNameFilters(Request.Filters);
    // An index outside Filters leaves Qt's own preselection in place.
    if (Request.FilterIndex >= 0 && Request.FilterIndex < Request.Filters.size())
        dialog.selectNameFilter(Request.Filters[Request.FilterIndex]);
    if (!Request.FileName.isEmpty()) dialog.selectFile(Request.FileName);
    dialog.setDefaultSuffix(Request.DefaultSuffix);
    switch (Request.Kind) {
    case TFileDialogRequest::OpenOne: dialog.setFileMode(QFileDialog::ExistingFile); break;
    case TFileDialogRequest::OpenMany: dialog.setFileMode(QFileDialog::ExistingFiles); break;
    case TFileDialogRequest::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Qt's option is the inverse of ConfirmOverwrite, hence the negation.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !Request.ConfirmOverwrite);
        break;
    }
    // A cancelled dialog answers with no files and FilterIndex 0.
    if (dialog.exec() != QDialog::Accepted) return {};
    // FilterIndex becomes -1 when the chosen filter text isn't one of Filters.
    return {dialog.selectedFiles(), int(Request.Filters.indexOf(dialog.selectedNameFilter()))};
}

// "*.shp" gives "*.shp *.SHP"; patterns without letters stay as they are.
QStringList BothCases(const QStringList& Patterns)
{
    QStringList result;
    for (const QString& pattern : Patterns) {
        // Qt's "*.*" would skip names without a dot, so it becomes "*".
        if (pattern == "*.*") {
            result << "*";
            continue;
        }
        // Only distinct forms are added: "*.Shp" gives "*.Shp *.SHP *.shp".
        for (const QString& form : {pattern, pattern.toUpper(), pattern.toLower()})
            if (!result.contains(form)) result << form;
    }
    return result;
}

}  // namespace

TFileDialogAnswer RunFileDialog(const TFileDialogRequest& Request, QWidget* Parent)
{
    // A set runner is used in place of the dialog, and the parent is then ignored.
    if (const TFileDialogRunner& runner = FileDialogRunner()) return runner(Request);
    return RunPlatformFileDialog(Request, Parent ? Parent : QApplication::activeWindow());
}

void SetFileDialogRunner(TFileDialogRunner Runner) { FileDialogRunner() = std::move(Runner); }

QString RunFolderDialog(const TFolderDialogRequest& Request, QWidget* Parent)
{
    if (const TFolderDialogRunner& runner = FolderDialogRunner()) return runner(Request);
    return QFileDialog::getExistingDirectory(Parent ? Parent : QApplication::activeWindow(), Request.Caption,
                                             Request.Folder);
}

void SetFolderDialogRunner(TFolderDialogRunner Runner) { FolderDialogRunner() = std::move(Runner); }

QMessageBox::StandardButton ShowMessage(const TMessageRequest& Request, QWidget* Parent)
{
    if (const TMessageRunner& runner = MessageRunner()) return runner(Request);
    QMessageBox box(Request.Icon, QApplication::applicationName(), Request.Text, Request.Buttons,
                    Parent ? Parent : QApplication::activeWindow());
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void SetMessageRunner(TMessageRunner Runner) { MessageRunner() = std::move(Runner); }

void ShowErrorReport(const QString& Text, QWidget* Parent)
{
    ShowMessage({QMessageBox::Critical, Text, QMessageBox::Ok}, Parent);
}

QStringList QtFileFilters(const QString& Filter)
{
    // Removes a trailing parenthesized pattern list from the description so it isn't shown twice:
    // "Shape (*.shp)|*.shp" gives "Shape (*.shp *.SHP)".
    static const QRegularExpression trailingPatterns(R"(\s*\([^()]*\)\s*$)");
    const QStringList parts = Filter.split('|');
    QStringList result;
    // Parts are read as description/pattern pairs; an unpaired last part is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(trailingPatterns);
        result << description + " (" + BothCases(parts[i + 1].split(';', Qt::SkipEmptyParts)).join(' ') + ")";
    }
    return result;
}
