// The explorer's window, its tree and the moves between nodes and pages.
#include "explorers/DlgEarthDataExplorer.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/Earth5.h"
#include "app/EarthEngine.h"
#include "app/EarthModule.h"
#include "app/UserDialogs.h"
#include "explorers/ExplorerObjectsModel.h"
#include "explorers/ExplorerPointsModel.h"
#include "explorers/ExplorerTreeModel.h"
#include "model/BitmapObject.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/GeoDataObject.h"
#include "presenters/EarthPresenter.h"
#include "presenters/EarthPresenterStore.h"
#include "raster/CustomMapObject.h"

using enum TExplorerKind;

// The previous FBusy is saved, so guards can nest: an inner guard puts back true, and only the
// outermost guard puts back false. A null explorer makes the guard do nothing.
TExplorerBusy::TExplorerBusy(TDlgEarthDataExplorer* Explorer)
    : FExplorer(Explorer), FWasBusy(Explorer && Explorer->FBusy)
{
    if (FExplorer) FExplorer->FBusy = true;
}

TExplorerBusy::~TExplorerBusy()
{
    // Runs on every exit from the scope, including exception unwinding.
    if (FExplorer) FExplorer->FBusy = FWasBusy;
}

// A tool window that stays on top, with the tree and its tool bar over the stack of pages, split
// vertically.
TDlgEarthDataExplorer::TDlgEarthDataExplorer(QWidget* Parent) : QWidget(Parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName("DlgEarthDataExplorer");
    setWindowTitle("Earth Data Explorer");
    setProperty("HelpContext", 200007);
    resize(236, 491);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menu = new QMenuBar(this);
    layout->setMenuBar(menu);

    auto* top = new QWidget;
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    QToolBar* bar = NewToolBar(top);
    // AddButton names each action by its hint, which is how Button finds it later.
    AddButton(bar, "Close", "actions/ActionAClose", [this] { close(); });
    QAction* report = AddButton(bar, "View Data Report", "actions/ActionAOpenDataExplorer", [this] { ShowRoot(); });
    QAction* layers = AddButton(bar, "View Layers", "actions/ActionLayersExplore", [this] { ShowLayers(); });
    AddButton(bar, "", "actions/ActionLayerSelExplorerObjects", [this] { ShowWorkingLayerObjects(); });
    AddButton(bar, "Refresh Explorer", "actions/ZoomToScreen", [this] { Refresh(); });
    FTree = new QTreeView;
    FTree->setHeaderHidden(true);
    FTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTree->setUniformRowHeights(true);
    topLayout->addWidget(bar);
    topLayout->addWidget(FTree);
    top->resize(width(), 200);

    // Pages are added in TPage order because ShowPage passes the enum value straight to
    // setCurrentIndex: inspector 0, objects 1, layers 2, report 3, presenters 4, chains 5, points
    // 6.
    FPages = new QStackedWidget;
    FPages->addWidget(MakeInspectorPage());
    FPages->addWidget(MakeObjectsPage());
    FPages->addWidget(MakeLayersPage());
    FPages->addWidget(MakeReportPage());
    FPages->addWidget(MakePresentersPage());
    FPages->addWidget(MakeChainsPage());
    FPages->addWidget(MakePointsPage());

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setHandleWidth(5);
    splitter->setStyleSheet("QSplitter::handle { background: rgb(128, 255, 0); }");
    splitter->addWidget(top);
    splitter->addWidget(FPages);
    // 200 + 291 = 491, the window height given to resize.
    splitter->setSizes({200, 291});
    layout->addWidget(splitter);

    QMenu* view = menu->addMenu("&View");
    // The menu entries trigger the tool bar actions, so they share AddButton's error report.
    view->addAction("View Data &Report", this, [report] { report->trigger(); });
    view->addAction("View &Layers", this, [layers] { layers->trigger(); });
    QMenu* layerMenu = menu->addMenu("&Layers");
    // Button looks these hints up among the actions the pages added, so the menu is built after
    // the pages.
    for (const char* hint : {"New Layer", "Load Layer", "Clear All Layers"}) {
        QAction* button = Button(hint);
        // Only "Clear All Layers" gets a different caption, "&Clear all Layers"; the others just
        // gain the accelerator, for example "&New Layer".
        const QString caption = QString("&") + (QString(hint) == "Clear All Layers" ? "Clear all Layers" : hint);
        layerMenu->addAction(caption, this, [button] { button->trigger(); });
    }
}

