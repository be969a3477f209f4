/*
 * The program's main window is a strip of menus and toolbars; the Earth is drawn in a separate
 * window. Each row of ACTIONS becomes a QAction child named after the row, and menus, toolbars and
 * enabled state all find it again by that name through Action. The earth engine is created on the
 * first show, which then places the remembered windows and, one event-loop turn later, opens the
 * file named on the command line. Closing asks about changed layers, stores window positions and
 * quits. Windows that stay on top are hidden while the application is inactive and shown again
 * when it is active.
 */
#include "app/TuvoCADMainWin.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/AppForms.h"
#include "app/DlgCapture.h"
#include "app/DlgEarthOverView.h"
#include "app/DlgFindObjectByTitle.h"
#include "app/DlgGotoGeoPoint.h"
#include "app/Earth5.h"
#include "app/EarthEngine.h"
#include "app/EarthToolsBars.h"
#include "app/EarthWin.h"
#include "app/EngineForEarthModes.h"
#include "app/HelpTopics.h"
#include "app/HtmlHelpViewer.h"
#include "app/PrintTarget.h"
#include "app/ProgramSettings.h"
#include "app/ToolsWin.h"
#include "app/TuvoAbout.h"
#include "app/UserDialogs.h"
#include "app/WorldMap.h"
#include "explorers/DlgEarthDataExplorer.h"
#include "explorers/DlgEarthOptionsExplorer.h"
#include "explorers/DlgProgramOptionsExplorer.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/GeoDataObject.h"
#include "projection/EarthProjection.h"

