// Cutting chains at the meridian opposite the map's centre, and the detour that closes a ring round a pole.
#include <gtest/gtest.h>

#include <vector>

#include "model/PointStore.h"
#include "view/EarthCanvasCut.h"

namespace {

constexpr int32_t DEG = EU_PER_DEGREE;
constexpr int32_t POLE = EU_90_DEGREES - 1;

struct TDegrees {
    int32_t Long, Lat;
};

void Fill(TPointStore& Chain, const std::vector<TDegrees>& Points)
{
    for (const TDegrees& p : Points) Chain.AddPoint(PointLL(p.Long * DEG, p.Lat * DEG));
}

std::vector<TPointLL> ToVector(std::span<const TPointLL> Points) { return {Points.begin(), Points.end()}; }

TPointLL At(int32_t Long, int32_t Lat) { return TPointLL{Long, Lat, 0}; }

TEST(AntimeridianCut, ClosedChainOverTheAntimeridianMakesTwoSides)
{
    TPointStore chain;
    Fill(chain, {{170, 10}, {-170, 10}, {-170, -10}, {170, -10}});
    TAntimeridianCut cut;
    cut.Cut(chain, true, 0);
    ASSERT_EQ(cut.PartCount(), 3);
    EXPECT_FALSE(cut.WindsRoundPole());
    // The first side ends two units short of 180 degrees (179.9999996), the other starts two units past
    // it, at -179.9999996.
    EXPECT_EQ(ToVector(cut.Part(0)), (std::vector<TPointLL>{At(170 * DEG, 10 * DEG), At(971999998, 10 * DEG)}));
    EXPECT_EQ(ToVector(cut.Part(1)), (std::vector<TPointLL>{At(-971999998, 10 * DEG), At(-170 * DEG, 10 * DEG),
                                                            At(-170 * DEG, -10 * DEG), At(-971999998, -10 * DEG)}));
    EXPECT_EQ(ToVector(cut.Part(2)), (std::vector<TPointLL>{At(971999998, -10 * DEG), At(170 * DEG, -10 * DEG)}));
}

TEST(AntimeridianCut, CrossingLatitudeIsInterpolated)
{
    TPointStore chain;
    Fill(chain, {{170, 0}, {-170, 20}});
    TAntimeridianCut cut;
    cut.Cut(chain, false, 0);
    ASSERT_EQ(cut.PartCount(), 2);
    EXPECT_EQ(cut.Part(0).back(), At(971999998, 10 * DEG));
    EXPECT_EQ(cut.Part(1).front(), At(-971999998, 10 * DEG));
}

TEST(AntimeridianCut, OpenChainIsNotClosedOverTheCut)
{
    // First and last point lie on opposite sides, but an open chain has no closing segment.
    TPointStore chain;
    Fill(chain, {{170, 0}, {100, 0}, {0, 0}, {-100, 0}, {-170, 0}});
    TAntimeridianCut cut;
    cut.Cut(chain, false, 0);
    EXPECT_EQ(cut.PartCount(), 1);
    cut.Cut(chain, true, 0);
    EXPECT_EQ(cut.PartCount(), 2);
}

TEST(AntimeridianCut, FollowsTheCentralMeridian)
{
    // With the map centred on 90 E the cut lies at 90 W.
    TPointStore chain;
    Fill(chain, {{-80, 0}, {-100, 0}});
    TAntimeridianCut cut;
    cut.Cut(chain, false, 90 * DEG);
    ASSERT_EQ(cut.PartCount(), 2);
    EXPECT_EQ(cut.Part(0).back().Long, -90 * DEG + 2);
    EXPECT_EQ(cut.Part(1).front().Long, -90 * DEG - 2);
    cut.Cut(chain, false, 0);
    EXPECT_EQ(cut.PartCount(), 1);
}

// Crosses answers whether Cut would make more than one part, without making them.
TEST(AntimeridianCut, CrossesWhereTheCutMakesParts)
{
    struct Case {
        const char* Name;
        std::vector<TDegrees> Chain;
        bool Closed;
        int32_t CentralMeridian;  // degrees
    };
    const Case cases[] = {
        {"empty", {}, true, 0},
        {"one point", {{179, 0}}, true, 0},
        {"east of the centre", {{10, 0}, {170, 10}, {100, -10}}, true, 0},
        {"over the antimeridian", {{170, 10}, {-170, 10}, {-170, -10}, {170, -10}}, true, 0},
        {"over the centre", {{-100, 0}, {100, 0}}, false, 0},
        {"closed only by its last side", {{170, 0}, {100, 0}, {0, 0}, {-100, 0}, {-170, 0}}, true, 0},
        {"open with the same ends", {{170, 0}, {100, 0}, {0, 0}, {-100, 0}, {-170, 0}}, false, 0},
        {"cut at 90 W", {{-80, 0}, {-100, 0}}, false, 90},
        {"the same with the centre at 0", {{-80, 0}, {-100, 0}}, false, 0},
    };
    for (const Case& c : cases) {
        TPointStore chain;
        Fill(chain, c.Chain);
        TAntimeridianCut cut;
        cut.Cut(chain, c.Closed, c.CentralMeridian * DEG);
        EXPECT_EQ(TAntimeridianCut::Crosses(chain, c.Closed, c.CentralMeridian * DEG), cut.PartCount() > 1) << c.Name;
    }
}

struct TPoleCase {
    const char* Name;
    int32_t Lat;    // the ring's latitude in degrees
    bool Eastward;  // direction the ring runs
};

class PoleDetour : public ::testing::TestWithParam<TPoleCase> {};

TEST_P(PoleDetour, RunsAlongBothEdgesToTheEnclosedPole)
{
    const TPoleCase& c = GetParam();
    TPointStore chain;
    for (int32_t i = 0; i < 12; ++i) chain.AddPoint(PointLL((c.Eastward ? i : -i) * 30 * DEG + 15 * DEG, c.Lat * DEG));
    TAntimeridianCut cut;
    cut.Cut(chain, true, 0);
    ASSERT_TRUE(cut.WindsRoundPole());
    const TPointLL from = cut.Part(cut.PartCount() - 2).back();
    const TPointLL to = cut.Part(cut.PartCount() - 1).front();
    ASSERT_NE(from.Long, to.Long);  // the two edges of the map

    const std::vector<TPointLL> detour = ToVector(cut.PoleDetour());
    const int32_t pole = c.Lat > 0 ? POLE : -POLE;
    ASSERT_GE(detour.size(), 4u);
    EXPECT_EQ(detour.back(), At(to.Long, from.Lat));
    // Down (or up) one edge in steps of a degree, then back along the other.
    size_t turn = 0;
    while (detour[turn].Lat != pole) ++turn;
    EXPECT_EQ(detour[turn].Long, from.Long);
    EXPECT_EQ(detour[turn + 1], At(to.Long, pole));
    for (size_t i = 0; i < detour.size(); ++i) {
        EXPECT_EQ(detour[i].Long, i <= turn ? from.Long : to.Long);
        if (i + 1 < detour.size()) {
            EXPECT_TRUE(c.Lat > 0 ? detour[i].Lat > from.Lat : detour[i].Lat < from.Lat);
        }
    }
    EXPECT_EQ(detour.front().Lat, from.Lat + (c.Lat > 0 ? DEG : -DEG));
}

INSTANTIATE_TEST_SUITE_P(Rings, PoleDetour,
                         ::testing::Values(TPoleCase{"SouthEastward", -60, true}, TPoleCase{"SouthWestward", -60, false},
                                           TPoleCase{"NorthEastward", 70, true}, TPoleCase{"NorthWestward", 70, false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
