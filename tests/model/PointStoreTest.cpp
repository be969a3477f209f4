/*
 * Checks TPointStore, a chain of longitude/latitude points with optional heights, and
 * TGroupsStore, a list of such chains that owns them. The chain tests cover editing and its index
 * rules, flags and memory size, the centroid, the enclosing rectangle (across the prime meridian,
 * across the antimeridian and around a pole), point-in-polygon and near-line tests, and the cache
 * of geocentric 3D points. That cache is handed out as reference-counted blocks whose Holders
 * count the tests follow through each change to the chain. EnclosingRectangleOf restates the
 * rectangle rule one point at a time, and randomised chains are checked against it. The group
 * tests use a counting subclass to show which chains each edit frees.
 */
#include "model/PointStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

// Whole degrees only, so every value here is an exact multiple of EU_PER_DEGREE with no rounding.
constexpr int32_t Deg(int32_t Degrees) { return Degrees * EU_PER_DEGREE; }

// Height defaults to 0, the value points read back with when the chain stores no heights.
TPointLL P(int32_t Long, int32_t Lat, int32_t Height = 0) { return TPointLL{Long, Lat, Height}; }

// Appends in order, so the chain's indices match the vector's.
void Fill(TPointStore& Store, const std::vector<TPointLL>& Points)
{
    for (const TPointLL& p : Points) Store.AddPoint(p);
}

// Copies the chain so whole chains can be compared and printed on failure.
std::vector<TPointLL> Points(const TPointStore& Store)
{
    std::vector<TPointLL> out;
    for (int32_t i = 0; i < Store.Count(); ++i) out.push_back(Store.GetPoint(i));
    return out;
}

// The outline of a longitude/latitude rectangle, in whole degrees, with a vertex every Step degrees; East may
// pass 180 to run across the antimeridian.
void Ring(TPointStore& Store, int32_t West, int32_t East, int32_t South, int32_t North, int32_t Step)
{
    // NormalizeLong lets East pass 180: a box from 170 to 190 puts its eastern vertices at -170.
    auto add = [&](int32_t lon, int32_t lat) { Store.AddPoint(P(NormalizeLong(Deg(lon)), Deg(lat))); };
    // Like the object test's Square, the ring never repeats its first vertex, and the segment that
    // closes it is implied. Every case steps evenly from West to East and from South to North, so
    // the corners are vertices.
    for (int32_t x = West; x < East; x += Step) add(x, South);
    for (int32_t y = South; y < North; y += Step) add(East, y);
    for (int32_t x = East; x > West; x -= Step) add(x, North);
    for (int32_t y = North; y > South; y -= Step) add(West, y);
}

// --- Editing ---------------------------------------------------------------------------------

TEST(PointStoreTest, NewStoreIsEmptyWithoutFlags)
{
    TPointStore s;
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.Flags(), 0);
    EXPECT_FALSE(s.StoreHeight());
    // An empty chain takes only the object's own size.
    EXPECT_EQ(s.MemorySize(), int64_t(sizeof(TPointStore)));
}

TEST(PointStoreTest, CountAddsZeroPointsAndShrinks)
{
    TPointStore s;
    // Growing the count adds points at (0, 0).
    s.SetCount(3);
    EXPECT_EQ(Points(s), (std::vector<TPointLL>{P(0, 0), P(0, 0), P(0, 0)}));
    s.SetPoint(0, P(7, 8));
    // Shrinking keeps the leading points.
    s.SetCount(1);
    EXPECT_EQ(Points(s), (std::vector<TPointLL>{P(7, 8)}));
    // A negative count is treated as zero.
    s.SetCount(-4);
    EXPECT_EQ(s.Count(), 0);
}

TEST(PointStoreTest, PointsWithoutHeightsReadHeightZero)
{
    TPointStore s;
    // AddPoint returns the new point's index, and the height is dropped while heights are off.
    EXPECT_EQ(s.AddPoint(P(1, 2, 3)), 0);
    EXPECT_EQ(s.AddPoint(P(-4, -5, 6)), 1);
    EXPECT_EQ(Points(s), (std::vector<TPointLL>{P(1, 2), P(-4, -5)}));
    s.SetStoreHeight(true);
    // The existing point reads height 0 after heights are switched on, and only the point set
    // afterwards keeps its height.
    s.SetPoint(1, P(-4, -5, 6));
    EXPECT_EQ(Points(s), (std::vector<TPointLL>{P(1, 2), P(-4, -5, 6)}));
}

// Every start point has latitude 10 times and height 100 times its longitude, so after an edit the
// test can check that each latitude and height moved with its longitude.
struct EditCase {
    const char* Name;
    std::function<void(TPointStore&)> Edit;
    // The expected longitudes in order; 9 marks the inserted point (9, 90, 900).
    std::vector<int32_t> Expected;  // longitudes of the chain afterwards
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.Name; }

class PointStoreEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(PointStoreEditTest, EditsTheChain)
{
    // Each edit runs on both layouts, with and without heights, which store their points
    // differently.
    for (bool heights : {false, true}) {
        TPointStore s;
        s.SetStoreHeight(heights);
        Fill(s, {P(1, 10, 100), P(2, 20, 200), P(3, 30, 300)});
        GetParam().Edit(s);
        std::vector<int32_t> longs;
        for (const TPointLL& p : Points(s)) {
            longs.push_back(p.Long);
            EXPECT_EQ(p.Lat, p.Long * 10) << "latitude travels with its longitude";
            // Without heights every point reads height 0, the inserted one included.
            EXPECT_EQ(p.Height, heights ? p.Long * 100 : 0);
        }
        EXPECT_EQ(longs, GetParam().Expected) << "heights " << heights;
    }
}

