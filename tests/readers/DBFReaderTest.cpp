// The dBase table: its header's bounds, rows by number and text decoded by the declared code page.
#include <gtest/gtest.h>

#include "readers/CodePages.h"
#include "readers/EarthDBFReader.h"
#include "readers/ShapeFileFixture.h"

namespace {

using namespace shapebytes;

class DBFReaderTest : public ShapeFileTest {
protected:
    std::string Error(const std::string& Bytes)
    {
        Store(Path("t.dbf"), Bytes);
        try {
            TEarthDBFReader table(Path("t.dbf"));
        } catch (const EDBFException& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(DBFReaderTest, RowsAreReadByNumberAndFieldsTrimmed)
{
    Store(Path("t.dbf"), Table({{"ID", 3}, {"NAME", 12}}, {{"1", "  Lisbon  "}, {"2", "Porto"}}));
    TEarthDBFReader table(Path("t.dbf"));
    EXPECT_EQ(table.FieldCount(), 2);
    EXPECT_EQ(table.FieldName(1), "NAME");
    EXPECT_EQ(table.FieldIndex("name"), 1);
    EXPECT_EQ(table.FieldIndex("none"), -1);
    table.GoToRecord(2);
    EXPECT_EQ(table.FieldValue(1), "Porto");
    table.GoToRecord(0);  // does nothing
    EXPECT_EQ(table.FieldValue(1), "Porto");
    table.GoToRecord(1);
    EXPECT_EQ(table.FieldValue(0), "1");
    EXPECT_EQ(table.FieldValue(1), "Lisbon");
    EXPECT_EQ(table.FieldValue(2), "");
    EXPECT_EQ(table.FieldValue(-1), "");
    table.GoToRecord(3);  // past the count: an empty row
    EXPECT_EQ(table.FieldValue(1), "");
}

TEST_F(DBFReaderTest, HeadersThatDoNotHoldTogetherAreRefusedOrBounded)
{
    const std::string good = Table({{"NAME", 6}}, {{"abc"}});
    std::string small = good, cut = good;
    small[8] = 20, small[9] = 0;  // header size below 32
    cut[8] = char(0xFF), cut[9] = 0x7F;  // header size past the file
    EXPECT_EQ(Error(std::string(1, '\x30') + good.substr(1)), "Unsupported DBase III version in Stream");
    EXPECT_EQ(Error(good.substr(0, 10)), "Unsupported DBase III version in Stream");
    EXPECT_NE(Error(small).find("header size 20 below 32 bytes"), std::string::npos);
    EXPECT_NE(Error(cut).find("header cut off by the end of the file"), std::string::npos);

    // Descriptors without a terminator: as many as the header holds.
    std::string unterminated = Table({{"A", 3}, {"B", 3}}, {{"one", "two"}});
    unterminated[32 + 64] = 'X';  // the terminator overwritten; the header ends right after it
    Store(Path("u.dbf"), unterminated);
    TEarthDBFReader u(Path("u.dbf"));
    EXPECT_EQ(u.FieldCount(), 2);

    // A field reaching past the record: only its bytes within the record.
    std::string overlong = Table({{"A", 3}, {"B", 3}}, {{"one", "two"}});
    overlong[32 + 32 + 16] = char(200);
    Store(Path("o.dbf"), overlong);
    TEarthDBFReader o(Path("o.dbf"));
    o.GoToRecord(1);
    EXPECT_EQ(o.FieldValue(1), "two");

    // Rows the file does not hold whole are blank where it ends.
    const std::string rows = Table({{"A", 4}}, {{"abcd"}, {"efgh"}});
    Store(Path("r.dbf"), rows.substr(0, rows.size() - 4));
    TEarthDBFReader r(Path("r.dbf"));
    r.GoToRecord(2);
    EXPECT_EQ(r.FieldValue(0), "e");
}

TEST_F(DBFReaderTest, TextIsDecodedByTheDeclaredCodePage)
{
    // "é" is 0xE9 in Windows-1252 and ISO 8859-1; 0xE9 is "й" in Windows-1251; 0xA4 is "€" in ISO 8859-15.
    struct Case {
        const char* Declared;  // a .cpg's text, or empty for none
        uint8_t Driver;
        std::string Bytes, Text;
    };
    const Case cases[] = {
        {"", 0, "caf\xE9", "caf\xC3\xA9"},
        {"", 0x57, "caf\xE9", "caf\xC3\xA9"},
        {"", 0xC9, "\xE9", "\xD0\xB9"},
        {"UTF-8", 0, "caf\xC3\xA9", "caf\xC3\xA9"},
        {"UTF-8", 0, "bad\xE9", "bad\xEF\xBF\xBD"},
        {"65001", 0x57, "\xC3\xA9", "\xC3\xA9"},
        {"CP1251", 0x57, "\xE9", "\xD0\xB9"},
        {"windows-1250\r\n", 0, "\x8A", "\xC5\xA0"},
        {"ISO-8859-15", 0, "\xA4", "\xE2\x82\xAC"},
        {"8859_1", 0, "\xA4", "\xC2\xA4"},
        {"no such page", 0xC9, "\xE9", "\xD0\xB9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Declared);
        SCOPED_TRACE(int(c.Driver));
        Store(Path("t.dbf"), Table({{"NAME", 8}}, {{c.Bytes}}, c.Driver));
        const auto page = CodePageFromName(c.Declared);
        TEarthDBFReader table(Path("t.dbf"), page);
        table.GoToRecord(1);
        EXPECT_EQ(table.FieldValue(0), c.Text);
    }
}

TEST_F(DBFReaderTest, TheShapefileTakesTheCodePageFromItsCpgFirst)
{
    Store(Path("p.shp"), ShapeFile({PointShape(0, 0)}));
    Store(Path("p.dbf"), Table({{"NAME", 8}}, {{"\xE9"}}, 0xC9));
    TEarthSHPReader& byDriver = OpenShapes(Path("p.shp"), [](TEarthSHPReader& r) { r.SetTitleColumn(0); });
    EXPECT_EQ(byDriver.GetObject(0)->Title(), "\xD0\xB9");
    Store(Path("p.cpg"), "1252");
    TEarthSHPReader& byCpg = OpenShapes(Path("p.shp"), [](TEarthSHPReader& r) { r.SetTitleColumn(0); });
    EXPECT_EQ(byCpg.GetObject(0)->Title(), "\xC3\xA9");
}

}  // namespace
