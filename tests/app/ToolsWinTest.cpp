// The tools window that chooses the edit modes, and the dialog that shows and hides the main window's
// tool bars.
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

#include "ProgramFixture.h"
#include "app/EarthModule.h"
#include "app/EarthToolsBars.h"
#include "app/EngineForEarthModes.h"
#include "app/ToolsWin.h"
#include "model/GeoDataObject.h"

namespace {

// Runs against the whole program; the helpers read the tools window's mode buttons and put the
// program into the states the tests need.
class ToolsWinTest : public ProgramFixture {
protected:
    static TEngineForEarthModes& Modes() { return Engine().Modes(); }
    static std::vector<QToolButton*> Buttons()
    {
        // Only children whose object names begin with "Button" count, in the order findChildren
        // gives; the hint list in the first test depends on that order.
        const QList<QToolButton*> buttons = ToolsWin->findChildren<QToolButton*>(QRegularExpression("^Button"));
        return {buttons.begin(), buttons.end()};
    }
    static QToolButton* Pressed()
    {
        // Returns the single checked button, or nullptr when none is checked; a second checked
        // button is reported as a failure, but the later one is returned.
        QToolButton* pressed = nullptr;
        for (QToolButton* button : Buttons())
            if (button->isChecked()) {
                EXPECT_EQ(pressed, nullptr) << "two buttons pressed";
                pressed = button;
            }
        return pressed;
    }
    // A working layer with a point object selected in it.
    static void SelectAPoint()
    {
        Action("ActionLayerNew").trigger();
        // Creates a point at PointLL(0, 0) in the new layer's object store and selects it. Having
        // a selected object is what enables the move button and the insert-points button.
        auto* object = new TGeoDataObject(&Layers().SelectedLayer()->ObjectStore());
        object->SetLocation(PointLL(0, 0));
        Layers().SetSelectedObject(object);
    }
    static void Choose(QMenu* Menu, const QString& Caption)
    {
        // Triggers the first action among the menu's children whose text equals Caption; when
        // nothing matches, the test fails and the missing caption is printed.
        for (QAction* item : Menu->findChildren<QAction*>())
            if (item->text() == Caption) return item->trigger();
        FAIL() << Caption.toStdString();
    }
};

TEST_F(ToolsWinTest, StartsNarrowBesideTheEarthWindowWithTheNormalToolPressed)
{
    EXPECT_TRUE(ToolsWin->isVisible());
    EXPECT_EQ(ToolsWin->windowTitle(), "Tools");
    EXPECT_EQ(ToolsWin->property("HelpContext").toInt(), 30070);
    EXPECT_TRUE(ToolsWin->windowFlags() & Qt::WindowStaysOnTopHint);
    // First run: at the Earth window's left edge, centred on it from top to bottom.
    EXPECT_EQ(ToolsWin->width(), 40);
    // The left edges are 6 pixels apart. The vertical centres may differ by 1 pixel, because
    // halving an odd height rounds down.
    EXPECT_EQ(ToolsWin->x(), EarthWin->x() + 6);
    EXPECT_LE(std::abs(ToolsWin->y() + ToolsWin->height() / 2 - (EarthWin->y() + EarthWin->height() / 2)), 1);
    EXPECT_EQ(Pressed(), ToolsWin->ButtonModeNormal);

    const char* const hints[] = {
        "Normal Tool", "Insert a Point Object to Selected Layer", "Insert a Polyline Object Object to Selected Layer",
        "Insert Polygon Object to Selected Layer", "Insert Bmp Object to Selected Layer",
        "Insert Map Object to Selected Layer", "Move Selected Object", "Insert Points to Selected Object",
        "Zoom Tool", "Sunrise Tool", "Distance Heading Tool"};
    // Eleven buttons, each 25 by 25 pixels, each lower than the one before it, so they form a
    // single column in the order of the hints.
    const std::vector<QToolButton*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), std::size(hints));
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->toolTip(), hints[i]);
        EXPECT_FALSE(buttons[i]->icon().isNull()) << hints[i];
        EXPECT_EQ(buttons[i]->size(), QSize(25, 25)) << hints[i];
        if (i > 0) {
            EXPECT_GT(buttons[i]->y(), buttons[i - 1]->y()) << "one column";
        }
    }
}

