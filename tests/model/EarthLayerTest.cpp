/*
 * Exercises TEarthLayer against a TModelTestView: its zoom band and settings, how it hears its
 * object store, the render loop that settles each object from its summary before loading it, and
 * its hit tests and searches by title and ID. The fixture switches the view to a Cartesian
 * projection and hooks object rendering, so each object drawn without a presenter leaves its title
 * in drawn and the tests can read the order of drawing. ReaderLayer puts a layer over a
 * TModelTestReader whose summaries are loaded up front, so loads can be counted per index. Add
 * instead places a one-chain TGeoDataObject straight into a layer's own store. Box and Px turn
 * pixel offsets from the view centre into Earth units.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/GeoDataObject.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PointPresenter.h"
#include "presenters/PolyPresenter.h"
#include "support/ModelTestReader.h"
#include "support/ModelTestView.h"

namespace {

// A point in Earth units with its third coordinate zero.
TPointLL P(int32_t Long, int32_t Lat) { return TPointLL{Long, Lat, 0}; }
// The views here show 100,000 Earth units per pixel with (0, 0) at pixel (100, 100).
constexpr int32_t Px(int32_t Pixels) { return Pixels * 100000; }
// The rectangle from pixel offsets (X0, Y0) to (X1, Y1) east and north of the centre, as a two-point chain.
std::vector<TPointLL> Box(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) { return {P(Px(X0), Px(Y0)), P(Px(X1), Px(Y1))}; }

class EarthLayerTest : public ::testing::Test {
protected:
    EarthLayerTest()
    {
        // A scale of 1e-5 pixels per unit is the 100,000 units per pixel that Px and Box count on.
        view.UseModel("TCartesianPrj", 1e-5L);
        // Only the title is kept, so a test can compare the order of drawing by title.
        view.OnObjectRender = [this](TEarthObject* Object, TEarthObjectStateSet) {
            drawn.push_back(Object->Title());
            return true;
        };
    }
    // A layer over a test reader with summaries for the chains.
    TModelTestReader& ReaderLayer(std::vector<std::vector<TPointLL>> Chains)
    {
        // The raw reader is not deleted here; SetObjectStore hands it to the layer.
        auto* reader = new TModelTestReader(&view, std::move(Chains));
        layer = view.LayerStore()->NewLayer();
        layer->SetObjectStore(reader);
        // Summaries are loaded after the store is attached, so render decisions can be made on
        // them while the reader's load counts are still empty.
        reader->LoadSummaries();
        return *reader;
    }
    TGeoDataObject* Add(TEarthLayer& Layer, const std::vector<TPointLL>& Points, const std::string& Title)
    {
        // The object joins the layer's store as it is built, so no separate add is needed.
        auto* object = new TGeoDataObject(&Layer.ObjectStore());
        TPointStore* chain = object->PointsGroups().NewGroup();
        for (const TPointLL& p : Points) chain->AddPoint(p);
        object->SetTitle(Title);
        object->Invalidate();
        return object;
    }

    TModelTestView view;
    TEarthLayer* layer = nullptr;
    std::vector<std::string> drawn;  // titles, in the order the objects without presenter were drawn
};

// --- Settings -------------------------------------------------------------------------------------

TEST_F(EarthLayerTest, ZoomBandAgainstTheAltitude)
{
    TEarthLayer& l = *view.LayerStore()->NewLayer();
    l.SetZoomUnits(TEarthUnitTypes::Kilometer);  // 10 km = 485,961 units, 20 km = 971,922
    struct Case {
        int32_t ZoomMin, ZoomMax, Altitude;
        bool Visible;
    };
    // ZoomMin needs the altitude strictly above it, and ZoomMax allows up to and including it.
    // With 10 km as the minimum, 485,961 units is hidden and 485,962 is shown. A zero or negative
    // end puts no limit on that side.
    const Case cases[] = {
        {10, 0, 485961, false}, {10, 0, 485962, true},  {0, 10, 485961, true}, {0, 10, 485962, false},
        {10, 20, 700000, true}, {10, 20, 971923, false}, {0, 0, 100, true},    {-5, -1, 100, true},
    };
    for (const Case& c : cases) {
        l.SetZoomMin(c.ZoomMin);
        l.SetZoomMax(c.ZoomMax);
        view.Projection().SetAltitude(1);  // the scale ignores changes below 1e-10: come from far away
        view.Projection().SetAltitude(c.Altitude);
        ASSERT_EQ(view.Projection().Altitude(), c.Altitude);
        EXPECT_EQ(l.IsVisibleAtZoom(), c.Visible) << c.ZoomMin << ".." << c.ZoomMax << " at " << c.Altitude;
    }
    // A layer that is not visible is outside every band.
    l.SetVisible(false);
    EXPECT_FALSE(l.IsVisibleAtZoom());
}

TEST_F(EarthLayerTest, ChangingTheZoomUnitConvertsTheBand)
{
    TEarthLayer& l = *view.LayerStore()->NewLayer();
    l.SetZoomMin(10);
    l.SetZoomMax(20);
    // The band was entered in the default unit. 10 and 20 nautical miles are 18.52 and 37.04 km,
    // which round to 19 and 37.
    l.SetZoomUnits(TEarthUnitTypes::Kilometer);
    EXPECT_EQ(l.ZoomMin(), 19);
    EXPECT_EQ(l.ZoomMax(), 37);
    EXPECT_TRUE(l.Modified());
    // Pixels have no ground size: the numbers stay and the band does not limit.
    l.SetZoomUnits(TEarthUnitTypes::Pixel);
    EXPECT_EQ(l.ZoomMin(), 19);
    // At altitude 100 the km band of 19..37 would hide the layer, yet under pixels it shows.
    view.Projection().SetAltitude(100);
    EXPECT_TRUE(l.IsVisibleAtZoom());
    // Back in km, the numbers are taken as they stand, and 100 units is below the 19 km minimum.
    l.SetZoomUnits(TEarthUnitTypes::Kilometer);
    EXPECT_EQ(l.ZoomMax(), 37);
    EXPECT_FALSE(l.IsVisibleAtZoom());
}

TEST_F(EarthLayerTest, SettersMarkModifiedAndFlagsRedraw)
{
    TEarthLayer& l = *new TEarthLayer(&view);  // the view's layer store takes it
    ASSERT_FALSE(l.Modified());
    // Clears the view's counters so that only the setters below are counted.
    view.ClearRecords();
    l.SetZoomMin(3);
    l.SetLayerColorAdjustPercent(40);
    // Zoom and colour adjustment mark the layer modified without asking the view to redraw.
    EXPECT_EQ(view.Redraws, 0);
    EXPECT_TRUE(l.Modified());
    l.SetShowTitles(false);
    // The second call sets the same value, so only one redraw is expected.
    l.SetShowTitles(false);
    EXPECT_EQ(view.Redraws, 1);
}

TEST_F(EarthLayerTest, NameFallsBackToTheStoreAndTheClass)
{
    TEarthLayer& l = *view.LayerStore()->NewLayer();
    // A name of only blanks trims to nothing, so the class name is used while the store has no
    // name.
    l.SetName("  ");
    EXPECT_EQ(l.Name(), "TEarthLayer");
    l.ObjectStore().SetName("world.shp");
    EXPECT_EQ(l.Name(), "world.shp");
    // Set names are trimmed of spaces and tabs at both ends.
    l.SetName("  Roads \t");
    EXPECT_EQ(l.Name(), "Roads");
}

TEST_F(EarthLayerTest, AssignSharesTheStoreAndCopiesTheBand)
{
    TEarthLayer& source = *view.LayerStore()->NewLayer();
    source.SetZoomUnits(TEarthUnitTypes::Kilometer);
    source.SetZoomMin(10);
    source.SetZoomMax(20);
    source.SetName("Rivers");
    source.SetAnimated(true);
    source.Presenters().Add(std::make_unique<TPolygonPresenter>(&view, 0));
    TEarthObjectStore& shared = source.ObjectStore();
    TEarthLayer& copy = *view.LayerStore()->NewLayer();
    // Assign attaches copy to source's store, which now counts two layers, and gives copy the same
    // settings and a polygon presenter like source's.
    copy.Assign(&source);
    EXPECT_EQ(copy.ZoomUnits(), TEarthUnitTypes::Kilometer);
    EXPECT_EQ(copy.ZoomMin(), 10);
    EXPECT_EQ(copy.ZoomMax(), 20);
    EXPECT_EQ(copy.Name(), "Rivers");
    EXPECT_TRUE(copy.Animated());
    EXPECT_EQ(&copy.ObjectStore(), &shared);
    EXPECT_EQ(shared.LayerCount(), 2);
    ASSERT_EQ(copy.Presenters().Count(), 1);
    EXPECT_NE(dynamic_cast<TPolygonPresenter*>(copy.Presenters().GetPresenter(0)), nullptr);
}

TEST_F(EarthLayerTest, StoreNotificationsReachTheView)
{
    TEarthLayer& l = *view.LayerStore()->NewLayer();
    TGeoDataObject* object = Add(l, Box(0, 0, 1, 1), "A");
    view.ClearRecords();
    // In a layer that is not animated, a change of presenter asks the view for a full redraw.
    object->SetPresenterID(7);
    EXPECT_EQ(view.Redraws, 1);
    l.SetAnimated(true);
    view.ClearRecords();
    // An animated layer only invalidates the window instead.
    object->SetPresenterID(8);
    EXPECT_EQ(view.Redraws, 0);
    EXPECT_EQ(view.WindowInvalidations, 1);
    // Layer notifications hide and show the layer itself.
    l.Notification(lnHide, nullptr);
    EXPECT_FALSE(l.Visible());
    l.Notification(lnShow, nullptr);
    EXPECT_TRUE(l.Visible());
}

// --- The render loop ----------------------------------------------------------------------------

TEST_F(EarthLayerTest, ObjectsAreDecidedOnTheirSummaries)
{
    TModelTestReader& reader = ReaderLayer({
        Box(-50, -50, -20, -20),  // 0: large, drawn
        Box(10, 10, 11, 11),      // 1: 1 x 1 pixel: one grey pixel
        Box(500, 0, 510, 10),     // 2: east of the view
        Box(-60, 30, -30, 60),    // 3: hidden in its summary
        Box(30, -80, 32, -60),    // 4: narrow but long: drawn
    });
    // Object 3 is hidden through its summary state alone, without being loaded.
    reader.SetObjectState(3, TEarthObjectStateSet{osValidMER, osHidden});
    const QImage picture = view.Paint();
    EXPECT_EQ(drawn, (std::vector<std::string>{"Object0", "Object4"}));
    // Only the two objects drawn in full were loaded. The tiny, off-screen and hidden ones were
    // settled on their summaries.
    EXPECT_EQ(reader.Loads, (std::map<int32_t, int>{{0, 1}, {4, 1}}));
    // Object 1's south-west corner, at pixel offset (10, 10), lands at (100 + 10, 100 - 10)
    // because screen y grows southwards. The object is painted as this single grey pixel, and its
    // east and north neighbours stay white.
    EXPECT_EQ(picture.pixel(110, 90), qRgb(128, 128, 128));  // the south-west corner of object 1
    EXPECT_EQ(picture.pixel(111, 90), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(110, 89), qRgb(255, 255, 255));
}

TEST_F(EarthLayerTest, RenderStateMarksTinyObjects)
{
    // Two pixels are 200,000 units here.
    TModelTestReader& reader = ReaderLayer({Box(0, 0, 2, 2), Box(0, 0, 2, 3), Box(0, 0, 0, 0), Box(0, 0, 1, 0)});
    reader.SetObjectState(2, TEarthObjectStateSet{osValidMER, osTiny});  // a point keeps what it had
    const TLayerRenderContext context = layer->RenderContext();
    // TinySize is the two-pixel limit expressed in Earth units at this scale.
    EXPECT_EQ(context.TinySize, 200000);
    // Index 0 spans 2 by 2 pixels and is tiny, while index 1 spans 2 by 3 and is not: its
    // 300,000-unit height passes the limit. Index 3 spans one pixel by none, yet it is not marked
    // tiny.
    const bool tiny[] = {true, false, true, false};
    for (int32_t i = 0; i < 4; ++i) {
        const TEarthObjectStateSet s = layer->RenderState(i, context);
        EXPECT_TRUE(s.Has(osVisible)) << i;
        EXPECT_TRUE(s.Has(osFace)) << i;
        EXPECT_EQ(s.Has(osTiny), tiny[i]) << i;
    }
    // All four states came from summaries without a single load.
    EXPECT_EQ(reader.TotalLoads(), 0);
}

TEST_F(EarthLayerTest, NewEntriesAreLoadedToLearnTheirState)
{
    TModelTestReader& reader = ReaderLayer({});
    // The two new slots have no summary, so asking for the state of one loads it once.
    reader.SetCount(2);
    const TLayerRenderContext context = layer->RenderContext();
    EXPECT_TRUE(layer->RenderState(1, context).Has(osVisible));
    EXPECT_EQ(reader.Loads, (std::map<int32_t, int>{{1, 1}}));
}

TEST_F(EarthLayerTest, FarSideOfTheGlobeIsNotLoaded)
{
    view.UseModel("TSphericalPrj", 1e-6L);
    const int32_t d = EU_PER_DEGREE;
    // The second object, 170 to 175 degrees east of the first, lies on the far side of the globe,
    // so it is neither drawn nor loaded.
    TModelTestReader& reader = ReaderLayer({{P(0, 0), P(10 * d, 10 * d)}, {P(170 * d, 0), P(175 * d, 10 * d)}});
    view.Paint();
    EXPECT_EQ(drawn, (std::vector<std::string>{"Object0"}));
    EXPECT_EQ(reader.Loads, (std::map<int32_t, int>{{0, 1}}));
}

TEST_F(EarthLayerTest, ObjectZoomBandAndHiddenPresentersSkipDrawing)
{
    TEarthLayer& l = *view.LayerStore()->NewLayer();
    TGeoDataObject* banded = Add(l, Box(0, 0, 10, 10), "Banded");
    Add(l, Box(0, 0, 10, 10), "Always");
    TGeoDataObject* styled = Add(l, Box(0, 0, 10, 10), "Styled");
    // Presenters().Add returns the ID that objects refer to.
    const int32_t id = l.Presenters().Add(std::make_unique<TPolygonPresenter>(&view, 0));
    styled->SetPresenterID(id);
    l.FindPresenter(id)->SetHidden(true);
    const int32_t altitude = view.Projection().Altitude();
    banded->SetZoomMin(altitude);  // the band starts above the current altitude
    banded->SetZoomMax(altitude + 1000);
    view.Paint();
    EXPECT_EQ(drawn, (std::vector<std::string>{"Always"}));
    EXPECT_FALSE(styled->Closed());  // the hidden presenter did not draw it
    // One unit below the altitude puts the altitude inside the band. An object's minimum, like the
    // layer's, therefore needs the altitude strictly above it.
    banded->SetZoomMin(altitude - 1);
    drawn.clear();
    view.Paint();
    // Banded draws before Always because it was added first.
    EXPECT_EQ(drawn, (std::vector<std::string>{"Banded", "Always"}));
}

TEST_F(EarthLayerTest, SharedObjectDrawnAsPolygonAndPolylineAsksForNoRedraw)
{
    TEarthLayer& areas = *view.LayerStore()->NewLayer();
    TEarthLayer& lines = *view.LayerStore()->NewLayer();
    // Both layers share one store, so the one object is drawn by a polygon presenter in one layer
    // and a polyline presenter in the other under the same ID.
    lines.SetObjectStore(&areas.ObjectStore());
    TGeoDataObject* object = Add(areas, {P(0, 0), P(Px(20), 0), P(Px(20), Px(20))}, "Shared");
    object->SetPresenterID(areas.Presenters().Add(std::make_unique<TPolygonPresenter>(&view, 0)));
    lines.Presenters().Add(std::make_unique<TPolylinePresenter>(&view, object->PresenterID()));
    view.ClearRecords();
    view.Paint();
    view.Paint();
    // Across two paints, the state each presenter leaves on the shared object must not come back
    // as a redraw or a window invalidation.
    EXPECT_EQ(view.Redraws, 0);
    EXPECT_EQ(view.WindowInvalidations, 0);
    EXPECT_FALSE(object->Closed());  // the polyline layer drew it last
}

TEST_F(EarthLayerTest, InterruptionAndTerminationStopTheLoop)
{
    TEarthLayer& l = *view.LayerStore()->NewLayer();
    for (int i = 0; i < 300; ++i) Add(l, Box(0, 0, 5, 5), "Object" + std::to_string(i));
    // Interrupts only count once the view's options allow them.
    view.Options |= goInterruptable;
    view.InterruptValue = true;
    view.Paint();
    EXPECT_TRUE(drawn.empty());
    // A layer marked as not interruptible draws all 300 objects despite the pending interrupt.
    l.SetNoInterrupt(true);
    view.Paint();
    EXPECT_EQ(drawn.size(), 300u);

    drawn.clear();
    view.InterruptValue = false;
    view.TerminatingValue = true;
    view.Paint();
    EXPECT_EQ(drawn, (std::vector<std::string>{"Object0"}));  // checked after the first of every 256
}

TEST_F(EarthLayerTest, LayersDrawBottomToTopWithTheirColourAdjustment)
{
    TEarthLayer& bottom = *view.LayerStore()->NewLayer();
    TEarthLayer& top = *view.LayerStore()->NewLayer();
    Add(top, Box(0, 0, 5, 5), "Top");
    Add(bottom, Box(0, 0, 5, 5), "Bottom");
    // The top layer's adjustment is still on the canvas after the paint because that layer drew
    // last.
    top.SetLayerColorAdjustPercent(50);
    view.Paint();
    EXPECT_EQ(drawn, (std::vector<std::string>{"Bottom", "Top"}));
    EXPECT_EQ(view.Canvas().AdjustPercent(), 50);
    drawn.clear();
    // Index 0 is the bottom of the draw order, so top now draws first.
    top.SetIndex(0);
    view.Paint();
    EXPECT_EQ(drawn, (std::vector<std::string>{"Top", "Bottom"}));
}

// --- Hit tests and searches -----------------------------------------------------------------------

TEST_F(EarthLayerTest, ExactlyEastWestAndNorthSouthLinesCanBeHit)
{
    TEarthLayer& l = *view.LayerStore()->NewLayer();
    // A line along one latitude, 5 pixels north of the centre.
    TGeoDataObject* eastWest = Add(l, {P(Px(-30), Px(5)), P(Px(30), Px(5))}, "EW");
    TGeoDataObject* northSouth = Add(l, {P(Px(-40), Px(-30)), P(Px(-40), Px(30))}, "NS");
    EXPECT_EQ(l.ObjectAtLL(P(0, Px(5))), eastWest);
    EXPECT_EQ(l.ObjectAtLL(P(Px(10), Px(5) + Px(1))), eastWest);  // within 2 pixels
    EXPECT_EQ(l.ObjectAtLL(P(Px(-40), Px(10))), northSouth);
    // This point is 4 pixels north of the east-west line, beyond the 2-pixel reach, and far from
    // the north-south line.
    EXPECT_EQ(l.ObjectAtLL(P(0, Px(9))), nullptr);
    // Pixel (100, 95) is offset (0, 5) north of the centre, on the east-west line.
    EXPECT_EQ(l.ObjectAtXY(100, 95), eastWest);
    view.Projection().SetProjectionClass("TSphericalPrj");
    view.Projection().SetScaleFactor(1e-7L);
    EXPECT_EQ(l.ObjectAtXY(0, 0), nullptr);  // a corner beyond the globe
}

TEST_F(EarthLayerTest, HiddenPresentersAndObjectsAreStillHit)
{
    TEarthLayer& l = *view.LayerStore()->NewLayer();
    TGeoDataObject* area = Add(l, {P(0, 0), P(Px(20), 0), P(Px(20), Px(20)), P(0, Px(20))}, "Area");
    const int32_t id = l.Presenters().Add(std::make_unique<TPolygonPresenter>(&view, 0));
    area->SetPresenterID(id);
    // Closed, the area is hit inside its outline even though its presenter is hidden.
    area->SetClosed(true);
    l.FindPresenter(id)->SetHidden(true);
    EXPECT_EQ(l.ObjectAtLL(P(Px(10), Px(10))), area);

    // A point drawn by the global point presenter (6 pixels) is found in its symbol box.
    TGeoDataObject* point = Add(l, {P(Px(-50), Px(-50))}, "Point");
    point->SetPresenterID(-1);
    point->SetHidden(true);
    // A 6-pixel symbol gives a box 3 pixels each way. (-48, -49) is 2 and 1 pixels off the point
    // and hits, while (-46, -50) is 4 pixels east and misses.
    EXPECT_EQ(l.ObjectAtLL(P(Px(-48), Px(-49))), point);
    EXPECT_EQ(l.ObjectAtLL(P(Px(-46), Px(-50))), nullptr);
}

TEST_F(EarthLayerTest, HitTestsWaitForTheZoomBand)
{
    TEarthLayer& l = *view.LayerStore()->NewLayer();
    Add(l, {P(Px(-30), 0), P(Px(30), 0)}, "Line");
    ASSERT_LT(view.Projection().Altitude(), EU_PER_MINUTE);
    l.SetZoomMin(1);  // one nautical mile: above the current altitude
    // Even a point on the line is not hit while the layer is outside its band.
    EXPECT_EQ(l.ObjectAtLL(P(0, 0)), nullptr);
}

TEST_F(EarthLayerTest, FindByTitleContinuesAfterAnObject)
{
    TEarthLayer& l = *view.LayerStore()->NewLayer();
    TEarthLayer& other = *view.LayerStore()->NewLayer();
    TGeoDataObject* first = Add(l, Box(0, 0, 1, 1), "Bridge");
    Add(l, Box(0, 0, 1, 1), "Tunnel");
    TGeoDataObject* second = Add(l, Box(0, 0, 1, 1), "BRIDGE");
    second->SetID(77);
    TGeoDataObject* elsewhere = Add(other, Box(0, 0, 1, 1), "Bridge");
    // Case is ignored, and each search starts after the given object within this layer.
    EXPECT_EQ(l.FindObjectByTitle("bridge", nullptr), first);
    EXPECT_EQ(l.FindObjectByTitle("bridge", first), second);
    EXPECT_EQ(l.FindObjectByTitle("bridge", second), nullptr);
    // A start object from another layer ends the search with nothing.
    EXPECT_EQ(l.FindObjectByTitle("bridge", elsewhere), nullptr);
    EXPECT_EQ(l.FindObjectByID(77), second);
    EXPECT_EQ(l.FindObjectByID(78), nullptr);
}

}  // namespace
