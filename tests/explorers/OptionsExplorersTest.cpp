// The two options explorers opened from the main window's commands: the Earth view's option objects and
// the program settings in the property inspector, and the view's object memory.
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>

#include "InspectorFixture.h"
#include "app/EatrhOnlyGeneralProperties.h"
#include "app/ProgramFixture.h"
#include "explorers/DlgEarthOptionsExplorer.h"
#include "explorers/DlgProgramOptionsExplorer.h"
#include "projection/EarthProjection.h"
#include "view/EarthGrid.h"
#include "view/EarthScaleShower.h"
#include "view/EarthTransparent.h"

namespace {

// Each accessor reads the global explorer pointer every time it is called rather than keeping a
// reference, so it still reaches the current explorers after the last test destroys and rebuilds
// the forms.
class OptionsExplorersTest : public ProgramFixture {
protected:
    static TDlgEarthOptionsExplorer& EarthOptions() { return *DlgEarthOptionsExplorer; }
    static TDlgProgramOptionsExplorer& ProgramOptions() { return *DlgProgramOptionsExplorer; }
    // The view's picture once it has rendered what was asked of it.
    static QImage Shown()
    {
        // Waits until the view no longer reports a pending render, so the grabbed picture includes
        // the latest change; if the wait times out, the failure is recorded and the grab still
        // happens.
        EXPECT_TRUE(QTest::qWaitFor([] { return !Earth().RenderNeeded(); }));
        return Earth().grab().toImage();
    }
    static QString Current(const TOptionsExplorer& Explorer)
    {
        // With no current node this yields an empty string, so a comparison with a node name fails
        // instead of dereferencing null.
        const QTreeWidgetItem* node = Explorer.Tree().currentItem();
        return node ? node->text(0) : QString();
    }
};

TEST_F(OptionsExplorersTest, EachSettingsCommandOpensTheEarthOptionsAtItsObject)
{
    // Pairs each settings command with the tree node it must select and the object the inspector
    // must then show.
    const struct {
        const char* Action;
        const char* Node;
        TEarthRoot* Shown;  // null: the general properties made for the view
    } cases[] = {
        {"ActionSettingsGrid", "Grid", &Earth().Grid()},
        {"ActionSettingsGeneral", "General", nullptr},
        {"ActionSettingsProjection", "Projection", &Earth().Projection()},
        {"ActionSettingsScaleShower", "Scale Shower", &Earth().ScaleShower()},
        {"ActionSettingsSelectedObject", "Selected Object Options", &Earth().SelectedOjectOptions()},
        {"ActionSettingsTransparent", "Transparent Options", &Earth().TransparentOptions()},
    };
    // The commands run one after another without closing the explorer, so each later case also
    // checks that a command moves the already open window to another node.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Action);
        Action(c.Action).trigger();
        EXPECT_TRUE(EarthOptions().isVisible());
        EXPECT_EQ(Current(EarthOptions()), c.Node);
        // The General page shows an object made for the view rather than one of the view's
        // members, so only its type can be checked, through dynamic_cast.
        TEarthRoot* shown = EarthOptions().Inspector().Inspected();
        if (c.Shown)
            EXPECT_EQ(shown, c.Shown);
        else
            EXPECT_NE(dynamic_cast<TEatrhOnlyGeneralProperties*>(shown), nullptr);
    }
    // None of the six commands may add a report to the fixture's messages.
    EXPECT_TRUE(messages.empty());
}

TEST_F(OptionsExplorersTest, TheEarthOptionsTreeIsBuiltOnShowingAndKeptWhileOpen)
{
    Action("ActionAOpenEarthOptionsExplorer").trigger();
    EXPECT_EQ(EarthOptions().windowTitle(), "Earth Options Explorer");
    // The help context number is read as a dynamic property of the window.
    EXPECT_EQ(EarthOptions().property("HelpContext").toInt(), 30010);
    QTreeWidget& tree = EarthOptions().Tree();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), "Earth");
    EXPECT_TRUE(root->isExpanded());
    const char* const nodes[] = {"General", "Projection", "Scale Shower", "Grid", "Selected Object Options",
                                 "Transparent Options"};
    ASSERT_EQ(root->childCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(root->child(i)->text(0), nodes[i]);
    // The plain open command selects the first child, General.
    EXPECT_EQ(Current(EarthOptions()), "General");
    // Kept so that returning to General later can prove the same general-properties object is
    // shown while the window stays open.
    TEarthRoot* general = EarthOptions().Inspector().Inspected();

    // Opened again while up: the same tree, another node.
    Action("ActionSettingsGrid").trigger();
    // The same root item pointer shows the second command reused the tree instead of rebuilding
    // it.
    EXPECT_EQ(tree.topLevelItem(0), root);
    EXPECT_EQ(Current(EarthOptions()), "Grid");
    Action("ActionSettingsGeneral").trigger();
    EXPECT_EQ(EarthOptions().Inspector().Inspected(), general);

    // The root and numbers beyond the six pages.
    for (int page : {-1, 6}) {
        // Page numbers outside 0 to 5 must leave General current; General was already current
        // here, so this shows they select no other node.
        EarthOptions().ShowPage(page);
        EXPECT_EQ(Current(EarthOptions()), "General") << page;
    }
    // Selecting the root itself leaves the inspector with nothing inspected.
    tree.setCurrentItem(root);
    EXPECT_EQ(EarthOptions().Inspector().Inspected(), nullptr);
}

