/*
 * Checks the binary writer and reader against each other. Each test writes values through a writer
 * into memory, compares the exact bytes, then reads them back through a reader over those bytes.
 * The cases cover little-endian primitives, the single byte that reads as true, short reads at the
 * end, the four point forms, Windows-1252 short strings with their warnings, length-prefixed
 * pictures, and an error that names the file and the offset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/EarthStream.h"
#include "persistence/MemoryReadStream.h"

namespace {

std::string Bytes(std::initializer_list<int> Values)
{
    std::string out;
    // Each int is cast to char, so values from 0x80 to 0xFF keep their byte and a 0 can sit inside
    // the string.
    for (int v : Values) out += static_cast<char>(v);
    return out;
}

// Runs Write on a writer over memory and answers the bytes it wrote and the warnings it gave.
template <class F>
std::string Written(F Write, std::vector<std::string>* Warnings = nullptr)
{
    std::ostringstream out;
    TEarthStreamWriter writer(out);
    // A handler is installed only when a vector is passed.
    if (Warnings) writer.OnWarning = [Warnings](const std::string& w) { Warnings->push_back(w); };
    Write(writer);
    return out.str();
}

TEarthStreamReader ReaderOf(const std::string& Data)
{
    // The name given here is the one that error messages report, as the last test expects.
    return TEarthStreamReader(std::make_unique<TEarthBytesStream>(Data), "test.lyr");
}

TEST(EarthStream, PrimitivesAreLittleEndianWithoutPadding)
{
    const std::string data = Written([](TEarthStreamWriter& w) {
        w.WriteBoolean(true);
        w.WriteBoolean(false);
        w.WriteWord(0x1234);
        w.WriteByte(0xAB);
        w.WriteSmallInt(-2);
        w.WriteInteger(0x01020304);
        w.WriteDouble(1.0);
        w.WriteRect(TMER{1, -1, 2, 3});
    });
    // Traced: true and false are the letters T and F, 0x1234 is 34 12, and -2 as 16 bits is FE FF.
    // The double 1.0 has F0 3F in its top bytes, and the rectangle is four 32-bit integers, so -1
    // is FF FF FF FF.
    EXPECT_EQ(data, Bytes({'T', 'F', 0x34, 0x12, 0xAB, 0xFE, 0xFF, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F,
                           1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 3, 0, 0, 0}));
    TEarthStreamReader r = ReaderOf(data);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_EQ(r.ReadWord(), 0x1234);
    EXPECT_EQ(r.ReadByte(), 0xAB);
    EXPECT_EQ(r.ReadSmallInt(), -2);
    EXPECT_EQ(r.ReadInteger(), 0x01020304);
    EXPECT_EQ(r.ReadDouble(), 1.0);
    EXPECT_EQ(r.ReadBounds(), (TMER{1, -1, 2, 3}));
    // Nothing left over shows that each read took exactly the bytes its write gave.
    EXPECT_EQ(r.Remaining(), 0);
}

TEST(EarthStream, OnlyTheLetterTIsTrue)
{
    for (int byte : {0x54, 0x74, 0x01, 0x46, 0x00, 0xFF}) {
        TEarthStreamReader r = ReaderOf(Bytes({byte}));
        // Only 0x54, the letter T, reads true; lowercase t, 1 and 0xFF all read false.
        EXPECT_EQ(r.ReadBoolean(), byte == 0x54) << byte;
    }
}

TEST(EarthStream, ValuesPastTheEndReadAsZeroAndLeaveTheStreamUsable)
{
    TEarthStreamReader r = ReaderOf(Bytes({0x01, 0x02}));
    EXPECT_EQ(r.ReadInteger(), 0x0201);  // two bytes there, two missing
    EXPECT_EQ(r.ReadInteger(), 0);
    // Neither short read moves the position past the end of the data.
    EXPECT_EQ(r.Position(), 2);
    r.Seek(1);
    EXPECT_EQ(r.ReadByte(), 0x02);
}

TEST(EarthStream, PointsInTheirFourForms)
{
    struct Case { bool Height, Compact; TPointLL In, Out; std::string Bytes; };
    // Compact forms store 16-bit steps of 90000 units, so 180000 is 2 and -90000 is FFFF. A height
    // adds a third value of the same width; without the height flag it is not written and reads
    // back as 0. The last case writes 1080000000 unchanged, and only the reader wraps it, by
    // 1944000000, to -864000000.
    const Case cases[] = {
        {false, false, {1, -1, 7}, {1, -1, 0}, Bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
        {true, false, {1, -1, 7}, {1, -1, 7}, Bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0})},
        {false, true, {180000, -90000, 0}, {180000, -90000, 0}, Bytes({2, 0, 0xFF, 0xFF})},
        {true, true, {180000, -90000, 270000}, {180000, -90000, 270000}, Bytes({2, 0, 0xFF, 0xFF, 3, 0})},
        // Half a minute west truncates toward zero.
        {false, true, {-45000, 0, 0}, {0, 0, 0}, Bytes({0, 0, 0, 0})},
        // 200 degrees east comes back as 160 west.
        {false, false, {1080000000, 0, 0}, {-864000000, 0, 0}, Bytes({0x00, 0x7E, 0x5F, 0x40, 0, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        const std::string data = Written([&](TEarthStreamWriter& w) { w.WritePoint(c.In, c.Height, c.Compact); });
        EXPECT_EQ(data, c.Bytes) << c.Height << c.Compact << " " << c.In.Long;
        TEarthStreamReader r = ReaderOf(data);
        EXPECT_EQ(r.ReadPoint(c.Height, c.Compact), c.Out) << c.Height << c.Compact << " " << c.In.Long;
    }
}

TEST(EarthStream, ShortStringsAreWindows1252AndWarnWhenTheyCannotBeKept)
{
    struct Case { std::string Text, Bytes, ReadBack; int Warnings; };
    // The length byte counts encoded bytes, not characters: "Café €" is six bytes, with é as E9
    // and € as 80. A character outside the code page, or a byte that is not UTF-8, becomes '?'
    // with one warning.
    const Case cases[] = {
        {"abc", Bytes({3, 'a', 'b', 'c'}), "abc", 0},
        {"", Bytes({0}), "", 0},
        {"Caf\xC3\xA9 \xE2\x82\xAC", Bytes({6, 'C', 'a', 'f', 0xE9, ' ', 0x80}), "Caf\xC3\xA9 \xE2\x82\xAC", 0},
        {"\xE4\xB8\xAD x", Bytes({3, '?', ' ', 'x'}), "? x", 1},
        {"\xFF" "a", Bytes({2, '?', 'a'}), "?a", 1},  // not UTF-8
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        const std::string data = Written([&](TEarthStreamWriter& w) { w.WriteShortString(c.Text); }, &warnings);
        EXPECT_EQ(data, c.Bytes) << c.Text;
        EXPECT_EQ(static_cast<int>(warnings.size()), c.Warnings) << c.Text;
        TEarthStreamReader r = ReaderOf(data);
        EXPECT_EQ(r.ReadText(), c.ReadBack);
    }
    // Every byte of the code page comes back as it was.
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    // Every byte from 1 to 255 must survive being read to text and written again.
    TEarthStreamReader r = ReaderOf(Bytes({255}) + all);
    const std::string text = r.ReadText();
    EXPECT_EQ(Written([&](TEarthStreamWriter& w) { w.WriteShortString(text); }), Bytes({255}) + all);
}

TEST(EarthStream, ALongTextIsCutAfter255CharactersWithAWarning)
{
    std::vector<std::string> warnings;
    const std::string data = Written([](TEarthStreamWriter& w) { w.WriteShortString(std::string(300, 'x')); }, &warnings);
    // 256 is the length byte plus the first 255 characters.
    ASSERT_EQ(data.size(), 256u);
    EXPECT_EQ(static_cast<uint8_t>(data[0]), 255);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(EarthStream, PicturesAreALengthAndTheirBytes)
{
    const std::string png = Bytes({0x89, 'P', 'N', 'G', 0, 1});
    const std::string data = Written([&](TEarthStreamWriter& w) {
        w.WritePicture(png);
        w.WriteByte(9);
    });
    EXPECT_EQ(data, Bytes({6, 0, 0, 0}) + png + Bytes({9}));
    TEarthStreamReader r = ReaderOf(data);
    // With no target the call consumes nothing, so the next call still finds the picture at offset
    // 0.
    r.ReadPicture(nullptr);  // nothing to read into: nothing read
    EXPECT_EQ(r.Position(), 0);
    std::string back;
    r.ReadPicture(&back);
    EXPECT_EQ(back, png);
    EXPECT_EQ(r.ReadByte(), 9);
}

TEST(EarthStream, ALengthBeyondTheDataIsAnErrorNamingTheFileAndOffset)
{
    // The leading 0 puts the length at offset 1. The length claims 0x7FFFFFFF bytes while only two
    // follow.
    TEarthStreamReader r = ReaderOf(Bytes({0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2}));
    r.Seek(1);
    std::string picture;
    try {
        r.ReadPicture(&picture);
        FAIL() << "no error";
    } catch (const EEarthReadError& e) {
        EXPECT_STREQ(e.what(), "test.lyr: bad picture length 2147483647 at offset 1");
    }
}

}  // namespace