TEST_F(ToolsWinTest, EachModeButtonEntersItsModeAndStaysPressedAlone)
{
    // Selecting a point first keeps the move and insert-points buttons enabled, so the isEnabled
    // assertion below holds for every case.
    SelectAPoint();
    const struct {
        QToolButton* Button;
        TProgramModes Mode;
    } cases[] = {
        {ToolsWin->ButtonModeZoom, mdZoom},          {ToolsWin->ButtonMoveObject, mdObjMove},
        {ToolsWin->ButtonModeObjInsert, mdInsertPointToObj}, {ToolsWin->ButtonModeSunrise, mdSunrise},
        {ToolsWin->ButtonModeDistance, mdDistance},  {ToolsWin->ButtonModeNormal, mdNormal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button->toolTip().toStdString());
        ASSERT_TRUE(c.Button->isEnabled());
        // After each click, exactly one button may be pressed: the one belonging to the mode that
        // was entered.
        c.Button->click();
        EXPECT_EQ(Modes().Mode(), c.Mode);
        EXPECT_EQ(Pressed(), c.Button);
    }
}

TEST_F(ToolsWinTest, TheModeEngineShowsTheModeItEntersOnItsButton)
{
    Action("ActionLayerNew").trigger();
    // The mode is entered through the engine, not through a button, but its button still appears
    // pressed.
    ASSERT_TRUE(Modes().SetMode(mdZoom));
    EXPECT_EQ(Pressed(), ToolsWin->ButtonModeZoom);
    // Choosing an item from an insert menu enters that insert mode, and the matching button
    // follows.
    Choose(EarthModule->PopupMenuForPolygon, "Polygon WithOut Presenter");
    EXPECT_EQ(Pressed(), ToolsWin->ButtonModeInsertPolygon);
    Choose(EarthModule->PopupMenuForPointObject, "Point WithOut Presenter");
    EXPECT_EQ(Pressed(), ToolsWin->ButtonModeInsertPointObject);
    // A right click leaves the point mode.
    QTest::mouseClick(&Earth(), Qt::RightButton, Qt::NoModifier, Earth().rect().center());
    EXPECT_EQ(Pressed(), ToolsWin->ButtonModeNormal);
}

TEST_F(ToolsWinTest, TheInsertButtonsOpenTheirMenusAndLeaveTheModeAsItWas)
{
    // A layer is created so that the insert buttons are enabled; zoom mode is entered so the test
    // can show it survives the menus.
    Action("ActionLayerNew").trigger();
    ToolsWin->ButtonModeZoom->click();
    const struct {
        QToolButton* Button;
        QMenu* Menu;
    } cases[] = {
        {ToolsWin->ButtonModeInsertPointObject, EarthModule->PopupMenuForPointObject},
        {ToolsWin->ButtonModeInsertPolyline, EarthModule->PopupMenuForPolyline},
        {ToolsWin->ButtonModeInsertPolygon, EarthModule->PopupMenuForPolygon},
        {ToolsWin->ButtonModeInsertMap, TuvoCADMainWin->MapObjectMenu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button->toolTip().toStdString());
        // Clicking an insert button only pops up its menu. The mode stays zoom and the zoom button
        // stays pressed, and the menu is hidden before the next case.
        QTest::mouseClick(c.Button, Qt::LeftButton);
        EXPECT_EQ(QApplication::activePopupWidget(), c.Menu);
        EXPECT_EQ(Modes().Mode(), mdZoom);
        EXPECT_EQ(Pressed(), ToolsWin->ButtonModeZoom);
        c.Menu->hide();
    }
}

TEST_F(ToolsWinTest, TheNormalToolGivesTheViewItsMenuBackAfterPointsWereAdded)
{
    Action("ActionLayerNew").trigger();
    Choose(EarthModule->PopupMenuForPointObject, "Point WithOut Presenter");
    // In point mode a left click adds one object to the layer; meanwhile the engine offers no
    // popup menu.
    QTest::mouseClick(&Earth(), Qt::LeftButton, Qt::NoModifier, Earth().rect().center());
    ASSERT_EQ(Layers().SelectedLayer()->ObjectStore().Count(), 1);
    EXPECT_EQ(Modes().PopupMenu(), nullptr);
    // The right click ends the mode but gives no menu back.
    QTest::mouseClick(&Earth(), Qt::RightButton, Qt::NoModifier, Earth().rect().center());
    EXPECT_EQ(Modes().Mode(), mdNormal);
    EXPECT_EQ(Modes().PopupMenu(), nullptr);
    // Only the normal tool puts the main window's right-button menu back on the view.
    ToolsWin->ButtonModeNormal->click();
    EXPECT_EQ(Modes().PopupMenu(), TuvoCADMainWin->EarthRightButtonMenu);
}