// For inserts, a negative index, an index equal to the count and one past it all append. Deletes
// and moves with an index outside 0 to count - 1 leave the chain as it was. A move takes the point
// out and puts it at the target index, so MovePoint(0, 2) on 1, 2, 3 gives 2, 3, 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointStoreEditTest,
    ::testing::Values(
        EditCase{"InsertNegativeAppends", [](TPointStore& s) { s.InsertPoint(-1, P(9, 90, 900)); }, {1, 2, 3, 9}},
        EditCase{"InsertAtCountAppends", [](TPointStore& s) { s.InsertPoint(3, P(9, 90, 900)); }, {1, 2, 3, 9}},
        EditCase{"InsertPastEndAppends", [](TPointStore& s) { s.InsertPoint(50, P(9, 90, 900)); }, {1, 2, 3, 9}},
        EditCase{"InsertAtFront", [](TPointStore& s) { s.InsertPoint(0, P(9, 90, 900)); }, {9, 1, 2, 3}},
        EditCase{"InsertInMiddle", [](TPointStore& s) { s.InsertPoint(2, P(9, 90, 900)); }, {1, 2, 9, 3}},
        EditCase{"DeleteMiddle", [](TPointStore& s) { s.DeletePoint(1); }, {1, 3}},
        EditCase{"DeleteLast", [](TPointStore& s) { s.DeletePoint(2); }, {1, 2}},
        EditCase{"DeleteNegativeIgnored", [](TPointStore& s) { s.DeletePoint(-1); }, {1, 2, 3}},
        EditCase{"DeleteAtCountIgnored", [](TPointStore& s) { s.DeletePoint(3); }, {1, 2, 3}},
        EditCase{"MoveForward", [](TPointStore& s) { s.MovePoint(0, 2); }, {2, 3, 1}},
        EditCase{"MoveBackward", [](TPointStore& s) { s.MovePoint(2, 0); }, {3, 1, 2}},
        EditCase{"MovePastEndIgnored", [](TPointStore& s) { s.MovePoint(0, 3); }, {1, 2, 3}},
        EditCase{"MoveFromNegativeIgnored", [](TPointStore& s) { s.MovePoint(-1, 1); }, {1, 2, 3}},
        EditCase{"Clear", [](TPointStore& s) { s.Clear(); }, {}},
        EditCase{"ClearThenAdd", [](TPointStore& s) { s.Clear(); s.AddPoint(P(9, 90, 900)); }, {9}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PointStoreTest, InsertIntoEmptyChainAppends)
{
    TPointStore s;
    // Inserting at 0 into an empty chain behaves like an append.
    s.InsertPoint(0, P(5, 6));
    EXPECT_EQ(Points(s), (std::vector<TPointLL>{P(5, 6)}));
}

TEST(PointStoreTest, OffsetMovesEveryPointWithoutNormalising)
{
    for (bool heights : {false, true}) {
        TPointStore s;
        s.SetStoreHeight(heights);
        // The third point sits 5 units from the int32 limits, so the offset pushes it past them.
        Fill(s, {P(970000000, 0, 5), P(-10, 20, 30), P(INT32_MAX - 5, INT32_MIN + 5, 0)});
        // Offset adds to each coordinate and leaves longitudes unwrapped: 970000000 + 10000000 =
        // 980000000 stays as it is. The height offset applies only when heights are stored.
        s.Offset(10000000, -10, 7);
        const int32_t h = heights ? 7 : 0;
        // The third point stops at INT32_MAX and INT32_MIN instead of wrapping round.
        EXPECT_EQ(Points(s), (std::vector<TPointLL>{P(980000000, -10, heights ? 12 : 0), P(9999990, 10, heights ? 37 : 0),
                                                    P(INT32_MAX, INT32_MIN, h)}))
            << "heights " << heights;
    }
}

TEST(PointStoreTest, CloneCopiesFlagsAndPointsIndependently)
{
    TPointStore s;
    // Flags are set before the points are added, so heights are stored for them.
    s.SetFlags(psStoreHeight | psDeltaCoded | psMinuteGrid);
    Fill(s, {P(1, 2, 3), P(4, 5, 6)});
    // Holding the cache lets the test see below whether the clone or its edits touch the
    // original's block.
    TEarthDynArray held = s.Get3DPoints(true);

    std::unique_ptr<TPointStore> c(s.Clone());
    EXPECT_EQ(c->GetClassNameStr(), "TPointStore");
    EXPECT_EQ(c->Flags(), s.Flags());
    EXPECT_EQ(Points(*c), Points(s));
    // The original's memory includes its cached 3D points, two TPoint3D items, and the clone has
    // no cache.
    EXPECT_EQ(c->MemorySize(), s.MemorySize() - int64_t(sizeof(TPoint3D)) * 2) << "the copy has no 3D cache";

    c->SetPoint(0, P(9, 9, 9));
    c->AddPoint(P(7, 7, 7));
    EXPECT_EQ(Points(s), (std::vector<TPointLL>{P(1, 2, 3), P(4, 5, 6)}));
    // Holders counts references beyond the first: 1 here means the store plus this caller, so the
    // original still holds its cache.
    EXPECT_EQ(held->Holders, 1) << "editing the copy leaves the original's cache alone";
    // Releases the caller's reference; DynArrayRelease also sets the variable to nullptr.
    DynArrayRelease(held);
}

TEST(PointStoreTest, SwitchingHeightsKeepsPositionsAndResetsHeights)
{
    TPointStore s;
    Fill(s, {P(1, 2), P(-3, -4)});
    s.SetStoreHeight(true);
    // Switching heights on keeps every position and sets each height to 0.
    EXPECT_EQ(Points(s), (std::vector<TPointLL>{P(1, 2, 0), P(-3, -4, 0)}));
    // Points with heights take 12 bytes each, so two points add 24.
    EXPECT_EQ(s.MemorySize(), int64_t(sizeof(TPointStore)) + 2 * 12);

    s.SetPoint(0, P(1, 2, 50));
    s.SetPoint(1, P(-3, -4, 60));
    s.SetStoreHeight(false);
    // With heights off, each point is back to 8 bytes.
    EXPECT_EQ(s.MemorySize(), int64_t(sizeof(TPointStore)) + 2 * 8);
    s.SetStoreHeight(true);
    // The heights 50 and 60 are not kept while heights are off, so switching back on gives zeros.
    EXPECT_EQ(Points(s), (std::vector<TPointLL>{P(1, 2, 0), P(-3, -4, 0)})) << "heights are lost when switched off";
}

TEST(PointStoreTest, FlagsCarryTheHeightSwitch)
{
    TPointStore s;
    Fill(s, {P(1, 2), P(3, 4)});
    // SetFlags with psStoreHeight switches heights on just as SetStoreHeight does.
    s.SetFlags(psStoreHeight | psLongCount);
    EXPECT_EQ(s.Flags(), psStoreHeight | psLongCount);
    EXPECT_TRUE(s.StoreHeight());
    s.SetPoint(1, P(3, 4, 5));
    EXPECT_EQ(Points(s), (std::vector<TPointLL>{P(1, 2, 0), P(3, 4, 5)}));

    // SetFlags replaces the whole flag word instead of adding to it, so psStoreHeight is cleared
    // and the heights go.
    s.SetFlags(psDeltaCoded);
    EXPECT_EQ(s.Flags(), psDeltaCoded);
    EXPECT_EQ(Points(s), (std::vector<TPointLL>{P(1, 2), P(3, 4)}));
    EXPECT_EQ(s.MemorySize(), int64_t(sizeof(TPointStore)) + 2 * 8);
}

// --- Geometry --------------------------------------------------------------------------------

struct CentroidCase {
    const char* Name;
    bool Heights;
    std::vector<TPointLL> Chain;
    TPointLL Expected;
};

TEST(PointStoreTest, Centroid)
{
    // Each case is the chain, whether it stores heights, and the expected centroid.
    const CentroidCase cases[] = {
        {"empty", false, {}, P(0, 0)},
        {"mean", false, {P(10, 20), P(20, 40), P(30, 0)}, P(20, 20)},
        {"halves round to even", false, {P(1, 2), P(2, 3)}, P(2, 2)},
        {"heights ignored without StoreHeight", false, {P(0, 0, 100), P(0, 0, 200)}, P(0, 0, 0)},
        {"heights averaged", true, {P(0, 0, 100), P(0, 0, 201)}, P(0, 0, 150)},
        {"longitude normalised", false, {P(970000000, 0), P(975000000, 0)}, P(-971500000, 0)},
        {"sums beyond 32 bits", true, {P(900000000, 2000000000, 2000000000), P(900000000, 2000000000, 2000000000)},
         P(900000000, 2000000000, 2000000000)},
    };
    for (const CentroidCase& c : cases) {
        TPointStore s;
        s.SetStoreHeight(c.Heights);
        Fill(s, c.Chain);
        EXPECT_EQ(s.Centroid(), c.Expected) << c.Name;
    }
}

struct MERCase {
    const char* Name;
    std::vector<TPointLL> Chain;
    TMER Expected;
};

TEST(PointStoreTest, EnclosingRectangle)
{
    // Each case is a chain without heights and the rectangle it should enclose: west, south,
    // width, height.
    const MERCase cases[] = {
        {"empty", {}, TMER{}},
        {"one point", {P(Deg(5), Deg(6))}, TMER{Deg(5), Deg(6), 0, 0}},
        {"plain", {P(Deg(10), Deg(5)), P(Deg(20), Deg(-5)), P(Deg(15), Deg(8))}, TMER{Deg(10), Deg(-5), Deg(10), Deg(13)}},
        {"across the prime meridian",
         {P(Deg(-100), 0), P(Deg(-10), Deg(1)), P(Deg(10), Deg(2)), P(Deg(100), 0), P(0, Deg(-1))},
         TMER{Deg(-100), Deg(-1), Deg(200), Deg(3)}},
        {"an odd crossing by the closing segment counts as circling a pole",
         {P(Deg(-100), 0), P(Deg(-10), Deg(1)), P(Deg(10), Deg(2)), P(Deg(100), 0)},
         TMER{-971999999, 0, 1943999998, Deg(2)}},
        {"across the antimeridian",
         {P(Deg(170), 0), P(Deg(-170), Deg(2)), P(Deg(-160), Deg(3)), P(Deg(175), Deg(-1))},
         TMER{Deg(170), Deg(-1), Deg(30), Deg(4)}},
        {"around the pole",
         {P(0, Deg(80)), P(Deg(90), Deg(80)), P(Deg(180), Deg(85)), P(Deg(-90), Deg(80))},
         TMER{-971999999, Deg(80), 1943999998, Deg(5)}},
        {"spans beyond 32 bits saturate",
         {P(-2000000000, -2000000000), P(400000000, 2000000000)},
         TMER{-2000000000, -2000000000, INT32_MAX, INT32_MAX}},
    };
    for (const MERCase& c : cases) {
        TPointStore s;
        Fill(s, c.Chain);
        EXPECT_EQ(s.GetMER(), c.Expected) << c.Name;
    }
}

// The rectangle as the rule states it, a point at a time, to hold the chain's own against.
TMER EnclosingRectangleOf(const std::vector<TPointLL>& Chain)
{
    // Integer division truncates toward zero, so every longitude strictly between -90 and 90
    // degrees falls in quadrant 0. Only a step from beyond +90 degrees to beyond -90, or back,
    // counts as a crossing.
    const auto quadrant = [](int32_t Long) { return Long / EU_90_DEGREES; };
    // Starting from the last point's quadrant counts the closing segment from the last point back
    // to the first. Chain must not be empty, and the random test's lengths start at 1.
    int32_t crossings = 0, previous = quadrant(Chain.back().Long);
    int32_t minLong = INT32_MAX, maxLong = INT32_MIN, minLat = INT32_MAX, maxLat = INT32_MIN;
    // These track the western edge of a box that wraps: the smallest non-negative longitude and
    // the largest negative one.
    int32_t minNonNegative = INT32_MAX, maxNegative = INT32_MIN;
    for (const TPointLL& p : Chain) {
        const int32_t q = quadrant(p.Long);
        crossings += (q < 0 && previous > 0) || (q > 0 && previous < 0);
        previous = q;
        minLong = std::min(minLong, p.Long);
        maxLong = std::max(maxLong, p.Long);
        minLat = std::min(minLat, p.Lat);
        maxLat = std::max(maxLat, p.Lat);
        if (p.Long >= 0) minNonNegative = std::min(minNonNegative, p.Long);
        if (p.Long < 0) maxNegative = std::max(maxNegative, p.Long);
    }
    // An odd number of crossings means the chain circles a pole, so only the latitudes are taken
    // from the points.
    if (crossings % 2 == 1) return TMER{-971999999, minLat, 1943999998, maxLat - minLat};
    if (crossings == 0) return TMER{minLong, minLat, maxLong - minLong, maxLat - minLat};
    // An even, nonzero count means the box runs east from the smallest non-negative longitude,
    // across 180, to the largest negative one.
    return TMER{minNonNegative, minLat, EU_360_DEGREES + maxNegative - minNonNegative, maxLat - minLat};
}

TEST(PointStoreTest, ChainsOfEveryLengthEncloseAsTheirPointsDo)
{
    // Longitudes on and about ±90° and 0°, so that steps cross the antimeridian at every place in a chain,
    // evenly and oddly often, with and without heights; latitudes at the poles, which cross nothing.
    std::mt19937 random(11);
    // Each quadrant boundary appears exactly and one unit inside, so that truncation puts
    // neighbouring values in different quadrants.
    const int32_t spots[] = {EU_90_DEGREES, -EU_90_DEGREES, EU_90_DEGREES - 1, -EU_90_DEGREES + 1, 0, -1, EU_180_DEGREES, -EU_180_DEGREES};
    // For latitudes it is taken modulo 2, which picks only the first two spots.
    std::uniform_int_distribution<size_t> spot(0, std::size(spots) - 1);
    std::uniform_int_distribution<int32_t> anywhere(-EU_180_DEGREES, EU_180_DEGREES), latitude(-EU_90_DEGREES, EU_90_DEGREES);
    // About 30 percent of coordinates land on a spot and the rest anywhere in range.
    std::bernoulli_distribution onSpot(0.3);
    for (const bool heights : {false, true})
        for (const size_t length : {1, 2, 4, 5, 6, 8, 9, 12, 13, 33, 1000}) {
            for (int round = 0; round < 20; ++round) {
                std::vector<TPointLL> chain;
                for (size_t i = 0; i < length; ++i)
                    chain.push_back(P(onSpot(random) ? spots[spot(random)] : anywhere(random),
                                      onSpot(random) ? spots[spot(random) % 2] : latitude(random), heights ? int32_t(i) : 0));
                TPointStore s;
                s.SetStoreHeight(heights);
                Fill(s, chain);
                // ASSERT stops the test at the first mismatch, so one failing chain is reported
                // instead of thousands.
                ASSERT_EQ(s.GetMER(), EnclosingRectangleOf(chain)) << length << " points, round " << round << (heights ? ", heights" : "");
            }
        }
}

struct ContainsCase {
    const char* Name;
    int32_t West, East, South, North, Step;  // the polygon, as for Ring
    int32_t Long, Lat;                       // the test position in degrees
    bool Expected;
};

TEST(PointStoreTest, ContainsPoint)
{
    // Each case is a Ring polygon and a test position, both in whole degrees. On the square from
    // -10 to 10 the southern edge counts as inside and the northern edge as outside.
    const ContainsCase cases[] = {
        {"dense antimeridian box, east half", 170, 190, -10, 10, 1, 175, 0, true},
        {"dense antimeridian box, west half", 170, 190, -10, 10, 1, -175, 0, true},
        {"dense antimeridian box, far side", 170, 190, -10, 10, 1, 0, 0, false},
        {"dense antimeridian box, north of it", 170, 190, -10, 10, 1, 175, 11, false},
        {"corner square, west of 0", -10, 10, -10, 10, 20, -5, 0, false},
        {"corner square, east of 0", -10, 10, -10, 10, 20, 5, 0, false},
        {"dense square, west of 0", -10, 10, -10, 10, 1, -5, 0, true},
        {"dense square, east of 0", -10, 10, -10, 10, 1, 5, 0, true},
        {"dense square, on the south edge", -10, 10, -10, 10, 1, 5, -10, true},
        {"dense square, on the north edge", -10, 10, -10, 10, 1, 5, 10, false},
        {"eastern square, inside", 20, 40, 20, 40, 20, 30, 30, true},
        {"eastern square, west of it", 20, 40, 20, 40, 20, 10, 30, false},
        {"eastern square, east of it", 20, 40, 20, 40, 20, 50, 30, false},
        {"eastern square, below it", 20, 40, 20, 40, 20, 30, 10, false},
        {"western square, inside", -40, -20, 20, 40, 20, -30, 30, true},
        {"western square, tested from the east", -40, -20, 20, 40, 20, 30, 30, false},
    };
    for (const ContainsCase& c : cases) {
        TPointStore s;
        Ring(s, c.West, c.East, c.South, c.North, c.Step);
        // ContainsPoint takes longitude and latitude as two arguments, in Earth units.
        EXPECT_EQ(s.ContainsPoint(Deg(c.Long), Deg(c.Lat)), c.Expected) << c.Name;
    }
}

TEST(PointStoreTest, ChainsTooShortForAPolygonContainNothing)
{
    // Fewer than three points make no polygon. The two-point chain even passes through (0, 0), and
    // still nothing is contained.
    const std::vector<TPointLL> chains[] = {
        {},
        {P(0, 0)},
        {P(-10, -10), P(10, 10)},
        {P(-10, -10), P(-10, 10)},
    };
    for (const auto& chain : chains) {
        TPointStore s;
        Fill(s, chain);
        EXPECT_FALSE(s.ContainsPoint(-20, 0)) << chain.size() << " points";
        EXPECT_FALSE(s.ContainsPoint(0, 0)) << chain.size() << " points";
    }
}

struct NearCase {
    const char* Name;
    std::vector<TPointLL> Chain;
    int32_t Long, Lat, Tolerance;
    bool Expected;
};

TEST(PointStoreTest, NearPolyline)
{
    // The segment lies along latitude 0 from 0 to 100, and the corner adds a leg north along
    // longitude 100.
    const std::vector<TPointLL> segment{P(0, 0), P(100, 0)};
    const std::vector<TPointLL> corner{P(0, 0), P(100, 0), P(100, 100)};
    // Closeness is strict: a distance equal to the tolerance is not near. A point past either end
    // of the segment, even by one unit, is not near, the segment from the last point back to the
    // first is not tested, and a chain with no segment of nonzero length is never near.
    const NearCase cases[] = {
        {"beside the segment", segment, 50, 9, 10, true},
        {"below the segment", segment, 50, -9, 10, true},
        {"at the tolerance", segment, 50, 10, 10, false},
        {"beyond the tolerance", segment, 50, 30, 10, false},
        {"just beyond the end point", segment, 101, 0, 10, false},
        {"just before the start point", segment, -1, 0, 10, false},
        {"on the second segment", corner, 95, 50, 10, true},
        {"on the missing closing segment", corner, 50, 50, 10, false},
        {"zero-length segment", {P(5, 5), P(5, 5)}, 5, 5, 10, false},
        {"one point", {P(5, 5)}, 5, 5, 10, false},
        {"empty", {}, 0, 0, 10, false},
    };
    for (const NearCase& c : cases) {
        TPointStore s;
        Fill(s, c.Chain);
        EXPECT_EQ(s.NearPolyline(c.Long, c.Lat, c.Tolerance), c.Expected) << c.Name;
    }
}

// --- 3D points ------------------------------------------------------------------------------

std::vector<TPoint3D> Items3D(TEarthDynArray Block)
{
    // Reads Count items of TPoint3D from the start of the block into a vector.
    const auto* p = static_cast<const TPoint3D*>(DynArrayItem(Block, 0));
    return std::vector<TPoint3D>(p, p + Block->Count);
}

TEST(PointStoreTest, ThreeDPointsAreTheGeocentricPoints)
{
    for (bool heights : {false, true}) {
        TPointStore s;
        s.SetStoreHeight(heights);
        const std::vector<TPointLL> chain{P(0, 0, 1000), P(Deg(90), Deg(45), -500), P(Deg(-135), Deg(-60), 0)};
        Fill(s, chain);
        std::vector<TPoint3D> expected;
        // PointLLToPoint3D takes height, latitude and longitude in that order, and the height is
        // used only when the chain stores heights.
        for (const TPointLL& p : chain) expected.push_back(PointLLToPoint3D(heights ? p.Height : 0, p.Lat, p.Long));

        // false asks for a fresh block that the store does not keep.
        TEarthDynArray block = s.Get3DPoints(false);
        EXPECT_EQ(block->ItemSize, int32_t(sizeof(TPoint3D)));
        EXPECT_EQ(block->Holders, 0) << "a block not kept belongs to the caller alone";
        EXPECT_EQ(Items3D(block), expected) << "heights " << heights;
        // 8 or 12 bytes a point with no cache added: the store kept nothing.
        EXPECT_EQ(s.MemorySize(), int64_t(sizeof(TPointStore)) + 3 * (heights ? 12 : 8)) << "nothing was kept";
        DynArrayRelease(block);
        // DynArrayRelease sets the caller's variable to nullptr.
        EXPECT_EQ(block, nullptr);
    }
}

TEST(PointStoreTest, KeptThreeDPointsAreSharedUntilTheChainChanges)
{
    TPointStore s;
    Fill(s, {P(Deg(10), Deg(20)), P(Deg(30), Deg(40))});
    const TPoint3D oldFirst = PointLLToPoint3D(0, Deg(20), Deg(10));

    TEarthDynArray a = s.Get3DPoints(true);
    // A second request with true returns the same kept block and adds a reference.
    TEarthDynArray again = s.Get3DPoints(true);
    EXPECT_EQ(again, a);
    // Holders counts references beyond the first: the store and two callers make 2.
    EXPECT_EQ(a->Holders, 2);
    // The kept block adds 12 bytes for each of the two 3D points to the two 8-byte points.
    EXPECT_EQ(s.MemorySize(), int64_t(sizeof(TPointStore)) + 2 * 8 + 2 * 12);
    DynArrayRelease(again);
    EXPECT_EQ(a->Holders, 1);

    // The store lets go of its cache; the caller's block stays readable until the caller releases it.
    s.SetPoint(0, P(Deg(-50), Deg(-60)));
    // The store has dropped its reference, leaving the caller's as the only one.
    EXPECT_EQ(a->Holders, 0);
    // The caller's block still holds the 3D point of the old first position.
    EXPECT_EQ(Items3D(a)[0], oldFirst);
    TEarthDynArray b = s.Get3DPoints(true);
    // The next kept block is built anew from the changed chain.
    EXPECT_NE(b, a);
    EXPECT_EQ(Items3D(b)[0], PointLLToPoint3D(0, Deg(-60), Deg(-50)));
    DynArrayRelease(a);

    // The caller may also release first; the store keeps the block and frees it when it drops it.
    const TEarthDynArray cached = b;
    DynArrayRelease(b);
    EXPECT_EQ(b, nullptr);
    TEarthDynArray c = s.Get3DPoints(true);
    // The store still holds b's block after the caller let go, so it hands out the same one again.
    EXPECT_EQ(c, cached);
    EXPECT_EQ(c->Holders, 1);
    DynArrayRelease(c);
    // Dropping the cache releases the store's reference and removes the 3D points from the memory
    // size.
    s.Drop3DCache();
    EXPECT_EQ(s.MemorySize(), int64_t(sizeof(TPointStore)) + 2 * 8);
}

TEST(PointStoreTest, UnkeptThreeDPointsDropTheCache)
{
    TPointStore s;
    Fill(s, {P(1, 2), P(3, 4)});
    TEarthDynArray kept = s.Get3DPoints(true);
    // A request with false while a cache is kept makes the store release its cache and return a
    // fresh block.
    TEarthDynArray fresh = s.Get3DPoints(false);
    EXPECT_NE(fresh, kept);
    EXPECT_EQ(kept->Holders, 0) << "the store released its cache";
    // The fresh block has the same 3D points as the kept one.
    EXPECT_EQ(Items3D(fresh), Items3D(kept));
    DynArrayRelease(kept);
    DynArrayRelease(fresh);
}

struct CacheCase {
    const char* Name;
    std::function<void(TPointStore&)> Op;
    bool Drops;
};

TEST(PointStoreTest, ThreeDPointsToWorkOutAreFilledOnUseAndCompletedOnRequest)
{
    TPointStore s;
    Fill(s, {P(Deg(10), Deg(20)), P(Deg(30), Deg(40)), P(Deg(-50), Deg(-60))});
    // The block has one slot per point, all zero until a point is asked for.
    TEarthDynArray lazy = s.Get3DPointsToWorkOut(true);
    EXPECT_EQ(Items3D(lazy), std::vector<TPoint3D>(3)) << "nothing worked out yet";
    // Point3DAt works out only the requested point and writes it into the block.
    EXPECT_EQ(s.Point3DAt(lazy, 1), PointLLToPoint3D(0, Deg(40), Deg(30)));
    EXPECT_EQ(Items3D(lazy), (std::vector<TPoint3D>{{}, PointLLToPoint3D(0, Deg(40), Deg(30)), {}})) << "only the point used";

    // The kept block is completed for a caller that needs every point, and stays the one block.
    TEarthDynArray full = s.Get3DPoints(true);
    EXPECT_EQ(full, lazy);
    std::vector<TPoint3D> expected;
    for (const TPointLL& p : Points(s)) expected.push_back(PointLLToPoint3D(0, p.Lat, p.Long));
    EXPECT_EQ(Items3D(full), expected);
    DynArrayRelease(full);
    DynArrayRelease(lazy);

    // Not kept: a fresh block, nothing worked out, the cache dropped.
    TEarthDynArray fresh = s.Get3DPointsToWorkOut(false);
    EXPECT_EQ(Items3D(fresh), std::vector<TPoint3D>(3));
    // Three points at 8 bytes with no 3D cache: the store kept nothing.
    EXPECT_EQ(s.MemorySize(), int64_t(sizeof(TPointStore)) + 3 * 8);
    DynArrayRelease(fresh);
}

TEST(PointStoreTest, ChangesDropTheThreeDCache)
{
    // Drops tells whether the operation releases the store's cache. Every change to the points or
    // the height layout drops it, and so does Drop3DCache. Calls that change nothing keep it, and
    // so does Clone.
    const CacheCase cases[] = {
        {"SetPoint", [](TPointStore& s) { s.SetPoint(1, P(7, 7)); }, true},
        {"AddPoint", [](TPointStore& s) { s.AddPoint(P(7, 7)); }, true},
        {"InsertPoint", [](TPointStore& s) { s.InsertPoint(0, P(7, 7)); }, true},
        {"InsertPoint appending", [](TPointStore& s) { s.InsertPoint(-1, P(7, 7)); }, true},
        {"DeletePoint", [](TPointStore& s) { s.DeletePoint(0); }, true},
        {"MovePoint", [](TPointStore& s) { s.MovePoint(0, 2); }, true},
        {"SetCount", [](TPointStore& s) { s.SetCount(5); }, true},
        {"PointsToFill",
         [](TPointStore& s) {
             // Without heights the filled data holds two ints per point, longitude then latitude,
             // so four points take eight values.
             int32_t* p = s.PointsToFill(4);
             for (int32_t i = 0; i < 8; ++i) p[i] = i;
         },
         true},
        {"Clear", [](TPointStore& s) { s.Clear(); }, true},
        {"Offset", [](TPointStore& s) { s.Offset(1, 0, 0); }, true},
        {"StoreHeight switched", [](TPointStore& s) { s.SetStoreHeight(true); }, true},
        {"Drop3DCache", [](TPointStore& s) { s.Drop3DCache(); }, true},
        {"MovePoint to itself", [](TPointStore& s) { s.MovePoint(1, 1); }, false},
        {"MovePoint out of range", [](TPointStore& s) { s.MovePoint(0, 3); }, false},
        {"DeletePoint out of range", [](TPointStore& s) { s.DeletePoint(3); }, false},
        {"StoreHeight unchanged", [](TPointStore& s) { s.SetStoreHeight(false); }, false},
        {"Clone", [](TPointStore& s) { delete s.Clone(); }, false},
    };
    for (const CacheCase& c : cases) {
        TPointStore s;
        Fill(s, {P(1, 2), P(3, 4), P(5, 6)});
        TEarthDynArray held = s.Get3DPoints(true);
        c.Op(s);
        // 0 means only held still refers to the block; 1 means the store keeps it as well.
        EXPECT_EQ(held->Holders, c.Drops ? 0 : 1) << c.Name;
        TEarthDynArray next = s.Get3DPoints(true);
        // The next kept block is the same one exactly when the cache survived.
        EXPECT_EQ(next == held, !c.Drops) << c.Name;
        // The new block matches the chain's new length, for example 5 after SetCount(5) or 2 after
        // DeletePoint(0).
        EXPECT_EQ(next->Count, s.Count()) << c.Name;
        DynArrayRelease(next);
        DynArrayRelease(held);
    }
}

// --- Groups ---------------------------------------------------------------------------------

// Counts live chains, so the tests can see which ones a groups store frees.
struct TrackedStore : TPointStore {
    // Counts constructions minus destructions across all tests, so a test that leaves chains alive
    // upsets the next one.
    static inline int Alive = 0;
    explicit TrackedStore(int32_t Label)
    {
        ++Alive;
        // The label becomes the only point's longitude, which Labels reads back.
        AddPoint(P(Label, 0));
    }
    ~TrackedStore() override { --Alive; }
};

// Each group is named by its first longitude; an empty slot is -1 and a group without points -2.
std::vector<int32_t> Labels(const TGroupsStore& Store)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < Store.Count(); ++i) {
        // PeekGroup returns the slot without filling it, so empty slots show as -1.
        const TPointStore* g = Store.PeekGroup(i);
        out.push_back(!g ? -1 : g->Count() == 0 ? -2 : g->GetPoint(0).Long);
    }
    return out;
}

