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
#include "app/EarthWin.h"
#include "app/HtmlHelpViewer.h"
#include "app/ProgramSettings.h"
#include "app/TuvoAbout.h"
#include "app/TuvoCADMainWin.h"
#include "explorers/DlgEarthDataExplorer.h"

TTuvoCADMainWin* TuvoCADMainWin = nullptr;
TEarthModule* EarthModule = nullptr;
TEarthWin* EarthWin = nullptr;
TDlgEarthDataExplorer* DlgEarthDataExplorer = nullptr;
TDlgMoonSunRise* DlgMoonSunRise = nullptr;
TDlgDistance* DlgDistance = nullptr;
TTuvoAbout* TuvoAbout = nullptr;
TDlgCapture* DlgCapture = nullptr;
TDlgEarthOverView* DlgEarthOverView = nullptr;
TDlgFindObjectByTitle* DlgFindObjectByTitle = nullptr;
TDlgGotoGeoPoint* DlgGotoGeoPoint = nullptr;
THtmlHelpViewer* HtmlHelpViewer = nullptr;
TProgramSettings* ProgramSettings = nullptr;

TTuvoCADForms::TTuvoCADForms()
{
    // The explorers list the program's classes beside the engine's.
    RegisterAppProperties();
    HtmlHelpViewer = new THtmlHelpViewer;
    TuvoCADMainWin = new TTuvoCADMainWin;
    EarthModule = new TEarthModule;
    DlgEarthDataExplorer = new TDlgEarthDataExplorer;
    EarthWin = new TEarthWin;
    DlgMoonSunRise = new TDlgMoonSunRise;
    DlgDistance = new TDlgDistance;
    TuvoAbout = new TTuvoAbout;
    DlgCapture = new TDlgCapture;
    DlgEarthOverView = new TDlgEarthOverView;
    DlgFindObjectByTitle = new TDlgFindObjectByTitle;
    DlgGotoGeoPoint = new TDlgGotoGeoPoint;
}

TTuvoCADForms::~TTuvoCADForms()
{
    // The main window's engine works on the Earth window's view: it goes first.
    delete std::exchange(TuvoCADMainWin, nullptr);
    // The tools hold the Earth window's view.
    delete std::exchange(DlgGotoGeoPoint, nullptr);
    delete std::exchange(DlgFindObjectByTitle, nullptr);
    delete std::exchange(DlgEarthOverView, nullptr);
    delete std::exchange(DlgCapture, nullptr);
    delete std::exchange(TuvoAbout, nullptr);
    delete std::exchange(DlgDistance, nullptr);
    delete std::exchange(DlgMoonSunRise, nullptr);
    delete std::exchange(DlgEarthDataExplorer, nullptr);
    delete std::exchange(EarthWin, nullptr);
    delete std::exchange(EarthModule, nullptr);
    delete std::exchange(HtmlHelpViewer, nullptr);
}