namespace {

using THandler = void (TTuvoCADMainWin::*)();

// One row per command. Hint null gives the caption as both tooltip and status tip. An empty Hint
// gives the caption as tooltip and an empty status tip. Shortcut "" means no key.
struct TActionSpec {
    const char* Name;
    const char* Caption;
    const char* Hint;  // null: the caption
    const char* Shortcut;
    THandler Run;      // null: the window the command opens is not part of the program yet
};

// clang-format off
const TActionSpec ACTIONS[] = {
    {"ActionAClose", "Close TuvoCAD...", nullptr, "", &TTuvoCADMainWin::ActionACloseExecute},
    {"ActionALoadEnvironment", "Load  Earth View from File", nullptr, "", &TTuvoCADMainWin::ActionALoadEnvironmentExecute},
    {"ActionASaveEnvironment", "Save  Earth View to File", nullptr, "", &TTuvoCADMainWin::ActionASaveEnvironmentExecute},
    {"ActionAOpenEarthOptionsExplorer", "Earth Options Explorer", "Open Earth Options Explorer", "", &TTuvoCADMainWin::ActionAOpenEarthOptionsExplorerExecute},
    {"ActionAOpenProgramOptionsExplorer", "Program Options Explorer", "Open Program Options Explorer", "", &TTuvoCADMainWin::ActionAOpenProgramOptionsExplorerExecute},
    {"ActionAOpenDataExplorer", "Earth Data Explorer", "Open Earth Data Explorer", "", &TTuvoCADMainWin::ActionAOpenDataExplorerExecute},
    {"ActionAOpenOverView", "Earth OverView", "Open Earth OverView", "", &TTuvoCADMainWin::ActionAOpenOverViewExecute},
    {"ActionAOpenCuptureDlg", "Cupture Tool", "Open Cupture Tool", "", &TTuvoCADMainWin::ActionAOpenCuptureDlgExecute},
    {"ActionAPrintEarth", "Print Earth", "Print Earth", "", &TTuvoCADMainWin::ActionAPrintEarthExecute},
    {"ActionAViewToolsbars", "Toolsbars...", nullptr, "", &TTuvoCADMainWin::ActionAViewToolsbarsExecute},
    {"ActionFileOpenLYR", "Open  TuvoCAD Layer from File (*.LYR)", nullptr, "", &TTuvoCADMainWin::ActionFileOpenLYRExecute},
    {"ActionFileOpenSHP", "Open  ESRI Layer from File  (*.SHP)", "Open  ESRI Layer from File (*.SHP)", "", &TTuvoCADMainWin::ActionFileOpenSHPExecute},
    {"ActionFileOpenMIF", "Open MapInfo Layer from File (*.MIF)", nullptr, "", &TTuvoCADMainWin::ActionFileOpenMIFExecute},
    {"ActionFileOpenE00", "Open ArcInfo Layer from File  (*.E00)", nullptr, "", &TTuvoCADMainWin::ActionFileOpenE00Execute},
    {"ActionFileOpenDAT", "Open Gis Data Layer File (*.DAT)", "", "", &TTuvoCADMainWin::ActionFileOpenDATExecute},
    {"ActionLayersClearAll", "Clear All Layers", "Clear All Layers", "", &TTuvoCADMainWin::ActionLayersClearAllExecute},
    {"ActionLayersOpen", "Open Layer from File", "Open Layer from File", "", &TTuvoCADMainWin::ActionLayersOpenExecute},
    {"ActionFileOpenDatabase", "Open Database Table", "Open a Table of a PostGIS Database as a Layer", "", &TTuvoCADMainWin::ActionFileOpenDatabaseExecute},
    {"ActionLayersExplore", "Explore Layers", "Explore Layers", "", &TTuvoCADMainWin::ActionLayersExploreExecute},
    {"ActionLayerNew", "New Layer", "New Layer", "Ctrl+N", &TTuvoCADMainWin::ActionLayerNewExecute},
    {"ActionLayerSelDelete", "Delete", "Delete Working Layer", "", &TTuvoCADMainWin::ActionLayerSelDeleteExecute},
    {"ActionLayerSelMoveUp", "Move Up", "Move Working Layer Down", "", &TTuvoCADMainWin::ActionLayerSelMoveUpExecute},
    {"ActionLayerSelMoveDown", "Move Down", "Move Working Layer Up", "", &TTuvoCADMainWin::ActionLayerSelMoveDownExecute},
    {"ActionLayerSelExplore", "Explore", "Explore Working Layer", "", &TTuvoCADMainWin::ActionLayerSelExploreExecute},
    {"ActionLayerSelExplorePresenters", "Explore Layer Presenters", "Explore Presenters of Working Layer", "", &TTuvoCADMainWin::ActionLayerSelExplorePresentersExecute},
    {"ActionLayerSelExplorerObjects", "Explorer Objects", "Explorer Oblects of Working Layer", "", &TTuvoCADMainWin::ActionLayerSelExplorerObjectsExecute},
    {"ActionLayerSelExplorePresentersOfObjects", "Explore Objects Presenters", "Explore Objects Presenters of Working Layer", "", &TTuvoCADMainWin::ActionLayerSelExplorePresentersOfObjectsExecute},
    {"ActionLayerSelSave", "Save Working Layer to File", "Save Working Layer", "", &TTuvoCADMainWin::ActionLayerSelSaveExecute},
    {"ActionObjectDelete", "Delete Selected Object", "Delete Selected Objects", "", &TTuvoCADMainWin::ActionObjectDeleteExecute},
    {"ActionObjectExplore", "Explore", "Exlpore Selected Object", "", &TTuvoCADMainWin::ActionObjectExploreExecute},
    {"ActionObjectViewPresenter", "Explore Object Presenter", "Explore Presenter of Selected Object", "", &TTuvoCADMainWin::ActionObjectViewPresenterExecute},
    {"ActionObjectViewGroups", "Explore Groups", "Explore  Groups of Selected Object", "", &TTuvoCADMainWin::ActionObjectViewGroupsExecute},
    {"ActionObjectViewPoints", "Explore First Group of Points", "Explore First Group of Points , of Selected Object", "", &TTuvoCADMainWin::ActionObjectViewPointsExecute},
    {"ActionObjectMoveUp", "Move Up", "Move Object Up", "", &TTuvoCADMainWin::ActionObjectMoveUpExecute},
    {"ActionObjectMoveDown", "Move Down", "Move Object Down", "", &TTuvoCADMainWin::ActionObjectMoveDownExecute},
    {"ActionSettingsGeneral", "Earth General Options ", "", "", &TTuvoCADMainWin::ActionSettingsGeneralExecute},
    {"ActionSettingsProjection", "Projection Options", "", "", &TTuvoCADMainWin::ActionSettingsProjectionExecute},
    {"ActionSettingsScaleShower", "ScaleShower Options", "", "", &TTuvoCADMainWin::ActionSettingsScaleShowerExecute},
    {"ActionSettingsGrid", "Grid Options", "", "", &TTuvoCADMainWin::ActionSettingsGridExecute},
    {"ActionSettingsSelectedObject", "Selected Object Visible Options", "", "", &TTuvoCADMainWin::ActionSettingsSelectedObjectExecute},
    {"ActionSettingsTransparent", "Transparent Options", "", "", &TTuvoCADMainWin::ActionSettingsTransparentExecute},
    {"ActionSettingsMemory", "Memory Setup", "", "", &TTuvoCADMainWin::ActionSettingsMemoryExecute},
    {"ActionEarthFindObjectbyTitle", "Find Object by Title", "", "", &TTuvoCADMainWin::ActionEarthFindObjectbyTitleExecute},
    {"ActionEarthGotoPoint", "Go to Earth Point", "Go to Earth Point", "", &TTuvoCADMainWin::ActionEarthGotoPointExecute},
    {"ActionEarthSetSurfaceTexture", "Set Texture to Earth Surface", nullptr, "", &TTuvoCADMainWin::ActionEarthSetSurfaceTextureExecute},
    // The menu entries that are no actions of their own, and the navigation buttons with their hints.
    {"PrinterSetup1", "Printer Setup...", "", "", &TTuvoCADMainWin::PrinterSetup1Click},
    {"MoveLeft1", "Move Left", "", "", &TTuvoCADMainWin::MoveLeft1Click},
    {"MoveRight1", "Move Right", "", "", &TTuvoCADMainWin::MoveRight1Click},
    {"MoveDown1", "Move Down", "", "", &TTuvoCADMainWin::MoveDown1Click},
    {"MoveUp1", "Move Up", "", "", &TTuvoCADMainWin::MoveUp1Click},
    {"ZoomIn1", "Zoom In", "", "", &TTuvoCADMainWin::ZoomIn1Click},
    {"ZoomOut1", "Zoom Out", "", "", &TTuvoCADMainWin::ZoomOut1Click},
    {"ZoomtoScreen1", "Zoom to Screen", "", "", &TTuvoCADMainWin::ZoomtoScreen1Click},
    {"MoveLeftButton", "Move Left", nullptr, "", &TTuvoCADMainWin::MoveLeft1Click},
    {"MoveRightButton", "Move Right", nullptr, "", &TTuvoCADMainWin::MoveRight1Click},
    {"MoveDownButton", "Move Down", nullptr, "", &TTuvoCADMainWin::MoveDown1Click},
    {"MoveUpButton", "Move Up", nullptr, "", &TTuvoCADMainWin::MoveUp1Click},
    {"ZoomInButton", "Click to Zoom In", nullptr, "", &TTuvoCADMainWin::ZoomIn1Click},
    {"ZoomOutButton", "Click to Zoom Out", nullptr, "", &TTuvoCADMainWin::ZoomOut1Click},
    {"ZoomtoScreenButton", "Click to Zoom to Screen", nullptr, "", &TTuvoCADMainWin::ZoomtoScreen1Click},
    {"Programm1", "Program Setup", "", "", &TTuvoCADMainWin::Programm1Click},
    {"About1", "About..", "", "", &TTuvoCADMainWin::About1Click},
    {"About2", "TuvoCAD Help", "", "", &TTuvoCADMainWin::About2Click},
    {"Whatis1", "What is ?", "", "", &TTuvoCADMainWin::Whatis1Click},
};
// clang-format on

// Pictures of the commands; the navigation buttons share theirs with the menu entries.
QString IconFileOf(QString Name)
{
    // Each suffix is dropped once, if present, so "ZoomtoScreenButton" and "ZoomtoScreen1" both
    // become "ZoomtoScreen", which the next line maps to ":/icons/actions/ZoomToScreen.svg". Names
    // ending in neither suffix, such as "ActionAClose", are used as they are.
    for (const char* suffix : {"Button", "1"})
        if (Name.endsWith(suffix)) Name.chop(qsizetype(strlen(suffix)));
    if (Name == "ZoomtoScreen") Name = "ZoomToScreen";
    return ":/icons/actions/" + Name + ".svg";
}

// A linear search of ACTIONS; a name that is not in the table gives null.
const TActionSpec* SpecOf(const QString& Name)
{
    for (const TActionSpec& spec : ACTIONS)
        if (Name == spec.Name) return &spec;
    return nullptr;
}

// Whether the main window is up: before, the commands' state is of no interest.
bool MainWindowShown() { return TuvoCADMainWin && TuvoCADMainWin->isVisible(); }

}  // namespace

