// Setting published properties by name and text, and the enumeration name tables.
#include <gtest/gtest.h>

#include "foundation/EarthException.h"
#include "projection/HeadlessEarthOwner.h"
#include "projection/ProjectionProperties.h"

namespace {

// SpheroidNames has 17 entries in stored order. IndexOfName returns a name's index whatever its
// case, and -1 for no match, including a prefix such as WGS8 and a name from another table.
TEST(ProjectionEnumNames, AreInStoredOrderAndFoundInAnyCase)
{
    EXPECT_EQ(SpheroidNames.size(), 17u);
    EXPECT_EQ(IndexOfName(SpheroidNames, "wgs84"), 16);  // the stream default
    EXPECT_EQ(IndexOfName(SpheroidNames, "Airy1830"), 0);
    EXPECT_EQ(IndexOfName(SpheroidNames, "SouthAmerican1969"), int(TSpheroid::SouthAmerican1969));
    for (size_t i = 0; i < SpheroidNames.size(); ++i) EXPECT_EQ(IndexOfName(SpheroidNames, SpheroidNames[i]), int(i));
    EXPECT_EQ(IndexOfName(XAxisChangesNames, "XACENTRALPARALLEL"), int(xaCentralParallel));
    EXPECT_EQ(IndexOfName(XAxisChangesNames, "xaNoAction"), int(xaNoAction));
    EXPECT_EQ(IndexOfName(YAxisChangesNames, "yaXOrigin"), int(yaXOrigin));
    EXPECT_EQ(IndexOfName(YAxisChangesNames, "yaCentralMeridian"), int(yaCentralMeridian));
    EXPECT_EQ(IndexOfName(YAxisChangesNames, "xaNoAction"), -1);
    EXPECT_EQ(IndexOfName(SpheroidNames, "WGS8"), -1);
}

// Property names match in any case ("projectionclass", "minlongitude"). Values go through the
// setters, so MaxLatitude 100 is limited to 90. Floats accept exponents (-1e1 gives -10), and
// booleans accept T and false.
TEST(ProjectionProperties, EveryPublishedPropertyIsSetThroughItsSetter)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    SetPropertyByName(p, "projectionclass", "TCartesianPrj");
    EXPECT_EQ(p.ProjectionClass(), "TCartesianPrj");
    SetPropertyByName(p, "XAxisChanges", "xaCentralParallel");
    SetPropertyByName(p, "YAxisChanges", "yanoaction");
    SetPropertyByName(p, "Spheroid", "Clarke1866");
    SetPropertyByName(p, "MaxLatitude", "100");  // limited as by the setter
    SetPropertyByName(p, "minlongitude", "-45.5");
    SetPropertyByName(p, "CentralMeridian", "12.25");
    SetPropertyByName(p, "FirstParallel", "-1e1");
    // The tilt before the change is kept because changing XRotation moves the central parallel by
    // the same amount.
    const Extended tilt = p.XRotation();
    SetPropertyByName(p, "XRotation", "30");
    SetPropertyByName(p, "XOrigin", "123");
    SetPropertyByName(p, "ScaleFactor", "0.000001");
    EXPECT_EQ(p.XAxisChanges(), xaCentralParallel);
    EXPECT_EQ(p.YAxisChanges(), yaNoAction);
    EXPECT_EQ(p.Spheroid(), TSpheroid::Clarke1866);
    EXPECT_EQ(p.MaxLatitude(), 90);
    EXPECT_EQ(p.MinLongitude(), -45.5L);
    EXPECT_EQ(p.CentralMeridian(), 12.25L);
    EXPECT_EQ(p.FirstParallel(), -10);
    EXPECT_EQ(p.XRotation(), 30);
    EXPECT_EQ(p.CentralParallel(), 30 - tilt);  // the turn went to the central parallel
    EXPECT_NEAR(double(p.ScaleFactor()), 1e-6, 1e-18);
    // YAxisChanges is switched to yaCentralMeridian before CenterLongitude is set, and the centre
    // longitude then reads back as 20.
    SetPropertyByName(p, "YAxisChanges", "yaCentralMeridian");
    SetPropertyByName(p, "CenterLongitude", "20");
    EXPECT_NEAR(double(p.CenterLongitude()), 20, 1e-6);
    SetPropertyByName(p, "Altitude", "709210");
    EXPECT_EQ(p.Altitude(), 709210);
    SetPropertyByName(p, "UseMinMaxLimits", "T");
    EXPECT_TRUE(p.UseMinMaxLimits());
    SetPropertyByName(p, "UseMinMaxLimits", "false");
    EXPECT_FALSE(p.UseMinMaxLimits());
}

// Each failure throws with an exact message, and a name given in another case is reported in its
// published spelling. Integer properties reject fractions and values too large for them; an empty
// text is rejected too.
TEST(ProjectionProperties, UnknownNamesAndBadValuesAreReported)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    struct {
        const char *Name, *Text, *Message;
    } const cases[] = {
        {"Tilt", "3", "Unknown property Tilt"},
        {"XRotation", "abc", "Invalid value abc for XRotation"},
        {"xrotation", "1.5.2", "Invalid value 1.5.2 for XRotation"},
        {"XOrigin", "12.5", "Invalid value 12.5 for XOrigin"},
        {"XOrigin", "99999999999", "Invalid value 99999999999 for XOrigin"},
        {"Spheroid", "Mars", "Invalid value Mars for Spheroid"},
        {"UseMinMaxLimits", "yes", "Invalid value yes for UseMinMaxLimits"},
        {"XAxisChanges", "", "Invalid value  for XAxisChanges"},
        {"ProjectionClass", "TNoSuchPrj", "Class TNoSuchPrj not found"},
    };
    for (const auto& c : cases) {
        try {
            SetPropertyByName(p, c.Name, c.Text);
            ADD_FAILURE() << c.Name << "=" << c.Text << " was accepted";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
    // Every rejected value left its property as it was before.
    EXPECT_EQ(p.XRotation(), 23.5L);
    EXPECT_EQ(p.XOrigin(), 200);
    EXPECT_EQ(p.Spheroid(), TSpheroid::WGS84);
}

}  // namespace
