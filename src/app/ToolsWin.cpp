/*
 * Builds the floating column of edit-mode buttons: a tool window that stays on top, holding one
 * vertical QToolBar with eleven checkable 25-pixel buttons in an exclusive QButtonGroup whose ids
 * are mode numbers. A mode button asks the engine's Modes() for its mode, then presses the button
 * of whatever mode the engine reports. A menu button only pops up its menu beside itself and
 * re-presses the mode in force, so its own press does not stick. The engine is looked up through
 * TuvoCADMainWin on every click; while there is none, a click changes nothing but the pressed
 * button. The constructor reads menus from EarthModule and TuvoCADMainWin, so both must exist
 * before this window is built.
 */
#include "app/ToolsWin.h"

#include <QButtonGroup>
#include <QLayout>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/AppForms.h"
#include "app/EarthEngine.h"
#include "app/EarthModule.h"
#include "app/TuvoCADMainWin.h"

namespace {

// The group's number of the map button, which stands for no mode.
constexpr int NO_MODE = -2;

}  // namespace

// Qt::CustomizeWindowHint switches off the default title-bar hints, and only the title hint is
// asked back, so the window gets a title bar without the usual window buttons.
TToolsWin::TToolsWin(QWidget* Parent)
    : QWidget(Parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("ToolsWin");
    setWindowTitle("Tools");
    setProperty("HelpContext", 30070);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FToolBar = new QToolBar(this);
    FToolBar->setOrientation(Qt::Vertical);
    FToolBar->setIconSize(QSize(16, 16));
    FToolBar->setCursor(Qt::PointingHandCursor);
    // The bar is fixed inside this window; a movable bar would let its handle take space from the
    // buttons.
    FToolBar->setMovable(false);
    // Eleven 25-pixel buttons fill the window's height exactly; any gap would push the last ones out.
    FToolBar->layout()->setSpacing(0);
    FToolBar->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FToolBar);
    FGroup = new QButtonGroup(this);
    // With an exclusive group, checking one button unchecks the rest; PressModeButton relies on
    // this to release the old mode's button.
    FGroup->setExclusive(true);

    // Added through AddButton rather than AddModeButton, so that its own slot can hand the
    // right-button menu back before it sets the mode.
    ButtonModeNormal = AddButton("ButtonModeNormal", "Normal Tool", ":/icons/modes/ButtonModeNormal.svg", mdNormal);
    connect(ButtonModeNormal, &QToolButton::clicked, this, &TToolsWin::ButtonModeNormalClick);
    // A menu button's id is the mode its menu items enter, for example mdAddPointObject, so when
    // the engine enters that mode PressModeButton finds and presses this button.
    ButtonModeInsertPointObject =
        AddMenuButton("ButtonModeInsertPointObject", "Insert a Point Object to Selected Layer",
                      ":/icons/presenters/TPOINTPRESENTER.svg", EarthModule->PopupMenuForPointObject, mdAddPointObject);
    ButtonModeInsertPolyline =
        AddMenuButton("ButtonModeInsertPolyline", "Insert a Polyline Object Object to Selected Layer",
                      ":/icons/presenters/TPOLYLINEPRESENTER.svg", EarthModule->PopupMenuForPolyline, mdPolyline);
    ButtonModeInsertPolygon =
        AddMenuButton("ButtonModeInsertPolygon", "Insert Polygon Object to Selected Layer",
                      ":/icons/presenters/TPOLYGONPRESENTER.svg", EarthModule->PopupMenuForPolygon, mdPolygon);
    ButtonModeInsertBmp = AddModeButton("ButtonModeInsertBmp", "Insert Bmp Object to Selected Layer",
                                        ":/icons/modes/ButtonModeInsertBmp.svg", mdAddBmpObject);
    // The map button's id is NO_MODE, so PressModeButton never presses it for a mode; its menu
    // items call MapMenuClick on the main window instead of entering a mode.
    ButtonModeInsertMap = AddMenuButton("ButtonModeInsertMap", "Insert Map Object to Selected Layer",
                                        ":/icons/modes/ButtonModeInsertMap.svg", TuvoCADMainWin->MapObjectMenu, NO_MODE);
    ButtonMoveObject =
        AddModeButton("ButtonMoveObject", "Move Selected Object", ":/icons/modes/ButtonMoveObject.svg", mdObjMove);
    ButtonModeObjInsert = AddModeButton("ButtonModeObjInsert", "Insert Points to Selected Object",
                                        ":/icons/modes/ButtonModeObjInsert.svg", mdInsertPointToObj);
    ButtonModeZoom = AddModeButton("ButtonModeZoom", "Zoom Tool", ":/icons/actions/ZoomIn.svg", mdZoom);
    ButtonModeSunrise =
        AddModeButton("ButtonModeSunrise", "Sunrise Tool", ":/icons/modes/ButtonModeSunrise.svg", mdSunrise);
    ButtonModeDistance = AddModeButton("ButtonModeDistance", "Distance Heading Tool",
                                       ":/icons/modes/ButtonModeDistance.svg", mdDistance);
    // The column starts with the normal tool pressed, before any engine exists to report a mode.
    ButtonModeNormal->setChecked(true);
    // The main window's PlaceForms later narrows the width to 40 and keeps this height.
    resize(104, 284);
}