TTuvoCADMainWin::TTuvoCADMainWin(QWidget* Parent)
    : QMainWindow(Parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName("TuvoCADMainWin");
    setWindowTitle("Tuvo CAD/GIS version ");
    setWindowIcon(QIcon(":/icons/tuvocad.svg"));
    setProperty("HelpContext", 10000);
    resize(581, 223);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(185, 200, 188));
    setPalette(palette);
    setAutoFillBackground(true);
    // FormCreate: the settings come before any window is shown.
    ProgramSettings = new TProgramSettings;
    // Only the Active and Inactive states act; other states leave the windows as they are. Hiding
    // on Inactive keeps this program's stay-on-top windows from floating over other programs.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState State) {
        if (State == Qt::ApplicationActive)
            RestoreHiddenTopForms();
        else if (State == Qt::ApplicationInactive)
            HideTopForms();
    });
    // The order matters. Menus and toolbars look actions up by name, so the actions must exist
    // first. CreateActions also makes ComboBox1, which the toolbars place. CreateMenus makes
    // LayerInsertMenu, which CreateToolBars attaches to the open button.
    CreateActions();
    CreateMenus();
    CreateToolBars();
    // An empty central widget; the Earth view lives in EarthWin.
    setCentralWidget(new QWidget(this));
}

// FormClose may already have run from closeEvent. Running it again only clears an empty list,
// resets a null engine and deletes a null pointer.
TTuvoCADMainWin::~TTuvoCADMainWin() { FormClose(); }

void TTuvoCADMainWin::CreateActions()
{
    for (const TActionSpec& spec : ACTIONS) {
        auto* action = new QAction(spec.Caption, this);
        action->setObjectName(spec.Name);
        const QString hint = spec.Hint ? spec.Hint : spec.Caption;
        action->setToolTip(hint.isEmpty() ? QString(spec.Caption) : hint);
        action->setStatusTip(hint);
        // ApplicationShortcut lets Ctrl+N work while another of the program's windows, such as the
        // Earth window, is active, and not only this strip.
        if (*spec.Shortcut) {
            action->setShortcut(QKeySequence(spec.Shortcut));
            action->setShortcutContext(Qt::ApplicationShortcut);
        }
        // QFile::exists understands ":/" resource paths, so a command whose picture is missing
        // simply has no icon.
        if (QFile::exists(IconFileOf(spec.Name))) action->setIcon(QIcon(IconFileOf(spec.Name)));
        // A row without a handler stays disabled here, and EnableAction keeps it disabled later.
        action->setEnabled(spec.Run != nullptr);
        if (spec.Run) connect(action, &QAction::triggered, this, spec.Run);
    }
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setFixedWidth(163);
    ComboBox1->setToolTip("Select Working Layer");
    ComboBox1->setPlaceholderText("No Selected Layer");
    // activated fires only on a choice made by the user, even when the same item is chosen again,
    // and not when the current index is changed from code.
    connect(ComboBox1, &QComboBox::activated, this, &TTuvoCADMainWin::ComboBox1CloseUp);
}

// Only direct children are searched, which are the actions made in CreateActions; an unknown name
// gives null.
QAction* TTuvoCADMainWin::Action(const char* Name) const { return findChild<QAction*>(Name, Qt::FindDirectChildrenOnly); }

