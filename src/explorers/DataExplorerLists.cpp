// The explorer's layer and presenter pages.
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QCursor>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

#include "app/Earth5.h"
#include "app/EarthEngine.h"
#include "explorers/DlgEarthDataExplorer.h"
#include "explorers/ExplorerTreeModel.h"
#include "foundation/TextCompare.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "presenters/EarthPresenter.h"
#include "presenters/EarthPresenterStore.h"

namespace {

// Column 0 of each row keeps a raw pointer to its layer or presenter under this role.
constexpr int REFERENCE_ROLE = Qt::UserRole + 1;

// Builds a flat list without expand marks; widths apply to columns in order, and columns without a
// width keep the default.
QTreeWidget* NewList(const QStringList& Captions, const QList<int>& Widths)
{
    auto* list = new QTreeWidget;
    list->setRootIsDecorated(false);
    list->setHeaderLabels(Captions);
    for (int i = 0; i < Widths.size(); ++i) list->setColumnWidth(i, Widths[i]);
    return list;
}

template <typename T>
T* Reference(const QTreeWidgetItem* Item)
{
    // The pointer is cast back with no check. Callers confirm it is still in its store, as
    // SelectedListLayer and SelectedListPresenter do.
    return Item ? static_cast<T*>(Item->data(0, REFERENCE_ROLE).value<void*>()) : nullptr;
}

}  // namespace

QWidget* TDlgEarthDataExplorer::MakeLayersPage()
{
    QToolBar* bar = NewToolBar(nullptr);
    FLayerList = NewList({"Layer Name", "Objects", "ObjectSource"}, {100, 50, 100});
    FLayerFilter = new QLineEdit;
    FLayerFilter->setPlaceholderText("Filter");
    FLayerFilter->setToolTip("Filter");
    // Resolved on each click rather than captured, so the current layer store is always used.
    const auto layers = [this]() -> TEarthLayerStore& { return *FEarth->LayerStore(); };
    AddButton(bar, "Load Layer", "actions/ActionLayersOpen", [this] { FEngine->Layers().OpenLayersDialog(0); });
    AddButton(bar, "Save Layer", "actions/ActionLayerSelSave", [this] {
        if (TEarthLayer* layer = SelectedListLayer()) FEngine->Layers().SaveLayer(layer);
    });
    AddButton(bar, "New Layer", "actions/ActionLayerNew", [layers] { layers().NewLayer(); });
    AddButton(bar, "Delete Selected Layer", "actions/ActionLayerSelDelete", [this, layers] {
        TEarthLayer* layer = SelectedListLayer();
        if (!layer) return;
        // The row is read before deletion; afterwards the row above, or the first row, is selected
        // once the list has been refilled.
        const int row = FLayerList->indexOfTopLevelItem(FLayerList->currentItem());
        layers().DeleteLayer(layer);
        SelectLayerRow(std::max(row - 1, 0));
    });
    AddButton(bar, "Move Layer Up", "actions/ActionLayerSelMoveUp", [this, layers] {
        TEarthLayer* layer = SelectedListLayer();
        if (!layer) return;
        const int row = FLayerList->indexOfTopLevelItem(FLayerList->currentItem());
        // With a filter active, the list row and the store index can differ, so the store is moved
        // by IndexOf and the selection by row.
        const int i = layers().IndexOf(layer);
        layers().MoveLayer(i, i - 1);
        if (row > 0) SelectLayerRow(row - 1);
    });
    AddButton(bar, "Move Layer Down", "actions/ActionLayerSelMoveDown", [this, layers] {
        TEarthLayer* layer = SelectedListLayer();
        if (!layer) return;
        const int row = FLayerList->indexOfTopLevelItem(FLayerList->currentItem());
        const int i = layers().IndexOf(layer);
        layers().MoveLayer(i, i + 1);
        if (row + 1 < FLayerList->topLevelItemCount()) SelectLayerRow(row + 1);
    });
    AddButton(bar, "Set Selected Layer As Working Layer", "actions/ActionLayerSelExplore", [this, layers] {
        if (TEarthLayer* layer = SelectedListLayer()) layers().SetSelectedLayer(layer);
    });
    AddButton(bar, "Clear All Layers", "actions/ActionLayersClearAll", [layers] { layers().Clear(); });
    connect(FLayerList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* Item, int Column) {
        // Fills and ShowLayerVisibility set the checkbox themselves; FFillingLayers keeps those
        // changes from being taken as user clicks, and other columns are ignored.
        if (FFillingLayers || Column != 0) return;
        TEarthLayer* layer = Reference<TEarthLayer>(Item);
        // The layer may have been deleted since the list was filled.
        if (!layer || FEarth->LayerStore()->IndexOf(layer) < 0) return;
        const bool visible = Item->checkState(0) == Qt::Checked;
        // Updates the row's icon while Item is still valid.
        ShowLayerVisibility(*Item, visible);
        // Last: what the layer tells others may refill this list and free Item.
        layer->SetVisible(visible);
    });
    // Each edit of the filter goes through ReselectCurrentNode rather than filling this list
    // directly.
    connect(FLayerFilter, &QLineEdit::textEdited, this, [this] { ReselectCurrentNode(); });
    return NewPage(bar, FLayerList, FLayerFilter);
}