TDlgEarthDataExplorer::~TDlgEarthDataExplorer() = default;

QToolBar* TDlgEarthDataExplorer::NewToolBar(QWidget* Page)
{
    auto* bar = new QToolBar(Page);
    bar->setIconSize(QSize(16, 16));
    bar->setCursor(Qt::PointingHandCursor);
    return bar;
}

QWidget* TDlgEarthDataExplorer::NewPage(QToolBar* Bar, QWidget* List, QLineEdit* Filter)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Bar);
    layout->addWidget(List);
    if (Filter) layout->addWidget(Filter);
    return page;
}

// The icon comes from the resource ":/icons/<Icon>.svg". A std::exception thrown by Run is shown
// as an error report instead of leaving the slot; other exception types are not caught here.
QAction* TDlgEarthDataExplorer::AddButton(QToolBar* Bar, const QString& Hint, const QString& Icon, std::function<void()> Run)
{
    QAction* action = Bar->addAction(QIcon(":/icons/" + Icon + ".svg"), Hint);
    action->setToolTip(Hint);
    action->setObjectName(Hint);
    connect(action, &QAction::triggered, this, [this, Run = std::move(Run)] {
        try {
            Run();
        } catch (const std::exception& e) {
            ShowErrorReport(QString::fromStdString(e.what()), this);
        }
    });
    return action;
}

QAction* TDlgEarthDataExplorer::Button(const QString& Hint) const
{
    // With duplicate names, the first match in findChildren order wins. Returns null when no
    // action has that name.
    for (QAction* action : findChildren<QAction*>())
        if (action->objectName() == Hint) return action;
    return nullptr;
}

// Returns an icon by kind. A presenter takes the engine's image for its class name when the stored
// index is within the image list, then its class icon, then the polyline presenter icon.
QIcon TDlgEarthDataExplorer::NodeIcon(const TExplorerItem& Item) const
{
    const auto icon = [](const char* Name) { return QIcon(QString(":/icons/") + Name + ".svg"); };
    switch (Item.Kind) {
    case ekRoot: return icon("tuvocad");
    case ekLayers: return icon("actions/ActionLayersExplore");
    case ekLayer: return icon("actions/ActionLayerSelExplore");
    case ekGlobalPresenters:
    case ekLayerPresenters: return icon("actions/ActionLayerSelExplorePresenters");
    case ekObjectPresenters: return icon("actions/ActionLayerSelExplorePresentersOfObjects");
    case ekObjects: return icon("actions/ActionLayerSelExplorerObjects");
    case ekGroups: return icon("actions/ActionObjectViewGroups");
    case ekChain: return icon("actions/ActionObjectViewPoints");
    case ekPresenter: {
        const TEarthPresenter* presenter = FItems->Presenter(Item);
        const QString className = presenter ? QString::fromStdString(presenter->GetClassNameStr()) : QString();
        if (FEngine) {
            const auto& names = FEngine->Presenters().ImagesNames();
            const auto found = names.find(className);
            if (found != names.end() && *found < FEngine->Presenters().Images().size())
                return FEngine->Presenters().Images().at(*found);
        }
        const QIcon own = PresenterClassIcon(className);
        return own.isNull() ? icon("presenters/TPOLYLINEPRESENTER") : own;
    }
    case ekObject: {
        const TEarthObjectStore* store = FItems->ObjectStore(Item);
        // An object with no store, or of neither map nor picture kind, gets the generic object
        // icon.
        const TEarthObject* object = store ? store->LoadedObject(Item.ObjectIndex) : nullptr;
        if (dynamic_cast<const TCustomMapObject*>(object)) return icon("actions/ActionEarthSetSurfaceTexture");
        if (dynamic_cast<const TPictureObject*>(object)) return icon("presenters/TIMAGEPRESENTER");
        return icon("actions/ActionObjectExplore");
    }
    default: return {};
    }
}

