// Widget tests run headless under the program's own application object.
#include <QFileInfo>
#include <gtest/gtest.h>

#include "app/TuvoCADApplication.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TTuvoCADApplication app(argc, argv);
    // Settings and data folders of each test program of its own: ctest runs them side by side, and the window
    // tests remove and write the settings file.
    QCoreApplication::setApplicationName(QCoreApplication::applicationName() + '-' +
                                         QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
