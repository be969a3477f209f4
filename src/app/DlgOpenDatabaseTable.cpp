/*
 * Provides the modal dialog that collects a PostgreSQL connection text and an optional table name,
 * and the masked password prompt used while a database layer opens. Source trims the connection
 * text and adds the "PG:" prefix unless IsDatabaseSource already accepts the text. Open is enabled
 * only while Source is non-empty, so a field holding only spaces keeps it disabled.
 * AskDatabasePassword runs its own QInputDialog and swaps the busy cursor for an arrow while it
 * waits for the answer.
 */
#include "app/DlgOpenDatabaseTable.h"

#include <QApplication>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "foundation/DatabaseSource.h"

TDlgOpenDatabaseTable::TDlgOpenDatabaseTable(QWidget* Parent) : QDialog(Parent)
{
    setObjectName("DlgOpenDatabaseTable");
    setWindowTitle("Open Database Table");
    // A fixed dialog border: no resizing, no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* fields = new QFormLayout;
    ConnectionEdit = new QLineEdit(this);
    ConnectionEdit->setObjectName("ConnectionEdit");
    ConnectionEdit->setMinimumWidth(360);
    ConnectionEdit->setPlaceholderText("dbname=... host=... port=... user=...");
    ConnectionEdit->setToolTip("PostgreSQL connection text; the password comes from PGPASSWORD, ~/.pgpass or a question");
    TableEdit = new QLineEdit(this);
    TableEdit->setObjectName("TableEdit");
    TableEdit->setPlaceholderText("every table with geometry");
    fields->addRow("Connection :", ConnectionEdit);
    fields->addRow("Table :", TableEdit);
    layout->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    btnOpen = new QPushButton("Open", this);
    btnOpen->setObjectName("btnOpen");
    btnOpen->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    buttons->addStretch();
    buttons->addWidget(btnOpen);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // Nothing to open without a connection text.
    btnOpen->setEnabled(false);
    connect(ConnectionEdit, &QLineEdit::textChanged, this, [this] { btnOpen->setEnabled(!Source().empty()); });
    connect(btnOpen, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    adjustSize();
    // Centred on the primary screen's available area; without a primary screen the default
    // position stays.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

std::string TDlgOpenDatabaseTable::Source() const
{
    const std::string text = ConnectionEdit->text().trimmed().toStdString();
    // A text IsDatabaseSource accepts is returned as is; otherwise "  dbname=gis host=db  "
    // becomes "PG:dbname=gis host=db".
    if (text.empty() || IsDatabaseSource(text)) return text;
    return "PG:" + text;
}

std::string TDlgOpenDatabaseTable::Table() const { return TableEdit->text().trimmed().toStdString(); }

std::optional<std::string> AskDatabasePassword(const std::string& Source, QWidget* Parent)
{
    // Without a parent the active window is used, and when there is none the dialog has no parent.
    QInputDialog dialog(Parent ? Parent : QApplication::activeWindow());
    dialog.setObjectName("DatabasePasswordDialog");
    dialog.setWindowTitle("Database Password");
    dialog.setLabelText(QString::fromStdString("Password for " + Source + " :"));
    dialog.setTextEchoMode(QLineEdit::Password);
    // The question comes while a layer opens, under the busy cursor.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // The arrow cursor is popped right after exec, so the busy cursor is back before the answer is
    // used.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    QApplication::restoreOverrideCursor();
    // Cancel gives nullopt; an accepted empty field gives an empty string, which is a different
    // answer.
    if (!accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}
