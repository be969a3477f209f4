/*
 * Exercises TEarthObjectStore and the view's object cache through a TModelTestReader that hands
 * out short lines and counts each load by index. Slots start as summaries that answer rectangles,
 * presenter IDs, values and states. GetObject replaces a summary with a loaded object once, and
 * the cache counts the memory of the loaded objects it may free. When a load passes the capacity,
 * the cache unloads the least recently used objects back to summaries. Objects added directly to a
 * store, and selected or held objects, are pinned, and the tests follow the counted memory as
 * objects are selected, cut off, unloaded or discarded. Further groups cover in-memory adding,
 * removing and moving, the store rectangle, the Loaded hook, store lifetime across layers,
 * activation and building an index from a stream.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/EarthException.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/EarthObjectStore.h"
#include "model/GeoDataObject.h"
#include "model/ObjectCache.h"
#include "support/ModelTestReader.h"
#include "support/ModelTestView.h"

namespace {

// A point in Earth units with a zero third coordinate.
TPointLL P(int32_t Long, int32_t Lat) { return TPointLL{Long, Lat, 0}; }

// N short lines, object i from (i, i) to (i + 10, i + 5).
std::vector<std::vector<TPointLL>> Lines(int N)
{
    std::vector<std::vector<TPointLL>> chains;
    // Object i runs from (1000 i, 1000 i) for 10 units east and 5 north, so object 2's rectangle
    // is {2000, 2000, 10, 5}.
    for (int i = 0; i < N; ++i) chains.push_back({P(i * 1000, i * 1000), P(i * 1000 + 10, i * 1000 + 5)});
    return chains;
}

// A view whose one layer reads from a test reader with summaries for every object.
class ObjectStoreTest : public ::testing::Test {
protected:
    TModelTestReader& Open(int N, int64_t ObjectSize = 0)
    {
        // ObjectSize is the memory each loaded object reports, 300 bytes in the cache tests. The
        // reader is handed to the layer rather than deleted here.
        reader = new TModelTestReader(&view, Lines(N), ObjectSize);
        layer = view.LayerStore()->NewLayer();
        layer->SetObjectStore(reader);
        reader->LoadSummaries();
        return *reader;
    }
    // The indices of the loaded objects.
    std::vector<int32_t> Loaded() const
    {
        std::vector<int32_t> out;
        // A slot counts as loaded when its data is an object rather than a summary.
        for (int32_t i = 0; i < reader->Count(); ++i)
            if (reader->GetObjectData(i).IsObject()) out.push_back(i);
        return out;
    }

    TModelTestView view;
    TEarthLayer* layer = nullptr;
    TModelTestReader* reader = nullptr;
};

// --- Loading on demand ------------------------------------------------------------------------------

TEST_F(ObjectStoreTest, SummariesAnswerWithoutLoadingAndObjectsLoadOnce)
{
    Open(3);
    // The summary answers the rectangle without a load.
    EXPECT_EQ(reader->GetObjectMER(2), (TMER{2000, 2000, 10, 5}));
    EXPECT_EQ(reader->TotalLoads(), 0);

    TEarthObject* object = reader->GetObject(2);
    EXPECT_EQ(object->Title(), "Object2");
    EXPECT_EQ(object->Index(), 2);
    EXPECT_EQ(object->Store(), reader);
    // The slot already had a summary, so the reader was not told to load it as new.
    EXPECT_FALSE(reader->LoadedAsNew);
    // Objects loaded from the reader can be unloaded again.
    EXPECT_TRUE(object->State().Has(osDiscardable));
    EXPECT_EQ(view.CreatedObjects, (std::vector<TEarthObject*>{object}));
    // A second request returns the same object without another load.
    EXPECT_EQ(reader->GetObject(2), object);
    EXPECT_EQ(reader->Loads[2], 1);
    EXPECT_EQ(view.Cache().CacheUsed(), object->MemorySize());
}

TEST_F(ObjectStoreTest, SummaryPresenterAndValueOverrideTheSource)
{
    Open(1);
    // The reader's own presenter ID loses to what the summary sets, and so does its value.
    reader->SourcePresenterID = 5;
    reader->SetObjectPresenterID(0, 12);
    reader->SetObjectValue(0, 7.5);
    TEarthObject* object = reader->GetObject(0);
    EXPECT_EQ(object->PresenterID(), 12);
    EXPECT_EQ(object->Value(), 7.5);
}

TEST_F(ObjectStoreTest, UntouchedSlotsAreNewSummaries)
{
    Open(0);
    // Growing from zero leaves five fresh slots, each a summary marked only osNew.
    reader->SetCount(5);
    EXPECT_EQ(reader->Count(), 5);
    EXPECT_GE(reader->Capacity(), 5);
    EXPECT_EQ(reader->GetObjectState(4), TEarthObjectStateSet{osNew});
    const TEarthObjectData& summary = reader->GetObjectData(4);
    EXPECT_FALSE(summary.IsObject());
    EXPECT_EQ(summary.State(), TEarthObjectStateSet{osNew});
    EXPECT_EQ(summary.Index(), 4);

    // Loading a fresh slot tells the reader that the object is new.
    reader->GetObject(4);
    EXPECT_TRUE(reader->LoadedAsNew);
}

TEST_F(ObjectStoreTest, ALoaderThatGivesNothingLeavesTheSummary)
{
    Open(2);
    // From now on the reader gives back no object for a load.
    reader->ReturnNothing = true;
    try {
        reader->GetObject(1);
        FAIL() << "no exception";
    } catch (const EEarthException& e) {
        EXPECT_STREQ(e.what(), "TEarthReader returned nil object");
    }
    // The failed load leaves the store out of its loading state and the summary in place,
    // rectangle included.
    EXPECT_FALSE(reader->Loading());
    EXPECT_FALSE(reader->GetObjectData(1).IsObject());
    EXPECT_EQ(reader->GetObjectMER(1), (TMER{1000, 1000, 10, 5}));
}

TEST_F(ObjectStoreTest, BadIndicesAndCountsAreRefused)
{
    Open(3);
    struct Case {
        std::function<void()> Call;
        const char* Message;
    };
    // Index 3 is one past the end of three objects. GetObjectMER fails with GetObjectData's
    // message, and the capacity case only checks that an exception is thrown.
    const Case cases[] = {
        {[&] { reader->GetObjectData(3); }, "GetObjectData: Invalid Index 3"},
        {[&] { reader->GetObjectMER(-1); }, "GetObjectData: Invalid Index -1"},
        {[&] { reader->SetObjectData(7, nullptr); }, "SetObjectData: Invalid Index 7"},
        {[&] { reader->SetCount(-1); }, "TEarthObjectStore.SetCount: Bad object count -1"},
        {[&] { reader->SetCount(2000000000); }, "TEarthObjectStore.SetCount: Bad object count 2000000000"},
        {[&] { reader->SetCapacity(MAX_STORE_OBJECTS + 1000); }, nullptr},
    };
    for (const Case& c : cases) {
        try {
            c.Call();
            ADD_FAILURE() << "no exception for " << (c.Message ? c.Message : "capacity");
        } catch (const EEarthException& e) {
            if (c.Message) {
                EXPECT_STREQ(e.what(), c.Message);
            }
        }
    }
    // The refused calls left the count as it was, and 100,000 is within range.
    EXPECT_EQ(reader->Count(), 3);
    reader->SetCount(100000);
    EXPECT_EQ(reader->Count(), 100000);
}

// --- The object cache -------------------------------------------------------------------------------

TEST_F(ObjectStoreTest, LoadingPastTheCapacityUnloadsTheLeastRecentlyUsed)
{
    Open(4, 300);
    view.Cache().SetCacheCapacity(1);  // 1,024 bytes: reduced to below 768
    int reductions = 0;
    view.Cache().OnReduceCacheMemory = [&] { ++reductions; };
    // A presenter ID on object 0's summary, to check whether it outlives an unload.
    reader->SetObjectPresenterID(0, 9);
    reader->GetObject(1);
    reader->GetObject(0);
    reader->GetObject(2);
    reader->GetObject(1);  // used again: now the most recent of the three
    // Three objects of 300 bytes make 900, which stays under the 1,024-byte capacity.
    EXPECT_EQ(view.Cache().CacheUsed(), 900);
    EXPECT_EQ(reductions, 0);
    EXPECT_EQ(view.Cache().TakeUnloaded(), 0);

    // The fourth object brings the total to 1,200, over capacity. Object 0, the least recently
    // used, goes first, leaving 900, which is still not below 768. Object 2 goes next, leaving
    // 600, which ends the reduction with 1 and 3 still loaded.
    TEarthObject* fourth = reader->GetObject(3);
    EXPECT_EQ(reductions, 1);
    EXPECT_EQ(Loaded(), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(view.Cache().CacheUsed(), 600);
    EXPECT_EQ(view.Cache().TakeUnloaded(), 600);  // what the two unloaded held, told once
    EXPECT_EQ(view.Cache().TakeUnloaded(), 0);
    EXPECT_EQ(reader->GetObject(3), fourth);
    // The unloaded object keeps what its summary carries.
    EXPECT_EQ(reader->GetObjectPresenterID(0), 9);
    EXPECT_EQ(reader->GetObjectMER(0), (TMER{0, 0, 10, 5}));
    EXPECT_EQ(reader->GetObject(0)->PresenterID(), 9);
    // The object came back from the reader, which is its second load.
    EXPECT_EQ(reader->Loads[0], 2);
}

TEST_F(ObjectStoreTest, WithoutCapacityNothingIsUnloaded)
{
    Open(50, 300);
    // A capacity of zero sets no limit, so all 50 objects (15,000 bytes) stay.
    view.Cache().SetCacheCapacity(0);
    for (int32_t i = 0; i < 50; ++i) reader->GetObject(i);
    EXPECT_EQ(Loaded().size(), 50u);
    EXPECT_EQ(view.Cache().CacheUsed(), 50 * 300);
}

TEST_F(ObjectStoreTest, NoCacheObjectsAreNeitherCountedNorUnloaded)
{
    Open(10, 300);
    // Objects loaded while the store is NoCache stay out of the cache's total, survive a recount
    // and are not discardable.
    reader->SetNoCache(true);
    view.Cache().SetCacheCapacity(1);
    for (int32_t i = 0; i < 10; ++i) reader->GetObject(i);
    EXPECT_EQ(view.Cache().CacheUsed(), 0);
    view.Cache().RecountCache();
    EXPECT_EQ(Loaded().size(), 10u);
    EXPECT_FALSE(reader->GetObject(0)->State().Has(osDiscardable));
}

TEST_F(ObjectStoreTest, SelectedAndHeldObjectsAreNeverUnloaded)
{
    Open(6, 300);
    view.Cache().SetCacheCapacity(1);
    TEarthObject* selected = reader->GetObject(0);
    // The selection is pinned for as long as it stays selected.
    view.LayerStore()->SetSelectedObject(selected);
    TEarthObject* held = reader->GetObject(1);
    {
        // The hold pins object 1 until the end of this block, while loads of objects 2 to 5 push
        // the cache past its capacity.
        TEarthObjectHold hold(held);
        for (int32_t i = 2; i < 6; ++i) reader->GetObject(i);
        EXPECT_EQ(reader->GetObject(1), held);
    }
    EXPECT_EQ(reader->GetObject(0), selected);
    EXPECT_TRUE(selected->Selected());
    EXPECT_EQ(view.LayerStore()->SelectedObject(), selected);
    // Neither pinned object was loaded a second time.
    EXPECT_EQ(reader->Loads[0], 1);
    EXPECT_EQ(reader->Loads[1], 1);

    view.Cache().ReduceCache(1);  // the hold is over: only the selection stays
    EXPECT_EQ(Loaded(), (std::vector<int32_t>{0}));
}

TEST_F(ObjectStoreTest, OnlyWhatUnloadingCanFreeIsCounted)
{
    // Summaries, pinned objects and the selection are no part of the total, so a store whose summaries
    // alone pass the capacity does not reduce on every load.
    Open(5000, 300);
    auto* drawn = new TGeoDataObject(reader);  // added by the user: pinned
    view.Cache().SetCacheCapacity(1);
    int reductions = 0;
    view.Cache().OnReduceCacheMemory = [&] { ++reductions; };
    reader->GetObject(0);
    reader->GetObject(1);
    view.Cache().RecountCache();
    // Two loaded objects of 300 bytes make the whole 600. The 5,000 summaries and the pinned
    // object add nothing, so the 1,024-byte capacity is never passed.
    EXPECT_EQ(view.Cache().CacheUsed(), 600);
    EXPECT_EQ(reductions, 0);
    EXPECT_FALSE(drawn->State().Has(osDiscardable));
}

TEST_F(ObjectStoreTest, ObjectMemoryFollowsEveryWayAnObjectLeaves)
{
    Open(6, 300);
    view.Cache().SetCacheCapacity(0);
    for (int32_t i = 0; i < 6; ++i) reader->GetObject(i);
    EXPECT_EQ(view.Cache().CacheUsed(), 1800);
    view.LayerStore()->SetSelectedObject(reader->GetObject(5));  // never unloaded: not counted
    EXPECT_EQ(view.Cache().CacheUsed(), 1500);
    // Moving the selection to object 4 takes its 300 off and puts object 5's 300 back, so the
    // total stays at 1,500.
    view.LayerStore()->SetSelectedObject(reader->GetObject(4));
    EXPECT_EQ(view.Cache().CacheUsed(), 1500);
    reader->SetCount(4);  // objects 4 and 5 go with their slots
    EXPECT_EQ(view.Cache().CacheUsed(), 1200);
    // Unloading object 0 frees its 300, leaving 900.
    reader->UnloadObject(0);
    EXPECT_EQ(view.Cache().CacheUsed(), 900);
    // Discarding frees the remaining objects 1 to 3.
    reader->DiscardObjects();
    EXPECT_EQ(view.Cache().CacheUsed(), 0);
    for (int32_t i = 0; i < 4; ++i) reader->GetObject(i);
    delete layer;  // the last layer takes the store with it
    EXPECT_EQ(view.Cache().CacheUsed(), 0);
    // A recount agrees with the running total of zero.
    view.Cache().RecountCache();
    EXPECT_EQ(view.Cache().CacheUsed(), 0);
}

TEST_F(ObjectStoreTest, FindingOnAfterAnObjectThatWasUnloadedInBetween)
{
    // A find dialog keeps where the last answer was between clicks; the cache may free that object meanwhile.
    Open(4);
    TEarthLayer* later = view.LayerStore()->NewLayer();
    (new TGeoDataObject(&later->ObjectStore()))->SetTitle("Object1");
    // The layer store search returns a position (store and index) and finds the reader's layer
    // first.
    const TEarthObjectPosition last = view.LayerStore()->FindObjectByTitle("object1", nullptr);
    EXPECT_EQ(last.Store, reader);
    EXPECT_EQ(last.Index, 1);
    // Discarding unloads object 1, so the saved position now names a summary.
    reader->DiscardObjects();
    ASSERT_FALSE(reader->GetObjectData(1).IsObject());
    // The search goes on from index 1 even though that object is unloaded. Object 1 is not found
    // again, but object 3 is found below.
    EXPECT_EQ(layer->FindObjectByTitle("object1", last), nullptr);
    EXPECT_EQ(layer->FindObjectByTitle("object3", last), reader->GetObject(3));
    EXPECT_EQ(later->FindObjectByTitle("object1", last), nullptr);  // not this layer's object
    // An empty position starts the search at the beginning of the layer.
    EXPECT_EQ(later->FindObjectByTitle("object1", TEarthObjectPosition{}), later->ObjectStore().GetObject(0));
}

TEST_F(ObjectStoreTest, DiscardingUnloadsAndDeselectsWhatNobodyHolds)
{
    Open(3);
    TEarthObject* first = reader->GetObject(0);
    TEarthObject* second = reader->GetObject(1);
    view.LayerStore()->SetSelectedObject(first);
    // Object 1 is held, while object 0 is only selected.
    TEarthObjectHold hold(second);
    view.ClearRecords();
    reader->DiscardObjects();
    EXPECT_EQ(Loaded(), (std::vector<int32_t>{1}));
    // Discarding drops a selection it unloads and tells the view that nothing is selected now.
    EXPECT_FALSE(reader->GetObjectState(0).Has(osSelected));
    EXPECT_EQ(view.LayerStore()->SelectedObject(), nullptr);
    EXPECT_EQ(view.SelectChanges.back(), nullptr);
}

// --- Adding, removing, moving -----------------------------------------------------------------------

class InMemoryStoreTest : public ::testing::Test {
protected:
    // The layer and store are bound from view, which is declared first and therefore built first.
    InMemoryStoreTest() : layer(view.LayerStore()->NewLayer()), store(layer->ObjectStore())
    {
        for (int i = 0; i < 10; ++i) {
            auto* object = new TGeoDataObject(&store);
            object->SetLocation(P(i * 100, 0));
            objects.push_back(object);
        }
        // Only what each test does afterwards is counted.
        view.ClearRecords();
    }
    std::vector<int32_t> Indices() const
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < store.Count(); ++i) out.push_back(store.GetObjectData(i).Index());
        return out;
    }
    TModelTestView view;
    TEarthLayer* layer;
    TEarthObjectStore& store;
    std::vector<TGeoDataObject*> objects;
};

TEST_F(InMemoryStoreTest, AddedObjectsAreAppendedAndPinned)
{
    EXPECT_EQ(store.Count(), 10);
    EXPECT_EQ(Indices(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(store.Modified());
    EXPECT_FALSE(objects[0]->State().Has(osDiscardable));
    // Each add stamps its object later than the one before.
    EXPECT_GT(objects[9]->AccessStamp(), objects[0]->AccessStamp());
    // Activating clears the modified mark that the additions set.
    store.Activate();
    EXPECT_FALSE(store.Modified());
}

TEST_F(InMemoryStoreTest, RemovedObjectIsDetachedAndTheRestRenumbered)
{
    TGeoDataObject* removed = objects[3];
    store.RemoveObject(removed);
    // Removal does not free the object, so the test takes ownership and frees it at the end.
    std::unique_ptr<TGeoDataObject> owned(removed);
    EXPECT_EQ(store.Count(), 9);
    EXPECT_EQ(Indices(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(store.GetObject(3), objects[4]);
    // A removed object has no index, no store and only the deleted state.
    EXPECT_EQ(removed->Index(), -1);
    EXPECT_EQ(removed->Store(), nullptr);
    EXPECT_EQ(removed->State(), TEarthObjectStateSet{osDeleted});
    EXPECT_GT(view.Redraws, 0);
}

// Records its title when it is freed.
class TrackedObject : public TGeoDataObject {
public:
    TrackedObject(TEarthObjectStore* Store, const std::string& Title, std::vector<std::string>& Freed)
        : TGeoDataObject(Store), FFreed(Freed)
    {
        SetTitle(Title);
    }
    // The suffix shows whether the object was still attached to a store when it was freed.
    ~TrackedObject() override { FFreed.push_back(Title() + (Store() ? " in store" : "")); }

private:
    std::vector<std::string>& FFreed;
};

TEST(RemoveAllObjectsTest, EveryObjectIsLoadedTakenOutFromTheLastAndFreed)
{
    struct Case {
        const char* Name;
        bool FileBacked;
    };
    for (const Case& c : {Case{"in memory", false}, Case{"file-backed", true}}) {
        SCOPED_TRACE(c.Name);
        TModelTestView view;
        TEarthLayer& layer = *view.LayerStore()->NewLayer();
        TModelTestReader* reader = nullptr;
        std::vector<std::string> freed;
        if (c.FileBacked) {
            reader = new TModelTestReader(&view, Lines(5));
            layer.SetObjectStore(reader);
            reader->LoadSummaries();
        } else {
            for (int i = 0; i < 5; ++i) new TrackedObject(&layer.ObjectStore(), std::to_string(i), freed);
        }
        TEarthObjectStore& store = layer.ObjectStore();
        view.LayerStore()->SetSelectedObject(store.GetObject(2));
        // Every object is loaded first, then taken out from the last index down and freed. The
        // file-backed case shows the loads, and the in-memory case shows the freeing order 4 to 0,
        // with no object still in the store when freed.
        store.RemoveAllObjects();
        EXPECT_EQ(store.Count(), 0);
        EXPECT_TRUE(store.Modified());
        EXPECT_EQ(view.LayerStore()->SelectedObject(), nullptr);
        if (reader)
            EXPECT_EQ(reader->TotalLoads(), 5);
        else
            EXPECT_EQ(freed, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
        store.RemoveAllObjects();  // nothing left: nothing happens
        EXPECT_EQ(store.Count(), 0);
    }
}

TEST_F(InMemoryStoreTest, MovingObjectsRenumbersThem)
{
    // Object 1 moves to index 4, and objects 2 to 4 shift down by one.
    store.MoveObject(1, 4);
    EXPECT_EQ(store.GetObject(4), objects[1]);
    EXPECT_EQ(store.GetObject(1), objects[2]);
    // Moving object 8 to the front shifts the objects before it up by one.
    store.MoveObject(8, 0);
    EXPECT_EQ(store.GetObject(0), objects[8]);
    EXPECT_EQ(Indices(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    store.MoveObject(0, 10);  // out of range: nothing
    EXPECT_EQ(store.GetObject(0), objects[8]);
    EXPECT_GT(view.Redraws, 0);
}

TEST_F(InMemoryStoreTest, ObjectsMoveBetweenStores)
{
    TEarthLayer* other = view.LayerStore()->NewLayer();
    // The object goes to the end of the other store, and the objects behind it in this store move
    // up by one.
    objects[0]->SetStore(&other->ObjectStore());
    EXPECT_EQ(store.Count(), 9);
    EXPECT_EQ(other->ObjectStore().Count(), 1);
    EXPECT_EQ(objects[0]->Index(), 0);
    EXPECT_EQ(store.GetObject(0), objects[1]);

    // The move keeps how the object is drawn and whether it is chosen; only removal marks it deleted.
    objects[1]->SetClosed(true);
    objects[1]->SetHidden(true);
    objects[1]->SetSelected(true);
    objects[1]->SetStore(&other->ObjectStore());
    const TEarthObjectStateSet moved = objects[1]->State();
    EXPECT_TRUE(moved.Has(osClosed));
    EXPECT_TRUE(moved.Has(osHidden));
    EXPECT_TRUE(moved.Has(osSelected));
    EXPECT_FALSE(moved.Has(osDeleted));
    EXPECT_EQ(other->ObjectStore().GetObjectState(1), moved);
    // Leaving for no store counts as removal: only osDeleted remains, and the test must free the
    // object itself.
    objects[2]->SetStore(nullptr);
    EXPECT_EQ(objects[2]->State(), (TEarthObjectStateSet{osDeleted}));
    delete objects[2];
}

TEST_F(InMemoryStoreTest, RectangleOfTheStore)
{
    TEarthObjectStore& empty = view.LayerStore()->NewLayer()->ObjectStore();
    // An empty store reports this one-unit rectangle.
    EXPECT_EQ(empty.GetMER(), (TMER{0, 0, 1, 1}));
    auto* one = new TGeoDataObject(&empty);
    one->PointsGroups().NewGroup()->AddPoint(P(10, 20));
    one->PointsGroups().GetGroup(0)->AddPoint(P(15, 25));
    // Points (10, 20) and (15, 25) give a rectangle starting at (9, 19), one unit west and south
    // of the lowest point, and 6 units across each way.
    EXPECT_EQ(empty.GetMER(), (TMER{9, 19, 6, 6}));
    // A rectangle across 180 degrees is cut there.
    auto* wide = new TGeoDataObject(&empty);
    wide->PointsGroups().NewGroup()->AddPoint(P(970000000, 0));
    wide->PointsGroups().GetGroup(0)->AddPoint(P(-970000000, 10));
    // The wide object brings the south edge to -1, one below its latitude 0, and stretches the
    // east edge to 972,000,000, where the cut at 180 degrees lies. A height of 26 from -1 still
    // covers latitude 25.
    EXPECT_EQ(empty.GetMER(), (TMER{9, -1, 972000000 - 9, 26}));
}

// An object that records what it sees when its store calls its hook.
struct HookCall {
    int32_t Index;
    size_t CreateEvents;  // OnObjectCreate events the view had raised by then
    bool operator==(const HookCall&) const = default;
};
class HookedObject : public TGeoDataObject {
public:
    HookedObject(TEarthObjectStore* Store, std::vector<HookCall>& Calls, TModelTestView& View)
        : TGeoDataObject(Store), FCalls(Calls), FView(View)
    {
    }
    // Records the index the object holds, and how many creations the view has announced, at the
    // moment the store calls the hook.
    void Loaded() override { FCalls.push_back({Index(), FView.CreatedObjects.size()}); }

private:
    std::vector<HookCall>& FCalls;
    TModelTestView& FView;
};
class HookedReader : public TEarthObjectStore {
public:
    HookedReader(TModelTestView& View, std::vector<HookCall>& Calls)
        : TEarthObjectStore(&View), FCalls(Calls), FView(View)
    {
    }

protected:
    // Every load gives a hooked object, whatever the index or flag.
    std::unique_ptr<TEarthObject> LoadObject(int32_t, bool) override
    {
        return std::make_unique<HookedObject>(this, FCalls, FView);
    }

private:
    std::vector<HookCall>& FCalls;
    TModelTestView& FView;
};

TEST(ObjectStoreHookTest, ObjectsHearWhenTheyHaveTakenTheirSlot)
{
    struct Case {
        const char* Name;
        std::function<void(TEarthObjectStore&, std::vector<HookCall>&, TModelTestView&)> Act;
        std::vector<HookCall> Calls;
    };
    const std::vector<Case> cases = {
        // Added objects (moved here from another store): once each, at their new index.
        {"added",
         [](TEarthObjectStore& Store, std::vector<HookCall>& Calls, TModelTestView& View) {
             // Built in another store, these objects raise no hook there: only the two moves
             // appear in the expected calls.
             TEarthObjectStore& other = View.LayerStore()->NewLayer()->ObjectStore();
             auto* first = new HookedObject(&other, Calls, View);
             auto* second = new HookedObject(&other, Calls, View);
             first->SetStore(&Store);
             second->SetStore(&Store);
         },
         {{0, 0}, {1, 0}}},
        // Loaded objects: in their slot, before the view hears of the new object; not again when used.
        {"loaded",
         [](TEarthObjectStore& Store, std::vector<HookCall>&, TModelTestView&) {
             Store.SetCount(3);
             // The hook runs with the object already in slot 2 while the view's creation list is
             // still empty, and the second request loads nothing.
             Store.GetObject(2);
             Store.GetObject(2);
         },
         {{2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TModelTestView view;
        std::vector<HookCall> calls;
        // The store is given to a new layer, which then owns it.
        auto* store = new HookedReader(view, calls);
        view.LayerStore()->NewLayer()->SetObjectStore(store);
        c.Act(*store, calls, view);
        EXPECT_EQ(calls, c.Calls);
    }
}

// --- Lifetime -----------------------------------------------------------------------------------

TEST(ObjectStoreLifetimeTest, TheLastLayerToLeaveFreesTheStore)
{
    TModelTestView view;
    TEarthLayer* first = view.LayerStore()->NewLayer();
    TEarthLayer* second = view.LayerStore()->NewLayer();
    // A store registers with the view's cache as soon as it is built, before any layer uses it.
    auto* store = new TEarthObjectStore(&view);
    EXPECT_EQ(view.Cache().Stores(), (std::vector<TEarthObjectStore*>{store}));
    first->SetObjectStore(store);
    second->SetObjectStore(store);
    EXPECT_EQ(store->LayerCount(), 2);
    EXPECT_EQ(store->GetLayer(1), second);
    // GetLayer beyond the last layer gives null.
    EXPECT_EQ(store->GetLayer(2), nullptr);

    // Detaching one layer leaves the store alive for the other.
    first->SetObjectStore(nullptr);
    EXPECT_EQ(view.Cache().Stores().size(), 1u);
    view.ClearRecords();
    // Deleting the last layer frees the store too. The layer's destruction is announced first, and
    // the store's comes somewhere after it.
    view.LayerStore()->DeleteLayer(second);
    EXPECT_TRUE(view.Cache().Stores().empty());
    ASSERT_FALSE(view.Notifications.empty());
    EXPECT_EQ(view.Notifications.front(), (std::pair<TEarthNotifyKind, TEarthRoot*>{nkLayerDestroying, second}));
    bool storeGone = false;
    for (const auto& n : view.Notifications) storeGone |= n.first == nkStoreDestroying && n.second == store;
    EXPECT_TRUE(storeGone);
}

TEST(ObjectStoreLifetimeTest, ActivatingReportsToTheViewAndTheLayers)
{
    TModelTestView view;
    TEarthObjectStore& store = view.LayerStore()->NewLayer()->ObjectStore();
    view.ClearRecords();
    store.SetActive(true);
    EXPECT_TRUE(store.Active());
    ASSERT_EQ(view.Notifications.size(), 1u);
    EXPECT_EQ(view.Notifications[0].first, nkStoreActiveChanged);
    EXPECT_EQ(view.Redraws, 2);  // the layers hear of the change, then the view
    // Setting the same value again announces nothing.
    store.SetActive(true);
    EXPECT_EQ(view.Notifications.size(), 1u);
}

// --- Indexing a file --------------------------------------------------------------------------------

TEST(FileReaderTest, IndexingLoadsEveryObjectAndReportsProgress)
{
    TModelTestView view;
    auto* reader = new TModelTestReader(&view, {});
    view.LayerStore()->NewLayer()->SetObjectStore(reader);
    // A 6-byte header line followed by 600 lines of 7 bytes each, 4,206 bytes in all.
    std::string text = "LAYER\n";
    for (int i = 0; i < 600; ++i) text += "object\n";
    std::istringstream stream(text);

    // Indexing loads every object once and records where each one starts.
    EXPECT_TRUE(reader->BuildIndex(stream));
    EXPECT_EQ(reader->Count(), 600);
    EXPECT_EQ(reader->TotalLoads(), 600);
    // Object 1 begins after the header and object 0, at 6 + 7 = 13.
    EXPECT_EQ(reader->Positions[1], 13);
    ASSERT_EQ(view.ProgressReports.size(), 4u);
    EXPECT_EQ(view.ProgressReports[0], (std::pair<TProgressMessage, std::string>{pmStart, "Mapping"}));
    // The first percent report comes at the end of object 256, byte 6 + 256 × 7 = 1,798 of 4,206,
    // which is 42 per cent after integer division.
    EXPECT_EQ(view.ProgressReports[1], (std::pair<TProgressMessage, std::string>{pmPercent, std::to_string((6 + 256 * 7) * 100 / int(text.size()))}));
    EXPECT_EQ(view.ProgressReports[2].first, pmPercent);
    EXPECT_EQ(view.ProgressReports[3], (std::pair<TProgressMessage, std::string>{pmEnd, "Finished"}));

    // A stream that starts with another header is refused and leaves no objects.
    std::istringstream wrong("SHAPES\nobject\n");
    EXPECT_FALSE(reader->BuildIndex(wrong));
    EXPECT_EQ(reader->Count(), 0);
}

TEST(FileReaderTest, FileNameIsWhatTheViewFinds)
{
    TModelTestView view;
    auto* reader = new TModelTestReader(&view, {});
    view.LayerStore()->NewLayer()->SetObjectStore(reader);
    view.KnownFiles["roads.lyr"] = "/data/maps/roads.lyr";
    // The view turns a bare name into the full path it knows.
    reader->SetFileName("roads.lyr");
    EXPECT_EQ(reader->FileName(), "/data/maps/roads.lyr");
    // A name the view does not know leaves the file name empty.
    reader->SetFileName("missing.lyr");
    EXPECT_EQ(reader->FileName(), "");
}

}  // namespace