// The models are rebuilt only when the view changes. FItems is made first because each model is
// built over *FItems, and each old model is deleted before its replacement is made. Calling again
// with the same view only updates the engine and shows the window.
void TDlgEarthDataExplorer::Execute(TEarth5* Earth, TEarthEngine* Engine)
{
    if (!Earth || !Engine) {
        ShowMessage({QMessageBox::Critical, "DlgEarthDataExplorer.Execute->earth/ExtraProperties is Nil"}, this);
        return;
    }
    if (Earth != FEarth) {
        // Everything the explorer shows hangs off the view's layer store.
        FEarth = Earth;
        FItems = std::make_unique<TExplorerItems>(*Earth->LayerStore());
        delete FTreeModel;
        FTreeModel = new TExplorerTreeModel(*FItems, [this](const TExplorerItem& Item) { return NodeIcon(Item); }, this);
        FTree->setModel(FTreeModel);
        // setModel gives the tree a new selection model, so currentChanged is connected again for
        // each new tree model.
        connect(FTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& Index) { TreeChange(Index); });
        // The view asks for children only when it lays itself out; they are needed at once.
        connect(FTree, &QTreeView::expanded, FTreeModel, [this](const QModelIndex& Index) {
            // Fetches only when the node has no rows yet, so expanding a node again does not add
            // its children twice.
            if (FTreeModel->canFetchMore(Index) && FTreeModel->rowCount(Index) == 0) FTreeModel->fetchMore(Index);
        });
        delete FObjectsModel;
        FObjectsModel = new TExplorerObjectsModel(*FItems, this);
        FObjectList->setModel(FObjectsModel);
        FObjectList->setColumnWidth(0, 109);
        FObjectList->setColumnWidth(1, 94);
        delete FPointsModel;
        FPointsModel = new TExplorerPointsModel(*FItems, this);
        // After a point edit, the selected object is invalidated and the view centred on it.
        // Nothing happens when no object is selected.
        FPointsModel->SetOnPointEdited([this] {
            if (TEarthObject* selected = FEarth->LayerStore()->SelectedObject()) {
                selected->Invalidate();
                FEarth->CenterOnObject(selected);
            }
        });
        FPointGrid->setModel(FPointsModel);
        FPointGrid->setColumnWidth(TExplorerPointsModel::colID, 48);
    }
    // The engine is taken on every call, even when the view is unchanged.
    FEngine = Engine;
    if (isHidden()) show();
}

void TDlgEarthDataExplorer::BuildTree()
{
    // Skipped while busy or before Execute. A stale inspection is dropped before the nodes it may
    // refer to are cleared, and updates stay off while the root, global presenters, the Layers
    // list and one node per layer are added.
    if (FBusy || !FTreeModel) return;
    DropGoneInspection();
    FTree->setUpdatesEnabled(false);
    FTreeModel->clear();
    TEarthLayerStore& layers = *FEarth->LayerStore();
    QStandardItem* root = FTreeModel->AddNode(nullptr, "Earth Data", {.Kind = ekRoot}, false);
    TEarthPresenterStore& global = layers.GlobalPresenters();
    QStandardItem* presenters =
        FTreeModel->AddNode(root, "Earth Presenters", {.Kind = ekGlobalPresenters, .PresenterStore = &global}, true);
    // Fills the global presenters' children at once instead of waiting for the view to ask.
    FTreeModel->fetchMore(presenters->index());
    QStandardItem* list = FTreeModel->AddNode(root, "Layers", {.Kind = ekLayers}, true);
    FTreeModel->fetchMore(list->index());  // nothing to make: the layers come next
    for (int32_t i = 0; i < layers.Count(); ++i) {
        TEarthLayer* layer = layers.GetLayer(i);
        FTreeModel->AddNode(list, QString::fromStdString(layer->Name()), {.Kind = ekLayer, .Layer = layer}, true);
    }
    FTree->setUpdatesEnabled(true);
    // Quietly: the root's page is the data report, which loads every object, and whoever rebuilt the tree
    // is about to show a page of its own.
    {
        const QSignalBlocker quiet(FTree->selectionModel());
        FTree->setCurrentIndex(root->index());
    }
    FTree->expand(root->index());
}

QModelIndex TDlgEarthDataExplorer::ChildNode(const QModelIndex& Parent, TExplorerKind Kind)
{
    // Returns the first child of Parent with the given kind, or an invalid index when there is
    // none.
    FTreeModel->FetchTo(Parent, 2);
    for (int row = 0; row < FTreeModel->rowCount(Parent); ++row) {
        const QModelIndex child = FTreeModel->index(row, 0, Parent);
        if (FTreeModel->ItemAt(child).Kind == Kind) return child;
    }
    return {};
}

