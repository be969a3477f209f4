#include "app/AppForms.h"

#include <utility>

#include "app/EarthModule.h"
#include "app/EarthWin.h"
#include "app/ProgramSettings.h"
#include "app/TuvoCADMainWin.h"

TTuvoCADMainWin* TuvoCADMainWin = nullptr;
TEarthModule* EarthModule = nullptr;
TEarthWin* EarthWin = nullptr;
TProgramSettings* ProgramSettings = nullptr;

TTuvoCADForms::TTuvoCADForms()
{
    TuvoCADMainWin = new TTuvoCADMainWin;
    EarthModule = new TEarthModule;
    EarthWin = new TEarthWin;
}

TTuvoCADForms::~TTuvoCADForms()
{
    // The main window's engine works on the Earth window's view: it goes first.
    delete std::exchange(TuvoCADMainWin, nullptr);
    delete std::exchange(EarthWin, nullptr);
    delete std::exchange(EarthModule, nullptr);
}
