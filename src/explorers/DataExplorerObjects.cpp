// The explorer's objects page.
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/Earth5.h"
#include "app/UserDialogs.h"
#include "explorers/DlgEarthDataExplorer.h"
#include "explorers/ExplorerObjectsModel.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/EarthObject.h"
#include "model/EarthObjectStore.h"

// Builds the objects page. Its buttons work on the store FObjectsModel shows and on the current
// row of that table.
QWidget* TDlgEarthDataExplorer::MakeObjectsPage()
{
    QToolBar* bar = NewToolBar(nullptr);
    FObjectList = new QTableView;
    FObjectList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FObjectList->setSelectionMode(QAbstractItemView::SingleSelection);
    FObjectList->verticalHeader()->hide();
    FObjectList->verticalHeader()->setDefaultSectionSize(15);
    FObjectList->horizontalHeader()->setStretchLastSection(true);
    FObjectList->setShowGrid(false);
    FObjectFilter = new QLineEdit;
    FObjectFilter->setPlaceholderText("Filter");
    FObjectFilter->setToolTip("Filter");
    connect(FObjectFilter, &QLineEdit::textEdited, this, [this] { ReselectCurrentNode(); });

    AddButton(bar, "Delete Selected Object", "actions/ActionObjectDelete", [this] {
        const int row = SelectedObjectRow();
        TEarthObjectStore* store = FObjectsModel->Store();
        TEarthObject* object = row >= 0 && store && row < store->Count() ? store->GetObject(row) : nullptr;
        if (!object) return;
        // The object is removed from the store and then freed here by this action.
        store->RemoveObject(object);
        delete object;
        FillObjectsList();
    });
    const auto move = [this](int Step) {
        const int row = SelectedObjectRow();
        TEarthObjectStore* store = FObjectsModel->Store();
        // Both the row and its target must lie inside the store, so the top row cannot move up and
        // the bottom row cannot move down.
        if (!store || row < 0 || row + Step < 0 || row + Step >= store->Count()) return;
        store->MoveObject(row, row + Step);
        FillObjectsList();
        // After the refill, the selection follows the moved object.
        FObjectList->selectRow(row + Step);
    };
    AddButton(bar, "Move Selected Object UP", "actions/ActionObjectMoveUp", [move] { move(-1); });
    AddButton(bar, "Move Selected Object DOWN", "actions/ActionObjectMoveDown", [move] { move(1); });
    AddButton(bar, "Delete All Objects", "actions/ActionLayersClearAll", [this] { DeleteAllObjects(); });

    return NewPage(bar, FObjectList, FObjectFilter);
}

int TDlgEarthDataExplorer::SelectedObjectRow() const
{
    const QModelIndex current = FObjectList->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TDlgEarthDataExplorer::FillObjectsList()
{
    // The model is cleared when the current store is missing or is not one FItems still treats as
    // live.
    if (FBusy || !FEarth) return;
    TEarthObjectStore* current = FEarth->LayerStore()->CurrentObjectStore();
    if (!FObjectsModel) return;
    if (!current || !FItems->IsLiveObjectStore(current)) {
        FObjectsModel->Clear();
        return;
    }
    FObjectsModel->SetStore({.Kind = TExplorerKind::ekObjects, .Layer = FItems->LayerOf(current), .ObjectStore = current});
}

// Empties the store the page shows, not whichever layer happens to be the working one, and only after the
// user has agreed to lose that store's objects.
void TDlgEarthDataExplorer::DeleteAllObjects()
{
    TEarthObjectStore* store = FObjectsModel->Store();
    // An empty store, or no store, asks nothing.
    if (!store || store->Count() == 0) return;
    TEarthLayer* layer = FItems->LayerOf(store);
    const QString name = QString::fromStdString(layer ? layer->Name() : store->Name());
    // For example: Delete all 12 objects of "Rivers"?
    const QString text = QString("Delete all %1 objects of \"%2\"?").arg(store->Count()).arg(name);
    if (ShowMessage({QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No}, this) != QMessageBox::Yes) return;
    {
        TExplorerBusy busy(this);
        store->RemoveAllObjects();
    }
    // The tree is rebuilt after the busy scope ends. The objects node is selected again only when
    // the store belongs to a layer.
    BuildTree();
    if (layer) SelectNode({.Kind = TExplorerKind::ekObjects, .Layer = layer, .ObjectStore = store});
}
