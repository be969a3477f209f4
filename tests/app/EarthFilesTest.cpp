// Finding data files: as given, in the data directory, by file part, in any case and with either
// separator, and through the application's handler.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/Earth5.h"

namespace {

class EarthFilesTest : public ::testing::Test {
protected:
    EarthFilesTest()
    {
        QDir(folder.path()).mkpath("Maps/Sub");
        for (const char* name : {"Maps/World.SHP", "Maps/Sub/Roads.lyr", "elsewhere.lyr"}) Touch(Path(name));
    }
    std::string Path(const std::string& Name) const { return folder.path().toStdString() + "/" + Name; }
    static void Touch(const std::string& Name)
    {
        QFile file(QString::fromStdString(Name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << Name;
    }

    QTemporaryDir folder;
    TEarth5 view;
};

TEST_F(EarthFilesTest, NamesAreFoundAsGivenInTheDataDirectoryOrThereByTheirFilePart)
{
    view.SetDataDirectory(Path("Maps"));
    struct Case {
        std::string Name, Found;
    };
    const Case cases[] = {
        {Path("elsewhere.lyr"), Path("elsewhere.lyr")},       // exists as given
        {"World.SHP", Path("Maps/World.SHP")},                // in the data directory
        {"Sub/Roads.lyr", Path("Maps/Sub/Roads.lyr")},        // below it
        {"/old/place/World.SHP", Path("Maps/World.SHP")},     // its file part there
        {"world.shp", Path("Maps/World.SHP")},                // in another case
        {"SUB\\roads.LYR", Path("Maps/Sub/Roads.lyr")},       // with backslashes, in another case
        {"C:\\Data\\WORLD.shp", Path("Maps/World.SHP")},      // a foreign full name, by its file part
        {"Sub", ""},                                          // a folder is no data file
        {"missing.lyr", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(view.FindFile(c.Name), c.Found) << c.Name;
}

TEST_F(EarthFilesTest, WithoutADataDirectoryTheProgramsFolderIsTried)
{
    const QString name = QStringLiteral("earth-files-test-%1.lyr").arg(QCoreApplication::applicationPid());
    const QString inProgramFolder = QCoreApplication::applicationDirPath() + "/" + name;
    Touch(inProgramFolder.toStdString());
    // Elsewhere, so that the bare name does not exist as given.
    const QString current = QDir::currentPath();
    QDir::setCurrent(folder.path());
    EXPECT_EQ(view.FindFile(name.toStdString()), inProgramFolder.toStdString());
    view.SetDataDirectory(Path("Maps"));
    EXPECT_EQ(view.FindFile(name.toStdString()), "");
    QDir::setCurrent(current);
    QFile::remove(inProgramFolder);
}

TEST_F(EarthFilesTest, TheFileNotFoundHandlerMayOfferOtherNamesButNotForEver)
{
    view.SetDataDirectory(Path("Maps"));
    std::vector<std::string> asked;
    view.OnFileNotFound = [&](TEarth5*, std::string& Filename, bool& TryFilename) {
        asked.push_back(Filename);
        Filename = asked.size() == 2 ? "Sub\\Roads.lyr" : "still-missing" + std::to_string(asked.size());
        TryFilename = true;
    };
    EXPECT_EQ(view.FindFile("missing.lyr"), Path("Maps/Sub/Roads.lyr"));
    EXPECT_EQ(asked, (std::vector<std::string>{"missing.lyr", "still-missing1"}));

    // A handler that always offers a name that does not exist is asked a bounded number of times.
    asked.clear();
    view.OnFileNotFound = [&](TEarth5*, std::string& Filename, bool& TryFilename) {
        asked.push_back(Filename);
        TryFilename = true;
    };
    EXPECT_EQ(view.FindFile("missing.lyr"), "");
    EXPECT_EQ(asked.size(), 8u);

    // Without TryFilename the answer is empty at once.
    asked.clear();
    view.OnFileNotFound = [&](TEarth5*, std::string& Filename, bool&) {
        asked.push_back(Filename);
        Filename = "World.SHP";
    };
    EXPECT_EQ(view.FindFile("missing.lyr"), "");
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(EarthFilesTest, TheDataDirectoryIsTrimmedEndsWithASeparatorAndAMissingOneIsReported)
{
    std::vector<std::string> reported;
    view.OnDirectoryNotFound = [&](TEarth5*, std::string& Directory) {
        reported.push_back(Directory);
        if (Directory == "/no/such/folder/") Directory = "/tmp/";
    };
    struct Case {
        std::string Given, Stored;
        bool Reported;
    };
    const Case cases[] = {
        {"  " + Path("Maps") + " ", Path("Maps") + "/", false},
        {Path("maps/sub/"), Path("maps/sub/"), false},  // exists, in another case
        {" C:\\Maps ", "C:\\Maps\\", true},
        {"/no/such/folder", "/tmp/", true},  // what the handler leaves is kept
        {"   ", "", false},
    };
    for (const Case& c : cases) {
        reported.clear();
        view.SetDataDirectory(c.Given);
        EXPECT_EQ(view.DataDirectory(), c.Stored) << c.Given;
        EXPECT_EQ(!reported.empty(), c.Reported) << c.Given;
    }
}

}  // namespace
