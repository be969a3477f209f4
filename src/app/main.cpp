// TuvoCAD desktop program: the main window with its menus and tool bars above the Earth window.
#include "app/AppForms.h"
#include "app/TuvoCADApplication.h"
#include "app/TuvoCADMainWin.h"

int main(int argc, char** argv)
{
    TTuvoCADApplication app(argc, argv);
    TTuvoCADForms forms;
    TuvoCADMainWin->show();
    return app.exec();
}