TEST_F(ToolsWinTest, ARefusedModeLeavesTheButtonOfTheModeInForcePressed)
{
    Action("ActionLayerNew").trigger();
    ToolsWin->ButtonModeInsertBmp->click();  // the picture dialog is cancelled
    // The fixture records one dialog, the cancelled picture dialog; the refused mode leaves normal
    // mode and its button pressed.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(Modes().Mode(), mdNormal);
    EXPECT_EQ(Pressed(), ToolsWin->ButtonModeNormal);
}

TEST_F(ToolsWinTest, ButtonsNeedingALayerOrAnObjectFollowTheMainWindowsCommands)
{
    QToolButton* const inserts[] = {ToolsWin->ButtonModeInsertPointObject, ToolsWin->ButtonModeInsertPolyline,
                                    ToolsWin->ButtonModeInsertPolygon, ToolsWin->ButtonModeInsertBmp,
                                    ToolsWin->ButtonModeInsertMap};
    // Layer is the expected state of the five insert buttons; Object is the expected state of the
    // move and insert-points buttons.
    const auto expect = [&](bool Layer, bool Object) {
        for (QToolButton* button : inserts) EXPECT_EQ(button->isEnabled(), Layer) << button->toolTip().toStdString();
        EXPECT_EQ(ToolsWin->ButtonMoveObject->isEnabled(), Object);
        EXPECT_EQ(ToolsWin->ButtonModeObjInsert->isEnabled(), Object);
    };
    expect(false, false);
    SelectAPoint();
    expect(true, true);
    // Clearing the selection keeps the layer, so only the object buttons turn off; deleting the
    // selected layer turns off all of them.
    Layers().SetSelectedObject(nullptr);
    expect(true, false);
    Action("ActionLayerSelDelete").trigger();
    expect(false, false);
}

class ToolBarsTest : public ProgramFixture {
protected:
    // Finds a tool bar by object name and dereferences it unchecked, so a missing bar crashes the
    // test rather than failing an expectation.
    static QToolBar& Bar(const char* Caption) { return *TuvoCADMainWin->findChild<QToolBar*>(Caption); }
    static QListWidget& List() { return EarthToolsBars->List(); }
};

TEST_F(ToolBarsTest, ListsTheFourToolBarsCheckedAndUncheckingOneHidesOnlyIt)
{
    Action("ActionAViewToolsbars").trigger();
    EXPECT_TRUE(EarthToolsBars->isVisible());
    EXPECT_EQ(EarthToolsBars->windowTitle(), "ToolsBars...");
    EXPECT_EQ(EarthToolsBars->property("HelpContext").toInt(), 30030);
    const char* const items[] = {"General ( General Program Functions )", "Objects Actions ( Objects Action )",
                                 "Layers ( Layer Functions )", "Navigation ( Navigation Functions )"};
    ASSERT_EQ(List().count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(List().item(i)->text(), items[i]);
        EXPECT_EQ(List().item(i)->checkState(), Qt::Checked) << items[i];
    }
    // Unchecking the fourth item hides the Navigation bar alone; checking it again shows the bar.
    List().item(3)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(Bar("Navigation").isHidden());
    for (const char* caption : {"General", "Objects Actions", "Layers"}) EXPECT_FALSE(Bar(caption).isHidden()) << caption;
    List().item(3)->setCheckState(Qt::Checked);
    EXPECT_FALSE(Bar("Navigation").isHidden());
}

TEST_F(ToolBarsTest, TheListFollowsToolBarsClosedElsewhereWhenTheDialogIsActivated)
{
    Action("ActionAViewToolsbars").trigger();
    // The click that activates the dialog is released on the item it was pressed on: filling again keeps
    // the items of the same tool bars.
    QListWidgetItem* layers = List().item(2);
    Bar("Layers").hide();
    // Sending the event by hand triggers the same refill that activating the dialog does; the item
    // pointer is compared to show the items are reused, not recreated.
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(EarthToolsBars, &activation);
    EXPECT_EQ(List().item(2), layers);
    EXPECT_EQ(List().item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(List().item(0)->checkState(), Qt::Checked);
    // Filling again changes no tool bar.
    EXPECT_TRUE(Bar("Layers").isHidden());
    EXPECT_FALSE(Bar("General").isHidden());
}

}  // namespace
