#pragma once
// Every question the program asks the user (file dialogs, message boxes) goes through here, so that
// tests can answer in place of a person.
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

struct TFileDialogRequest {
    enum TKind { OpenOne, OpenMany, Save };
    TKind Kind = OpenOne;
    QString Caption;
    QString Folder;
    QString FileName;
    QStringList Filters;  // Qt's "description (patterns)" form
    int FilterIndex = 0;  // the preselected entry of Filters
    QString DefaultSuffix;
    bool ConfirmOverwrite = true;
};

// No files: the user cancelled. FilterIndex is the entry chosen when the dialog closed.
struct TFileDialogAnswer {
    QStringList Files;
    int FilterIndex = 0;
};

using TFileDialogRunner = std::function<TFileDialogAnswer(const TFileDialogRequest&)>;
TFileDialogAnswer RunFileDialog(const TFileDialogRequest& Request, QWidget* Parent = nullptr);
// An empty runner brings the platform's dialog back.
void SetFileDialogRunner(TFileDialogRunner Runner);

struct TFolderDialogRequest {
    QString Caption;
    QString Folder;  // where the dialog starts
};

// The chosen folder, or empty when the user cancelled.
using TFolderDialogRunner = std::function<QString(const TFolderDialogRequest&)>;
QString RunFolderDialog(const TFolderDialogRequest& Request, QWidget* Parent = nullptr);
// An empty runner brings the platform's dialog back.
void SetFolderDialogRunner(TFolderDialogRunner Runner);

struct TMessageRequest {
    QMessageBox::Icon Icon = QMessageBox::Information;
    QString Text;
    QMessageBox::StandardButtons Buttons = QMessageBox::Ok;
};

using TMessageRunner = std::function<QMessageBox::StandardButton(const TMessageRequest&)>;
QMessageBox::StandardButton ShowMessage(const TMessageRequest& Request, QWidget* Parent = nullptr);
void SetMessageRunner(TMessageRunner Runner);

// The error report: one message box with the text, after which the program goes on.
void ShowErrorReport(const QString& Text, QWidget* Parent = nullptr);

// Qt's filters from a filter string of the form "description|pattern;pattern|description|pattern".
// Every extension is offered in both letter cases, and "*.*" means every file.
QStringList QtFileFilters(const QString& Filter);