struct GroupsCase {
    const char* Name;
    std::function<void(TGroupsStore&)> Op;
    std::vector<int32_t> Expected;
    // Counted after the operation, while the groups store still exists.
    int ExpectedAlive;  // of the three tracked groups and any the case adds
};

void PrintTo(const GroupsCase& c, std::ostream* os) { *os << c.Name; }

class GroupsStoreEditTest : public ::testing::TestWithParam<GroupsCase> {};

TEST_P(GroupsStoreEditTest, EditsTheListAndOwnsItsGroups)
{
    {
        TGroupsStore g;
        // AddGroup takes ownership of each tracked chain, as the Alive counts show.
        for (int32_t label : {0, 1, 2}) g.AddGroup(new TrackedStore(label));
        GetParam().Op(g);
        EXPECT_EQ(Labels(g), GetParam().Expected);
        EXPECT_EQ(TrackedStore::Alive, GetParam().ExpectedAlive);
    }
    EXPECT_EQ(TrackedStore::Alive, 0) << "destroying the store frees every group";
}

// SetGroup frees the group it replaces but not the same pointer set again. An index past the end
// grows the list with empty slots, and an index that cannot be reached frees the group passed in
// and leaves the list alone. Shrinking the count frees what it cuts off. InsertGroup with nullptr
// adds an empty slot, NewGroup appends a chain without points, and GetGroup fills an empty slot
// with a new chain.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupsStoreEditTest,
    ::testing::Values(
        GroupsCase{"Nothing", [](TGroupsStore&) {}, {0, 1, 2}, 3},
        GroupsCase{"SetGroupNoneFrees", [](TGroupsStore& g) { g.SetGroup(1, nullptr); }, {0, -1, 2}, 2},
        GroupsCase{"SetGroupReplaces", [](TGroupsStore& g) { g.SetGroup(1, new TrackedStore(9)); }, {0, 9, 2}, 3},
        GroupsCase{"SetGroupSameKeeps", [](TGroupsStore& g) { g.SetGroup(1, g.PeekGroup(1)); }, {0, 1, 2}, 3},
        GroupsCase{"SetGroupPastEndGrows", [](TGroupsStore& g) { g.SetGroup(4, new TrackedStore(9)); },
                   {0, 1, 2, -1, 9}, 4},
        GroupsCase{"SetGroupNegativeFreesIt", [](TGroupsStore& g) { g.SetGroup(-1, new TrackedStore(9)); },
                   {0, 1, 2}, 3},
        GroupsCase{"SetGroupUnreachableFreesIt", [](TGroupsStore& g) { g.SetGroup(INT32_MAX, new TrackedStore(9)); },
                   {0, 1, 2}, 3},
        GroupsCase{"CountShrinkFrees", [](TGroupsStore& g) { g.SetCount(1); }, {0}, 1},
        GroupsCase{"CountGrowsEmptySlots", [](TGroupsStore& g) { g.SetCount(5); }, {0, 1, 2, -1, -1}, 3},
        GroupsCase{"DeleteGroup", [](TGroupsStore& g) { g.DeleteGroup(0); }, {1, 2}, 2},
        GroupsCase{"DeleteGroupOutOfRange", [](TGroupsStore& g) { g.DeleteGroup(3); g.DeleteGroup(-1); }, {0, 1, 2}, 3},
        GroupsCase{"Clear", [](TGroupsStore& g) { g.Clear(); }, {}, 0},
        GroupsCase{"InsertAtFront", [](TGroupsStore& g) { g.InsertGroup(0, new TrackedStore(9)); }, {9, 0, 1, 2}, 4},
        GroupsCase{"InsertInMiddle", [](TGroupsStore& g) { g.InsertGroup(2, new TrackedStore(9)); }, {0, 1, 9, 2}, 4},
        GroupsCase{"InsertNegativeAppends", [](TGroupsStore& g) { g.InsertGroup(-1, new TrackedStore(9)); },
                   {0, 1, 2, 9}, 4},
        GroupsCase{"InsertAtCountAppends", [](TGroupsStore& g) { g.InsertGroup(3, new TrackedStore(9)); },
                   {0, 1, 2, 9}, 4},
        GroupsCase{"InsertNone", [](TGroupsStore& g) { g.InsertGroup(1, nullptr); }, {0, -1, 1, 2}, 3},
        GroupsCase{"NewGroupAppends", [](TGroupsStore& g) { g.NewGroup(); }, {0, 1, 2, -2}, 3},
        GroupsCase{"MoveForward", [](TGroupsStore& g) { g.MoveGroup(0, 2); }, {1, 2, 0}, 3},
        GroupsCase{"MoveBackward", [](TGroupsStore& g) { g.MoveGroup(2, 0); }, {2, 0, 1}, 3},
        GroupsCase{"MoveOutOfRange", [](TGroupsStore& g) { g.MoveGroup(0, 3); g.MoveGroup(-1, 0); }, {0, 1, 2}, 3},
        GroupsCase{"GetGroupFillsEmptySlot", [](TGroupsStore& g) { g.SetGroup(1, nullptr); g.GetGroup(1); },
                   {0, -2, 2}, 2}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(GroupsStoreTest, GetGroupGrowsTheList)
{
    for (bool heights : {false, true}) {
        TGroupsStore g;
        g.SetStoreHeight(heights);
        // Asking for index 5 of an empty list grows it to six slots, fills only the one asked for,
        // and gives the new chain the list's height setting.
        TPointStore* fifth = g.GetGroup(5);
        ASSERT_NE(fifth, nullptr);
        EXPECT_EQ(Labels(g), (std::vector<int32_t>{-1, -1, -1, -1, -1, -2}));
        EXPECT_EQ(fifth->StoreHeight(), heights);
        // Once filled, the slot returns the same chain.
        EXPECT_EQ(g.GetGroup(5), fifth);
        // A negative index or one too large to reach gives nullptr and leaves the list as it is.
        EXPECT_EQ(g.GetGroup(-1), nullptr);
        EXPECT_EQ(g.GetGroup(INT32_MAX), nullptr);
        EXPECT_EQ(g.Count(), 6);
        EXPECT_EQ(g.PeekGroup(6), nullptr);
        EXPECT_EQ(g.Count(), 6) << "peeking never grows";
    }
}

TEST(GroupsStoreTest, StoreHeightReachesEveryGroup)
{
    TGroupsStore g;
    g.NewGroup()->AddPoint(P(1, 2));
    g.SetCount(3);
    // Switching heights on fills the two empty slots with chains so all three carry the setting.
    g.SetStoreHeight(true);
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_NE(g.PeekGroup(i), nullptr) << "empty slots receive a chain";
        EXPECT_TRUE(g.PeekGroup(i)->StoreHeight());
    }
    // The existing point keeps its position and reads height 0.
    EXPECT_EQ(g.PeekGroup(0)->GetPoint(0), P(1, 2, 0));
    // Unlike GetGroup, NewGroup does not take the list's height setting.
    EXPECT_FALSE(g.NewGroup()->StoreHeight()) << "a new group starts without heights";
    g.SetStoreHeight(false);
    EXPECT_FALSE(g.PeekGroup(0)->StoreHeight());
}