// The button goes into the toolbar as a widget rather than an action, so the fixed 25 by 25 size
// holds. The toolbar is its parent and owner; the group only tracks its check state under Id.
QToolButton* TToolsWin::AddButton(const char* Name, const char* Hint, const char* Icon, int Id)
{
    auto* button = new QToolButton(FToolBar);
    button->setObjectName(Name);
    button->setToolTip(Hint);
    button->setIcon(QIcon(Icon));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setFixedSize(25, 25);
    FToolBar->addWidget(button);
    FGroup->addButton(button, Id);
    return button;
}

QToolButton* TToolsWin::AddModeButton(const char* Name, const char* Hint, const char* Icon, TProgramModes Mode)
{
    // The mode enum is stored as the button's int id, which lets PressModeButton look the button
    // up again by mode.
    QToolButton* button = AddButton(Name, Hint, Icon, Mode);
    // Mode is captured by value, so each button keeps its own mode for as long as the connection
    // lasts.
    connect(button, &QToolButton::clicked, this, [this, Mode] { SetMode(Mode); });
    return button;
}

QToolButton* TToolsWin::AddMenuButton(const char* Name, const char* Hint, const char* Icon, QMenu* Menu, int Id)
{
    QToolButton* button = AddButton(Name, Hint, Icon, Id);
    connect(button, &QToolButton::clicked, this, [this, button, Menu] {
        // The click has just checked this button; pressing the mode in force again undoes that
        // while the menu is open. The menu item chosen later sets the mode, and that presses this
        // button.
        ShowModeInForce();
        // Beside the column, so that the menu hides none of the other buttons.
        Menu->popup(button->mapToGlobal(QPoint(button->width(), 0)));
    });
    return button;
}

// With no engine yet, the normal button keeps its press and no menu or mode changes.
void TToolsWin::ButtonModeNormalClick()
{
    TEarthEngine* engine = TuvoCADMainWin ? TuvoCADMainWin->EarthEngine() : nullptr;
    if (!engine) return;
    // The other modes took the view's right-button menu away; only this button gives it back.
    engine->Modes().SetPopupMenu(TuvoCADMainWin->EarthRightButtonMenu);
    SetMode(mdNormal);
}

// The engine may keep another mode than the one asked, so the button shown pressed is taken from
// the engine afterwards, not from Mode.
void TToolsWin::SetMode(TProgramModes Mode)
{
    if (TEarthEngine* engine = TuvoCADMainWin ? TuvoCADMainWin->EarthEngine() : nullptr) engine->Modes().SetMode(Mode);
    ShowModeInForce();
}

void TToolsWin::ShowModeInForce()
{
    // Without an engine nothing is pressed, and whichever button was clicked stays checked.
    if (TEarthEngine* engine = TuvoCADMainWin ? TuvoCADMainWin->EarthEngine() : nullptr)
        PressModeButton(engine->Modes().Mode());
}

void TToolsWin::PressModeButton(TProgramModes Mode)
{
    // FGroup->button returns null for a mode that has no button; the earlier press then stays as
    // it was.
    if (QAbstractButton* button = FGroup->button(Mode)) button->setChecked(true);
}
