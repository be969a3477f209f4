/*
 * Tests a view's layer store: creating, naming, moving, removing and deleting layers, selecting
 * layers and objects, hit tests and searches across layers, the combined bounding rectangle, and
 * copying with Assign. It also checks that references to layers, object stores and presenter
 * stores are dropped when these go away by any path. Each fixture test works on a TModelTestView
 * with a Cartesian projection and builds objects that join a layer's object store when
 * constructed. A separate test changes the model from inside the render loop's checkpoint and
 * checks which objects the pass still draws.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/EarthException.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/GeoDataObject.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PointPresenter.h"
#include "presenters/PolyPresenter.h"
#include "support/ModelTestView.h"

namespace {

TPointLL P(int32_t Long, int32_t Lat) { return TPointLL{Long, Lat, 0}; }

class LayerStoreTest : public ::testing::Test {
protected:
    // layers binds to the store the view creates, so view must be declared before layers; the
    // projection is set here before any test draws or hit-tests.
    LayerStoreTest() : layers(*view.LayerStore()) { view.UseModel("TCartesianPrj", 1e-5L); }

    // A line of 20 pixels at the given latitude (in pixels north of the centre).
    TGeoDataObject* Line(TEarthLayer& Layer, int32_t Row)
    {
        auto* object = new TGeoDataObject(&Layer.ObjectStore());
        TPointStore* chain = object->PointsGroups().NewGroup();
        // At the fixture's scale 100000 units make a pixel, so ±1000000 spans the 20 pixels and
        // Row moves the line by whole pixels.
        chain->AddPoint(P(-1000000, Row * 100000));
        chain->AddPoint(P(1000000, Row * 100000));
        object->Invalidate();
        return object;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < layers.Count(); ++i) out.push_back(layers.GetLayer(i)->Name());
        return out;
    }

    TModelTestView view;
    TEarthLayerStore& layers;
};

TEST_F(LayerStoreTest, GlobalPresentersStartWithTheTwoDefaults)
{
    ASSERT_EQ(layers.GlobalPresenters().Count(), 2);
    EXPECT_NE(dynamic_cast<TPointPresenter*>(layers.GlobalPresenters().FindByID(-1, false)), nullptr);
    EXPECT_NE(dynamic_cast<TPolyPresenter*>(layers.GlobalPresenters().FindByID(-2, false)), nullptr);
    TEarthLayer& layer = *layers.NewLayer();
    // A layer asked for an ID it does not hold falls back to the global presenters.
    EXPECT_EQ(layer.FindPresenter(-2), layers.GlobalPresenters().FindByID(-2, false));
    layer.ObjectStore().Presenters().Add(std::make_unique<TPolygonPresenter>(&view, 0));
    // A presenter created with ID 0 is found afterwards under ID 1.
    EXPECT_NE(dynamic_cast<TPolygonPresenter*>(layer.FindPresenter(1)), nullptr);
}

TEST_F(LayerStoreTest, NewLayersAreNamedByTheirPositionAndFoundByName)
{
    for (int i = 0; i < 3; ++i) layers.NewLayer();
    view.ClearRecords();
    // The name uses the layer's position, so the fourth layer is NewLayer3.
    TEarthLayer* fourth = layers.NewLayer();
    EXPECT_EQ(fourth->Name(), "NewLayer3");
    EXPECT_EQ(fourth->Owner(), &layers);
    EXPECT_EQ(view.LayersChanges, 2);  // the view's own report of the new layer, then the store's
    layers.GetLayer(1)->SetName("Roads");
    layers.GetLayer(2)->SetName("");
    layers.GetLayer(2)->ObjectStore().SetName("world.shp");
    // Lookup ignores case, and a layer with an empty name answers to its object store's name
    // instead.
    EXPECT_EQ(layers.IndexOfName("roads"), 1);
    EXPECT_EQ(layers.IndexOfName("WORLD.SHP"), 2);
    EXPECT_EQ(layers.LayerByName("NEWLAYER3"), fourth);
    EXPECT_EQ(layers.IndexOfName("rivers"), -1);
    EXPECT_EQ(layers.LayerByName("rivers"), nullptr);
}

TEST_F(LayerStoreTest, BadLayerIndexIsRefused)
{
    layers.NewLayer();
    for (int32_t bad : {-1, 1}) {
        try {
            // With one layer, both -1 and 1 are out of range, and the index appears in the
            // message.
            layers.GetLayer(bad);
            ADD_FAILURE() << bad;
        } catch (const EEarthException& e) {
            EXPECT_EQ(std::string(e.what()), "TEarth4.GetLayer: Bad layer index " + std::to_string(bad));
        }
    }
}

TEST_F(LayerStoreTest, MovingAndDeletingLayers)
{
    for (const char* name : {"A", "B", "C", "D"}) layers.NewLayer()->SetName(name);
    // Moving 0 to 2 takes A out and reinserts it at index 2: A B C D becomes B C A D.
    layers.MoveLayer(0, 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "C", "A", "D"}));
    layers.MoveLayer(3, 4);  // out of range: nothing
    // SetIndex on a layer moves it just as MoveLayer does.
    layers.GetLayer(3)->SetIndex(0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"D", "B", "C", "A"}));
    EXPECT_EQ(layers.GetLayer(2)->Index(), 2);

    layers.SetSelectedLayer(layers.GetLayer(1));
    view.ClearRecords();
    // Deleting the selected layer clears the selection and reports that once.
    layers.DeleteLayer(layers.GetLayer(1));
    EXPECT_EQ(Names(), (std::vector<std::string>{"D", "C", "A"}));
    EXPECT_EQ(layers.SelectedLayer(), nullptr);
    EXPECT_EQ(view.SelectedLayerChanges, 1);
    // Shrinking the count deletes layers from the end of the list.
    layers.SetCount(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"D"}));
    layers.DeleteLayer(nullptr);
    EXPECT_EQ(layers.Count(), 1);
}

TEST_F(LayerStoreTest, RemovedLayerIsHandedBack)
{
    TEarthLayer* layer = layers.NewLayer();
    // RemoveLayer detaches the layer without freeing it, so the same pointer can be added back.
    layers.RemoveLayer(layer);
    EXPECT_EQ(layers.Count(), 0);
    EXPECT_EQ(layers.IndexOf(layer), -1);
    layers.AddLayer(layer);
    EXPECT_EQ(layers.IndexOf(layer), 0);
}

TEST_F(LayerStoreTest, SelectingAnObjectDeselectsTheOthers)
{
    TEarthLayer& first = *layers.NewLayer();
    layers.NewLayer();
    TEarthLayer& third = *layers.NewLayer();
    TGeoDataObject* a = Line(first, 0);
    TGeoDataObject* b = Line(third, 10);
    a->SetSelected(true);  // selected directly, not through the store
    Line(third, 20)->SetSelected(true);
    // The count includes objects flagged selected directly, in any layer; an index at or past the
    // count gives null.
    EXPECT_EQ(layers.SelectedObjectCount(), 2);
    EXPECT_EQ(layers.GetSelectedObject(0), a);
    EXPECT_EQ(layers.GetSelectedObject(2), nullptr);

    view.ClearRecords();
    layers.SetSelectedObject(b);
    EXPECT_FALSE(a->Selected());
    EXPECT_TRUE(b->Selected());
    EXPECT_EQ(layers.SelectedObject(), b);
    EXPECT_EQ(layers.SelectedObjectCount(), 1);
    EXPECT_EQ(view.SelectChanges.back(), b);
    const size_t changes = view.SelectChanges.size();
    // Selecting the already selected object sends no further notice.
    layers.SetSelectedObject(b);
    EXPECT_EQ(view.SelectChanges.size(), changes);
    layers.SetSelectedObject(nullptr);
    EXPECT_EQ(layers.SelectedObjectCount(), 0);
}

TEST_F(LayerStoreTest, HitTestsAskTheTopLayerFirst)
{
    TEarthLayer& bottom = *layers.NewLayer();
    TEarthLayer& top = *layers.NewLayer();
    TGeoDataObject* under = Line(bottom, 0);
    TGeoDataObject* over = Line(top, 0);
    // Both lines cross the centre; the upper layer is asked first.
    EXPECT_EQ(layers.ObjectAtLL(P(0, 0)), over);
    EXPECT_EQ(layers.ObjectAtXY(100, 100), over);
    top.SetEnabled(false);
    // Pixel hit tests skip a disabled layer, so the lower one answers.
    EXPECT_EQ(layers.ObjectAtXY(100, 100), under);
    EXPECT_EQ(layers.ObjectAtLL(P(0, 0)), over);  // by position every layer answers
    bottom.SetVisible(false);
    // A hidden layer is skipped too, so nothing is found.
    EXPECT_EQ(layers.ObjectAtXY(100, 100), nullptr);
}

TEST_F(LayerStoreTest, SearchesRunBottomToTop)
{
    TEarthLayer& bottom = *layers.NewLayer();
    TEarthLayer& top = *layers.NewLayer();
    TGeoDataObject* low = Line(bottom, 0);
    TGeoDataObject* high = Line(top, 0);
    low->SetTitle("Pier");
    high->SetTitle("Pier");
    high->SetID(5);
    // Searching from the bottom finds the lower object first, and titles match in any case.
    EXPECT_EQ(layers.FindObjectByTitle("pier", nullptr), low);
    EXPECT_EQ(layers.FindObjectByID(5), high);
    EXPECT_EQ(layers.FindObjectByID(6), nullptr);
}

TEST_F(LayerStoreTest, RectangleJoinsTheLayers)
{
    TEarthLayer& west = *layers.NewLayer();
    TEarthLayer& east = *layers.NewLayer();
    auto* a = new TGeoDataObject(&west.ObjectStore());
    a->SetLocation(P(-971000000, 0));
    auto* b = new TGeoDataObject(&east.ObjectStore());
    b->SetLocation(P(971000000, 0));
    // Each store's rectangle starts one unit west and south of its object; their union runs over 180.
    EXPECT_EQ(layers.GetMER(), (TMER{970999999, -1, 2000001, 1}));
    EXPECT_EQ(west.LastMER(), (TMER{-971000001, -1, 1, 1}));
}

TEST_F(LayerStoreTest, DeletingALayerClearsWhatGoesWithIt)
{
    TEarthLayer& doomed = *layers.NewLayer();
    TEarthLayer& shared = *layers.NewLayer();
    TEarthLayer& sharing = *layers.NewLayer();
    // The object store of shared now serves two layers.
    sharing.SetObjectStore(&shared.ObjectStore());

    TGeoDataObject* object = Line(doomed, 0);
    layers.SetSelectedObject(object);
    layers.SetCurrentObjectStore(&doomed.ObjectStore());
    layers.SetCurrentPresenterStore(&doomed.ObjectStore().Presenters());
    view.ClearRecords();
    // Deleting the layer drops the selected object and both current stores that came from it, and
    // reports the cleared selection.
    layers.DeleteLayer(&doomed);
    EXPECT_EQ(layers.SelectedObject(), nullptr);
    EXPECT_EQ(layers.CurrentObjectStore(), nullptr);
    EXPECT_EQ(layers.CurrentPresenterStore(), nullptr);
    EXPECT_EQ(view.SelectChanges.back(), nullptr);

    // A store another layer still uses stays, and so does the selection in it.
    TGeoDataObject* kept = Line(shared, 0);
    layers.SetSelectedObject(kept);
    layers.SetCurrentObjectStore(&shared.ObjectStore());
    layers.SetCurrentPresenterStore(&sharing.Presenters());
    // The object store survives because shared still holds it; only the presenter store reached
    // through the deleted layer is dropped.
    layers.DeleteLayer(&sharing);
    EXPECT_EQ(layers.SelectedObject(), kept);
    EXPECT_EQ(layers.CurrentObjectStore(), &shared.ObjectStore());
    EXPECT_EQ(layers.CurrentPresenterStore(), nullptr);
}

TEST_F(LayerStoreTest, LayersAndStoresFreedByOtherPathsAreForgotten)
{
    // A layer freed directly, taking its store with it.
    TEarthLayer* freed = layers.NewLayer();
    layers.SetSelectedLayer(freed);
    layers.SetSelectedObject(Line(*freed, 0));
    layers.SetCurrentPresenterStore(&freed->Presenters());
    layers.SetCurrentObjectStore(&freed->ObjectStore());
    // Freed outside the store, the layer still leaves the store's list and clears every reference
    // made through it.
    delete freed;
    EXPECT_EQ(layers.Count(), 0);
    EXPECT_EQ(layers.SelectedLayer(), nullptr);
    EXPECT_EQ(layers.SelectedObject(), nullptr);
    EXPECT_EQ(layers.CurrentPresenterStore(), nullptr);
    EXPECT_EQ(layers.CurrentObjectStore(), nullptr);

    // A store that frees itself when its last layer takes another one.
    TEarthLayer& layer = *layers.NewLayer();
    TEarthObjectStore& old = layer.ObjectStore();
    layers.SetSelectedLayer(&layer);
    layers.SetSelectedObject(Line(layer, 0));
    layers.SetCurrentObjectStore(&old);
    layers.SetCurrentPresenterStore(&old.Presenters());
    // The old store had only this layer, so replacing it frees it; references into it are cleared
    // while the layer stays selected.
    layer.SetObjectStore(new TEarthObjectStore(&view));
    EXPECT_EQ(layers.SelectedLayer(), &layer);
    EXPECT_EQ(layers.SelectedObject(), nullptr);
    EXPECT_EQ(layers.CurrentObjectStore(), nullptr);
    EXPECT_EQ(layers.CurrentPresenterStore(), nullptr);
}

TEST_F(LayerStoreTest, ClearKeepsTheGlobalPresenters)
{
    TEarthLayer& layer = *layers.NewLayer();
    layers.SetSelectedLayer(&layer);
    layers.SetSelectedObject(Line(layer, 0));
    layers.GlobalPresenters().Add(std::make_unique<TPolygonPresenter>(&view, 0));
    layers.Clear();
    EXPECT_EQ(layers.Count(), 0);
    EXPECT_EQ(layers.SelectedLayer(), nullptr);
    EXPECT_EQ(layers.SelectedObject(), nullptr);
    // The two defaults plus the added presenter remain, and the view's cache holds no stores.
    EXPECT_EQ(layers.GlobalPresenters().Count(), 3);
    EXPECT_TRUE(view.Cache().Stores().empty());
}

// Input handled at the render loop's checkpoints can change the layers, stores, presenters and the
// projection under a render in progress.
class CheckpointView : public TModelTestView {
public:
    bool Terminating() const override
    {
        // Exchanging with null before the call makes the action run once, even if it reaches
        // another checkpoint.
        if (auto act = std::exchange(OnCheckpoint, nullptr)) act();
        return TModelTestView::Terminating();
    }
    // Mutable so that the const Terminating override can clear it.
    mutable std::function<void()> OnCheckpoint;  // runs once, at the next checkpoint
};

struct CheckpointCase {
    const char* Name;
    std::function<void(CheckpointView&, TEarthLayerStore&)> Act;  // at the first checkpoint of layer A
    std::vector<std::string> Drawn;
};

TEST(LayerRenderCheckpointTest, RenderPassSurvivesChangesMadeAtACheckpoint)
{
    // Three layers A, B and C with two objects each. The rest of layer A is not drawn when A is
    // deleted, given another store, given a hidden presenter for its objects' ID, or loses an
    // object. A deleted later layer is skipped, and reordering or a new projection leaves the pass
    // drawing all six.
    const std::vector<CheckpointCase> cases = {
        {"layer being drawn deleted", [](CheckpointView&, TEarthLayerStore& l) { l.DeleteLayer(l.GetLayer(0)); },
         {"A0", "B0", "B1", "C0", "C1"}},
        {"later layer deleted", [](CheckpointView&, TEarthLayerStore& l) { l.DeleteLayer(l.GetLayer(1)); },
         {"A0", "A1", "C0", "C1"}},
        {"layers reordered", [](CheckpointView&, TEarthLayerStore& l) { l.MoveLayer(2, 0); },
         {"A0", "A1", "B0", "B1", "C0", "C1"}},
        {"layer given another store",
         [](CheckpointView& v, TEarthLayerStore& l) {
             auto* other = new TEarthObjectStore(&v);
             (new TGeoDataObject(other))->SetTitle("N0");
             l.GetLayer(0)->SetObjectStore(other);
         },
         {"A0", "B0", "B1", "C0", "C1"}},
        {"hidden presenter added",
         [](CheckpointView& v, TEarthLayerStore& l) {
             auto hidden = std::make_unique<TPolygonPresenter>(&v, 7);
             hidden->SetHidden(true);
             l.GetLayer(0)->Presenters().Add(std::move(hidden));
         },
         {"A0", "B0", "B1", "C0", "C1"}},
        {"objects deleted",
         [](CheckpointView&, TEarthLayerStore& l) { delete l.GetLayer(0)->ObjectStore().GetObject(1); },
         {"A0", "B0", "B1", "C0", "C1"}},
        {"projection replaced", [](CheckpointView& v, TEarthLayerStore&) { v.UseModel("TSphericalPrj", 1e-5L); },
         {"A0", "A1", "B0", "B1", "C0", "C1"}},
    };
    for (const CheckpointCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CheckpointView view;
        view.UseModel("TCartesianPrj", 1e-5L);
        std::vector<std::string> drawn;
        view.OnObjectRender = [&drawn](TEarthObject* Object, TEarthObjectStateSet) {
            drawn.push_back(Object->Title());
            return true;
        };
        TEarthLayerStore& layers = *view.LayerStore();
        for (const char* name : {"A", "B", "C"}) {
            TEarthLayer& layer = *layers.NewLayer();
            for (int i = 0; i < 2; ++i) {
                auto* object = new TGeoDataObject(&layer.ObjectStore());
                TPointStore* chain = object->PointsGroups().NewGroup();
                chain->AddPoint(P(0, 0));
                chain->AddPoint(P(1000000, 1000000));
                object->SetTitle(name + std::to_string(i));
                // This ID is the one the hidden presenter case gives its presenter.
                object->SetPresenterID(7);  // no presenter has it yet
            }
        }
        // Set after the layers are built, so the action fires during Paint at the first
        // checkpoint.
        view.OnCheckpoint = [&] { c.Act(view, layers); };
        view.Paint();
        EXPECT_EQ(drawn, c.Drawn);
    }
}

// A layer class of its own, as an application may add.
class TTownLayer : public TEarthLayer {
    EARTH_CLASS(TTownLayer)
public:
    using TEarthLayer::TEarthLayer;
};

TEarthRoot* CreateTownLayer(TEarthRoot* Owner)
{
    // The cast assumes Owner is the layer store the new layer is to join; the layer is built on
    // that store's view.
    return new TTownLayer(static_cast<TEarthLayerStore*>(Owner)->View());
}

EARTH_CLASS_DEFINE(TTownLayer, TEarthLayer, CreateTownLayer)

TEST(LayerStoreCopyTest, AssignKeepsEachLayersClass)
{
    TModelTestView source;
    // Built on the view, the layer joins its store at index 0, ahead of the plain layer added
    // next.
    auto* towns = new TTownLayer(&source);
    towns->SetName("Towns");
    source.LayerStore()->NewLayer();
    TModelTestView target;
    // The town layer's copy comes back as a TTownLayer, so Assign creates each layer by its class
    // rather than as a plain layer.
    target.LayerStore()->Assign(source.LayerStore());
    ASSERT_EQ(target.LayerStore()->Count(), 2);
    EXPECT_NE(dynamic_cast<TTownLayer*>(target.LayerStore()->GetLayer(0)), nullptr);
    EXPECT_EQ(target.LayerStore()->GetLayer(0)->Name(), "Towns");
    EXPECT_EQ(target.LayerStore()->GetLayer(1)->GetClassNameStr(), "TEarthLayer");
}

TEST(LayerStoreCopyTest, AssignCopiesLayersAndGlobalPresenters)
{
    TModelTestView source;
    TEarthLayer& roads = *source.LayerStore()->NewLayer();
    roads.SetName("Roads");
    roads.SetZoomMax(40);
    source.LayerStore()->GlobalPresenters().Add(std::make_unique<TPolygonPresenter>(&source, 0));
    TModelTestView target;
    target.LayerStore()->NewLayer();
    // The target's own layer is replaced, not kept beside the copy.
    target.LayerStore()->Assign(source.LayerStore());
    ASSERT_EQ(target.LayerStore()->Count(), 1);
    TEarthLayer& copy = *target.LayerStore()->GetLayer(0);
    EXPECT_EQ(copy.Name(), "Roads");
    EXPECT_EQ(copy.ZoomMax(), 40);
    EXPECT_EQ(&copy.View(), &target);
    // The two defaults plus the copied polygon presenter make three, so the defaults are not
    // doubled, and each copy is bound to the target view.
    EXPECT_EQ(target.LayerStore()->GlobalPresenters().Count(), 3);
    EXPECT_EQ(&target.LayerStore()->GlobalPresenters().GetPresenter(2)->Earth(), &target);
}

}  // namespace
