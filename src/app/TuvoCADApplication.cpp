#include "app/TuvoCADApplication.h"

#include <exception>

#include "app/UserDialogs.h"

TTuvoCADApplication::TTuvoCADApplication(int& Argc, char** Argv) : QApplication(Argc, Argv)
{
    setApplicationName("TuvoCAD");
    setApplicationVersion("Beta II 0.900");
    setOrganizationName("TuvoCAD");
}

bool TTuvoCADApplication::notify(QObject* Receiver, QEvent* Event)
{
    try {
        return QApplication::notify(Receiver, Event);
    } catch (const std::exception& e) {
        ShowErrorReport(QString::fromStdString(e.what()));
    } catch (...) {
        ShowErrorReport("Unknown error");
    }
    return false;
}
