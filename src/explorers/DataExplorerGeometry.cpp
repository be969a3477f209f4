// The explorer's chains and points pages.
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/Earth5.h"
#include "app/EngineForEarthModes.h"
#include "app/EarthEngine.h"
#include "explorers/DlgEarthDataExplorer.h"
#include "explorers/ExplorerPointsModel.h"
#include "explorers/ExplorerTreeModel.h"
#include "model/EarthLayerStore.h"
#include "model/EarthObject.h"
#include "model/PointStore.h"
#include "projection/EarthProjection.h"

namespace {

// A tool button whose own click runs its action and whose arrow offers more.
void GiveDropDown(QToolBar* Bar, QAction* Action, QMenu* Menu)
{
    // The menu must be set before the popup mode is set, and widgetForAction needs the action to
    // be on the bar already.
    Action->setMenu(Menu);
    if (auto* button = qobject_cast<QToolButton*>(Bar->widgetForAction(Action)))
        button->setPopupMode(QToolButton::MenuButtonPopup);
}

}  // namespace

// Builds the groups page. Every button works on the group list of FCurrentGroups and on the grid's
// current row.
QWidget* TDlgEarthDataExplorer::MakeChainsPage()
{
    QToolBar* bar = NewToolBar(nullptr);
    FChainGrid = new QTableWidget(0, 2);
    FChainGrid->setHorizontalHeaderLabels({"ID", "Points Count"});
    FChainGrid->verticalHeader()->hide();
    FChainGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FChainGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Resolved on each click, so a change of FItems or FCurrentGroups since the page was built is
    // picked up.
    const auto groups = [this] { return FItems ? FItems->Groups(FCurrentGroups) : nullptr; };
    // Shared by the add, insert, delete and clear buttons: it applies Change with the current row,
    // then refreshes through ChainsChanged, which keeps the same row selected.
    const auto run = [this, groups](const std::function<void(TGroupsStore&, int)>& Change) {
        TGroupsStore* list = groups();
        if (!list) return;
        Change(*list, ChainRow());
        ChainsChanged();
    };
    QAction* add = AddButton(bar, "Add Group to END", "actions/ActionObjectViewGroups",
                             [run] { run([](TGroupsStore& List, int) { List.AddGroup(new TPointStore); }); });
    auto* addMenu = new QMenu(this);
    // This menu entry just triggers the same action as the button's own click.
    addMenu->addAction("Add Group to and", add, &QAction::trigger);
    GiveDropDown(bar, add, addMenu);
    AddButton(bar, "Insert Group to Selected position", "actions/ActionObjectViewPoints", [run] {
        run([](TGroupsStore& List, int Chain) {
            // With no selected row nothing is inserted, though ChainsChanged still runs.
            if (Chain >= 0) List.InsertGroup(Chain, new TPointStore);
        });
    });
    AddButton(bar, "Delete Selected Group", "actions/ActionObjectDelete", [run] {
        run([](TGroupsStore& List, int Chain) {
            if (Chain >= 0 && Chain < List.Count()) List.DeleteGroup(Chain);
        });
    });
    // Does not go through run, because the selection must follow the moved group after
    // ChainsChanged refills the grid.
    AddButton(bar, "Move DOWN Selected Group", "actions/ActionObjectMoveDown", [this, groups] {
        TGroupsStore* list = groups();
        const int chain = ChainRow();
        // The bottom row has nowhere to go; the up move below stops at row 0 in the same way.
        if (!list || chain < 0 || chain + 1 >= list->Count()) return;
        list->MoveGroup(chain, chain + 1);
        ChainsChanged();
        SelectChainRow(chain + 1);
    });
    AddButton(bar, "Move UP Selected Group", "actions/ActionObjectMoveUp", [this, groups] {
        TGroupsStore* list = groups();
        const int chain = ChainRow();
        if (!list || chain < 1) return;
        list->MoveGroup(chain, chain - 1);
        ChainsChanged();
        SelectChainRow(chain - 1);
    });
    AddButton(bar, "Delete All Groups", "actions/ActionLayersClearAll",
              [run] { run([](TGroupsStore& List, int) { List.Clear(); }); });
    return NewPage(bar, FChainGrid);
}