void TTuvoCADMainWin::CreateMenus()
{
    // An item "-" is a separator, and any other item is an action name. The menu is returned so
    // that the popup menus can be built and stored in one statement.
    const auto fill = [this](QMenu* Menu, std::initializer_list<const char*> Items) {
        for (const char* item : Items) {
            if (*item == '-')
                Menu->addSeparator();
            else
                Menu->addAction(Action(item));
        }
        return Menu;
    };
    MapObjectMenu = new QMenu("Insert Map Object", this);
    const char* maps[] = {"Orvanta Map File", "ADRG Map File", "ADRI Map File", "DTED Map File", "GDAL Raster File"};
    // An item's position is the map kind handed to MapMenuClick, so the names in maps must stay in
    // the order of the kinds from 0 up to mfGDAL.
    for (int kind = 0; kind <= mfGDAL; ++kind)
        connect(MapObjectMenu->addAction(maps[kind]), &QAction::triggered, this, [this, kind] { MapMenuClick(kind); });
    QMenuBar& bar = *menuBar();
    fill(bar.addMenu("File"), {"ActionALoadEnvironment", "ActionASaveEnvironment", "-", "ActionLayersOpen",
                               "ActionFileOpenDatabase", "ActionLayerSelSave", "-", "ActionFileOpenLYR", "ActionFileOpenMIF", "ActionFileOpenSHP",
                               "ActionFileOpenE00", "-", "PrinterSetup1", "ActionAPrintEarth", "-", "ActionAClose"});
    fill(bar.addMenu("Dialogs"), {"ActionAOpenEarthOptionsExplorer", "ActionAOpenDataExplorer", "ActionAOpenOverView",
                                  "ActionAOpenCuptureDlg", "-", "ActionAOpenProgramOptionsExplorer", "ActionAViewToolsbars"});
    fill(bar.addMenu("Navigate"), {"MoveLeft1", "MoveRight1", "MoveDown1", "MoveUp1", "-", "ZoomIn1", "ZoomOut1",
                                   "ZoomtoScreen1", "-", "ActionEarthGotoPoint", "ActionEarthFindObjectbyTitle"});
    fill(bar.addMenu("Earth"), {"ActionLayerNew", "ActionLayersExplore", "ActionLayersClearAll",
                                "ActionEarthSetSurfaceTexture", "-", "ActionSettingsGeneral", "ActionSettingsProjection",
                                "ActionSettingsGrid", "ActionSettingsScaleShower", "ActionSettingsSelectedObject",
                                "ActionSettingsTransparent"});
    fill(bar.addMenu("Working Layer"),
         {"ActionLayerSelExplore", "ActionLayerSelExplorePresenters", "ActionLayerSelExplorePresentersOfObjects",
          "ActionLayerSelExplorerObjects", "-", "ActionLayerSelMoveUp", "ActionLayerSelMoveDown", "-",
          "ActionLayerSelDelete", "-"});
    fill(bar.addMenu("Sel Object"), {"ActionObjectExplore", "ActionObjectViewGroups", "ActionObjectViewPoints",
                                     "ActionObjectViewPresenter", "-", "ActionObjectDelete", "-", "ActionObjectMoveDown",
                                     "ActionObjectMoveUp"});
    fill(bar.addMenu("Setup"), {"Programm1", "ActionSettingsMemory"});
    fill(bar.addMenu("Help"), {"About1", "-", "About2", "Whatis1"});

    // The actions are the same ones as in the "Sel Object" menu, so UpdateObjectActions enables
    // both menus at once. This menu becomes the engine's right-button menu in FormShow, and the
    // normal tool restores it.
    EarthRightButtonMenu = fill(new QMenu(this), {"ActionObjectExplore", "ActionObjectViewGroups", "ActionObjectViewPoints",
                                                  "ActionObjectViewPresenter", "-", "ActionObjectMoveUp",
                                                  "ActionObjectMoveDown", "-", "ActionObjectDelete"});
    EarthRightButtonMenu->setObjectName("EarthRightButtonMenu");
    // Attached in CreateToolBars to the arrow of the toolbar's Open Layer button.
    LayerInsertMenu = fill(new QMenu(this), {"ActionFileOpenLYR", "ActionFileOpenSHP", "ActionFileOpenMIF",
                                             "ActionFileOpenE00", "ActionFileOpenDAT"});
}

void TTuvoCADMainWin::CreateToolBars()
{
    // Besides "-", an item "#" places ComboBox1. Adding a widget to a toolbar reparents it, so "#"
    // may be used in one bar only.
    const auto bar = [this](const char* Caption, const char* Hint, std::initializer_list<const char*> Items) {
        QToolBar* toolBar = addToolBar(Caption);
        toolBar->setObjectName(Caption);
        toolBar->setToolTip(Hint);
        toolBar->setIconSize(QSize(16, 16));
        toolBar->setCursor(Qt::PointingHandCursor);
        for (const char* item : Items) {
            if (*item == '-')
                toolBar->addSeparator();
            else if (*item == '#')
                toolBar->addWidget(ComboBox1);
            else
                toolBar->addAction(Action(item));
        }
        return toolBar;
    };
    bar("General", "General Program Functions",
        {"ActionAClose", "-", "ActionALoadEnvironment", "ActionASaveEnvironment", "-", "ActionAOpenDataExplorer",
         "ActionAOpenOverView", "ActionAOpenEarthOptionsExplorer", "ActionAOpenProgramOptionsExplorer", "-",
         "ActionAOpenCuptureDlg", "ActionAPrintEarth"});
    bar("Navigation", "Navigation Functions",
        {"MoveLeftButton", "MoveRightButton", "MoveDownButton", "MoveUpButton", "-", "ZoomInButton", "ZoomOutButton",
         "ZoomtoScreenButton", "ActionEarthGotoPoint"});
    QToolBar* layers =
        bar("Layers", "Layer Functions",
            {"ActionLayersOpen", "ActionLayerSelSave", "-", "ActionLayerSelDelete", "ActionLayerNew", "-",
             "ActionLayerSelMoveUp", "ActionLayerSelMoveDown", "-", "ActionLayerSelExplore",
             "ActionLayerSelExplorePresenters", "ActionLayerSelExplorePresentersOfObjects",
             "ActionLayerSelExplorerObjects", "-", "#", "-", "ActionLayersClearAll", "ActionLayersExplore"});
    // widgetForAction gives the tool button the bar made for the action. With MenuButtonPopup, a
    // click on the button opens any layer file, and its arrow opens the menu of single formats.
    if (auto* open = qobject_cast<QToolButton*>(layers->widgetForAction(Action("ActionLayersOpen")))) {
        open->setMenu(LayerInsertMenu);
        open->setPopupMode(QToolButton::MenuButtonPopup);
    }
    // Three rows fit the window's width: general and navigation, the layers, the objects.
    insertToolBarBreak(layers);
    addToolBarBreak();
    bar("Objects Actions", "Objects Action",
        {"ActionObjectDelete", "-", "ActionObjectMoveUp", "ActionObjectMoveDown", "-", "ActionObjectExplore",
         "ActionObjectViewPresenter", "ActionObjectViewGroups", "ActionObjectViewPoints"});
}

