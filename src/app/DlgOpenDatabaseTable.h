#pragma once
// "Open Database Table": the small modal dialog that asks for a PostgreSQL connection text and a table,
// and the masked question for a password the server wants. The password is used for the one connection
// and kept nowhere else.
#include <QDialog>
#include <optional>
#include <string>

class QLineEdit;
class QPushButton;

class TDlgOpenDatabaseTable : public QDialog {
public:
    explicit TDlgOpenDatabaseTable(QWidget* Parent = nullptr);

    // "PG:" and the connection text as typed (the prefix added when it was left out); empty for no text.
    std::string Source() const;
    // The table typed, trimmed; empty for every table with geometry.
    std::string Table() const;

    QLineEdit* ConnectionEdit;
    QLineEdit* TableEdit;
    QPushButton* btnOpen;
    QPushButton* btnCancel;
};

// Asks for the password of Source (shown as given, which holds none) in a masked field; nothing when the
// user cancels.
std::optional<std::string> AskDatabasePassword(const std::string& Source, QWidget* Parent = nullptr);
