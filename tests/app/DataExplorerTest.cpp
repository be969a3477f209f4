/*
 * Tests the Earth data explorer through the program's own main window. Each test clears or fills
 * the layer store, opens the explorer with a main-window action, and then checks what the user
 * would see. That covers the tree's captions, the pages chosen by ExploreItem, the points grid,
 * the presenter list and the property inspector. The fixture helpers read the tree by caption
 * rather than by row. They press the toolbar buttons by their hint text, so a test reads as a
 * user's clicks. The store of a hundred thousand objects checks that the tree makes and loads only
 * a bounded number of rows. Other tests check that the Busy flag and the inspector stay valid when
 * a load fails or an object is deleted elsewhere.
 */
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>
#include <QTreeWidget>

#include "ProgramFixture.h"
#include "explorers/DlgEarthDataExplorer.h"
#include "explorers/ExplorerPointsModel.h"
#include "explorers/ExplorerTreeModel.h"
#include "explorers/PropertyInspector.h"
#include "foundation/LLText.h"
#include "model/EarthObjectStore.h"
#include "model/GeoDataObject.h"
#include "model/EarthPen.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PolyPresenter.h"
#include "support/ModelTestReader.h"

namespace {

// Helpers shared by the explorer tests.
class DataExplorerTest : public ProgramFixture {
protected:
    static TDlgEarthDataExplorer& Explorer() { return *DlgEarthDataExplorer; }
    // The model behind the explorer's tree view. Its rows and captions are what the tests compare
    // with what the user sees.
    static QAbstractItemModel& TreeModel() { return *Explorer().Tree()->model(); }