// EarthWin must already exist, since it is used without a test.
TEarth5& TTuvoCADMainWin::Earth() const { return *EarthWin->Earth; }

void TTuvoCADMainWin::showEvent(QShowEvent* Event)
{
    QMainWindow::showEvent(Event);
    // std::exchange returns the old flag, which is false only on the first show, so FormShow runs
    // once even when the window is shown again later.
    if (!std::exchange(FShown, true)) FormShow();
}

void TTuvoCADMainWin::FormShow()
{
    // The engine needs the Earth widget and exists only from here on. Commands that use
    // FEarthEngine are reached only after this point.
    FEarthEngine = std::make_unique<TEarthEngine>(Earth());
    setWindowTitle("Tuvo CAD/GIS Version Beta II 0.900");
    // Altitude 0 is the same whole-Earth view that ZoomtoScreen1Click gives.
    Earth().Projection().SetAltitude(0);
    UpdateLayerActions();
    UpdateObjectActions();
    FEarthEngine->Modes().SetPopupMenu(EarthRightButtonMenu);
    Earth().setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is fetched from the engine on every request, so a mode that changes or removes the
    // popup is obeyed at once; with no menu, nothing appears.
    connect(&Earth(), &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
        if (QMenu* menu = FEarthEngine ? FEarthEngine->Modes().PopupMenu() : nullptr) menu->popup(Earth().mapToGlobal(At));
    });
    PlaceForms();
    // Once the windows are up, so that a message about the file has them behind it.
    QTimer::singleShot(0, this, [this] { OpenCommandLineFile(QCoreApplication::arguments()); });
}

// Position in this array is the form's slot in the settings file; reordering it would apply saved
// geometry to the wrong windows.
std::array<QWidget*, TProgramSettings::FORM_COUNT> TTuvoCADMainWin::RememberedForms()
{
    return {this, EarthWin, ToolsWin, DlgEarthDataExplorer, DlgEarthOptionsExplorer, DlgProgramOptionsExplorer};
}

void TTuvoCADMainWin::PlaceForms()
{
    const auto forms = RememberedForms();
    // The slots are filled from the forms as they are now before anything is read or written.
    for (int i = 0; i < TProgramSettings::FORM_COUNT; ++i) ProgramSettings->FormPosition(i).Capture(forms[i]);
    if (ProgramSettings->SettingsFileExists()) {
        ProgramSettings->ReadPositions();
        for (int i = 0; i < TProgramSettings::FORM_COUNT; ++i) ProgramSettings->FormPosition(i).Apply(forms[i]);
        // The tools column is forced to 40 pixels wide whatever width was saved.
        ToolsWin->resize(40, ToolsWin->height());
    } else {
        // The fallbacks run from the Earth window's screen, to the primary screen, to a 1024 by
        // 768 area at the origin.
        const QScreen* screen = EarthWin->screen() ? EarthWin->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        // For example, an area 1920 wide and a form 300 wide give x = 0 + 960 - 150 = 810.
        const auto half = [](int Value) { return int(Round(Extended(Value) / 2)); };
        const auto centre = [&](QWidget* Form) {
            if (Form)
                Form->move(area.x() + half(area.width()) - half(Form->width()),
                           area.y() + half(area.height()) - half(Form->height()));
        };
        // The tools window, the three explorers and the Earth window are centred; null forms are
        // skipped. The main window, forms[0], is placed below.
        for (QWidget* form : {forms[2], forms[3], forms[4], forms[5], forms[1]}) centre(form);
        EarthWin->show();
        resize(width(), 130);
        // The strip is centred over the Earth window, 20 pixels below its top. An Earth window at
        // x 100 and 800 wide, with a strip 600 wide, puts the strip at x 100 + 400 - 300 = 200.
        move(EarthWin->x() + half(EarthWin->width()) - half(width()), EarthWin->y() + 20);
        ToolsWin->resize(40, ToolsWin->height());
        // The column sits 6 pixels inside the Earth window's left edge, centred on its height.
        ToolsWin->move(EarthWin->x() + 6, EarthWin->y() + half(EarthWin->height()) - half(ToolsWin->height()));
    }
    // Both branches end with the Earth and tools windows visible.
    if (!EarthWin->isVisible()) EarthWin->show();
    if (!ToolsWin->isVisible()) ToolsWin->show();
    // The strip of menus floats above the Earth window.
    raise();
    // raise alone changes only the stacking; activateWindow also gives this strip the keyboard
    // focus.
    activateWindow();
}

