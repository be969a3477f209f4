// Window places kept between runs: what is read, what is corrected, what is written.
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/ProgramSettings.h"
#include "app/UserDialogs.h"

namespace {

class ProgramSettingsTest : public ::testing::Test {
protected:
    // The comma expression turns on Qt's test mode before the settings object is built, because
    // members are initialised before the constructor body runs; the settings then get the
    // temporary folder and a log file inside it.
    ProgramSettingsTest() : settings((QStandardPaths::setTestModeEnabled(true), dir.path()), dir.filePath("TuvoCADSettings.log"))
    {
        window.setObjectName("EarthWin");
        // A known starting geometry lets each test tell which values came from the file and which
        // the window kept.
        window.setGeometry(100, 120, 300, 200);
    }
    void WriteFile(const char* Text)
    {
        // Opening WriteOnly truncates, so each call replaces the whole file rather than adding to
        // it.
        QFile file(settings.SettingsFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text);
    }
    // Reads the file for the window and applies it, as the program's start does.
    void Restore()
    {
        // Capture comes first so that keys the file lacks leave the window's own values in place;
        // Apply then moves and sizes the window from the result.
        TFormPosition& position = settings.FormPosition(1);
        position.Capture(&window);
        settings.ReadPositions();
        position.Apply(&window);
    }

    QTemporaryDir dir;
    TProgramSettings settings;
    QWidget window;
};

TEST_F(ProgramSettingsTest, MissingKeysKeepTheWindowsOwnValuesAndBadNumbersReadZero)
{
    // PosW replaces the width, the unreadable PosY becomes 0, and the absent PosX and PosH keep
    // 100 and 200 from the constructor.
    WriteFile("[EarthWin]\nPosW=552\nPosY=x\n");
    Restore();
    EXPECT_EQ(window.geometry().topLeft(), QPoint(100, 0));
    EXPECT_EQ(window.size(), QSize(552, 200));
}

TEST_F(ProgramSettingsTest, AWindowNearTheRightOrBottomEdgeIsCentredThere)
{
    const QRect screen = window.screen()->geometry();
    // The window's left edge is put 20 pixels inside the right edge of the screen and its top 49
    // pixels above the bottom.
    WriteFile(QString("[EarthWin]\nPosX=%1\nPosY=%2\nPosW=552\nPosH=301\n")
                  .arg(screen.width() - 20)
                  .arg(screen.height() - 49)
                  .toLatin1());
    Restore();
    // Halves round to even: 301 / 2 is 150.5.
    EXPECT_EQ(window.x(), screen.width() / 2 - 276);
    // For a 1080-pixel-high screen, 540 - 150.5 is 389.5, which std::nearbyint rounds to 390 under
    // the default to-nearest-even mode.
    EXPECT_EQ(window.y(), int(std::nearbyint(screen.height() / 2.0 - 150.5)));
    // Left or above the screen a window stays where it was left.
    WriteFile("[EarthWin]\nPosX=-30\nPosY=-40\n");
    Restore();
    EXPECT_EQ(window.pos(), QPoint(-30, -40));
}

TEST_F(ProgramSettingsTest, WritingKeepsOtherSectionsAndSkipsWindowsTheProgramLacks)
{
    WriteFile("[Other]\nKey=1\n");
    settings.FormPosition(1).Capture(&window);
    // Only the captured form position is written, beside the section that was already in the file.
    settings.WritePositions();
    const QSettings file(settings.SettingsFileName(), QSettings::IniFormat);
    EXPECT_EQ(file.childGroups(), (QStringList{"EarthWin", "Other"}));
    EXPECT_EQ(file.value("Other/Key").toInt(), 1);
    EXPECT_EQ(file.value("EarthWin/PosX").toInt(), 100);
    EXPECT_EQ(file.value("EarthWin/PosH").toInt(), 200);
}

TEST_F(ProgramSettingsTest, DataFoldersFallBackToTheUsersOwnWhenTheProgramHasNone)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("Layers"));
    // Only the Layers folder is created, so DirForLayers points into it with a trailing slash
    // while DirEarthViews ends up outside the temporary folder.
    const TProgramSettings withLayers(dir.path());
    EXPECT_EQ(withLayers.DirForLayers, dir.path() + "/Layers/");
    EXPECT_FALSE(withLayers.DirEarthViews.startsWith(dir.path()));
    EXPECT_TRUE(withLayers.DirEarthViews.endsWith("/EarthViews/"));
}

TEST_F(ProgramSettingsTest, ToolWindowsOpenBesideTheViewUntilOneWasMoved)
{
    QWidget earthWindow, tool;
    earthWindow.setGeometry(200, 100, 400, 300);
    QWidget view(&earthWindow);
    view.setGeometry(0, 0, 400, 280);
    settings.PlaceToolWindow(tool, view);
    // With nothing remembered, the tool window is placed at a fixed offset from the Earth window's
    // position.
    EXPECT_EQ(tool.pos(), QPoint(earthWindow.x() + 6, earthWindow.y() + 44));
    tool.move(300, 200);
    // Once a tool window's place is remembered, it wins over the offset for every later tool
    // window, as the second placement shows.
    settings.RememberToolWindow(tool);
    QWidget other;
    settings.PlaceToolWindow(other, view);
    EXPECT_EQ(other.pos(), QPoint(300, 200));
}

TEST(QtFileFiltersTest, EveryExtensionIsOfferedInBothLetterCases)
{
    // Filters come in "description|patterns" pairs; runs of spaces collapse, each extension gets
    // both cases, "*.*" becomes "*", and a description's own parenthesised patterns are replaced.
    EXPECT_EQ(QtFileFilters("All Layers files|*.LYR;*.MIF|MapInfo Layer File     (*.MIF)|*.MIF|Any|*.*"),
              (QStringList{"All Layers files (*.LYR *.lyr *.MIF *.mif)", "MapInfo Layer File (*.MIF *.mif)", "Any (*)"}));
    EXPECT_EQ(QtFileFilters("Orvanta Map file (*.Map)|*.Map"), QStringList{"Orvanta Map file (*.Map *.MAP *.map)"});
    // An empty filter string yields no filters at all.
    EXPECT_TRUE(QtFileFilters("").isEmpty());
}

}  // namespace
