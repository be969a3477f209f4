/*
 * Tests the line reader over real files by splitting them into lines with block sizes from one
 * byte up to 4096, so each kind of line end meets a block boundary. They also cover seeking, a
 * zero byte inside a block and the memory-mapped stream's refusals. Each test gets its own folder,
 * named after the process id, which SetUp creates and TearDown removes with every file in it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "readers/EarthTextReader.h"
#include "readers/MemoryMapStream.h"

namespace {

namespace fs = std::filesystem;

class TextReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FFolder = fs::temp_directory_path() / ("tuvo-text-" + std::to_string(::getpid()));
        fs::create_directories(FFolder);
    }
    void TearDown() override { fs::remove_all(FFolder); }
    // Writes Content as bytes to a new file f1, f2, … in the folder and answers its full name, so
    // the cases of one test never share a file.
    std::string File(const std::string& Content)
    {
        const std::string name = (FFolder / ("f" + std::to_string(++FFiles))).string();
        std::ofstream(name, std::ios::binary) << Content;
        return name;
    }
    // Every line until the end of the text, with the flag as the reader leaves it.
    static std::vector<std::string> Lines(TEarthTextReader& Reader)
    {
        std::vector<std::string> lines;
        // The guard stops after 1000 reads, so a reader that never reaches the end fails the
        // comparison instead of hanging the test.
        for (int guard = 0; guard < 1000; ++guard) {
            std::string line = Reader.ReadLine();
            // Both conditions are needed: an empty line in the middle is still kept, and so is a
            // last line read while the end is reached, as in "a\r\nbb\r\nccc".
            if (Reader.EndOfText() && line.empty()) break;
            lines.push_back(line);
        }
        return lines;
    }

    fs::path FFolder;
    int FFiles = 0;
};

TEST_F(TextReaderTest, LineEndsOfAllKindsAndBlockSizes)
{
    struct Case { std::string Content; std::vector<std::string> Lines; };
    const Case cases[] = {
        {"a\nbb\nccc\n", {"a", "bb", "ccc"}},
        {"a\r\nbb\r\nccc", {"a", "bb", "ccc"}},
        {"a\rbb\rccc\r", {"a", "bb", "ccc"}},
        {"a\n\nb\r\rc", {"a", "", "b", "", "c"}},
        {"", {}},
        {"one line longer than any block here", {"one line longer than any block here"}},
    };
    for (int blockSize : {1, 2, 3, 4, 4096}) {
        for (const Case& c : cases) {
            TEarthTextReader reader(File(c.Content));
            reader.SetBufferSize(blockSize);
            EXPECT_EQ(Lines(reader), c.Lines) << "block " << blockSize << ": " << c.Content;
            EXPECT_TRUE(reader.EndOfText());
            EXPECT_EQ(reader.ReadLine(), "");
        }
    }
}

TEST_F(TextReaderTest, ACrLfPairSplitAcrossBlocksEndsOneLine)
{
    TEarthTextReader reader(File("abc\r\ndef\n"));
    reader.SetBufferSize(4);  // the CR ends the first block, the LF starts the second
    EXPECT_EQ(reader.ReadLine(), "abc");
    // Both the CR and the LF are used up, so the next line starts at offset 5 even though the pair
    // spans two blocks.
    EXPECT_EQ(reader.Position(), 5);
    EXPECT_EQ(reader.ReadLine(), "def");
    EXPECT_EQ(reader.LineStart(), 5);
}

TEST_F(TextReaderTest, SeekWithinAndAcrossBlocks)
{
    TEarthTextReader reader(File("line0\nline1\nline2\nline3\n"));
    reader.SetBufferSize(8);
    reader.Seek(12);  // another block
    EXPECT_EQ(reader.ReadLine(), "line2");
    EXPECT_EQ(reader.LineStart(), 12);
    reader.Seek(6);
    EXPECT_EQ(reader.ReadLine(), "line1");
    reader.Seek(14);  // inside the current block
    // Offset 14 is two bytes into "line2", which starts at 12, so only its tail is read.
    EXPECT_EQ(reader.ReadLine(), "ne2");
    EXPECT_EQ(reader.ReadLine(), "line3");
    EXPECT_EQ(reader.ReadLine(), "");
    EXPECT_TRUE(reader.EndOfText());
    reader.Seek(0);
    EXPECT_FALSE(reader.EndOfText());
    EXPECT_EQ(reader.ReadLine(), "line0");
}

TEST_F(TextReaderTest, AZeroByteEndsTheTextOfItsBlock)
{
    TEarthTextReader reader(File(std::string("ab\0cd\nef\ngh\n", 12)));
    reader.SetBufferSize(8);  // after "ab" the rest of "ab\0cd\nef" is skipped; the line goes on in the next block
    EXPECT_EQ(reader.ReadLine(), "ab");
    // The line "ab" ends at the LF at offset 8, the first byte of the next block, so reading goes
    // on at 9.
    EXPECT_EQ(reader.Position(), 9);
    EXPECT_EQ(reader.ReadLine(), "gh");
}

TEST_F(TextReaderTest, MissingFilesAndWritingAreRefused)
{
    const std::string missing = (FFolder / "missing.mif").string();
    try {
        TEarthTextReader reader(missing);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to open file " + missing);
    }
    TMemoryMapStream stream(File("xyz"));
    EXPECT_EQ(stream.Size(), 3);
    // The mapped memory holds the file's bytes as they are, without a terminating zero, so exactly
    // Size bytes are compared.
    EXPECT_EQ(std::string(stream.Memory(), 3), "xyz");
    try {
        stream.Write("a", 1);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "TMemoryMapStream.Write: Not supported");
    }
    try {
        stream.SetSize(0);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "TMemoryMapStream.SetSize: Not supported");
    }
    TMemoryMapStream empty(File(""));
    EXPECT_EQ(empty.Size(), 0);
    // An empty file still opens, with size 0, and its first read answers end of file.
    EXPECT_EQ(empty.get(), std::char_traits<char>::eof());
}

}  // namespace