void TDlgEarthDataExplorer::ShowLayerVisibility(QTreeWidgetItem& Item, bool Visible)
{
    // Saves the previous flag, so a call from inside FillLayersList leaves it set to true when it
    // returns.
    const bool filling = std::exchange(FFillingLayers, true);
    Item.setCheckState(0, Visible ? Qt::Checked : Qt::Unchecked);
    Item.setIcon(0, QIcon(Visible ? ":/icons/actions/ActionLayerSelExplore.svg" : ":/icons/actions/ActionLayerSelDelete.svg"));
    FFillingLayers = filling;
}

TEarthLayer* TDlgEarthDataExplorer::SelectedListLayer() const
{
    // Null when the stored pointer is no longer in the layer store.
    TEarthLayer* layer = Reference<TEarthLayer>(FLayerList->currentItem());
    return layer && FEarth->LayerStore()->IndexOf(layer) >= 0 ? layer : nullptr;
}

void TDlgEarthDataExplorer::SelectLayerRow(int Row)
{
    FillLayersList();
    // A Row past the end gives no item, so nothing is selected.
    if (QTreeWidgetItem* item = FLayerList->topLevelItem(Row)) FLayerList->setCurrentItem(item);
}

void TDlgEarthDataExplorer::FillLayersList()
{
    // The list is cleared and rebuilt on every call. FFillingLayers stays true throughout so the
    // itemChanged handler ignores the rows being built.
    if (FBusy || !FEarth) return;
    FFillingLayers = true;
    FLayerList->clear();
    const std::string filter = FLayerFilter->text().trimmed().toStdString();
    const TEarthLayerStore& layers = *FEarth->LayerStore();
    for (int32_t i = 0; i < layers.Count(); ++i) {
        TEarthLayer* layer = layers.GetLayer(i);
        const std::string name = layer->Name();
        // A layer is listed only when its name is at least as long as the trimmed filter and its
        // leading characters match the filter as SameText compares them. An empty filter lists
        // every layer.
        if (name.size() < filter.size() || !SameText(std::string_view(name).substr(0, filter.size()), filter)) continue;
        auto* item = new QTreeWidgetItem(FLayerList);
        item->setText(0, QString::fromStdString(name));
        TEarthObjectStore& store = layer->ObjectStore();
        item->setText(1, QString::number(store.Count()));
        item->setText(2, QString::fromStdString(store.Name()));
        ShowLayerVisibility(*item, layer->Visible());
        item->setData(0, REFERENCE_ROLE, QVariant::fromValue<void*>(layer));
    }
    FFillingLayers = false;
}