TEST(GroupsStoreTest, CentroidIsTheMeanOfTheGroupCentroids)
{
    TGroupsStore none;
    EXPECT_EQ(none.Centroid(), P(0, 0));

    TGroupsStore g;
    Fill(*g.NewGroup(), {P(0, 0), P(20, 20)});  // (10, 10)
    g.SetCount(2);                              // an empty slot counts as (0, 0)
    Fill(*g.GetGroup(2), {P(20, 50)});
    g.NewGroup();                               // a group without points too
    EXPECT_EQ(g.Centroid(), P(8, 15));          // (30, 60) / 4, 7.5 rounded to even

    TGroupsStore high;
    high.SetStoreHeight(true);
    // Three chains at the same extreme point: the sums pass 32 bits, yet the mean comes back
    // unchanged.
    for (int32_t i = 0; i < 3; ++i) high.GetGroup(i)->AddPoint(P(900000000, 2000000000, 2000000000));
    EXPECT_EQ(high.Centroid(), P(900000000, 2000000000, 2000000000));
}

TEST(GroupsStoreTest, EnclosingRectangleJoinsTheGroups)
{
    struct Case {
        const char* Name;
        std::vector<std::vector<TPointLL>> Groups;
        TMER Expected;
    };
    // Groups without points add nothing to the joined rectangle. The last case runs from 170 east
    // across 180 to -169, 21 degrees wide.
    const Case cases[] = {
        {"no groups", {}, TMER{}},
        {"one group", {{P(Deg(1), Deg(2)), P(Deg(3), Deg(5))}}, TMER{Deg(1), Deg(2), Deg(2), Deg(3)}},
        {"empty first group",
         {{}, {P(Deg(1), Deg(2)), P(Deg(3), Deg(5))}},
         TMER{Deg(1), Deg(2), Deg(2), Deg(3)}},
        {"groups without points skipped",
         {{P(Deg(1), Deg(2)), P(Deg(3), Deg(5))}, {}, {P(Deg(-4), Deg(-1)), P(Deg(-2), 0)}},
         TMER{Deg(-4), Deg(-1), Deg(7), Deg(6)}},
        {"either side of the antimeridian",
         {{P(Deg(170), 0), P(Deg(171), Deg(1))}, {P(Deg(-170), 0), P(Deg(-169), Deg(1))}},
         TMER{Deg(170), 0, Deg(21), Deg(1)}},
    };
    for (const Case& c : cases) {
        TGroupsStore g;
        for (const auto& chain : c.Groups) Fill(*g.NewGroup(), chain);
        EXPECT_EQ(g.GetMER(), c.Expected) << c.Name;
    }
}