    // The layer store makes the layer, so the layer is one of Layers() from the start. The name
    // given here is the caption the tree shows.
    TEarthLayer* AddLayer(const std::string& Name)
    {
        TEarthLayer* layer = Layers().NewLayer();
        layer->SetName(Name);
        return layer;
    }
    // A geographic object with one chain of Points points along the equator.
    static TGeoDataObject* AddObject(TEarthLayer& Layer, int Points)
    {
        // Handing the layer's store to the constructor makes the object one of that store's
        // objects. The tests count it through ObjectStore() without adding it anywhere else.
        auto* object = new TGeoDataObject(&Layer.ObjectStore());
        // With Points of 0 the object gets no chain at all. The data-report test relies on this to
        // see whether counting makes one.
        if (Points > 0) {
            TPointStore* chain = object->PointsGroups().NewGroup();
            // Longitudes run 0, 90000, 180000, and so on, so every point of the chain is distinct
            // and a reordering shows in their sequence.
            for (int i = 0; i < Points; ++i) chain->AddPoint(TPointLL{i * 90000, 0, 0});
        }
        return object;
    }
    // Column 0 display text of each child row under Parent, in row order.
    static QStringList Captions(const QModelIndex& Parent)
    {
        QStringList captions;
        for (int row = 0; row < TreeModel().rowCount(Parent); ++row) captions << TreeModel().index(row, 0, Parent).data().toString();
        return captions;
    }
    // The first child whose caption matches. When none does, the result is an invalid index, and
    // Captions of it then reads the top level.
    static QModelIndex Child(const QModelIndex& Parent, const QString& Caption)
    {
        for (int row = 0; row < TreeModel().rowCount(Parent); ++row)
            if (TreeModel().index(row, 0, Parent).data().toString() == Caption) return TreeModel().index(row, 0, Parent);
        return {};
    }
    // A failed ASSERT here only leaves this helper. The calling test goes on, with the failure
    // already recorded.
    static void Press(const char* Hint)
    {
        QAction* button = Explorer().Button(Hint);
        ASSERT_NE(button, nullptr) << Hint;
        button->trigger();
    }
    // Only top-level items are read; the explorer's lists are flat.
    static QStringList ListColumn(QTreeWidget& List, int Column)
    {
        QStringList texts;
        for (int i = 0; i < List.topLevelItemCount(); ++i) texts << List.topLevelItem(i)->text(Column);
        return texts;
    }
};

TEST_F(DataExplorerTest, TheTreeShowsTheViewAndALayerExpandsIntoItsThreeStores)
{
    // The layer store is cleared first, so the tree shows only the two layers made here, in the
    // order they were added.
    Layers().Clear();
    AddLayer("Roads");
    AddLayer("Rivers");
    Action("ActionAOpenDataExplorer").trigger();
    ASSERT_TRUE(Explorer().isVisible());
    const QModelIndex root = TreeModel().index(0, 0);
    EXPECT_EQ(root.data().toString(), "Earth Data");
    EXPECT_EQ(Captions(root), QStringList({"Earth Presenters", "Layers"}));
    const QModelIndex layers = Child(root, "Layers");
    EXPECT_EQ(Captions(layers), QStringList({"Roads", "Rivers"}));
    EXPECT_EQ(Captions(Child(root, "Earth Presenters")).size(), Layers().GlobalPresenters().Count());
    // Opening the explorer lands on the data report page, before any node is chosen.
    EXPECT_EQ(Explorer().Page(), TDlgEarthDataExplorer::pgDataReport);

    const QModelIndex roads = Child(layers, "Roads");
    Explorer().Tree()->expand(roads);
    EXPECT_EQ(Captions(roads), QStringList({"Layer Presenters", "Presenters", "Objects"}));
}

TEST_F(DataExplorerTest, AStoreOfAHundredThousandObjectsMakesAndLoadsOnlyTheRowsShown)
{
    Layers().Clear();
    TEarthLayer* layer = AddLayer("Big");
    // One hundred thousand objects, each with a single point at 0,0,0, all served by the test
    // reader, which records every object it loads.
    auto* reader = new TModelTestReader(&Earth(), std::vector<std::vector<TPointLL>>(100000, {TPointLL{0, 0, 0}}));
    layer->SetObjectStore(reader);
    // The summaries are loaded up front, so the store's count is known before any object is
    // loaded.
    reader->LoadSummaries();
    layer->SetVisible(false);  // so that only the explorer loads objects
    Layers().SetSelectedLayer(layer);
    // Opening shows the data report, which goes through every object: what follows must not.
    Action("ActionAOpenDataExplorer").trigger();
    // The loads made while opening are forgotten, so only what showing the objects loads is
    // counted below.
    reader->Loads.clear();
    Explorer().ShowWorkingLayerObjects();

    const QModelIndex objects = Explorer().Tree()->currentIndex();
    ASSERT_EQ(objects.data().toString(), "Objects");
    EXPECT_EQ(Explorer().Page(), TDlgEarthDataExplorer::pgObjects);
    // The object list page reports every object as a row.
    EXPECT_EQ(Explorer().ObjectList()->model()->rowCount(), 100000);
    QCoreApplication::processEvents();
    // The tree node, though, holds at most four batches of OBJECT_BATCH children even after
    // pending events have run. The reader loaded no more than that.
    EXPECT_LE(TreeModel().rowCount(objects), 4 * TExplorerTreeModel::OBJECT_BATCH);
    EXPECT_EQ(TreeModel().index(0, 0, objects).data().toString(), "Object0");
    EXPECT_LE(reader->TotalLoads(), 4 * TExplorerTreeModel::OBJECT_BATCH);
}

TEST_F(DataExplorerTest, EditingALatitudeOnThePointsPageMovesThePointAndKeepsItsObjectSelected)
{
    Layers().Clear();
    TEarthLayer* layer = AddLayer("Edit");
    TGeoDataObject* object = AddObject(*layer, 3);
    Action("ActionAOpenDataExplorer").trigger();
    // Exploring the object's first chain opens the points page and makes that object the selected
    // one.
    Explorer().ExploreItem(object->PointsGroups().PeekGroup(0));
    ASSERT_EQ(Explorer().Page(), TDlgEarthDataExplorer::pgPoints);
    EXPECT_EQ(Layers().SelectedObject(), object);

    QAbstractItemModel& grid = *Explorer().PointGrid()->model();
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.columnCount(), 3);  // no heights stored
    const int32_t tenNorth = DegreesToEarthUnits(10);
    // The text is written in the latitude format for degrees, minutes and seconds, as the grid
    // shows it, so the comparison two lines below can be exact.
    const QString text = QString::fromStdString(LLToStr(tenNorth, DefaultLatFormat(TUnitsformat::UF_DDMMSS)));
    // Ten degrees north is written into row 1. The model accepts it and moves the chain's second
    // point.
    EXPECT_TRUE(grid.setData(grid.index(1, TExplorerPointsModel::colLatitude), text, Qt::EditRole));
    EXPECT_EQ(object->PointsGroups().PeekGroup(0)->GetPoint(1).Lat, tenNorth);
    EXPECT_EQ(grid.index(1, TExplorerPointsModel::colLatitude).data().toString(), text);
    // Half-typed text leaves the point where it was.
    EXPECT_FALSE(grid.setData(grid.index(1, TExplorerPointsModel::colID), "7", Qt::EditRole));
    EXPECT_EQ(object->PointsGroups().PeekGroup(0)->GetPoint(1).Lat, tenNorth);
}

