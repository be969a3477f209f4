// The thematic polygon presenter: values classed by ordered bounds, the no-data brush, the break list and
// what copying keeps.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/EarthException.h"
#include "model/EarthBrush.h"
#include "model/EarthObjectStore.h"
#include "model/EarthPen.h"
#include "presenters/PolygonThematicPresenter.h"
#include "support/PresenterTestView.h"

namespace {

class ThematicPresenterTest : public ::testing::Test {
protected:
    // Bounds and colours in list order.
    void SetBreaks(std::initializer_list<std::pair<double, TColor>> Breaks)
    {
        // Sets the count first, so the indices 0 to size - 1 exist before Break(i) is called.
        Presenter.SetBreakCount(int32_t(Breaks.size()));
        int32_t i = 0;
        for (const auto& [bound, colour] : Breaks) {
            // Index i is advanced only after the colour is set, so the bound and the colour land
            // on the same break.
            Presenter.Break(i).SetBreakValue(bound);
            Presenter.Break(i++).BreakBrush().SetBrushColor(colour);
        }
    }
    // Returns the colour of the brush the presenter picks for Value.
    TColor FillFor(double Value) { return Presenter.BrushFor(Value).BrushColor(); }

    TPresenterTestView View;
    TEarthObjectStore Store{&View};
    TPolygonThematicPresenter Presenter{&View, 1};
};

TEST_F(ThematicPresenterTest, ValuesTakeTheFirstBoundTheyDoNotExceed)
{
    Presenter.NoDataBrush().SetBrushColor(clGray);
    EXPECT_EQ(FillFor(5), clGray);  // no breaks: everything is without data
    SetBreaks({{10, clRed}, {20, clLime}, {30, clBlue}});
    const struct {
        double Value;
        TColor Fill;
    } cases[] = {{10, clRed}, {10.5, clLime}, {30, clBlue}, {31, clGray}, {-1.0, clGray}, {-5, clRed}, {NAN, clGray}};
    for (const auto& c : cases) EXPECT_EQ(FillFor(c.Value), c.Fill) << c.Value;
    // 5 is under both bounds, so the first break in list order wins with blue.
    SetBreaks({{30, clBlue}, {10, clRed}});  // unsorted: the first match wins
    EXPECT_EQ(FillFor(5), clBlue);
}

TEST_F(ThematicPresenterTest, BreakCountKeepsTheFirstAndAppendsDefaults)
{
    SetBreaks({{10, clRed}, {20, clLime}, {30, clBlue}});
    // Shrinking keeps the first breaks in order.
    Presenter.SetBreakCount(1);
    ASSERT_EQ(Presenter.BreakCount(), 1);
    EXPECT_EQ(Presenter.Break(0).BreakValue(), 10);
    // Growing keeps the existing breaks and appends defaults with value 0 and a black brush.
    Presenter.SetBreakCount(3);
    EXPECT_EQ(Presenter.Break(0).BreakBrush().BrushColor(), clRed);
    EXPECT_EQ(Presenter.Break(2).BreakValue(), 0);
    EXPECT_EQ(Presenter.Break(2).BreakBrush().BrushColor(), clBlack);
    // Index 3 is one past the three breaks and throws.
    EXPECT_THROW(Presenter.Break(3), EEarthException);
}

TEST_F(ThematicPresenterTest, ObjectsAreClosedAndFilledByTheirValue)
{
    SetBreaks({{10, clRed}, {20, clLime}});
    TGeoDataObject& low = TPresenterTestView::Object(Store, {{{20, 20}, {60, 20}, {60, 60}, {20, 60}}});
    TGeoDataObject& high = TPresenterTestView::Object(Store, {{{120, 120}, {160, 120}, {160, 160}, {120, 160}}});
    // 3 is at or under 10, so low is filled red. 15 is over 10 but at or under 20, so high is
    // filled lime.
    low.SetValue(3);
    high.SetValue(15);
    View.BeginDrawing();
    Presenter.Render(View, low, low.State());
    Presenter.Render(View, high, high.State());
    const QImage picture = View.Picture();
    // Rendering marks the polygon as closed.
    EXPECT_TRUE(low.Closed());
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 40, 40), 0xFF0000u);
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 140, 140), 0x00FF00u);
    // (20, 40) lies on the left edge of the low square, where the black outline pen draws over the
    // fill.
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 20, 40), 0x000000u);  // outlined with the pen
}

TEST_F(ThematicPresenterTest, AssignCopiesBreaksNoDataAndTheOutline)
{
    SetBreaks({{10, clRed}, {20, clLime}});
    Presenter.SetNoDataValue(-9999);
    Presenter.NoDataBrush().SetBrushColor(clGray);
    Presenter.PolygonPen().SetPenColor(clBlue);
    TPolygonThematicPresenter copy(&View, 2);
    copy.Assign(&Presenter);
    ASSERT_EQ(copy.BreakCount(), 2);
    EXPECT_EQ(copy.Break(1).BreakValue(), 20);
    EXPECT_EQ(copy.Break(1).BreakBrush().BrushColor(), clLime);
    EXPECT_EQ(copy.NoDataValue(), -9999);
    EXPECT_EQ(copy.NoDataBrush().BrushColor(), clGray);
    EXPECT_EQ(copy.PolygonPen().PenColor(), clBlue);
    // The copy keeps its class name as its Name.
    EXPECT_EQ(copy.Name(), "TPolygonThematicPresenter");
}

}  // namespace
