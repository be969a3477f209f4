#pragma once
// The program's single windows, reached through one global reference each while they exist.
class TDlgCapture;
class TDlgDistance;
class TDlgEarthDataExplorer;
class TDlgEarthOptionsExplorer;
class TDlgEarthOverView;
class TDlgFindObjectByTitle;
class TDlgGotoGeoPoint;
class TDlgMoonSunRise;
class TDlgProgramOptionsExplorer;
class TEarthModule;
class TEarthToolsBars;
class TEarthWin;
class THtmlHelpViewer;
class TProgramSettings;
class TToolsWin;
class TTuvoAbout;
class TTuvoCADMainWin;

extern TTuvoCADMainWin* TuvoCADMainWin;
extern TEarthModule* EarthModule;
extern TEarthWin* EarthWin;
extern TDlgEarthDataExplorer* DlgEarthDataExplorer;
extern TToolsWin* ToolsWin;
extern TDlgMoonSunRise* DlgMoonSunRise;
extern TDlgDistance* DlgDistance;
extern TDlgEarthOptionsExplorer* DlgEarthOptionsExplorer;
extern TEarthToolsBars* EarthToolsBars;
extern TDlgEarthOverView* DlgEarthOverView;
extern TDlgFindObjectByTitle* DlgFindObjectByTitle;
extern TDlgGotoGeoPoint* DlgGotoGeoPoint;
extern TDlgProgramOptionsExplorer* DlgProgramOptionsExplorer;
extern TTuvoAbout* TuvoAbout;
extern TDlgCapture* DlgCapture;
// Made before the windows (F1 reaches every one of them), freed after them.
extern THtmlHelpViewer* HtmlHelpViewer;
// Created by the main window before anything is shown, freed when it closes.
extern TProgramSettings* ProgramSettings;

// Creates the help viewer, then the windows in their order (the main window first), and frees them in reverse.
class TTuvoCADForms {
public:
    TTuvoCADForms();
    ~TTuvoCADForms();
    TTuvoCADForms(const TTuvoCADForms&) = delete;
    TTuvoCADForms& operator=(const TTuvoCADForms&) = delete;
};