QModelIndex TDlgEarthDataExplorer::ExpandLayersAndLayer(TEarthLayer* Layer)
{
    const QModelIndex list = FTreeModel->FindNode({.Kind = ekLayers});
    FTree->expand(list);
    const QModelIndex node = FTreeModel->FindNode({.Kind = ekLayer, .Layer = Layer});
    if (node.isValid()) FTree->expand(node);
    return node;
}

// Makes the nodes from the top down to Item, expanding each on the way, and selects Item's node.
QModelIndex TDlgEarthDataExplorer::SelectNode(const TExplorerItem& Item, bool Expand)
{
    // When the node is missing, its parent chain is made first, recursively. A presenter goes
    // through its store, an object through its layer's objects node, groups through their object,
    // and a chain through its groups.
    QModelIndex node = FTreeModel->FindNode(Item);
    if (!node.isValid()) {
        QModelIndex parent;
        switch (Item.Kind) {
        case ekLayerPresenters:
        case ekObjectPresenters:
        case ekObjects: {
            const QModelIndex layer = ExpandLayersAndLayer(Item.Layer);
            if (layer.isValid()) node = ChildNode(layer, Item.Kind);
            break;
        }
        case ekPresenter: {
            TEarthLayer* layer = FItems->LayerOf(Item.PresenterStore);
            const TExplorerKind kind =
                layer && &layer->Presenters() == Item.PresenterStore ? ekLayerPresenters : ekObjectPresenters;
            parent = SelectNode({.Kind = kind, .Layer = layer, .PresenterStore = Item.PresenterStore});
            break;
        }
        case ekObject: {
            TEarthLayer* layer = FItems->LayerOf(Item.ObjectStore);
            parent = SelectNode({.Kind = ekObjects, .Layer = layer, .ObjectStore = Item.ObjectStore});
            // The objects node is filled lazily, so rows are fetched up to ObjectIndex before the
            // object's node can be found.
            FTreeModel->FetchTo(parent, Item.ObjectIndex);
            break;
        }
        case ekGroups:
        case ekChain: {
            TExplorerItem owner = Item;
            // All fields but the kind are kept: a chain's owner is its groups node, and a groups
            // node's owner is its object.
            owner.Kind = Item.Kind == ekGroups ? ekObject : ekGroups;
            parent = SelectNode(owner);
            break;
        }
        default: break;
        }
        // The recursive call has already selected and expanded the parent. Its children are
        // fetched, then the node is looked for again.
        if (parent.isValid()) {
            FTreeModel->FetchTo(parent, 0);
            node = FTreeModel->FindNode(Item);
        }
    }
    // Root, Layers and layer nodes are found only if they already exist; they are never made here.
    if (!node.isValid()) return {};
    if (Expand) FTree->expand(node);
    // setCurrentIndex emits currentChanged, which runs TreeChange and shows the node's page.
    FTree->setCurrentIndex(node);
    return node;
}

void TDlgEarthDataExplorer::ExploreItem(const TEarthRoot* Item)
{
    // Ignored while busy or before Execute.
    if (FBusy || !FItems) return;
    // Kept by where it sits: the thing itself may be gone when "Refresh Explorer" asks for it again.
    FLastExplored = FItems->ItemOf(Item);
    Explore(FLastExplored);
}

void TDlgEarthDataExplorer::Explore(const TExplorerItem& Item)
{
    // Items that are no longer live are ignored. Selecting the node already runs TreeChange; the
    // switch then sets the inspected item and page for layers, presenters and presenter stores.
    if (FBusy || !FItems || !FItems->IsLive(Item)) return;
    BuildTree();
    FTree->expand(FTreeModel->FindNode({.Kind = ekLayers}));
    SelectNode(Item);
    switch (Item.Kind) {
    case ekLayer:
    case ekPresenter:
        FInspected = Item;
        ShowPage(pgInspector);
        break;
    case ekGlobalPresenters:
    case ekLayerPresenters:
    case ekObjectPresenters:
        FInspected = Item;
        ShowPage(pgPresenters);
        break;
    default: break;
    }
}

// BuildTree selects the root with signals blocked, so TreeChange is called directly to show the
// data report.
void TDlgEarthDataExplorer::ShowRoot()
{
    if (!FTreeModel) return;
    BuildTree();
    TreeChange(FTree->currentIndex());
}