QWidget* TDlgEarthDataExplorer::MakePresentersPage()
{
    QToolBar* bar = NewToolBar(nullptr);
    FPresenterList = NewList({"Presenter Name", "Presenter Class", "PresenterID"}, {100, 100, 60});
    // The catalogue adds the chosen presenter to the store this page shows.
    AddButton(bar, "Add new Presenter", "actions/ActionLayerSelExplorePresenters",
              [this] { FEngine->Presenters().PopupMenu().popup(QCursor::pos()); });
    // Resolved on each click. A non-null SelectedListPresenter implies this store exists and is
    // live, which the delete and move actions rely on.
    const auto store = [this] { return FEarth->LayerStore()->CurrentPresenterStore(); };
    AddButton(bar, "Delete selected Presenter", "actions/ActionObjectDelete", [this, store] {
        TEarthPresenter* presenter = SelectedListPresenter();
        if (!presenter) return;
        const int row = SelectedPresenterRow();
        store()->Remove(presenter);
        FillPresentersList();
        // The row above the removed one is selected, or the first row.
        if (QTreeWidgetItem* item = FPresenterList->topLevelItem(std::max(row - 1, 0))) FPresenterList->setCurrentItem(item);
    });
    const auto move = [this, store](int Step) {
        const int row = SelectedPresenterRow();
        if (row < 0 || !SelectedListPresenter()) return;
        store()->MovePresenter(row, row + Step);
        FillPresentersList();
        // The clamp keeps the new selection within the refilled list.
        if (QTreeWidgetItem* item = FPresenterList->topLevelItem(std::clamp(row + Step, 0, FPresenterList->topLevelItemCount() - 1)))
            FPresenterList->setCurrentItem(item);
    };
    AddButton(bar, "Move UP Selected Presenter", "actions/ActionObjectMoveUp", [move] { move(-1); });
    AddButton(bar, "Move DOWN Selected Presenter", "actions/ActionObjectMoveDown", [move] { move(1); });
    AddButton(bar, "Delete All Presenters", "actions/ActionLayersClearAll", [this, store] {
        TEarthPresenterStore* presenters = store();
        // Does nothing unless the current store is one FItems still treats as live.
        if (!presenters || !FItems->IsLivePresenterStore(presenters)) return;
        {
            TExplorerBusy busy(this);
            // The store is cleared inside a TExplorerBusy scope; the tree is rebuilt and the store
            // explored again only after that scope ends.
            presenters->Clear();
        }
        BuildTree();
        ExploreItem(presenters);
    });
    AddButton(bar, "Set Selected Presenter to all Layer Objects", "actions/ActionObjectViewPresenter", [this] {
        TEarthPresenter* presenter = SelectedListPresenter();
        TEarthLayer* layer = FEarth->LayerStore()->SelectedLayer();
        // Applies to the layer store's selected layer, not to any layer picked on the layers page.
        if (presenter && layer) layer->SetPresenterForAll(presenter->PresenterID());
    });
    return NewPage(bar, FPresenterList);
}

TEarthPresenter* TDlgEarthDataExplorer::SelectedListPresenter() const
{
    TEarthPresenterStore* store = FEarth ? FEarth->LayerStore()->CurrentPresenterStore() : nullptr;
    TEarthPresenter* presenter = Reference<TEarthPresenter>(FPresenterList->currentItem());
    const int row = SelectedPresenterRow();
    // A presenter counts as selected only while its list row still maps to the same pointer in the
    // live current store, so a stale list yields null.
    return store && FItems->IsLivePresenterStore(store) && row >= 0 && row < store->Count() &&
                   store->GetPresenter(row) == presenter
               ? presenter
               : nullptr;
}

int TDlgEarthDataExplorer::SelectedPresenterRow() const
{
    // -1 when no item is current.
    return FPresenterList->currentItem() ? FPresenterList->indexOfTopLevelItem(FPresenterList->currentItem()) : -1;
}

void TDlgEarthDataExplorer::FillPresentersList()
{
    // Cleared first, so a missing or dead store leaves the list empty.
    FPresenterList->clear();
    TEarthPresenterStore* store = FEarth ? FEarth->LayerStore()->CurrentPresenterStore() : nullptr;
    if (!store || !FItems->IsLivePresenterStore(store)) return;
    for (int32_t i = 0; i < store->Count(); ++i) {
        TEarthPresenter* presenter = store->GetPresenter(i);
        auto* item = new QTreeWidgetItem(FPresenterList);
        item->setText(0, QString::fromStdString(presenter->Name()));
        item->setText(1, QString::fromStdString(presenter->GetClassNameStr()));
        item->setText(2, QString::number(presenter->PresenterID()));
        item->setData(0, REFERENCE_ROLE, QVariant::fromValue<void*>(presenter));
    }
}
