/*
 * The program's QApplication: it sets the names used for settings, and wraps every event delivery
 * so that a C++ exception becomes an error report instead of ending the program. It also gives the
 * OGR reader a way to ask the user for a database password.
 */
#include "app/TuvoCADApplication.h"

#include <exception>

#include "app/DlgOpenDatabaseTable.h"
#include "app/UserDialogs.h"
#include "readers/EarthOGRReader.h"

TTuvoCADApplication::TTuvoCADApplication(int& Argc, char** Argv) : QApplication(Argc, Argv)
{
    setApplicationName("TuvoCAD");
    setApplicationVersion("Beta II 0.900");
    setOrganizationName("TuvoCAD");
    // A database server that wants a password the client did not find asks the user.
    TEarthOGRReader::SetPasswordQuestion([](const std::string& Source) { return AskDatabasePassword(Source); });
}

// Returning false after a caught error tells Qt that the event was not handled.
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