void TDlgEarthDataExplorer::ShowLayers()
{
    if (!FTreeModel) return;
    BuildTree();
    const QModelIndex list = FTreeModel->FindNode({.Kind = ekLayers});
    FTree->setCurrentIndex(list);
    FTree->expand(list);
    // setCurrentIndex already ran TreeChange, which fills the layers list and shows this page when
    // the node is live.
    ShowPage(pgLayers);
}

void TDlgEarthDataExplorer::ShowWorkingLayerObjects()
{
    // Does nothing when no layer is selected in the view.
    if (!FTreeModel || FBusy) return;
    TEarthLayer* layer = FEarth->LayerStore()->SelectedLayer();
    if (!layer) return;
    BuildTree();
    SelectNode({.Kind = ekObjects, .Layer = layer, .ObjectStore = &layer->ObjectStore()});
}

void TDlgEarthDataExplorer::Refresh()
{
    // FBusy is forced off so that the rebuild below runs. An open TExplorerBusy still puts back
    // its saved value when its scope ends.
    FBusy = false;
    Explore(FLastExplored);
    // Called with the same view, Execute keeps the models and only takes the engine and shows the
    // window.
    Execute(FEarth, FEngine);
}

void TDlgEarthDataExplorer::CenterOnGeoObject(const TExplorerItem& Object)
{
    // Groups and chain items carry their object's store and index, so switching the kind resolves
    // them to the object itself.
    TExplorerItem item = Object;
    item.Kind = ekObject;
    TEarthObject* object = FItems->Object(item);
    if (!object) return;
    // The object is selected in the store before the view is centred on it.
    FEarth->LayerStore()->SetSelectedObject(object);
    FEarth->CenterOnObject(object);
}

void TDlgEarthDataExplorer::TreeChange(const QModelIndex& Index)
{
    if (!Index.isValid() || !FItems) return;
    const TExplorerItem item = FTreeModel->ItemAt(Index);
    // An item that is no longer live is ignored.
    if (!FItems->IsLive(item)) return;  // a node left from before a change elsewhere: the next rebuild drops it
    TEarthLayerStore& layers = *FEarth->LayerStore();
    if (item.Kind == ekRoot) {
        ShowPage(pgDataReport);
        return;
    }
    if (item.Kind == ekObjects) {
        ShowPage(pgObjects);
        layers.SetCurrentObjectStore(item.ObjectStore);
        FillObjectsList();
        return;
    }
    // The object filter is cleared for every kind except the root and objects nodes.
    FObjectFilter->clear();
    if (item.Kind == ekObject) {
        CenterOnGeoObject(item);
    } else if (item.Kind == ekLayers) {
        FTree->expand(Index);
        FillLayersList();
        ShowPage(pgLayers);
        return;
    } else {
        // The layer filter is cleared only for nodes other than root, objects, an object and the
        // layers list.
        FLayerFilter->clear();
        if (item.IsPresenterStore()) {
            layers.SetCurrentPresenterStore(item.PresenterStore);
            FillPresentersList();
            ShowPage(pgPresenters);
            return;
        }
        if (item.Kind == ekGroups || item.Kind == ekChain) {
            CenterOnGeoObject(item);
            (item.Kind == ekGroups ? FCurrentGroups : FCurrentChain) = item;
            ShowPage(item.Kind == ekGroups ? pgChains : pgPoints);
            return;
        }
    }
    // Only items that resolve to a persistent object reach the inspector; the others leave the
    // page as it was.
    if (!FItems->Persistent(item)) return;
    FInspected = item;
    ShowPage(pgInspector);
}

void TDlgEarthDataExplorer::ShowPage(int Index)
{
    // While busy, neither FPage nor the visible page changes.
    if (FBusy) return;
    FPage = Index;
    switch (Index) {
    case pgInspector: Inspect(); break;
    case pgDataReport: FillDataReport(); break;
    case pgChains: FillChainGrid(); break;
    case pgPoints: FillPointsGrid(); break;
    default: break;
    }
    // The page is filled before it is switched to, so it never shows stale contents.
    FPages->setCurrentIndex(Index);
}

void TDlgEarthDataExplorer::ReselectCurrentNode()
{
    // Runs TreeChange again for the current node, which refills and reshows its page.
    const QModelIndex current = FTree->currentIndex();
    TreeChange(current);
}

// Null without FItems, or when the remembered chain no longer resolves.
TPointStore* TDlgEarthDataExplorer::CurrentChain() const { return FItems ? FItems->Chain(FCurrentChain) : nullptr; }