void TTuvoCADMainWin::OpenCommandLineFile(const QStringList& Arguments)
{
    // Arguments[0] is the program; only Arguments[1] is looked at, and any further arguments are
    // ignored.
    if (Arguments.size() < 2) {
        // Started without a file: the bundled world map.
        if (const QString folder = BundledDataFolder(); !folder.isEmpty()) {
            // An error while loading the map is reported, and the last layer is still selected if
            // any layer was added.
            try {
                AddWorldMap(Earth(), folder);
            } catch (const std::exception& e) {
                ShowErrorReport(QString::fromStdString(e.what()), this);
            }
            TEarthLayerStore& layers = *Earth().LayerStore();
            // The last layer in the store becomes the working layer; with no layers, the selection
            // is left alone.
            if (layers.Count() > 0) layers.SetSelectedLayer(layers.GetLayer(layers.Count() - 1));
        }
        return;
    }
    const QString file = Arguments[1];
    // Layer files are tested first, then the ENV suffix in any case. Any other file is ignored
    // without a message.
    if (TEngineForEarthLayers::IsLayerFile(file))
        FEarthEngine->Layers().OpenLayerFile(file);
    else if (QFileInfo(file).suffix().compare("ENV", Qt::CaseInsensitive) == 0)
        Earth().SetEnvironmentFile(file.toStdString());
}

void TTuvoCADMainWin::HideTopForms()
{
    // Only windows that are visible now are listed, so repeated Inactive states without an Active
    // one in between do not list a window twice.
    for (QWidget* form : QApplication::topLevelWidgets())
        if (form->isVisible() && (form->windowFlags() & Qt::WindowStaysOnTopHint)) {
            FHiddenForms.emplace_back(form);
            form->hide();
        }
}

void TTuvoCADMainWin::RestoreHiddenTopForms()
{
    // Windows come back in the reverse of the order in which they were hidden. An entry that tests
    // false is skipped.
    for (auto form = FHiddenForms.rbegin(); form != FHiddenForms.rend(); ++form)
        if (*form) (*form)->show();
    // Clearing keeps the next inactive spell from showing windows that were hidden during an
    // earlier one.
    FHiddenForms.clear();
}

// Returns true when closing may go on. Before the engine exists there is nothing to save. Layers
// without an object store, empty layers and layers unchanged since they were last marked are not
// asked about.
bool TTuvoCADMainWin::SaveChangedLayers()
{
    if (!EarthWin || !FEarthEngine) return true;
    TEarthLayerStore& layers = *Earth().LayerStore();
    for (int32_t i = 0; i < layers.Count(); ++i) {
        TEarthLayer* layer = layers.GetLayer(i);
        if (!layer->HasObjectStore() || layer->ObjectStore().Count() == 0 || !layer->ChangedSinceMarked()) continue;
        const auto answer =
            ShowMessage({QMessageBox::Question, "Save changes to " + QString::fromStdString(layer->Name()) + "?",
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel},
                        this);
        // Cancel on any layer stops the whole close, and the later layers are not asked about;
        // Discard goes on to the next layer.
        if (answer == QMessageBox::Cancel) return false;
        // A save that fails also stops the close, so the unsaved layer stays open.
        if (answer == QMessageBox::Save && !FEarthEngine->Layers().SaveLayer(layer)) return false;
    }
    return true;
}

void TTuvoCADMainWin::closeEvent(QCloseEvent* Event)
{
    if (!SaveChangedLayers()) {
        // An ignored close event keeps the main window and the program running.
        Event->ignore();
        return;
    }
    // FormCloseQuery: where the windows were left is all that is kept.
    const auto forms = RememberedForms();
    // The positions must be written before FormClose, because FormClose deletes ProgramSettings.
    for (int i = 0; i < TProgramSettings::FORM_COUNT; ++i) ProgramSettings->FormPosition(i).Capture(forms[i]);
    ProgramSettings->WritePositions();
    Event->accept();
    FormClose();
    // The other top-level windows are hidden at once, so none stays on screen while the event loop
    // winds down.
    for (QWidget* form : QApplication::topLevelWidgets())
        if (form != this) form->hide();
    QCoreApplication::quit();
}

void TTuvoCADMainWin::FormClose()
{
    FHiddenForms.clear();
    FEarthEngine.reset();
    delete std::exchange(ProgramSettings, nullptr);
}

// --- Enabled state ----------------------------------------------------------------------------------

void TTuvoCADMainWin::EnableAction(const char* Name, bool On)
{
    // A command is enabled only when On is true and its row has a handler.
    const TActionSpec* spec = SpecOf(Name);
    Action(Name)->setEnabled(On && spec && spec->Run);
}

void TTuvoCADMainWin::UpdateLayerActions()
{
    // Before the main window is up these updates do nothing; FormShow runs both once the engine
    // exists.
    if (!MainWindowShown() || !EarthWin) return;
    const bool working = Earth().LayerStore()->SelectedLayer() != nullptr;
    for (const char* name : {"ActionLayerSelDelete", "ActionLayerSelMoveUp", "ActionLayerSelMoveDown",
                             "ActionLayerSelExplore", "ActionLayerSelExplorePresenters", "ActionLayerSelExplorerObjects",
                             "ActionLayerSelExplorePresentersOfObjects", "ActionLayerSelSave"})
        EnableAction(name, working);
    // The insert buttons of the tools column need a working layer to put objects into.
    for (QToolButton* button : {ToolsWin->ButtonModeInsertMap, ToolsWin->ButtonModeInsertBmp, ToolsWin->ButtonModeInsertPolygon,
                                ToolsWin->ButtonModeInsertPolyline, ToolsWin->ButtonModeInsertPointObject})
        button->setEnabled(working);
    // These keep their state without a working layer.
    if (working)
        for (const char* name : {"ActionLayerNew", "ActionLayersClearAll", "ActionLayersExplore", "ActionLayersOpen"})
            EnableAction(name, true);
}