TEST(GroupsStoreTest, EmptySlotsHaveNoRectangle)
{
    TGroupsStore g;
    g.SetCount(2);
    // Empty slots and chains without points leave the rectangle all zero.
    EXPECT_EQ(g.GetMER(), TMER{});
    Fill(*g.GetGroup(1), {P(1, 2), P(3, 5)});
    EXPECT_EQ(g.GetMER(), (TMER{1, 2, 2, 3}));
}

TEST(PointStoreTest, ClassesCreateEmptyStoresByName)
{
    for (const TEarthClassInfo* info : {&TPointStore::ClassInfoData, &TGroupsStore::ClassInfoData}) {
        EXPECT_EQ(info->Parent, &TEarthRoot::ClassInfoData);
        ASSERT_NE(info->Create, nullptr);
        // Both classes are created without an owner and come out as empty stores of the class
        // asked for.
        std::unique_ptr<TEarthRoot> made(info->Create(nullptr));
        EXPECT_EQ(made->ClassInfo(), info);
        EXPECT_EQ(made->GetClassNameStr(), info->Name);
    }
    EXPECT_STREQ(TPointStore::ClassInfoData.Name, "TPointStore");
    EXPECT_STREQ(TGroupsStore::ClassInfoData.Name, "TGroupsStore");
}

}  // namespace
