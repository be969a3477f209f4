#pragma once
// "Find Object by Title": each "Find" selects and centres the next object, through every layer in order,
// whose title is the typed text (letter case aside).
#include <QWidget>

#include "model/EarthObject.h"

class QLineEdit;
class QPushButton;
class TEarth5;

class TDlgFindObjectByTitle : public QWidget {
public:
    explicit TDlgFindObjectByTitle(QWidget* Parent = nullptr);

    // Without layers only says so; otherwise starts a new search and shows the dialog below the view's
    // bottom right corner with the focus in the title field.
    void Execute(TEarth5& Earth);
    // The next match after the last one found; a message when there is none.
    void Find();

    QLineEdit* TitleEdit;
    QPushButton* FindButton;
    QPushButton* ExitButton;

private:
    TEarthObject* FindNext(const std::string& Title) const;

    TEarth5* FEarth = nullptr;
    // Where the last match sat rather than the object: a loaded object may be unloaded between two finds.
    TEarthObjectPosition FLastFound;
};