void TTuvoCADMainWin::UpdateObjectActions()
{
    if (!MainWindowShown() || !EarthWin) return;
    // Object commands follow the selected object, and the mode buttons for moving and inserting
    // points follow it as well.
    TEarthObject* object = Earth().LayerStore()->SelectedObject();
    for (const char* name : {"ActionObjectDelete", "ActionObjectExplore", "ActionObjectMoveUp", "ActionObjectMoveDown"})
        EnableAction(name, object != nullptr);
    // The presenter can be explored only when the object names one, that is, when its presenter id
    // is not 0.
    EnableAction("ActionObjectViewPresenter", object && object->PresenterID() != 0);
    // dynamic_cast of a null pointer gives null, so with no selected object the group, point and
    // point-insert commands are disabled too.
    const bool groups = dynamic_cast<TGeoDataObject*>(object) != nullptr;
    EnableAction("ActionObjectViewGroups", groups);
    EnableAction("ActionObjectViewPoints", groups);
    ToolsWin->ButtonMoveObject->setEnabled(object != nullptr);
    ToolsWin->ButtonModeObjInsert->setEnabled(groups);
}

// --- Commands ---------------------------------------------------------------------------------------

void TTuvoCADMainWin::ActionACloseExecute() { close(); }
void TTuvoCADMainWin::ActionALoadEnvironmentExecute() { EarthModule->LoadEnvironment(Earth()); }
void TTuvoCADMainWin::ActionASaveEnvironmentExecute() { EarthModule->SaveEnvironment(Earth()); }
void TTuvoCADMainWin::ActionFileOpenLYRExecute() { FEarthEngine->Layers().OpenLayersDialog(lfLYR); }
void TTuvoCADMainWin::ActionFileOpenSHPExecute() { FEarthEngine->Layers().OpenLayersDialog(lfSHP); }
void TTuvoCADMainWin::ActionFileOpenMIFExecute() { FEarthEngine->Layers().OpenLayersDialog(lfMIF); }
void TTuvoCADMainWin::ActionFileOpenE00Execute() { FEarthEngine->Layers().OpenLayersDialog(lfE00); }
void TTuvoCADMainWin::ActionFileOpenDATExecute() { FEarthEngine->Layers().OpenLayersDialog(lfDAT); }
void TTuvoCADMainWin::ActionLayersOpenExecute() { FEarthEngine->Layers().OpenLayersDialog(lfAll); }
void TTuvoCADMainWin::ActionFileOpenDatabaseExecute() { FEarthEngine->Layers().OpenDatabaseDialog(); }
void TTuvoCADMainWin::ActionLayersClearAllExecute() { Earth().LayerStore()->Clear(); }

void TTuvoCADMainWin::ActionLayerNewExecute()
{
    TEarthLayerStore& layers = *Earth().LayerStore();
    layers.NewLayer();
    // The new layer is taken to be the last one in the store and becomes the working layer.
    layers.SetSelectedLayer(layers.GetLayer(layers.Count() - 1));
}

void TTuvoCADMainWin::ActionLayerSelDeleteExecute()
{
    TEarthLayerStore& layers = *Earth().LayerStore();
    layers.DeleteLayer(layers.SelectedLayer());
}

void TTuvoCADMainWin::ActionLayerSelMoveUpExecute()
{
    TEarthLayerStore& layers = *Earth().LayerStore();
    // "Up" means one index higher: a working layer at index 2 is moved to index 3.
    if (const TEarthLayer* layer = layers.SelectedLayer()) layers.MoveLayer(layers.IndexOf(layer), layers.IndexOf(layer) + 1);
}

void TTuvoCADMainWin::ActionLayerSelMoveDownExecute()
{
    TEarthLayerStore& layers = *Earth().LayerStore();
    // "Down" is one index lower: a working layer at index 2 is moved to index 1.
    if (const TEarthLayer* layer = layers.SelectedLayer()) layers.MoveLayer(layers.IndexOf(layer), layers.IndexOf(layer) - 1);
}

void TTuvoCADMainWin::ActionLayerSelSaveExecute() { FEarthEngine->Layers().SaveLayer(Earth().LayerStore()->SelectedLayer()); }
void TTuvoCADMainWin::ActionObjectDeleteExecute() { FEarthEngine->Objects().DeleteSelected(); }
void TTuvoCADMainWin::ActionObjectMoveUpExecute() { FEarthEngine->Objects().MoveSelectedUp(); }
void TTuvoCADMainWin::ActionObjectMoveDownExecute() { FEarthEngine->Objects().MoveSelectedDown(); }

void TTuvoCADMainWin::ActionAOpenOverViewExecute() { DlgEarthOverView->Execute(Earth()); }
void TTuvoCADMainWin::ActionEarthFindObjectbyTitleExecute() { DlgFindObjectByTitle->Execute(Earth()); }
void TTuvoCADMainWin::ActionEarthGotoPointExecute() { DlgGotoGeoPoint->Execute(Earth()); }
void TTuvoCADMainWin::ActionAViewToolsbarsExecute() { EarthToolsBars->Execute(); }

void TTuvoCADMainWin::ActionAOpenEarthOptionsExplorerExecute() { DlgEarthOptionsExplorer->Execute(&Earth()); }

