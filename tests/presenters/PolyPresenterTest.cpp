// The poly presenters: chains drawn with their pen and brush, and the polygon and polyline presenters
// settling an object's Closed without asking for another render.
#include <gtest/gtest.h>

#include "model/EarthBrush.h"
#include "model/EarthLayer.h"
#include "model/EarthObjectStore.h"
#include "model/EarthPen.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PolyPresenter.h"
#include "support/PresenterTestView.h"

namespace {

constexpr QRgb WHITE = 0xFFFFFF, RED = 0xFF0000, BLUE = 0x0000FF, SILVER = 0xC0C0C0, YELLOW = 0xFFFF00;

class PolyPresenterTest : public ::testing::Test {
protected:
    QImage Draw(TEarthPresenter& Presenter, TEarthObject& Object, TEarthObjectStateSet State)
    {
        View.BeginDrawing();
        Presenter.Render(View, Object, State);
        return View.Picture();
    }
    // An open square chain: its last side, from (60, 140) back to (60, 60), is drawn only when closed.
    TGeoDataObject& Square() { return TPresenterTestView::Object(Store, {{{60, 60}, {140, 60}, {140, 140}, {60, 140}}}); }

    TPresenterTestView View;
    // Objects of a layer's store: a change of an object there asks the view for a new render.
    TEarthLayer& Layer = *new TEarthLayer(&View);  // the view's layer store owns it
    TEarthObjectStore& Store = Layer.ObjectStore();
};

TEST_F(PolyPresenterTest, PolygonPresenterFillsAndLeavesTheObjectClosed)
{
    TPolygonPresenter polygon(&View, 1);
    polygon.PolyPen().SetPenColor(clRed);
    TGeoDataObject& object = Square();
    ASSERT_FALSE(object.Closed());
    View.ClearRecords();

    const QImage picture = Draw(polygon, object, object.State());
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 100, 100), SILVER);  // the polygon presenter's own brush
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 100, 60), RED);
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 60, 100), RED);      // the closing side
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 30, 100), WHITE);
    EXPECT_TRUE(object.Closed());
    // Settling the shape while drawing asks for no new render.
    EXPECT_EQ(View.Redraws, 0);
    EXPECT_EQ(View.WindowInvalidations, 0);
}

TEST_F(PolyPresenterTest, PolylinePresenterDrawsOpenAndClearsClosed)
{
    TPolylinePresenter polyline(&View, 1);
    polyline.PolyPen().SetPenColor(clRed);
    polyline.PolyBrush().SetBrushColor(clBlue);
    TGeoDataObject& object = Square();
    object.SetClosed(true);
    View.ClearRecords();

    const QImage picture = Draw(polyline, object, object.State());
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 100, 100), WHITE);  // no fill
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 100, 60), RED);
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 140, 100), RED);
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 60, 100), WHITE);   // no closing side
    EXPECT_FALSE(object.Closed());
    EXPECT_EQ(View.Redraws, 0);
    EXPECT_EQ(View.WindowInvalidations, 0);
}

TEST_F(PolyPresenterTest, AnObjectSharedByAPolygonAndAPolylineLayerAsksForNoNewRender)
{
    // Both layers draw the same object with their own presenter number 1.
    TEarthLayer& lines = *new TEarthLayer(&View);
    lines.SetObjectStore(&Store);
    Layer.Presenters().Add(std::make_unique<TPolygonPresenter>(&View, 1));
    lines.Presenters().Add(std::make_unique<TPolylinePresenter>(&View, 1));
    TGeoDataObject& object = Square();
    object.SetPresenterID(1);
    View.Paint();
    View.ClearRecords();

    for (int paint = 0; paint < 3; ++paint) {
        View.Paint();
        EXPECT_FALSE(object.Closed());  // the polyline layer draws last
    }
    EXPECT_EQ(View.Redraws, 0);
    EXPECT_EQ(View.WindowInvalidations, 0);
}

TEST_F(PolyPresenterTest, PolyPresenterFollowsTheObject)
{
    TPolyPresenter poly(&View, 1);
    poly.PolyPen().SetPenColor(clRed);
    poly.PolyBrush().SetBrushColor(clBlue);
    TGeoDataObject& object = Square();

    QImage picture = Draw(poly, object, object.State());
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 100, 100), WHITE);
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 60, 100), WHITE);

    object.SetClosed(true);
    picture = Draw(poly, object, object.State());
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 100, 100), BLUE);
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 60, 100), RED);
    EXPECT_TRUE(object.Closed());
}

TEST_F(PolyPresenterTest, SelectedObjectsTakeTheHighlight)
{
    TPolygonPresenter polygon(&View, 1);
    polygon.PolyPen().SetPenColor(clBlue);
    TGeoDataObject& object = Square();
    TEarthObjectStateSet state = object.State();
    state.Include(osSelected);
    const QImage picture = Draw(polygon, object, state);
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 100, 100), YELLOW);
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 100, 60), RED);
}

TEST_F(PolyPresenterTest, PenWidthIsDrawnInPixelsOfItsUnit)
{
    TPolylinePresenter polyline(&View, 1);
    polyline.PolyPen().SetPenColor(clRed);
    // 2 km is 97,192 Earth units: 9 pixels at 10,800 units per pixel.
    polyline.PolyPen().SetPenUnit(TEarthUnitTypes::Kilometer);
    polyline.PolyPen().SetPenWidth(2);
    View.Projection().SetScaleFactor(1.0L / 10800);
    TGeoDataObject& object = TPresenterTestView::Object(Store, {{{20, 100}, {180, 100}}});
    const QImage picture = Draw(polyline, object, object.State());
    int thickness = 0;
    for (int y = 80; y < 120; ++y) thickness += TPresenterTestView::Pixel(picture, 100, y) == RED ? 1 : 0;
    EXPECT_EQ(thickness, 9);
}

TEST_F(PolyPresenterTest, OtherObjectsAreNotDrawn)
{
    TPolygonPresenter polygon(&View, 1);
    TEarthObject& plain = *new TEarthObject(&Store);  // the store owns it
    EXPECT_EQ(TPresenterTestView::Ink(Draw(polygon, plain, plain.State())).Count, 0);
}

}  // namespace