TEST_F(DataExplorerTest, PointButtonsStayInsideTheChainAndViewAsDDChangesNothing)
{
    Layers().Clear();
    TGeoDataObject* object = AddObject(*AddLayer("Points"), 3);
    Action("ActionAOpenDataExplorer").trigger();
    TPointStore* chain = object->PointsGroups().PeekGroup(0);
    Explorer().ExploreItem(chain);
    // The chain's longitudes in order; 0, 90000 and 180000 at the start.
    const auto longs = [chain] {
        std::vector<int32_t> values;
        for (int i = 0; i < chain->Count(); ++i) values.push_back(chain->GetPoint(i).Long);
        return values;
    };
    const std::vector<int32_t> start = longs();

    // Moving up the first row and moving down the last row both leave the chain unchanged. Only
    // the move up from row 2 swaps points 1 and 2, and the current row follows the point to 1.
    Explorer().SetCurrentPointRow(0);
    Press("Move UP Selected Point");
    EXPECT_EQ(longs(), start);
    Explorer().SetCurrentPointRow(2);
    Press("Move DOWN Selected Point");
    EXPECT_EQ(longs(), start);
    Press("Move UP Selected Point");
    EXPECT_EQ(longs(), (std::vector<int32_t>{start[0], start[2], start[1]}));
    EXPECT_EQ(Explorer().CurrentPointRow(), 1);

    // Column 1 of the first row, read before and after switching units. Switching to DD leaves the
    // text as it was, and DDMM changes it.
    const QString before = Explorer().PointGrid()->model()->index(0, 1).data().toString();
    QMenu* units = Explorer().Button("Units")->menu();
    units->actions().at(2)->trigger();  // View as DD
    EXPECT_EQ(Explorer().PointGrid()->model()->index(0, 1).data().toString(), before);
    units->actions().at(1)->trigger();  // View as DDMM
    EXPECT_NE(Explorer().PointGrid()->model()->index(0, 1).data().toString(), before);
}

TEST_F(DataExplorerTest, HeightsAreReadWithACommaOrAPoint)
{
    // Each text, whether it should read, and the degrees expected when it does. A comma and a
    // point both count as the decimal separator. Empty text reads as 0, and leading spaces are
    // skipped.
    const struct {
        const char* Text;
        bool Reads;
        double Degrees;
    } cases[] = {{"1,5", true, 1.5}, {"1.5", true, 1.5}, {"", true, 0}, {"  12,250", true, 12.25}, {"1,2,3", false, 0},
                 {"x", false, 0}};
    for (const auto& c : cases) {
        // The value starts at -1, so a case expecting 0 shows that the read wrote it. Refused
        // texts have their value left unchecked.
        Extended degrees = -1;
        EXPECT_EQ(ReadHeightDegrees(c.Text, degrees), c.Reads) << c.Text;
        if (c.Reads) {
            EXPECT_DOUBLE_EQ(static_cast<double>(degrees), c.Degrees) << c.Text;
        }
    }
}

TEST_F(DataExplorerTest, DeleteAllObjectsEmptiesTheShownStoreAfterAskingAndLeavesTheWorkingLayer)
{
    Layers().Clear();
    TEarthLayer* shown = AddLayer("Shown");
    TEarthLayer* working = AddLayer("Working");
    for (int i = 0; i < 3; ++i) AddObject(*shown, 2);
    for (int i = 0; i < 2; ++i) AddObject(*working, 2);
    // The selected working layer differs from the store shown, so the test tells the two apart.
    Layers().SetSelectedLayer(working);
    Action("ActionAOpenDataExplorer").trigger();
    Explorer().ExploreItem(&shown->ObjectStore());
    ASSERT_EQ(Explorer().Page(), TDlgEarthDataExplorer::pgObjects);

    // The fixture answers the confirmation question with No. The question names the shown layer in
    // quotes, and all three objects stay.
    reply = QMessageBox::No;
    Press("Delete All Objects");
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().contains("\"Shown\"")) << messages.back().toStdString();
    EXPECT_EQ(shown->ObjectStore().Count(), 3);

    // Answered Yes, only the shown store is emptied. The working layer keeps its two objects and
    // the explorer is no longer busy.
    reply = QMessageBox::Yes;
    Press("Delete All Objects");
    EXPECT_EQ(shown->ObjectStore().Count(), 0);
    EXPECT_EQ(working->ObjectStore().Count(), 2);
    EXPECT_FALSE(Explorer().Busy());
}