// -1 when no row is current, which every caller treats as no selection.
int TDlgEarthDataExplorer::ChainRow() const { return FChainGrid->currentRow(); }

// Out-of-range rows, including -1, are ignored.
void TDlgEarthDataExplorer::SelectChainRow(int Chain)
{
    if (Chain >= 0 && Chain < FChainGrid->rowCount()) FChainGrid->selectRow(Chain);
}

void TDlgEarthDataExplorer::FillChainGrid()
{
    // While busy, or without items, the grid keeps its old rows.
    if (FBusy || !FItems) return;
    TGroupsStore* groups = FItems->Groups(FCurrentGroups);
    if (!groups) {
        FChainGrid->setRowCount(0);
        return;
    }
    FChainGrid->setRowCount(groups->Count());
    for (int32_t i = 0; i < groups->Count(); ++i) {
        const TPointStore* chain = groups->PeekGroup(i);
        FChainGrid->setItem(i, 0, new QTableWidgetItem(QString::number(i)));
        // A null group still gets a row, shown with 0 points.
        FChainGrid->setItem(i, 1, new QTableWidgetItem(QString::number(chain ? chain->Count() : 0)));
    }
}

// Called after any change to a group list. It invalidates the selected object, rebuilds the tree
// node's children if the current node is a groups node, refills the grid, keeps the row and
// redraws.
void TDlgEarthDataExplorer::ChainsChanged()
{
    if (TEarthObject* selected = FEarth->LayerStore()->SelectedObject()) selected->Invalidate();
    const QModelIndex node = FTree->currentIndex();
    if (FTreeModel->ItemAt(node).Kind == TExplorerKind::ekGroups) {
        // Dropping and fetching again makes the tree show the new group count and order.
        FTreeModel->DropChildren(node);
        FTreeModel->fetchMore(node);
        FTree->expand(node);
    }
    // The row is read before the refill, because filling the grid can reset it.
    const int row = ChainRow();
    FillChainGrid();
    SelectChainRow(row);
    FEarth->Redraw();
}

QWidget* TDlgEarthDataExplorer::MakePointsPage()
{
    QToolBar* bar = NewToolBar(nullptr);
    FPointGrid = new QTableView;
    FPointGrid->verticalHeader()->hide();
    FPointGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    FPointGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FPointGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    FPointGrid->setItemDelegate(new TExplorerPointsDelegate(FPointGrid));
    FPointGrid->setWordWrap(false);
    FPointGrid->horizontalHeader()->setDefaultSectionSize(112);

    // The button has no action of its own; InstantPopup makes a click open the units menu.
    QAction* units = AddButton(bar, "Units", "actions/ActionEarthGotoPoint", [] {});
    auto* unitsMenu = new QMenu(this);
    unitsMenu->addAction("View as DDMMSS", this, [this] {
        FPointsFormat = TUnitsformat::UF_DDMMSS;
        FillPointsGrid();
    });
    unitsMenu->addAction("View as DDMM", this, [this] {
        FPointsFormat = TUnitsformat::UF_DDMM;
        FillPointsGrid();
    });
    unitsMenu->addAction("View as DD", this, [] {});
    units->setMenu(unitsMenu);
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(units))) button->setPopupMode(QToolButton::InstantPopup);

    // Puts the engine into the mode that inserts a point with the mouse; the button and its first
    // menu entry share it.
    const auto insertWithMouse = [this] { FEngine->Modes().SetMode(mdInsertPointToObj); };
    QAction* insert = AddButton(bar, "Insert a point with Mouse", "actions/ActionObjectViewPoints", insertWithMouse);
    auto* insertMenu = new QMenu(this);
    insertMenu->addAction("Insert a point with Mouse", this, insertWithMouse);
    insertMenu->addAction("Insert a point", this, [this] { InsertCentrePoint(false); });
    insertMenu->addAction("Add a point", this, [this] { InsertCentrePoint(true); });
    GiveDropDown(bar, insert, insertMenu);

    // Mirrors the groups page's run: it does nothing without a current chain, and refreshes
    // through PointsChanged after the change.
    const auto run = [this](const std::function<void(TPointStore&, int)>& Change) {
        TPointStore* chain = CurrentChain();
        if (!chain) return;
        Change(*chain, CurrentPointRow());
        PointsChanged();
    };
    AddButton(bar, "Delete Selected Point", "actions/ActionObjectDelete", [run] {
        run([](TPointStore& Chain, int Point) {
            if (Point >= 0 && Point < Chain.Count()) Chain.DeletePoint(Point);
        });
    });
    AddButton(bar, "Move DOWN Selected Point", "actions/ActionObjectMoveDown", [this, run] {
        const int point = CurrentPointRow();
        TPointStore* chain = CurrentChain();
        if (!chain || point < 0 || point + 1 >= chain->Count()) return;
        // PointsChanged restores the old row, so the row that follows the moved point is set
        // afterwards.
        run([point](TPointStore& Chain, int) { Chain.MovePoint(point, point + 1); });
        SetCurrentPointRow(point + 1);
    });
    AddButton(bar, "Move UP Selected Point", "actions/ActionObjectMoveUp", [this, run] {
        const int point = CurrentPointRow();
        // Moving up only needs a row above; the chain length is not involved.
        if (!CurrentChain() || point < 1) return;
        run([point](TPointStore& Chain, int) { Chain.MovePoint(point, point - 1); });
        SetCurrentPointRow(point - 1);
    });
    AddButton(bar, "Dellete All Points", "actions/ActionLayersClearAll",
              [run] { run([](TPointStore& Chain, int) { Chain.Clear(); }); });
    return NewPage(bar, FPointGrid);
}

