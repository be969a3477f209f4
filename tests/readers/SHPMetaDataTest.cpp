// The shapefile's meta-data file: taken when it is current, with its correction; left alone when stale.
#include <gtest/gtest.h>

#include <chrono>

#include "readers/ShapeFileFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace shapebytes;

// Every test starts from the same two-record shapefile m.shp and its two-row table. The records
// are a point at (200, 100) and a closed polygon. Location smdWithDataFile puts the meta-data file
// m.shp.md beside m.shp, where the tests read, age, damage and compare it.
class SHPMetaDataTest : public ShapeFileTest {
protected:
    void SetUp() override
    {
        ShapeFileTest::SetUp();
        FView.Location = smdWithDataFile;
        // With a divisor of 100 the point becomes 2 degrees east and 1 north. The first test
        // checks that value to prove the recorded correction, not the caller's, was used.
        Store(Path("m.shp"), ShapeFile({PointShape(200, 100), PolyShape(5, {0}, {{0, 0}, {0, 100}, {100, 100}, {0, 0}})}));
        Store(Path("m.dbf"), Table({{"A", 4}, {"NAME", 8}}, {{"a", "one"}, {"b", "two"}}));
    }
    static void Age(const std::string& Name, int Seconds)
    {
        // Moves the modification time back by Seconds. Aging the meta-data file makes it older
        // than the shapefile, so it is stale. Aging the shapefile keeps the meta-data file current
        // by time, so only its contents can reject it.
        fs::last_write_time(Name, fs::last_write_time(Name) - std::chrono::seconds(Seconds));
    }
    // With Keep false the reader may take the meta-data file's correction over Divisor. With Keep
    // true the caller's Divisor holds, and a recorded one that differs forces a scan.
    TEarthSHPReader& OpenWithDivisor(double Divisor, bool Keep = false)
    {
        return OpenShapes(Path("m.shp"), [&](TEarthSHPReader& r) {
            r.SetLongXDivisor(Divisor);
            r.SetLatYDivisor(Divisor);
            r.SetKeepCorrection(Keep);
        });
    }
};

TEST_F(SHPMetaDataTest, ACurrentFileIsTakenWithItsCorrectionAndTitleColumn)
{
    TEarthSHPReader& first = OpenShapes(Path("m.shp"), [](TEarthSHPReader& r) {
        r.SetLongXDivisor(100);
        r.SetLatYDivisor(100);
        r.SetTitleColumn(1);
    });
    // No meta-data file exists yet, so this open scans and writes m.shp.md.
    EXPECT_FALSE(first.IndexFromMetaData());
    const TMER mer = first.GetObjectMER(1);
    ASSERT_TRUE(fs::exists(Path("m.shp.md")));

    // The environment may say otherwise: the meta-data file's correction wins, so its rectangles hold.
    TEarthSHPReader& second = OpenWithDivisor(1);
    EXPECT_TRUE(second.IndexFromMetaData());
    EXPECT_EQ(second.Count(), 2);
    EXPECT_EQ(second.LongXDivisor(), 100);
    EXPECT_EQ(second.TitleColumn(), 1);
    EXPECT_EQ(second.GetObjectMER(1), mer);
    EXPECT_TRUE(second.GetObjectState(1).Has(osClosed));
    EXPECT_EQ(second.GetObject(0)->Title(), "one");
    EXPECT_EQ(Geo(second, 0).PointsGroups().GetGroup(0)->GetPoint(0).Long, 2 * EU_PER_DEGREE);
}

TEST_F(SHPMetaDataTest, ACorrectionTheCallerKeepsWinsAndTheFileIsScanned)
{
    OpenWithDivisor(100);
    const std::string before = Content(Path("m.shp.md"));
    TEarthSHPReader& kept = OpenWithDivisor(1, true);
    // The kept divisor 1 differs from the recorded 100, so the file is scanned: the point's
    // latitude is 100 / 1 = 100 degrees.
    EXPECT_FALSE(kept.IndexFromMetaData());
    EXPECT_EQ(kept.LongXDivisor(), 1);
    EXPECT_EQ(Geo(kept, 0).PointsGroups().GetGroup(0)->GetPoint(0).Lat, 100 * EU_PER_DEGREE);
    EXPECT_EQ(Content(Path("m.shp.md")), before);  // never replaced
    // The same correction kept: taken.
    EXPECT_TRUE(OpenWithDivisor(100, true).IndexFromMetaData());
}

TEST_F(SHPMetaDataTest, AStaleFileIsIgnoredAndNotReplaced)
{
    OpenWithDivisor(100);
    // The meta-data file is now 100 seconds older than the shapefile it describes.
    Age(Path("m.shp.md"), 100);
    const std::string before = Content(Path("m.shp.md"));
    TEarthSHPReader& reopened = OpenWithDivisor(1);
    EXPECT_FALSE(reopened.IndexFromMetaData());
    EXPECT_EQ(reopened.LongXDivisor(), 1);
    EXPECT_EQ(Content(Path("m.shp.md")), before);
}

TEST_F(SHPMetaDataTest, AFileThatNoLongerFitsTheShapefileIsDeleted)
{
    OpenWithDivisor(100);
    const std::string meta = Content(Path("m.shp.md"));
    struct Case {
        const char* Name;
        std::string Bytes;
    };
    std::string otherVersion = meta, badOffset = meta, zeroDivisor = meta;
    // Byte 0 holds the meta-data file's version.
    otherVersion[0] = 4;
    // The last entry's offset, then its record number.
    badOffset.replace(badOffset.size() - 8, 4, Little(3));
    // The divisors follow the common part: 2 + presenters (4) + count (4) + 2 x (16 + 4 + 1).
    zeroDivisor.replace(2 + 4 + 4 + 2 * 21, 8, Double(0));
    const Case cases[] = {{"other version", otherVersion}, {"offset inside the header", badOffset},
                          {"divisor 0", zeroDivisor}, {"cut off", meta.substr(0, meta.size() - 5)}};
    // Each damaged file must be rejected, rescanned and rewritten byte for byte as the clean scan
    // wrote it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Store(Path("m.shp.md"), c.Bytes);
        TEarthSHPReader& reopened = OpenWithDivisor(100);
        EXPECT_FALSE(reopened.IndexFromMetaData());
        EXPECT_EQ(reopened.Count(), 2);
        // Deleted and written again from the scan.
        EXPECT_EQ(Content(Path("m.shp.md")), meta);
    }
    // A shapefile that grew since: its last record no longer ends the file.
    Store(Path("m.shp"), ShapeFile({PointShape(200, 100), PolyShape(5, {0}, {{0, 0}, {0, 100}, {100, 100}, {0, 0}}), PointShape(0, 0)}));
    // The shapefile is aged so the meta-data file is not stale by time. Only the last recorded
    // record no longer ending the file can reject it, and a count of 3 shows it did.
    Age(Path("m.shp"), 100);
    EXPECT_EQ(OpenWithDivisor(100).Count(), 3);
}

}  // namespace