TEST_F(DataExplorerTest, TheDataReportCountsFirstChainsWithoutMakingAny)
{
    Layers().Clear();
    TEarthLayer* layer = AddLayer("Report");
    // Two chains of 5 and 7 points and one object with no chain give 12 points. The report must
    // not give the bare object a chain while counting it.
    AddObject(*layer, 5);
    AddObject(*layer, 7);
    TGeoDataObject* bare = AddObject(*layer, 0);
    Action("ActionAOpenDataExplorer").trigger();
    ASSERT_EQ(Explorer().Page(), TDlgEarthDataExplorer::pgDataReport);
    const QString report = Explorer().ReportLabel()->text();
    EXPECT_TRUE(report.contains("Layers: 1")) << report.toStdString();
    EXPECT_TRUE(report.contains("Objects: 3")) << report.toStdString();
    EXPECT_TRUE(report.contains("Points: 12")) << report.toStdString();
    EXPECT_TRUE(report.startsWith("Memory used : ")) << report.toStdString();
    EXPECT_EQ(bare->PointsGroups().Count(), 0);
}

TEST_F(DataExplorerTest, TheLayerFilterListsNamesBeginningWithItAndEachCheckBoxActsOnItsOwnLayer)
{
    Layers().Clear();
    TEarthLayer* roads = AddLayer("Roads");
    TEarthLayer* rivers = AddLayer("Rivers");
    TEarthLayer* route = AddLayer("rOute");
    Action("ActionLayersExplore").trigger();
    ASSERT_EQ(Explorer().Page(), TDlgEarthDataExplorer::pgLayers);
    // Layers are listed in store order before any filter is typed.
    EXPECT_EQ(ListColumn(*Explorer().LayerList(), 0), QStringList({"Roads", "Rivers", "rOute"}));

    // Typing "ro" keeps Roads and rOute, regardless of case, and drops Rivers.
    QTest::keyClicks(Explorer().LayerFilter(), "ro");
    EXPECT_EQ(ListColumn(*Explorer().LayerList(), 0), QStringList({"Roads", "rOute"}));
    // Row 0 of the filtered list is Roads. Unchecking it hides Roads only, so the check box acts
    // on its own layer and not on the store's row 0.
    Explorer().LayerList()->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(roads->Visible());
    EXPECT_TRUE(rivers->Visible());
    EXPECT_TRUE(route->Visible());
}

TEST_F(DataExplorerTest, MovingAPresenterUpRenumbersTheStoreInListOrder)
{
    Layers().Clear();
    TEarthLayer* layer = AddLayer("Styled");
    // Presenters P1 to P3 with IDs 1 to 3, in list order.
    for (int id = 1; id <= 3; ++id) {
        auto presenter = std::make_unique<TPolylinePresenter>(&Earth(), id);
        presenter->SetName("P" + std::to_string(id));
        layer->Presenters().Add(std::move(presenter));
    }
    Action("ActionAOpenDataExplorer").trigger();
    Explorer().ExploreItem(&layer->Presenters());
    ASSERT_EQ(Explorer().Page(), TDlgEarthDataExplorer::pgPresenters);
    QTreeWidget& list = *Explorer().PresenterList();
    // Moving P2 up from row 1 gives P2, P1, P3. Column 2 is renumbered 1, 2, 3 in that order, and
    // the current item follows P2 to row 0.
    list.setCurrentItem(list.topLevelItem(1));
    Press("Move UP Selected Presenter");
    EXPECT_EQ(ListColumn(list, 0), QStringList({"P2", "P1", "P3"}));
    EXPECT_EQ(ListColumn(list, 2), QStringList({"1", "2", "3"}));
    EXPECT_EQ(list.indexOfTopLevelItem(list.currentItem()), 0);
}