int TDlgEarthDataExplorer::CurrentPointRow() const
{
    const QModelIndex current = FPointGrid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Keeps the current column, but never less than column 1; it ignores rows outside the model.
void TDlgEarthDataExplorer::SetCurrentPointRow(int Point)
{
    if (!FPointsModel || Point < 0 || Point >= FPointsModel->rowCount()) return;
    const int column = std::max(FPointGrid->currentIndex().column(), 1);
    FPointGrid->setCurrentIndex(FPointsModel->index(Point, column));
}

void TDlgEarthDataExplorer::FillPointsGrid()
{
    if (FBusy || !FPointsModel) return;
    // When FCurrentChain no longer resolves to a chain, an empty TExplorerItem is passed in its
    // place.
    FPointsModel->SetChain(FItems->Chain(FCurrentChain) ? FCurrentChain : TExplorerItem{}, FPointsFormat);
}

void TDlgEarthDataExplorer::PointsChanged()
{
    // Drops the chain's 3D cache, so its derived 3D data is not used after its points change.
    if (TPointStore* chain = CurrentChain()) chain->Drop3DCache();
    if (TEarthObject* selected = FEarth->LayerStore()->SelectedObject()) selected->Invalidate();
    const int row = CurrentPointRow();
    FillPointsGrid();
    // The row is clamped to the last remaining row, so deleting the last point selects the new
    // last one. A row of -1 stays -1 and is ignored.
    SetCurrentPointRow(std::min(row, FPointsModel->rowCount() - 1));
    FEarth->Redraw();
}

// The view's centre as a new point: before the current row, or after the last.
void TDlgEarthDataExplorer::InsertCentrePoint(bool Append)
{
    // Leaves the insert-with-mouse mode, so a point added here is not followed by mouse
    // insertions.
    FEngine->Modes().SetMode(mdNormal);
    TPointStore* chain = CurrentChain();
    if (!chain) return;
    const TEarthProjection& projection = FEarth->Projection();
    // The projection centre is in degrees and is converted to earth units, with a height of 0.
    const TPointLL centre{UnitsToEarthUnits(TEarthUnitTypes::Degree, projection.CenterLongitude()),
                          UnitsToEarthUnits(TEarthUnitTypes::Degree, projection.CenterLatitude()), 0};
    const int row = CurrentPointRow();
    if (Append)
        chain->AddPoint(centre);
    else
        chain->InsertPoint(std::max(row, 0), centre);
    PointsChanged();
    // PointsChanged has put the selection back on the old row; this moves it to the new point
    // instead.
    SetCurrentPointRow(Append ? chain->Count() - 1 : std::max(row, 0));
}
