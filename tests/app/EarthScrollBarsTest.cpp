// The scroll bars: their steps move the picture by a share of what the view shows, and with limits
// switched on they keep the view inside the allowed band.
#include <QScrollBar>
#include <stdexcept>

#include "EarthViewFixture.h"

namespace {

class EarthScrollBarsTest : public EarthViewFixture {
protected:
    EarthScrollBarsTest() : EarthViewFixture(ssBoth) {}
    TEarthProjection& P() { return view.Projection(); }
};

TEST_F(EarthScrollBarsTest, TheBarsSitBesideThePictureAndAreDisabledWhenTheWholeEarthShows)
{
    const int extent = view.VerticalScrollBar().width();
    EXPECT_EQ(view.ClientWidth(), WIDTH - extent);
    EXPECT_EQ(view.ClientHeight(), HEIGHT - view.HorizontalScrollBar().height());
    EXPECT_EQ(view.CanvasWidth(), view.ClientWidth());
    EXPECT_EQ(view.CanvasHeight(), view.ClientHeight());
    for (QScrollBar* bar : {&view.HorizontalScrollBar(), &view.VerticalScrollBar()}) {
        EXPECT_TRUE(bar->isVisible());
        EXPECT_FALSE(bar->isEnabled());
    }
    P().SetScaleFactor(4 * P().ScaleFactor());
    EXPECT_TRUE(view.HorizontalScrollBar().isEnabled());
    EXPECT_TRUE(view.VerticalScrollBar().isEnabled());

    view.SetScrollBars(ssVertical);
    EXPECT_FALSE(view.HorizontalScrollBar().isVisible());
    EXPECT_EQ(view.CanvasHeight(), HEIGHT);
    view.SetScrollBars(ssNone);
    EXPECT_EQ(view.CanvasWidth(), WIDTH);
}

TEST_F(EarthScrollBarsTest, AZoomWhoseHandlerFailsStillZoomsAndUpdatesTheBars)
{
    const Extended scale = P().ScaleFactor();
    int zooms = 0;
    view.OnZoomed = [&](TEarthMoveSender) {
        ++zooms;
        throw std::runtime_error("handler failed");
    };
    const TRect quarter{0, 0, RoundClamp32(view.CanvasWidth() / scale / 4), RoundClamp32(view.CanvasHeight() / scale / 4)};
    EXPECT_NO_THROW(view.ZoomToRect(quarter));
    EXPECT_NEAR(double(P().ScaleFactor() / scale), 4.0, 1e-3);
    EXPECT_EQ(zooms, 2);  // the projection's and the view's; neither escapes
    EXPECT_TRUE(view.HorizontalScrollBar().isEnabled());
    EXPECT_TRUE(view.VerticalScrollBar().isEnabled());
}

TEST_F(EarthScrollBarsTest, LineAndPageStepsMoveTheViewByATwentiethAndAHalfOfWhatItShows)
{
    P().SetScaleFactor(4 * P().ScaleFactor());
    struct Case {
        Qt::Orientation Orientation;
        QAbstractSlider::SliderAction Action;
        int Share;   // of the view's width or height
        int Sign;    // +1: the picture moves right or down
    };
    const Case cases[] = {
        {Qt::Horizontal, QAbstractSlider::SliderSingleStepAdd, 20, -1},
        {Qt::Horizontal, QAbstractSlider::SliderSingleStepSub, 20, +1},
        {Qt::Horizontal, QAbstractSlider::SliderPageStepAdd, 2, -1},
        {Qt::Vertical, QAbstractSlider::SliderSingleStepAdd, 20, -1},
        {Qt::Vertical, QAbstractSlider::SliderPageStepSub, 2, +1},
    };
    for (const Case& c : cases) {
        const bool horizontal = c.Orientation == Qt::Horizontal;
        QScrollBar& bar = horizontal ? view.HorizontalScrollBar() : view.VerticalScrollBar();
        const int32_t before = horizontal ? P().XOrigin() : P().YOrigin();
        const int value = bar.value();
        bar.triggerAction(c.Action);
        const int32_t moved = (horizontal ? P().XOrigin() : P().YOrigin()) - before;
        const int size = horizontal ? view.CanvasWidth() : view.CanvasHeight();
        EXPECT_NEAR(moved, c.Sign * size / c.Share, 1) << int(c.Orientation) << " " << int(c.Action);
        // The bar follows the view, which moves by whole pixels.
        EXPECT_NEAR(bar.value() - value, -moved / P().ScaleFactor(), 1) << int(c.Orientation) << " " << int(c.Action);
    }
}

TEST_F(EarthScrollBarsTest, DraggingTheThumbScrollsByItsTravelAndJumpsToTheEndsAreIgnored)
{
    P().SetScaleFactor(4 * P().ScaleFactor());
    QScrollBar& bar = view.HorizontalScrollBar();
    const int32_t x = P().XOrigin();
    const int value = bar.value();
    bar.setSliderPosition(value + 1000000);  // tracking: a move of the thumb
    EXPECT_EQ(P().XOrigin(), x - Round(1000000 * P().ScaleFactor()));
    const int moved = bar.value();
    EXPECT_NEAR(moved, value + 1000000, 1 / P().ScaleFactor());

    bar.triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(bar.value(), moved);
    EXPECT_EQ(P().XOrigin(), x - Round(1000000 * P().ScaleFactor()));
}

TEST_F(EarthScrollBarsTest, AnOriginAtTheEndOfItsRangeShowsTheFarEndOfTheBars)
{
    // The origin far left of and far above the window: the view is beyond the east and the south.
    P().SetScaleFactor(4 * P().ScaleFactor());
    P().SetXOrigin(INT32_MIN);
    P().SetYOrigin(INT32_MIN);
    view.UpdateScrollBars();
    EXPECT_EQ(view.HorizontalScrollBar().value(), view.HorizontalScrollBar().maximum());
    EXPECT_EQ(view.VerticalScrollBar().value(), view.VerticalScrollBar().maximum());
}

TEST_F(EarthScrollBarsTest, WithLimitsAViewTallerThanTheBandZoomsBackInToFitIt)
{
    P().SetUseMinMaxLimits(true);
    P().SetFloatProperty(piMinLatitude, -10);
    P().SetFloatProperty(piMaxLatitude, 10);
    P().SetScaleFactor(P().ScaleFactor() / 2);  // further out than the band allows
    const Extended band = 20.0L * EU_PER_DEGREE;
    EXPECT_NEAR(double(P().ScaleFactor()), double(view.CanvasHeight() / band), 1e-15);
    // The view stays inside the band: its top and bottom rows show -10 .. 10 degrees.
    TPointLL top, bottom;
    ASSERT_TRUE(P().XYToLL(view.CanvasWidth() / 2, 0, top));
    ASSERT_TRUE(P().XYToLL(view.CanvasWidth() / 2, view.CanvasHeight(), bottom));
    EXPECT_NEAR(top.Lat, 10 * EU_PER_DEGREE, 1.0L / P().ScaleFactor());
    EXPECT_NEAR(bottom.Lat, -10 * EU_PER_DEGREE, 1.0L / P().ScaleFactor());
}

TEST_F(EarthScrollBarsTest, WithLimitsOnBothAxesTheViewFitsInsideBoth)
{
    // Fitting the latitude band leaves the wider view broader than the longitude band: it zooms in again.
    P().SetUseMinMaxLimits(true);
    P().SetFloatProperty(piMinLongitude, -10);
    P().SetFloatProperty(piMaxLongitude, 10);
    P().SetFloatProperty(piMinLatitude, -10);
    P().SetFloatProperty(piMaxLatitude, 10);
    P().SetScaleFactor(P().ScaleFactor() / 2);
    const Extended band = 20.0L * EU_PER_DEGREE;
    ASSERT_GT(view.CanvasWidth(), view.CanvasHeight());
    EXPECT_NEAR(double(P().ScaleFactor()), double(view.CanvasWidth() / band), 1e-15);
    TPointLL west, east;
    ASSERT_TRUE(P().XYToLL(0, view.CanvasHeight() / 2, west));
    ASSERT_TRUE(P().XYToLL(view.CanvasWidth(), view.CanvasHeight() / 2, east));
    EXPECT_NEAR(west.Long, -10 * EU_PER_DEGREE, 1.0L / P().ScaleFactor());
    EXPECT_NEAR(east.Long, 10 * EU_PER_DEGREE, 1.0L / P().ScaleFactor());
}

TEST_F(EarthScrollBarsTest, ALimitedScaleThatCannotFitTheBandIsAppliedOnce)
{
    // The band asks for more zoom than the scale may have: each case must come back, the scale at its limit.
    P().SetUseMinMaxLimits(true);
    const Extended cap = P().ScaleFactor();
    P().SetFloatProperty(piMaxZoom, cap);
    P().SetFloatProperty(piMinLatitude, -1);
    P().SetFloatProperty(piMaxLatitude, 1);
    EXPECT_EQ(P().ScaleFactor(), cap);

    P().SetFloatProperty(piMaxZoom, 0);  // no zoom limits: the band of no height asks for an infinite scale
    P().SetFloatProperty(piMinLatitude, 0);
    P().SetFloatProperty(piMaxLatitude, 0);
    EXPECT_EQ(P().ScaleFactor(), 3);
}

}  // namespace
