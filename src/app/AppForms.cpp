/*
 * Defines one global pointer for each of the program's single windows, and TTuvoCADForms creates
 * and frees them all. The constructor registers the program's classes and property editors first.
 * It then makes the help viewer, then the main window, and then the other windows. The destructor
 * nulls each global through std::exchange before deleting its window, so a destructor that runs
 * later reads null rather than a freed window. It deletes the main window first, then the tools,
 * then the Earth window and module, and the help viewer last.
 */
#include "app/AppForms.h"

#include <utility>

#include "app/AppProperties.h"
#include "app/DlgCapture.h"
#include "app/DlgDistance.h"
#include "app/DlgEarthOverView.h"
#include "app/DlgFindObjectByTitle.h"
#include "app/DlgGotoGeoPoint.h"
#include "app/DlgMoonSunRise.h"
#include "app/EarthModule.h"
#include "app/EarthToolsBars.h"
#include "app/EarthWin.h"
#include "app/HtmlHelpViewer.h"
#include "app/ProgramSettings.h"
#include "app/ToolsWin.h"
#include "app/TuvoAbout.h"
#include "app/TuvoCADMainWin.h"
#include "explorers/DlgEarthDataExplorer.h"
#include "explorers/DlgEarthOptionsExplorer.h"
#include "explorers/DlgProgramOptionsExplorer.h"
#include "explorers/PropertyEditorRegistry.h"

// Each pointer is null until TTuvoCADForms makes its window and is null again once that window is
// freed; ProgramSettings is neither made nor freed by TTuvoCADForms.
TTuvoCADMainWin* TuvoCADMainWin = nullptr;
TEarthModule* EarthModule = nullptr;
TEarthWin* EarthWin = nullptr;
TDlgEarthDataExplorer* DlgEarthDataExplorer = nullptr;
TToolsWin* ToolsWin = nullptr;
TDlgMoonSunRise* DlgMoonSunRise = nullptr;
TDlgDistance* DlgDistance = nullptr;
TDlgEarthOptionsExplorer* DlgEarthOptionsExplorer = nullptr;
TEarthToolsBars* EarthToolsBars = nullptr;
TDlgEarthOverView* DlgEarthOverView = nullptr;
TDlgFindObjectByTitle* DlgFindObjectByTitle = nullptr;
TDlgGotoGeoPoint* DlgGotoGeoPoint = nullptr;
TDlgProgramOptionsExplorer* DlgProgramOptionsExplorer = nullptr;
TTuvoAbout* TuvoAbout = nullptr;
TDlgCapture* DlgCapture = nullptr;
THtmlHelpViewer* HtmlHelpViewer = nullptr;
TProgramSettings* ProgramSettings = nullptr;

TTuvoCADForms::TTuvoCADForms()
{
    // The explorers list the program's classes beside the engine's, edited by the program's own editors.
    RegisterAppProperties();
    // Both registrations finish before any window is constructed.
    RegisterPropertyEditors();
    HtmlHelpViewer = new THtmlHelpViewer;
    // The main window is made before the module, and the module before the Earth window.
    TuvoCADMainWin = new TTuvoCADMainWin;
    EarthModule = new TEarthModule;
    DlgEarthDataExplorer = new TDlgEarthDataExplorer;
    EarthWin = new TEarthWin;
    ToolsWin = new TToolsWin;
    DlgMoonSunRise = new TDlgMoonSunRise;
    DlgDistance = new TDlgDistance;
    DlgEarthOptionsExplorer = new TDlgEarthOptionsExplorer;
    EarthToolsBars = new TEarthToolsBars;
    TuvoAbout = new TTuvoAbout;
    DlgCapture = new TDlgCapture;
    DlgEarthOverView = new TDlgEarthOverView;
    DlgFindObjectByTitle = new TDlgFindObjectByTitle;
    DlgGotoGeoPoint = new TDlgGotoGeoPoint;
    DlgProgramOptionsExplorer = new TDlgProgramOptionsExplorer;
}

TTuvoCADForms::~TTuvoCADForms()
{
    // The main window's engine works on the Earth window's view: it goes first.
    delete std::exchange(TuvoCADMainWin, nullptr);
    // The tools hold the Earth window's view.
    delete std::exchange(DlgProgramOptionsExplorer, nullptr);
    // Each std::exchange leaves its global null before the delete runs, not after it.
    delete std::exchange(DlgGotoGeoPoint, nullptr);
    delete std::exchange(DlgFindObjectByTitle, nullptr);
    delete std::exchange(DlgEarthOverView, nullptr);
    delete std::exchange(DlgCapture, nullptr);
    delete std::exchange(TuvoAbout, nullptr);
    delete std::exchange(DlgDistance, nullptr);
    delete std::exchange(EarthToolsBars, nullptr);
    delete std::exchange(DlgEarthOptionsExplorer, nullptr);
    delete std::exchange(DlgMoonSunRise, nullptr);
    delete std::exchange(ToolsWin, nullptr);
    delete std::exchange(DlgEarthDataExplorer, nullptr);
    delete std::exchange(EarthWin, nullptr);
    delete std::exchange(EarthModule, nullptr);
    // The help viewer is freed last, just as it was made first.
    delete std::exchange(HtmlHelpViewer, nullptr);
}