TEST_F(OptionsExplorersTest, AGridChangedInTheInspectorIsDrawnByTheView)
{
    // A step of 30 differs from the 10 set below, so the picture before the edit and the one after
    // must differ.
    Earth().Projection().SetAltitude(0);
    Earth().Grid().SetLatitudeStep(30);
    const QImage before = Shown();
    Action("ActionSettingsGrid").trigger();
    // The edit goes through the inspector's model, as the delegate would, not through the grid
    // directly.
    QAbstractItemModel& model = *EarthOptions().Inspector().model();
    const QModelIndex step = ValueIndex(model, "LatitudeStep");
    ASSERT_TRUE(step.isValid());
    // The text "10" is converted by the property's editor; setData returns true only if the model
    // takes it.
    ASSERT_TRUE(model.setData(step, "10"));
    EXPECT_EQ(Earth().Grid().LatitudeStep(), 10);
    // The change has to mark the view for rendering, which Shown then waits for before grabbing.
    EXPECT_TRUE(Earth().RenderNeeded());
    EXPECT_NE(Shown(), before);
}

TEST_F(OptionsExplorersTest, WithoutAViewTheExplorersOnlySaySo)
{
    const struct {
        TOptionsExplorer* Explorer;
        const char* Message;
    } cases[] = {
        {DlgEarthOptionsExplorer, "DlgEarthPropertiesExplorer.Execute->Earth is Nil"},
        {DlgProgramOptionsExplorer, "DlgProgramOptionsExplorer.Execute->Earth is Nil"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so each explorer must produce exactly its own single message.
        messages.clear();
        // A null view must be reported and the window must stay hidden.
        c.Explorer->Execute(nullptr);
        EXPECT_EQ(messages, std::vector<QString>{c.Message});
        EXPECT_FALSE(c.Explorer->isVisible());
    }
}

TEST_F(OptionsExplorersTest, TheMemoryPageShowsTheViewsLimitAndUseWithoutChangingThem)
{
    // A distinctive capacity, so the spin box value can be traced back to the view.
    Earth().SetCacheCapacity(2048);
    Action("ActionSettingsMemory").trigger();
    EXPECT_EQ(ProgramOptions().windowTitle(), "Program Options Explorer");
    EXPECT_EQ(ProgramOptions().property("HelpContext").toInt(), 30060);
    EXPECT_EQ(Current(ProgramOptions()), "Memory Options");
    EXPECT_EQ(ProgramOptions().Pages().currentWidget(), &ProgramOptions().MemoryPage());
    EXPECT_EQ(ProgramOptions().MemoryLimit().value(), 2048);
    // The used text is the view's CacheUsed count followed by " Bytes"; for example, 1536 gives
    // "1536 Bytes".
    EXPECT_EQ(ProgramOptions().MemoryUsed().text(), QString::number(Earth().CacheUsed()) + " Bytes");
    // Changing the spin box does not write back to the view: the capacity stays 2048.
    ProgramOptions().MemoryLimit().setValue(100);
    EXPECT_EQ(Earth().CacheCapacity(), 2048);

    // Switches the same window to the settings node, whose page is the inspector on the global
    // ProgramSettings.
    Action("Programm1").trigger();
    EXPECT_EQ(Current(ProgramOptions()), "Program Options");
    EXPECT_EQ(ProgramOptions().Pages().currentWidget(), &ProgramOptions().Inspector());
    EXPECT_EQ(ProgramOptions().Inspector().Inspected(), ProgramSettings);

    // The root has nothing to show: the page stays.
    ProgramOptions().Tree().setCurrentItem(ProgramOptions().Tree().topLevelItem(0));
    EXPECT_EQ(ProgramOptions().Pages().currentWidget(), &ProgramOptions().Inspector());
}

TEST_F(OptionsExplorersTest, TheExplorersComeBackWhereTheyWereLeft)
{
    Action("ActionAOpenEarthOptionsExplorer").trigger();
    // The Program Options window is never shown in this test, yet its geometry must still come
    // back.
    EarthOptions().setGeometry(200, 100, 250, 500);
    ProgramOptions().setGeometry(500, 120, 260, 340);
    const QRect earthOptions(EarthOptions().pos(), EarthOptions().size());
    const QRect programOptions(ProgramOptions().pos(), ProgramOptions().size());
    // The close must be accepted; the forms are then destroyed and rebuilt, so the compared
    // positions can only come from what was kept across that rebuild.
    ASSERT_TRUE(TuvoCADMainWin->close());
    forms.reset();
    forms = std::make_unique<TTuvoCADForms>();
    TuvoCADMainWin->show();
    EXPECT_EQ(QRect(EarthOptions().pos(), EarthOptions().size()), earthOptions);
    EXPECT_EQ(QRect(ProgramOptions().pos(), ProgramOptions().size()), programOptions);
    // Position and size come back but visibility does not: the Earth explorer was open when the
    // window closed, yet it is hidden after the rebuild.
    EXPECT_FALSE(EarthOptions().isVisible());
}

}  // namespace
