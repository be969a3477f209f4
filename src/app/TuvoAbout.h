#pragma once
// "About...": the program's logo, its version and a few lines about it.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TTuvoAbout : public QDialog {
public:
    explicit TTuvoAbout(QWidget* Parent = nullptr);

    QLabel* Logo;
    QLabel* VersionLabel;
    QPlainTextEdit* AboutText;
    QPushButton* OkButton;

protected:
    void showEvent(QShowEvent* Event) override;
};
