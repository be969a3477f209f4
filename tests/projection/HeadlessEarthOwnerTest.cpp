// The windowless view: zooming to a plane rectangle and centring as the view does.
#include <gtest/gtest.h>

#include "projection/HeadlessEarthOwner.h"

namespace {

// A device rectangle in the plane units the view passes to ZoomToRect: (left, top, width, height).
TRect PlaneRect(const TEarthProjection& P, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2)
{
    const Extended sf = P.ScaleFactor();
    const auto r = [](Extended v) { return int32_t(Round(v)); };
    return TRect{r(X1 / sf), r(Y1 / sf), r(X2 / sf - X1 / sf), r(Y2 / sf - Y1 / sf)};
}

struct TZoomCase {
    TRect Device;
    TPoint Origin;  // afterwards
};

TEST(HeadlessEarthOwner, ZoomToRectBringsTheRectangleToTheCanvas)
{
    const TZoomCase cases[] = {
        {{100, 75, 300, 225}, {200, 150}},  // the middle half: twice the scale, same centre
        {{0, 0, 200, 150}, {400, 300}},     // the top-left quarter: its centre (100, 75) goes to the middle
        {{200, 150, 400, 300}, {0, 0}},
    };
    for (const TZoomCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "rectangle " << c.Device.Left << ", " << c.Device.Top);
        THeadlessEarthOwner view(400, 300);
        TEarthProjection& p = view.Projection();
        const Extended before = p.ScaleFactor();
        view.ZoomToRect(PlaneRect(p, c.Device.Left, c.Device.Top, c.Device.Right, c.Device.Bottom));
        EXPECT_NEAR(double(p.ScaleFactor() / before), 2, 1e-8);
        EXPECT_EQ(p.GetXYOrigin(), c.Origin);
        EXPECT_EQ(view.Counts().Zoomed, 2);  // the projection's and the view's own
        EXPECT_EQ(view.ViewExtent().Right, int32_t(Round(400 / p.ScaleFactor())));
    }
}

TEST(HeadlessEarthOwner, ZoomToTheCurrentExtentKeepsTheView)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    p.SetXYOrigin(TPoint{150, 120});
    const Extended scale = p.ScaleFactor();
    view.ResetCounts();
    view.ZoomToRect(view.ViewExtent());
    EXPECT_EQ(p.ScaleFactor(), scale);
    EXPECT_EQ(p.GetXYOrigin(), (TPoint{150, 120}));
    EXPECT_EQ(view.Counts().ScrollBarUpdates, 1);
}

TEST(HeadlessEarthOwner, ZoomToAnEmptyRectangleFits)
{
    THeadlessEarthOwner view(400, 300);
    TEarthProjection& p = view.Projection();
    p.SetScaleFactor(1e-6L);
    p.SetXYOrigin(TPoint{0, 0});
    view.ZoomToRect(TRect{10, 10, 0, 50});
    EXPECT_EQ(p.ScaleFactor(), 300.0L / 618794460);
    EXPECT_EQ(p.GetXYOrigin(), (TPoint{200, 150}));
}

TEST(HeadlessEarthOwner, CenterOnSetsTheCentreLongitudeThenLatitude)
{
    for (const char* name : {"TSphericalPrj", "TCartesianPrj", "TMercatorPrj"}) {
        THeadlessEarthOwner view(400, 300);
        TEarthProjection& p = view.Projection();
        p.SetProjectionClass(name);
        view.CenterOn(-30 * EU_PER_DEGREE, 45 * EU_PER_DEGREE);
        EXPECT_NEAR(double(p.CenterLongitude()), -30, 0.5) << name;
        EXPECT_NEAR(double(p.CenterLatitude()), 45, 0.5) << name;
        // A longitude beyond 180 degrees east is brought into range first.
        view.CenterOn(EU_360_DEGREES - 30 * EU_PER_DEGREE, 0);
        EXPECT_NEAR(double(p.CenterLongitude()), -30, 0.5) << name;
    }
}

}  // namespace
