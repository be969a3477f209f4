/*
 * Checks SaveFileSafely, which takes a file name and a writer that fills a stream. On success the
 * new bytes replace the file whole and keep its permissions. When the writer throws, the device
 * refuses writes or the folder is missing, the old file stays and no temporary file is left.
 * Errors come as EWriteError or EFCreateError with the quoted file name in the message. Each test
 * works in its own folder named after the process id, removed afterwards.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "persistence/SafeFileSave.h"

namespace {

namespace fs = std::filesystem;

// Exits 3 when the save fails with a write error naming the file.
[[noreturn]] void SaveUnderFileSizeLimit(const std::string& Name)
{
    // Ignoring SIGXFSZ makes a write past the size limit fail with an error instead of ending the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    // 4096 bytes, both soft and hard, far below the 300000 the writer produces.
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
        SaveFileSafely(Name, [](std::ostream& s) { s << std::string(300000, 'x'); });
    } catch (const EWriteError& e) {
        // Exit 3 only when the message holds the quoted name, 4 for a write error without it, and
        // 5 when the save did not throw at all.
        std::exit(std::string(e.what()).find("\"" + Name + "\"") != std::string::npos ? 3 : 4);
    }
    std::exit(5);
}

class SafeFileSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FFolder = fs::temp_directory_path() / ("tuvo-safe-save-" + std::to_string(::getpid()));
        fs::create_directories(FFolder);
    }
    void TearDown() override { fs::remove_all(FFolder); }

    std::string Path(const std::string& Name) const { return (FFolder / Name).string(); }
    static std::string Content(const std::string& Name)
    {
        std::ifstream in(Name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Counts the folder's entries; one means the save left no temporary file.
    int FileCount() const { return static_cast<int>(std::distance(fs::directory_iterator(FFolder), fs::directory_iterator())); }

    fs::path FFolder;
};

TEST_F(SafeFileSaveTest, TheNewContentReplacesTheFileWhole)
{
    const std::string name = Path("a.lyr");
    std::ofstream(name) << "old";
    // A mode with group read as well, to show that the replacement keeps the old file's
    // permissions.
    fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    SaveFileSafely(name, [](std::ostream& s) { s << std::string(200000, 'n'); });
    EXPECT_EQ(Content(name), std::string(200000, 'n'));
    EXPECT_EQ(fs::status(name).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(SafeFileSaveTest, AFailureHalfWayLeavesTheOldFileAndNoTemporaryOne)
{
    const std::string name = Path("a.lyr");
    std::ofstream(name) << "old content";
    EXPECT_THROW(SaveFileSafely(name,
                                [](std::ostream& s) {
                                    s << std::string(100000, 'x');
                                    // The throw comes after 100000 bytes are written, so partial
                                    // output exists when the save is abandoned.
                                    throw std::runtime_error("refused half-way");
                                }),
                 std::runtime_error);
    EXPECT_EQ(Content(name), "old content");
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(SafeFileSaveTest, AFailingDeviceWriteLeavesTheOldFile)
{
    const std::string name = Path("a.lyr");
    std::ofstream(name) << "old content";
    // The file size limit makes the system refuse the writes, as a full disk would; in a child process,
    // so that the limit does not reach the other tests.
    EXPECT_EXIT(SaveUnderFileSizeLimit(name), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(Content(name), "old content");
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(SafeFileSaveTest, AFolderThatDoesNotExistIsACreationError)
{
    const std::string name = Path("missing/a.lyr");
    try {
        SaveFileSafely(name, [](std::ostream&) {});
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        // A missing folder must fail at creation, and the message must quote the full path.
        EXPECT_NE(std::string(e.what()).find("\"" + name + "\""), std::string::npos) << e.what();
    }
}

}  // namespace