TEST_F(DataExplorerTest, DeletingTheInspectedObjectElsewhereLeavesTheExplorerValid)
{
    Layers().Clear();
    TEarthLayer* layer = AddLayer("Doomed");
    AddObject(*layer, 2);
    TGeoDataObject* doomed = AddObject(*layer, 4);
    Action("ActionAOpenDataExplorer").trigger();
    // Exploring the object opens the inspector on it and selects it, so the main window's delete
    // action removes this very object.
    Explorer().ExploreItem(doomed);
    ASSERT_EQ(Explorer().Page(), TDlgEarthDataExplorer::pgInspector);
    ASSERT_EQ(Explorer().Inspector()->Inspected(), doomed);
    ASSERT_EQ(Layers().SelectedObject(), doomed);

    Action("ActionObjectDelete").trigger();
    ASSERT_EQ(layer->ObjectStore().Count(), 1);
    EXPECT_EQ(Explorer().Inspector()->Inspected(), nullptr);
    // Whatever node is current now, selecting it again and pressing the pages' buttons reaches nothing freed.
    Explorer().Refresh();
    Press("Delete Selected Object");
    Press("Dellete All Points");
    Press("Delete Selected Group");
    EXPECT_EQ(layer->ObjectStore().Count(), 1);
}

TEST_F(DataExplorerTest, APenWidthEditedInTheInspectorChangesThePresenterAndRedrawsTheView)
{
    Layers().Clear();
    TEarthLayer* layer = AddLayer("Styled");
    auto owned = std::make_unique<TPolylinePresenter>(&Earth(), 1);
    TPolylinePresenter* presenter = owned.get();
    layer->Presenters().Add(std::move(owned));
    Action("ActionAOpenDataExplorer").trigger();
    Explorer().ExploreItem(presenter);
    ASSERT_EQ(Explorer().Page(), TDlgEarthDataExplorer::pgInspector);
    ASSERT_EQ(Explorer().Inspector()->Inspected(), presenter);

    QAbstractItemModel& rows = *Explorer().Inspector()->model();
    // The first inspector row named Name under Parent, or an invalid index.
    const auto row = [&rows](const QModelIndex& Parent, const QString& Name) {
        for (int i = 0; i < rows.rowCount(Parent); ++i)
            if (rows.index(i, 0, Parent).data().toString() == Name) return rows.index(i, 0, Parent);
        return QModelIndex();
    };
    // The pen is a row of its own, and PenWidth is one of its children. The value is edited in
    // column 1 of that row.
    const QModelIndex pen = row({}, "PolyPen");
    ASSERT_TRUE(pen.isValid());
    const QModelIndex width = row(pen, "PenWidth");
    ASSERT_TRUE(width.isValid());

    int renders = 0;
    // Pending paints run first, so the counter below sees only renders caused by the edit.
    QCoreApplication::processEvents();
    const auto shown = Earth().OnRender;
    // The counter chains to the handler already installed, so the view still renders as before
    // while renders are counted.
    Earth().OnRender = [&](TEarth5* Sender) {
        ++renders;
        if (shown) shown(Sender);
    };
    EXPECT_TRUE(rows.setData(width.siblingAtColumn(1), "3", Qt::EditRole));
    EXPECT_EQ(presenter->PolyPen().PenWidth(), 3);
    // The redraw may come from an event, so the test waits a moment before counting.
    QTest::qWait(50);
    EXPECT_GT(renders, 0);
    // The old handler is put back. No ASSERT stands between the swap and here, so the swap is
    // always undone.
    Earth().OnRender = shown;
}

TEST_F(DataExplorerTest, ExecuteWithoutAViewSaysSoAndStaysHidden)
{
    // The explorer is hidden first, so its visibility afterwards shows what Execute did without a
    // view.
    Explorer().hide();
    Explorer().Execute(nullptr, &Engine());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "DlgEarthDataExplorer.Execute->earth/ExtraProperties is Nil");
    EXPECT_FALSE(Explorer().isVisible());
}

TEST_F(DataExplorerTest, TheBusyFlagIsPutBackWhenALongLoadFails)
{
    try {
        // TExplorerBusy raises Busy while it lives. Its destructor runs during the unwinding and
        // lowers it again.
        const TExplorerBusy busy(&Explorer());
        EXPECT_TRUE(Explorer().Busy());
        throw std::runtime_error("the load failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(Explorer().Busy());
}

}  // namespace
