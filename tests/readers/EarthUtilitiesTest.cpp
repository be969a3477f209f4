// The geodetic heading and distance, and the searches and the split over a whole view.
#include <gtest/gtest.h>

#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/GeoDataObject.h"
#include "readers/EarthUtilities.h"
#include "support/ModelTestView.h"

namespace {

// Takes longitude first, while DegreesToPointLL takes latitude first, so the cases read as (x, y).
TPointLL Deg(Extended Long, Extended Lat) { return DegreesToPointLL(Lat, Long); }

TEST(GreatCircleHeading, IsTheBearingWithItsSignReversed)
{
    const struct {
        TPointLL To;
        int32_t Heading;
    } cases[] = {
        {Deg(0, 10), 0},
        {Deg(10, 0), -EU_90_DEGREES},
        {Deg(-10, 0), EU_90_DEGREES},
        {Deg(0, -10), EU_180_DEGREES},
    };
    // North is 0, east -90 degrees and west +90: the heading turns the other way from a compass
    // bearing. One unit of tolerance covers rounding.
    for (const auto& c : cases) EXPECT_NEAR(GreatCircleHeading(Deg(0, 0), c.To), c.Heading, 1) << c.To.Long << " " << c.To.Lat;
}

TEST(SpheroidDistance, FollowsTheEllipsoid)
{
    // The same point gives exactly zero, not a tiny iterative remainder.
    EXPECT_EQ(SpheroidDistance(Deg(12, 34), Deg(12, 34), TSpheroid::WGS84), 0);
    // Along a meridian lambda never changes: the meridian arc, whatever the number of passes.
    EXPECT_EQ(SpheroidDistance(Deg(0, 0), Deg(0, 1), TSpheroid::WGS84), 5373485);
    // London to New York: 5594408.320 m by an independent geodesic library; one pass would be kilometres off.
    const Extended metres = SpheroidDistanceUnits(Deg(0, 51.5), Deg(-74, 40.7), TSpheroid::WGS84) * 1852 / EU_PER_MINUTE;
    EXPECT_NEAR(double(metres), 5594408.320, 1.0);
    // Another ellipsoid gives another length; poles and the antimeridian give finite answers.
    EXPECT_NE(SpheroidDistance(Deg(0, 51.5), Deg(-74, 40.7), TSpheroid::Clarke1866),
              SpheroidDistance(Deg(0, 51.5), Deg(-74, 40.7), TSpheroid::WGS84));
    // Pole to pole along a meridian is half the meridian's length in metres.
    EXPECT_NEAR(SpheroidDistance(Deg(0, 90), Deg(0, -90), TSpheroid::WGS84) * 1852.0 / EU_PER_MINUTE, 20003931.459, 1.0);
    EXPECT_GT(SpheroidDistance(Deg(0, 0), Deg(180, 0), TSpheroid::WGS84), 0);  // antipodal: no convergence, no NaN
    EXPECT_GT(SpheroidDistance(Deg(179.5, 0), Deg(-179.5, 0), TSpheroid::WGS84), 0);
    // Half a degree either side of the antimeridian must be measured the short way: positive but
    // under 1.1 degrees of units.
    EXPECT_LT(SpheroidDistance(Deg(179.5, 0), Deg(-179.5, 0), TSpheroid::WGS84), EU_PER_DEGREE * 11 / 10);
}

class ViewUtilitiesTest : public ::testing::Test {
protected:
    // The object is given its layer's store at construction, which the searches below find it
    // through. Chain c runs from (c, 0) to (c, 1), so each chain can be told apart by its first
    // point.
    TGeoDataObject* Add(TEarthLayer& Layer, const std::string& Title, int Chains)
    {
        auto* object = new TGeoDataObject(&Layer.ObjectStore());
        object->SetTitle(Title);
        for (int c = 0; c < Chains; ++c) {
            TPointStore* chain = object->PointsGroups().NewGroup();
            chain->AddPoint(Deg(c, 0));
            chain->AddPoint(Deg(c, 1));
        }
        return object;
    }
    TModelTestView view;
};

TEST_F(ViewUtilitiesTest, FindsTheOwnersOfObjectsChainsAndTitles)
{
    TEarthLayer& first = *view.LayerStore()->NewLayer();
    TEarthLayer& second = *view.LayerStore()->NewLayer();
    TGeoDataObject* a = Add(first, "Quay", 1);
    TGeoDataObject* b = Add(second, "quay", 2);
    EXPECT_EQ(FindLayerOfObject(view, b), &second);
    EXPECT_EQ(FindLayerOfObject(view, nullptr), nullptr);
    // Titles match regardless of letter case, and the search starts with the first layer, so
    // "Quay" is found before "quay".
    EXPECT_EQ(FindObjectByTitleInView(view, "QUAY", nullptr), a);
    EXPECT_EQ(FindObjectByTitleInView(view, "QUAY", a), nullptr);  // the first layer answers, with none
    EXPECT_EQ(FindObjectOfGroups(view, &b->PointsGroups()), b);
    EXPECT_EQ(FindObjectOfChain(view, b->PointsGroups().PeekGroup(1)), b);
    // A chain that no object holds gives no owner rather than a wrong one.
    TPointStore stray;
    EXPECT_EQ(FindObjectOfChain(view, &stray), nullptr);

    // An empty view finds nothing, even for an object that does exist elsewhere.
    TModelTestView empty;
    EXPECT_EQ(FindObjectByTitleInView(empty, "Quay", nullptr), nullptr);
    EXPECT_EQ(FindObjectOfGroups(empty, &b->PointsGroups()), nullptr);
}

TEST_F(ViewUtilitiesTest, ExplodingGivesOneObjectPerChain)
{
    TEarthLayer& layer = *view.LayerStore()->NewLayer();
    TGeoDataObject* object = Add(layer, "Islands", 3);
    // Returns the number of new objects; the chains move out of the original, which stays first in
    // the store with none.
    EXPECT_EQ(ExplodeObject(*object, layer), 3);
    EXPECT_EQ(object->PointsGroups().Count(), 0);
    ASSERT_EQ(layer.ObjectStore().Count(), 4);
    EXPECT_EQ(layer.ObjectStore().GetObject(0), object);
    for (int32_t i = 1; i <= 3; ++i) {
        auto* part = dynamic_cast<TGeoDataObject*>(layer.ObjectStore().GetObject(i));
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->Title(), "Islands");
        ASSERT_EQ(part->PointsGroups().Count(), 1);
        // Parts are appended in chain order, so part i holds the chain that started at longitude i
        // - 1.
        EXPECT_EQ(part->PointsGroups().PeekGroup(0)->GetPoint(0), Deg(i - 1, 0));
    }
}

}  // namespace
