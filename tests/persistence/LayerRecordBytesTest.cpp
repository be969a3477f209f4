// Records as bytes: the coding of chains, the worked examples, and the mended cases.
#include <gtest/gtest.h>

#include "model/ChainRecords.h"
#include "model/ObjectRecordFlags.h"
#include "persistence/EarthLYRWriter.h"
#include "persistence/LayerFileFixture.h"
#include "persistence/MemoryReadStream.h"

namespace {

std::string Bytes(std::initializer_list<int> Values)
{
    std::string out;
    // Each value is cast to char, so 0xFF becomes the byte 255 and negative values wrap the same
    // way.
    for (int v : Values) out += static_cast<char>(v);
    return out;
}

constexpr int32_t M = EU_PER_MINUTE;

// A chain turns height storage on at the first nonzero height, before that point is added, as
// AddGeo does.
TPointStore& Fill(TPointStore& Chain, const std::vector<TPointLL>& Points)
{
    for (const TPointLL& p : Points) {
        if (p.Height != 0) Chain.SetStoreHeight(true);
        Chain.AddPoint(p);
    }
    return Chain;
}

std::vector<TPointLL> Points(const TPointStore& Chain)
{
    std::vector<TPointLL> points;
    for (int32_t i = 0; i < Chain.Count(); ++i) points.push_back(Chain.GetPoint(i));
    return points;
}

struct TChainCase {
    const char* Name;
    std::vector<TPointLL> Points;
    uint16_t Flags;
    // Cases with an empty byte string still go through the read-back checks below.
    std::string Bytes;  // empty: not checked
};

TEST(ChainRecords, FlagsAndBytesOfTheChainForms)
{
    const TChainCase cases[] = {
        // Whole minutes with steps of 60: compact deltas, 2 bytes a point.
        {"worked example", {{0, 0, 0}, {60 * M, 0, 0}, {120 * M, 0, 0}}, ORF_COMPACT | ORF_DELTA,
         Bytes({3, 0, 0, 0, 0, 0, 60, 0, 60, 0})},
        // Off the grid the differences are small integers; a step of exactly 32767 units (or 127 minutes
        // on the grid) is the escape, then the full point.
        {"small steps", {{0, 0, 0}, {1, 0, 0}, {2, -1, 0}}, ORF_DELTA, Bytes({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0xFF, 0xFF})},
        {"escape", {{0, 0, 0}, {32767, 0, 0}, {32768, 0, 0}}, ORF_DELTA,
         Bytes({3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x7F, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0})},
        {"compact escape", {{0, 0, 0}, {127 * M, 0, 0}, {128 * M, 0, 0}}, ORF_COMPACT | ORF_DELTA,
         Bytes({3, 0, 0, 0, 0, 0, 127, 127, 0, 0, 0, 1, 0})},
        {"negative deltas", {{0, 0, 0}, {-126 * M, -1 * M, 0}, {-252 * M, -2 * M, 0}}, ORF_COMPACT | ORF_DELTA,
         Bytes({3, 0, 0, 0, 0, 0, 0x82, 0xFF, 0x82, 0xFF})},
        // One point is written as it is; large steps are written in full.
        {"one point", {{M, -M, 0}}, ORF_COMPACT, Bytes({1, 0, 1, 0, 0xFF, 0xFF})},
        {"far apart", {{0, 0, 0}, {500 * M, 0, 0}, {1000 * M, 0, 0}}, ORF_COMPACT, {}},
        // Heights on whole minutes stay compact; others keep the chain in full so that they survive.
        {"minute heights", {{0, 0, 2 * M}, {M, 0, M}, {2 * M, 0, 0}}, ORF_COMPACT | ORF_DELTA | ORF_HEIGHTS,
         Bytes({3, 0, 0, 0, 0, 0, 2, 0, 1, 0, 0xFF, 1, 0, 0xFF})},
        {"heights off the grid", {{0, 0, 12345}, {M, 0, 0}}, ORF_HEIGHTS, {}},
        {"empty", {}, ORF_COMPACT, Bytes({0, 0})},
    };
    for (const TChainCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPointStore chain;
        Fill(chain, c.Points);
        // The same flags are handed to the writer and to the reader, and the chain read must
        // reproduce the points and the form those flags name.
        const uint16_t flags = ChainRecordFlags(chain);
        EXPECT_EQ(flags, c.Flags);
        const std::string bytes = Written([&](TEarthStreamWriter& w) { WriteChainRecord(w, chain, flags); });
        if (!c.Bytes.empty()) {
            EXPECT_EQ(bytes, c.Bytes);
        }
        TEarthStreamReader reader(std::make_unique<TEarthBytesStream>(bytes), "chain");
        TPointStore read;
        ReadChainRecord(reader, read, flags);
        EXPECT_EQ(Points(read), c.Points);
        // Nothing may be left over: the reader consumes exactly the bytes the writer produced.
        EXPECT_EQ(reader.Remaining(), 0);
        EXPECT_EQ((read.Flags() & psMinuteGrid) != 0, (flags & ORF_COMPACT) != 0);
        EXPECT_EQ((read.Flags() & psDeltaCoded) != 0, (flags & ORF_DELTA) != 0);
        EXPECT_EQ(read.StoreHeight(), (flags & ORF_HEIGHTS) != 0);
    }
}

TEST(ChainRecords, CountsFrom65536PointsTake32Bits)
{
    // 65535 and 65536 straddle the boundary of a 16-bit count; 70000 lies well past it.
    for (int32_t n : {65535, 65536, 70000}) {
        TPointStore chain;
        // Longitudes step by 1000 units and latitude rises every 100 points, so the points are
        // distinct and off the minute grid.
        for (int32_t i = 0; i < n; ++i) chain.AddPoint(TPointLL{(i % 100) * 1000, i / 100, 0});
        const uint16_t flags = ChainRecordFlags(chain);
        EXPECT_EQ((flags & ORF_LONG_COUNT) != 0, n >= 65536) << n;
        const std::string bytes = Written([&](TEarthStreamWriter& w) { WriteChainRecord(w, chain, flags); });
        TEarthStreamReader reader(std::make_unique<TEarthBytesStream>(bytes), "chain");
        TPointStore read;
        ReadChainRecord(reader, read, flags);
        EXPECT_EQ(Points(read), Points(chain)) << n;
        EXPECT_EQ((read.Flags() & psLongCount) != 0, n >= 65536) << n;
    }
}

TEST(ChainRecords, RepeatedPointsShrinkExceptTheFirstTwo)
{
    TPointStore chain;
    const TPointLL a{M, M, 0}, b{2 * M, M, 0}, c{3 * M, M, 0};
    Fill(chain, {a, a, b, b, b, c, c});
    // Called for its effect on the chain; the flags it returns are not needed here.
    ChainRecordFlags(chain);
    // Runs after the first two points collapse to one point: a, a stays, b, b, b becomes b and c,
    // c becomes c.
    EXPECT_EQ(Points(chain), (std::vector<TPointLL>{a, a, b, c}));
}

TEST(ChainRecords, ACountTheDataCannotHoldIsRefused)
{
    // 40000 points announced, four bytes there.
    const std::string bytes = Bytes({0x40, 0x9C, 0, 0, 0, 0});
    TEarthStreamReader reader(std::make_unique<TEarthBytesStream>(bytes), "x.lyr");
    TPointStore chain;
    // The reader raises EEarthReadError when the data left is too short for the announced count.
    EXPECT_THROW(ReadChainRecord(reader, chain, ORF_COMPACT), EEarthReadError);
}

TEST_F(LayerFileTest, TheEmptyLayerAndTheWorkedExampleAsWholeFiles)
{
    TEarthLayer& empty = NewLayer();
    TEarthLYRWriter(&empty).WriteLayerFile(Path("empty.lyr"));
    // Version, the empty store's rectangle (0, 0, 1, 1), no groups, the terminator.
    EXPECT_EQ(Content(Path("empty.lyr")), Bytes({5, 4, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    // The file of an empty layer opens with zero objects.
    EXPECT_EQ(Open(Path("empty.lyr")).Count(), 0);

    TEarthLayer& layer = NewLayer();
    AddGeo(layer, {{{0, 0, 0}, {EU_PER_DEGREE, 0, 0}, {2 * EU_PER_DEGREE, 0, 0}}});
    TEarthLYRWriter(&layer).WriteLayerFile(Path("line.lyr"));
    // The object uses no presenter: the object group follows the rectangle directly.
    const std::string expected = Bytes({5, 4}) +
        Written([](TEarthStreamWriter& w) { w.WriteRect(TMER{-1, -1, 2 * EU_PER_DEGREE + 1, 1}); }) +
        Bytes({1, 0, 0, 0, 14}) + "TGeoDataObject" +
        Bytes({0x18, 0, 0, 0, 3, 0, 0, 0, 0, 0, 60, 0, 60, 0}) + Bytes({0, 0, 0, 0});
    EXPECT_EQ(Content(Path("line.lyr")), expected);
    TEarthLYRReader& store = Open(Path("line.lyr"));
    ASSERT_EQ(store.Count(), 1);
    // The object's own rectangle is tight, 0 to two degrees, while the file's rectangle is wider
    // by one unit on each side.
    EXPECT_EQ(store.GetObject(0)->GetMER(), (TMER{0, 0, 2 * EU_PER_DEGREE, 0}));
}

TEST_F(LayerFileTest, MoreChainsThanARecordCountsRefuseTheSaveAndLeaveTheOldFile)
{
    const std::string name = Path("keep.lyr");
    TEarthLayer& before = NewLayer();
    AddGeo(before, {{{M, M, 0}}}).SetTitle("old");
    TEarthLYRWriter(&before).WriteLayerFile(name);
    const std::string old = Content(name);

    TEarthLayer& layer = NewLayer();
    // This object precedes the failing one, so a partly written file would differ from the old
    // content.
    AddGeo(layer, {{{0, 0, 0}}}).SetTitle("written first");
    // 65536 chains of one point each, one more than the 65535 the message allows per object.
    std::vector<std::vector<TPointLL>> chains(65536, std::vector<TPointLL>{{M, M, 0}});
    AddGeo(layer, chains).SetTitle("too many");
    try {
        TEarthLYRWriter(&layer).WriteLayerFile(name);
        FAIL() << "saved";
    } catch (const EEarthException& e) {
        EXPECT_STREQ(e.what(), "object \"too many\" has 65536 point chains; a layer file holds at most 65535 per object");
    }
    // The old file is left byte for byte and no other file remains in the folder.
    EXPECT_EQ(Content(name), old);
    EXPECT_EQ(FileCount(), 1);
}

}  // namespace