// ShowPage comes after Execute. The page numbers follow the callers below: 0 general, 1
// projection, 2 scale shower, 3 grid, 4 selected object, 5 transparent.
void TTuvoCADMainWin::OpenEarthOptionsPage(int Page)
{
    DlgEarthOptionsExplorer->Execute(&Earth());
    DlgEarthOptionsExplorer->ShowPage(Page);
}

void TTuvoCADMainWin::ActionSettingsGeneralExecute() { OpenEarthOptionsPage(0); }
void TTuvoCADMainWin::ActionSettingsProjectionExecute() { OpenEarthOptionsPage(1); }
void TTuvoCADMainWin::ActionSettingsScaleShowerExecute() { OpenEarthOptionsPage(2); }
void TTuvoCADMainWin::ActionSettingsGridExecute() { OpenEarthOptionsPage(3); }
void TTuvoCADMainWin::ActionSettingsSelectedObjectExecute() { OpenEarthOptionsPage(4); }
void TTuvoCADMainWin::ActionSettingsTransparentExecute() { OpenEarthOptionsPage(5); }

void TTuvoCADMainWin::ActionAOpenProgramOptionsExplorerExecute() { DlgProgramOptionsExplorer->Execute(&Earth()); }

// Page 0 is the memory setup and page 1 the program setup, as used by the two callers below.
void TTuvoCADMainWin::OpenProgramOptionsPage(int Page)
{
    DlgProgramOptionsExplorer->Execute(&Earth());
    DlgProgramOptionsExplorer->ShowPage(Page);
}

void TTuvoCADMainWin::ActionSettingsMemoryExecute() { OpenProgramOptionsPage(0); }
void TTuvoCADMainWin::Programm1Click() { OpenProgramOptionsPage(1); }

void TTuvoCADMainWin::RefreshOverView()
{
    // A hidden overview is not redrawn.
    if (DlgEarthOverView && DlgEarthOverView->isVisible()) DlgEarthOverView->UpdateView();
}

void TTuvoCADMainWin::ActionEarthSetSurfaceTextureExecute()
{
    // The picture dialog starts in the earth-images folder with the current texture's name. An
    // empty result means no file was chosen, and the texture is kept.
    const QString file = EarthModule->OpenPicture(ProgramSettings->DirForEarhImages,
                                                  QString::fromStdString(Earth().SurfaceTextureName()));
    if (!file.isEmpty()) Earth().SetSurfaceTextureName(file.toStdString());
}

void TTuvoCADMainWin::ComboBox1CloseUp(int Index)
{
    // A negative index means there is no item and nothing is changed.
    if (Index < 0) return;
    TEarthLayerStore& layers = *Earth().LayerStore();
    // The item's row is used as the layer's index in the store, so the list must stay in the
    // store's order.
    layers.SetSelectedLayer(layers.GetLayer(Index));
    EarthWin->ShowAltitude();
    UpdateLayerActions();
}

// Each direction is sent as the digit Modes().KeyPress takes for it: 4 left, 6 right, 2 down, 8
// up.
void TTuvoCADMainWin::MoveLeft1Click() { FEarthEngine->Modes().KeyPress('4'); }
void TTuvoCADMainWin::MoveRight1Click() { FEarthEngine->Modes().KeyPress('6'); }
void TTuvoCADMainWin::MoveDown1Click() { FEarthEngine->Modes().KeyPress('2'); }
void TTuvoCADMainWin::MoveUp1Click() { FEarthEngine->Modes().KeyPress('8'); }

// The factors are not inverses: zooming in and then out gives 0.8 × 1.2 = 0.96 of the first zoom.
void TTuvoCADMainWin::ZoomIn1Click() { FEarthEngine->Modes().ZoomBy(0.8L); }
void TTuvoCADMainWin::ZoomOut1Click() { FEarthEngine->Modes().ZoomBy(1.2L); }

void TTuvoCADMainWin::ZoomtoScreen1Click() { Earth().Projection().SetAltitude(0); }

void TTuvoCADMainWin::PrinterSetup1Click()
{
    // The dialog edits FPrinter itself, so the page set up here is the one the next Print Earth
    // uses.
    QPageSetupDialog dialog(&FPrinter, this);
    dialog.exec();
}

void TTuvoCADMainWin::MapMenuClick(int MapKind)
{
    // The selected layer is passed even when there is none. The explorer shows the working layer
    // only when some map file was opened.
    if (EarthModule->OpenMapFiles(Earth(), Earth().LayerStore()->SelectedLayer(), MapKind)) ShowWorkingLayerInExplorer();
}

void TTuvoCADMainWin::PrintEarth(QPrinter& Target)
{
    TEarth5& earth = Earth();
    // The Earth is drawn onto the printer at the size of the Earth widget's client area.
    earth.RenderToCanvas(&Target, TRect{0, 0, earth.ClientWidth(), earth.ClientHeight()}, false);
}

void TTuvoCADMainWin::ActionAOpenCuptureDlgExecute() { DlgCapture->Execute(&Earth()); }

// exec shows the About dialog modally and returns only when it is closed.
void TTuvoCADMainWin::About1Click() { TuvoAbout->exec(); }
void TTuvoCADMainWin::About2Click() { HtmlHelpViewer->ShowTableOfContents(); }
void TTuvoCADMainWin::Whatis1Click() { HtmlHelpViewer->DisplayHelpByContext(WHAT_IS_HELP_CONTEXT); }

void TTuvoCADMainWin::ActionAPrintEarthExecute()
{
    // Nothing is printed when ChoosePrintTarget returns false.
    if (ChoosePrintTarget(FPrinter, this)) PrintEarth(FPrinter);
}
