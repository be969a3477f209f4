/*
 * Runs a tool window that finds objects by typed title, one match for each press of Find or
 * Return. Execute binds the dialog to an Earth view and forgets any earlier match. Find asks
 * FindNext for the next match, stores where it was found, selects it in the layer store and
 * centres the view on it. FindNext resumes in the layer whose object store held the last match,
 * passing that position to the layer's own search. It then scans the later layers from their start
 * and never wraps back to earlier ones, so once the last match is passed, every further Find
 * reports none until Execute runs again.
 */
#include "app/DlgFindObjectByTitle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppForms.h"
#include "app/Earth5.h"
#include "app/TuvoCADMainWin.h"
#include "app/UserDialogs.h"
#include "app/ViewPlacement.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"

TDlgFindObjectByTitle::TDlgFindObjectByTitle(QWidget* Parent) : QWidget(Parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName("DlgFindObjectByTitle");
    setWindowTitle("Find Object by Title");
    auto* layout = new QVBoxLayout(this);
    auto* title = new QHBoxLayout;
    TitleEdit = new QLineEdit(this);
    TitleEdit->setObjectName("TitleEdit");
    title->addWidget(new QLabel("Object Title", this));
    title->addWidget(TitleEdit, 1);
    layout->addLayout(title);
    auto* buttons = new QHBoxLayout;
    FindButton = new QPushButton("Find", this);
    FindButton->setObjectName("FindButton");
    FindButton->setToolTip("Click to find first or find next object with same title");
    FindButton->setDefault(true);
    ExitButton = new QPushButton("Exit", this);
    ExitButton->setObjectName("ExitButton");
    ExitButton->setToolTip("Close...");
    buttons->addStretch();
    buttons->addWidget(FindButton);
    buttons->addWidget(ExitButton);
    layout->addLayout(buttons);
    connect(FindButton, &QPushButton::clicked, this, &TDlgFindObjectByTitle::Find);
    connect(TitleEdit, &QLineEdit::returnPressed, this, &TDlgFindObjectByTitle::Find);
    connect(ExitButton, &QPushButton::clicked, this, &QWidget::close);
    resize(244, 79);
}

void TDlgFindObjectByTitle::Execute(TEarth5& Earth)
{
    // With no layer there is nothing to search: the dialog stays hidden and FEarth keeps whatever
    // view it had.
    if (Earth.LayerStore()->Count() == 0) {
        ShowMessage({QMessageBox::NoIcon, "Please Load a Layer First...", QMessageBox::Ok}, this);
        return;
    }
    FEarth = &Earth;
    // A new Execute restarts the search from the first layer.
    FLastFound = {};
    const QRect view = ViewAreaOnScreen(Earth, TuvoCADMainWin);
    // The right edge sits 20 pixels inside the view area and the bottom edge 20 pixels below it.
    move(view.left() + view.width() - frameGeometry().width() - 20,
         view.top() + view.height() - frameGeometry().height() + 20);
    show();
    activateWindow();
    TitleEdit->setFocus();
}

TEarthObject* TDlgFindObjectByTitle::FindNext(const std::string& Title) const
{
    const TEarthLayerStore& layers = *FEarth->LayerStore();
    int32_t first = 0;
    if (FLastFound.Given) {
        // From the layer that holds the last match on, starting right after it.
        const auto holds = [this](TEarthLayer* Layer) {
            return Layer->HasObjectStore() && &Layer->ObjectStore() == FLastFound.Store;
        };
        while (first < layers.Count() && !holds(layers.GetLayer(first))) ++first;
        // If no layer holds the remembered store any more, the search does not restart; it reports
        // no match.
        if (first == layers.Count()) return nullptr;
        // First the rest of the holding layer after the last match, then the following layers,
        // each from its first object.
        if (TEarthObject* object = layers.GetLayer(first)->FindObjectByTitle(Title, FLastFound)) return object;
        ++first;
    }
    for (int32_t i = first; i < layers.Count(); ++i)
        if (TEarthObject* object = layers.GetLayer(i)->FindObjectByTitle(Title, {})) return object;
    return nullptr;
}

void TDlgFindObjectByTitle::Find()
{
    // Nothing happens before Execute has supplied a view, or while the title field is empty.
    if (!FEarth || TitleEdit->text().isEmpty()) return;
    const std::string title = TitleEdit->text().toStdString();
    TEarthObject* found = FindNext(title);
    if (!found) {
        ShowMessage({QMessageBox::NoIcon, "No Other Object with Title \"" + TitleEdit->text() + "\" Found...",
                     QMessageBox::Ok},
                    this);
        return;
    }
    const TEarthObjectHold hold(found);
    // Kept as a position, so the next Find resumes right after this object.
    FLastFound = found;
    // The focus moves to the view while the dialog stays open for another Find.
    FEarth->setFocus();
    FEarth->LayerStore()->SetSelectedObject(found);
    FEarth->CenterOnObject(found);
}
