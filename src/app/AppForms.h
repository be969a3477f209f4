#pragma once
// The program's single windows, reached through one global reference each while they exist.
class TDlgDistance;
class TDlgEarthDataExplorer;
class TDlgEarthOverView;
class TDlgFindObjectByTitle;
class TDlgGotoGeoPoint;
class TDlgMoonSunRise;
class TEarthModule;
class TEarthWin;
class TProgramSettings;
class TTuvoCADMainWin;

extern TTuvoCADMainWin* TuvoCADMainWin;
extern TEarthModule* EarthModule;
extern TEarthWin* EarthWin;
extern TDlgEarthDataExplorer* DlgEarthDataExplorer;
extern TDlgMoonSunRise* DlgMoonSunRise;
extern TDlgDistance* DlgDistance;
extern TDlgEarthOverView* DlgEarthOverView;
extern TDlgFindObjectByTitle* DlgFindObjectByTitle;
extern TDlgGotoGeoPoint* DlgGotoGeoPoint;
// Created by the main window before anything is shown, freed when it closes.
extern TProgramSettings* ProgramSettings;

// Creates the windows in their order (the main window first) and frees them in reverse.
class TTuvoCADForms {
public:
    TTuvoCADForms();
    ~TTuvoCADForms();
    TTuvoCADForms(const TTuvoCADForms&) = delete;
    TTuvoCADForms& operator=(const TTuvoCADForms&) = delete;
};
