// A new view's settings, what its setters do, the notifications of its layers and stores, its object
// memory and its view state.
#include <QScrollBar>

#include "EarthViewFixture.h"
#include "model/EarthObjectStore.h"
#include "support/ModelTestReader.h"
#include "view/EarthGrid.h"
#include "view/EarthScaleShower.h"

namespace {

TEST(EarthViewCreation, ANewViewHasItsDocumentedSettings)
{
    TEarth5 view;
    EXPECT_EQ(view.size(), QSize(150, 150));
    EXPECT_EQ(view.Color(), clBlack);
    EXPECT_EQ(view.SurfaceColor(), clAqua);
    EXPECT_TRUE(view.BackgroundImage().isNull());
    EXPECT_EQ(view.SurfaceTextureName(), "");
    EXPECT_EQ(view.EarthOptions(), goCache3DPoints | goDoubleBuffered);
    EXPECT_EQ(view.CacheCapacity(), 10240);
    EXPECT_EQ(view.PeriodicUpdateTime(), 0);
    EXPECT_EQ(view.MinTextHeight(), 5);
    EXPECT_EQ(view.MaxTextHeight(), 0);
    EXPECT_EQ(view.DataDirectory(), "");
    EXPECT_EQ(view.SaveMetaDataLocation(), smdInDataDirectory);
    EXPECT_EQ(view.MouseZoomButton(), mzbRight);
    EXPECT_EQ(view.MouseSelectButton(), mzbLeft);
    EXPECT_EQ(view.MouseRotateButton(), mzbLeft);
    EXPECT_EQ(view.ScrollBars(), ssBoth);
    EXPECT_EQ(view.Projection().ProjectionClass(), "TSphericalPrj");
    EXPECT_EQ(view.Grid().DrawMode(), gdInFront);
    EXPECT_TRUE(view.ScaleShower().Visible());
    EXPECT_EQ(view.font().family(), "Arial");
    EXPECT_EQ(view.LayerStore()->Count(), 0);
    EXPECT_TRUE(view.ObjectSources().empty());
    EXPECT_TRUE(view.RenderNeeded());
    EXPECT_FALSE(view.HorizontalScrollBar().isHidden());
    EXPECT_FALSE(view.VerticalScrollBar().isHidden());
}

class EarthViewTest : public EarthViewFixture {};

TEST_F(EarthViewTest, TextHeightsFollowTheDevicesResolutionAndChangesRedraw)
{
    // Painting first clears the pending render, so the flag checked below can only come from the
    // two setters.
    view.Paint();
    view.SetMinTextHeight(7);
    view.SetMaxTextHeight(20);
    EXPECT_TRUE(view.RenderNeeded());
    // Doubling the device's resolution against the screen's doubles both reported heights, 7 to 14
    // and 20 to 40, so the getters return the stored values scaled by device over screen
    // resolution.
    view.Canvas().SetDevicePPI(2 * view.Canvas().ScreenPPI());
    EXPECT_EQ(view.MinTextHeight(), 14);
    EXPECT_EQ(view.MaxTextHeight(), 40);
}

TEST_F(EarthViewTest, SettersThatChangeThePictureAskForARender)
{
    // Each entry changes one setting that alters the picture, from the view's own colours to its
    // grid, scale shower, projection and scroll bars.
    const std::function<void()> changes[] = {
        [&] { view.SetColor(clNavy); },
        [&] { view.SetSurfaceColor(clGreen); },
        [&] { view.SetBackgroundImage(QImage(8, 8, QImage::Format_RGB32)); },
        [&] { view.SetEarthOptions(view.EarthOptions() | goTransparentEarth); },
        [&] { view.Grid().SetLatitudeStep(30); },
        [&] { view.ScaleShower().SetVisible(false); },
        [&] { view.Projection().SetXRotation(10); },
        [&] { view.SetScrollBars(ssHorizontal); },
    };
    int i = 0;
    for (const auto& change : changes) {
        view.Paint();
        // The loop paints before every change, and this assertion proves the paint cleared the
        // flag; otherwise a flag left over from the previous entry would pass the check unearned.
        ASSERT_FALSE(view.RenderNeeded());
        change();
        EXPECT_TRUE(view.RenderNeeded()) << "change " << i++;
    }
    view.Paint();
    view.SetColor(clNavy);  // unchanged
    EXPECT_FALSE(view.RenderNeeded());
    // Switching a transparent background off drops the background picture.
    view.SetEarthOptions(view.EarthOptions() | goTransparentBackground);
    view.SetEarthOptions(view.EarthOptions() & ~goTransparentBackground);
    // The background picture dropped here is the 8 by 8 image that the loop's third entry set.
    EXPECT_TRUE(view.BackgroundImage().isNull());
}

// Creating a layer and clearing the view both raise OnLayersChange, and the layer's store reports
// its creation, activation and freeing through the view's handlers in a fixed order.
TEST_F(EarthViewTest, LayersAndStoresReportThroughTheView)
{
    int layersChanges = 0;
    std::vector<std::pair<std::string, TEarthObjectStore*>> sources;
    view.OnLayersChange = [&](TEarth5*) { ++layersChanges; };
    view.OnObjectSourceCreate = [&](TEarth5*, TEarthObjectStore* Store) { sources.emplace_back("create", Store); };
    view.OnObjectSourceActiveChange = [&](TEarth5*, TEarthObjectStore* Store) { sources.emplace_back("active", Store); };
    view.OnObjectSourceFree = [&](TEarth5*, TEarthObjectStore* Store) { sources.emplace_back("free", Store); };

    TEarthLayer* layer = view.LayerStore()->NewLayer();
    EXPECT_EQ(view.LayerStore()->Count(), 1);
    EXPECT_GT(layersChanges, 0);
    // The store belongs to the layer; only once it is active does it show among the view's object
    // sources.
    TEarthObjectStore* store = &layer->ObjectStore();
    store->SetActive(true);
    EXPECT_EQ(view.ObjectSources(), (std::vector<TEarthObjectStore*>{store}));

    layersChanges = 0;
    view.Clear();
    EXPECT_EQ(view.LayerStore()->Count(), 0);
    EXPECT_GT(layersChanges, 0);
    EXPECT_TRUE(view.ObjectSources().empty());
    using Event = std::pair<std::string, TEarthObjectStore*>;
    // The store reports create when its layer is made and active on SetActive(true), then during
    // Clear first free and afterwards one more active change.
    EXPECT_EQ(sources, (std::vector<Event>{{"create", store}, {"active", store}, {"free", store}, {"active", store}}));
}

TEST_F(EarthViewTest, StoresReportChangesOfTheirContent)
{
    TEarthObjectStore& store = view.LayerStore()->NewLayer()->ObjectStore();
    TEarthObjectStore& other = view.LayerStore()->NewLayer()->ObjectStore();
    std::vector<TEarthObjectStore*> changed;
    view.OnObjectStoreChange = [&](TEarth5* Sender, TEarthObjectStore* Store) {
        EXPECT_EQ(Sender, &view);
        changed.push_back(Store);
    };
    // Expected trace: two constructions report store twice, the move reports store, SetStore
    // reports store for the removal and other for the addition, and deleting first reports other,
    // which owns it by then: six notifications in all.
    auto* first = new TGeoDataObject(&store);
    new TGeoDataObject(&store);
    store.MoveObject(0, 1);
    first->SetStore(&other);  // out of one, into the other
    delete first;
    EXPECT_EQ(changed, (std::vector<TEarthObjectStore*>{&store, &store, &store, &store, &other, &other}));
}

TEST_F(EarthViewTest, TheViewStateBringsBackScaleOriginAndRotations)
{
    // Saved before any change, so it holds the view's default state.
    const TEarthViewState saved = view.GetViewState();
    TEarthProjection& p = view.Projection();
    p.SetScaleFactor(3 * p.ScaleFactor());
    p.SetXRotation(-40);
    p.SetYRotation(100);
    p.SetXYOrigin(TPoint{10, 20});
    view.SetViewState(saved);
    const TEarthViewState now = view.GetViewState();
    EXPECT_EQ(now.ScaleFactor, saved.ScaleFactor);
    // Comparing the five values as one vector shows all of them when any differs.
    EXPECT_EQ(std::vector<int32_t>({now.XOrigin, now.YOrigin, now.XRotation, now.YRotation, now.ZRotation}),
              std::vector<int32_t>({saved.XOrigin, saved.YOrigin, saved.XRotation, saved.YRotation, saved.ZRotation}));
    // The default view is tilted 23.5 degrees about X, held in earth units.
    EXPECT_EQ(saved.XRotation, 23.5 * EU_PER_DEGREE);
}

// --- Object memory -------------------------------------------------------------------------------------

class EarthCacheTest : public EarthViewFixture {
protected:
    // Objects of 300 bytes each, read from a file-backed store.
    TModelTestReader& Open(int Count)
    {
        // Each object is a two-point chain, spaced 1000 units apart in longitude so no two objects
        // coincide.
        std::vector<std::vector<TPointLL>> chains;
        for (int i = 0; i < Count; ++i) chains.push_back({PointLL(i * 1000, 0), PointLL(i * 1000 + 10, 5)});
        auto* reader = new TModelTestReader(&view, std::move(chains), 300);
        view.LayerStore()->NewLayer()->SetObjectStore(reader);
        // The summaries are loaded up front, so the objects themselves load only when GetObject
        // asks for them.
        reader->LoadSummaries();
        return *reader;
    }
    static std::vector<int32_t> Loaded(TEarthObjectStore& Store)
    {
        // Lists the indices whose data currently holds a loaded object rather than only its
        // summary.
        std::vector<int32_t> loaded;
        for (int32_t i = 0; i < Store.Count(); ++i)
            if (Store.GetObjectData(i).IsObject()) loaded.push_back(i);
        return loaded;
    }
};

// Trace at 300 bytes each: objects 0, 1 and 2 make 900 bytes, within 1,024, so nothing is reduced;
// reusing 0 leaves the order 1, 2, 0; loading 3 makes 1,200, so 1 and then 2 are unloaded, giving
// 900 and then 600, below 768, which leaves 0 and 3.
TEST_F(EarthCacheTest, PastTheCapacityTheLeastRecentlyUsedObjectsAreUnloaded)
{
    int reductions = 0;
    view.OnReduceCacheMemory = [&](TEarth5*) { ++reductions; };
    view.SetCacheCapacity(1);  // 1,024 bytes: reduce to below 768
    TModelTestReader& store = Open(4);
    for (int32_t i : {0, 1, 2}) store.GetObject(i);
    EXPECT_EQ(reductions, 0);
    store.GetObject(0);  // used again: now the most recent but one
    store.GetObject(3);
    EXPECT_EQ(reductions, 1);
    EXPECT_EQ(Loaded(store), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(view.CacheUsed(), 600);
}

TEST_F(EarthCacheTest, ACapacityOfZeroOrLessNeverUnloads)
{
    // Fifty objects make 15,000 bytes, far past any positive capacity, yet with zero or a negative
    // capacity neither the loads nor RecountCache unload anything, and 50 loads means no object
    // was read twice.
    for (int32_t capacity : {0, -5}) {
        view.SetCacheCapacity(capacity);
        TModelTestReader& store = Open(50);
        for (int32_t i = 0; i < 50; ++i) store.GetObject(i);
        view.RecountCache();
        EXPECT_EQ(Loaded(store).size(), 50u) << capacity;
        EXPECT_EQ(store.TotalLoads(), 50) << capacity;
        // Clearing empties the view so the second capacity starts from no layers.
        view.Clear();
    }
}

TEST_F(EarthCacheTest, ACompletePaintRecountsTheMemory)
{
    // A capacity of zero lets all four objects, 1,200 bytes, stay loaded.
    view.SetCacheCapacity(0);
    TModelTestReader& store = Open(4);
    for (int32_t i = 0; i < 4; ++i) store.GetObject(i);
    view.SetCacheCapacity(1);  // lowered without a load: only the paint's recount notices
    EXPECT_EQ(Loaded(store).size(), 4u);
    view.Paint();
    // The recount finds 1,200 bytes over 1,024 and unloads the two least recently used, 0 and 1,
    // ending at 600.
    EXPECT_EQ(Loaded(store), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(view.CacheUsed(), 600);
}

}  // namespace
