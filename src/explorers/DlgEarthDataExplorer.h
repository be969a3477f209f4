#pragma once
// The Earth data explorer: a tree of everything the view holds (global presenters, layers, their presenter
// and object stores, objects, point groups and chains) over seven pages that show and edit the selected
// node: inspector, objects, layers, data report, presenters, chains and points.
#include <QWidget>
#include <functional>
#include <memory>

#include "explorers/ExplorerItem.h"
#include "foundation/EarthUnits.h"

class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableView;
class QTableWidget;
class QToolBar;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class TEarth5;
class TEarthEngine;
class TExplorerObjectsModel;
class TExplorerPointsModel;
class TExplorerTreeModel;
class TPropertyInspector;

class TDlgEarthDataExplorer : public QWidget {
public:
    enum TPage { pgInspector, pgObjects, pgLayers, pgDataReport, pgPresenters, pgChains, pgPoints };

    explicit TDlgEarthDataExplorer(QWidget* Parent = nullptr);
    ~TDlgEarthDataExplorer() override;

    void Execute(TEarth5* Earth, TEarthEngine* Engine);
    void ExploreItem(const TEarthRoot* Item);
    void ShowRoot();
    void ShowLayers();
    void ShowWorkingLayerObjects();
    void BuildTree();
    void ShowPage(int Index);
    void Refresh();

    void FillLayersList();
    void FillPresentersList();
    void FillObjectsList();
    void FillChainGrid();
    void FillPointsGrid();
    void FillDataReport();

    // While set, the explorer ignores requests to rebuild (the engines set it while many files load).
    bool Busy() const { return FBusy; }
    int Page() const { return FPage; }
    // The chain the points page shows (null when it has gone).
    TPointStore* CurrentChain() const;
    // The points grid's current row: the point index, -1 when none.
    int CurrentPointRow() const;
    void SetCurrentPointRow(int Point);
    TUnitsformat PointsFormat() const { return FPointsFormat; }

    TEarth5* Earth() const { return FEarth; }
    QTreeView* Tree() const { return FTree; }
    QStackedWidget* Pages() const { return FPages; }
    QAction* Button(const QString& Hint) const;
    QTreeWidget* LayerList() const { return FLayerList; }
    QLineEdit* LayerFilter() const { return FLayerFilter; }
    QTreeWidget* PresenterList() const { return FPresenterList; }
    QTableView* ObjectList() const { return FObjectList; }
    QTableWidget* ChainGrid() const { return FChainGrid; }
    QTableView* PointGrid() const { return FPointGrid; }
    QLabel* ReportLabel() const { return FReport; }
    TPropertyInspector* Inspector() const { return FInspector; }

    friend class TExplorerBusy;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QToolBar* NewToolBar(QWidget* Page);
    // A page of a tool bar over its list or grid, with the filter field below when there is one.
    static QWidget* NewPage(QToolBar* Bar, QWidget* List, QLineEdit* Filter = nullptr);
    QAction* AddButton(QToolBar* Bar, const QString& Hint, const QString& Icon, std::function<void()> Run);
    QWidget* MakeInspectorPage();
    QWidget* MakeObjectsPage();
    QWidget* MakeLayersPage();
    QWidget* MakeReportPage();
    QWidget* MakePresentersPage();
    QWidget* MakeChainsPage();
    QWidget* MakePointsPage();
    QIcon NodeIcon(const TExplorerItem& Item) const;

    void Explore(const TExplorerItem& Item);
    void TreeChange(const QModelIndex& Index);
    void Inspect();
    void DropGoneInspection();
    // Selects and expands the node of Item (making the nodes on the way); invalid when it is not there.
    QModelIndex SelectNode(const TExplorerItem& Item, bool Expand = true);
    QModelIndex ExpandLayersAndLayer(TEarthLayer* Layer);
    QModelIndex ChildNode(const QModelIndex& Parent, TExplorerKind Kind);
    void CenterOnGeoObject(const TExplorerItem& Object);
    void ReselectCurrentNode();
    void ShowObjectNode(const TExplorerItem& Object);

    TEarthLayer* SelectedListLayer() const;
    void ShowLayerVisibility(QTreeWidgetItem& Item, bool Visible);
    void SelectLayerRow(int Row);
    TEarthPresenter* SelectedListPresenter() const;
    int SelectedPresenterRow() const;
    int SelectedObjectRow() const;
    void ChainsChanged();
    void PointsChanged();
    int ChainRow() const;
    void SelectChainRow(int Chain);
    void InsertCentrePoint(bool Append);
    void DeleteAllObjects();

    TEarth5* FEarth = nullptr;
    TEarthEngine* FEngine = nullptr;
    std::unique_ptr<TExplorerItems> FItems;
    bool FBusy = false;
    int FPage = pgDataReport;
    TExplorerItem FInspected;
    TExplorerItem FLastExplored;
    TExplorerItem FCurrentGroups;
    TExplorerItem FCurrentChain;
    TUnitsformat FPointsFormat = TUnitsformat::UF_DDMMSS;
    bool FFillingLayers = false;

    QTreeView* FTree;
    TExplorerTreeModel* FTreeModel = nullptr;
    QStackedWidget* FPages;
    TPropertyInspector* FInspector = nullptr;
    QTableView* FObjectList = nullptr;
    TExplorerObjectsModel* FObjectsModel = nullptr;
    QLineEdit* FObjectFilter = nullptr;
    QTreeWidget* FLayerList = nullptr;
    QLineEdit* FLayerFilter = nullptr;
    QLabel* FReport = nullptr;
    QTreeWidget* FPresenterList = nullptr;
    QTableWidget* FChainGrid = nullptr;
    QTableView* FPointGrid = nullptr;
    TExplorerPointsModel* FPointsModel = nullptr;
};

// Sets the explorer busy for a scope and puts back what was there, however the scope ends.
class TExplorerBusy {
public:
    explicit TExplorerBusy(TDlgEarthDataExplorer* Explorer);
    ~TExplorerBusy();
    TExplorerBusy(const TExplorerBusy&) = delete;
    TExplorerBusy& operator=(const TExplorerBusy&) = delete;

private:
    TDlgEarthDataExplorer* FExplorer;
    bool FWasBusy;
};
