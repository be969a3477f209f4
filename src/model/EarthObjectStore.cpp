/*
 * Keeps a vector of slots, the first FCount in use, each holding nothing, a summary
 * TEarthObjectData, or a loaded TEarthObject derived from it. GetObject and LoadForIndex turn a
 * summary into an object through the virtual LoadObject, copy the summary's fields onto it and
 * count its bytes in the view's cache. UnloadObject and DiscardObjects turn the object back into a
 * summary. AddObject, RemoveObject and MoveObject edit the list, renumber FIndex from the changed
 * slot and tell the attached layers and the view. The store deletes itself when DetachLayer
 * removes its last layer, except while its own destructor runs.
 */
#include "model/EarthObjectStore.h"

#include <algorithm>

#include "foundation/EarthException.h"
#include "foundation/PropertyAccessors.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/ModelProperties.h"
#include "model/ObjectCache.h"
#include "presenters/EarthPresenterStore.h"
#include "view/EarthViewOwner.h"

// Registers the class under TEarthENVPersistent with CreateStoreForLayer as its factory, so a
// store created by name receives the view of the layer that owns it.
EARTH_CLASS_DEFINE(TEarthObjectStore, TEarthENVPersistent, CreateStoreForLayer<TEarthObjectStore>)

TEarthViewOwner* LayerView(TEarthRoot* Owner)
{
    // For an owner that is not a layer, the dynamic_cast gives null, and the constructor then
    // throws.
    auto* layer = dynamic_cast<TEarthLayer*>(Owner);
    return layer ? &layer->View() : nullptr;
}

TEarthObjectStore::TEarthObjectStore(TEarthViewOwner* View) : FView(View)
{
    if (!View) throw EEarthException("TEarthObjectStore.Create passed nil Parent");
    FPresenters = std::make_unique<TEarthPresenterStore>(View);
    // The view is told last, once FPresenters is set, so a listener that reaches back into the
    // store finds it complete.
    View->Notify(nkStoreCreated, this);
}

TEarthObjectStore::~TEarthObjectStore()
{
    // Set first: while it holds, DetachLayer removes a layer but does not delete this store again.
    FDestroying = true;
    if (TEarthLayerStore* layers = FView->LayerStore()) layers->ForgetStore(this);
    FView->Notify(nkStoreDestroying, this);
    // Closing notifies the layers. SetCount(0) then passes every entry through FreeEntry, so
    // loaded objects are uncounted and detached before the vector is cleared.
    SetActive(false);
    SetCount(0);
    FEntries.clear();
    for (TEarthLayer* layer : FLayers) layer->ForgetObjectStore(this);
    FLayers.clear();
}

void TEarthObjectStore::SetActive(bool Value)
{
    if (Value == FActive) return;
    // Opening leaves the store active when Open succeeds; closing leaves it active only if Close
    // fails. Both base versions notify the layers with lnChanged and return true.
    FActive = Value ? Open() : !Close();
    FView->Notify(nkStoreActiveChanged, this);
}

bool TEarthObjectStore::Open()
{
    NotifyLayers(lnChanged, nullptr);
    return true;
}

bool TEarthObjectStore::Close()
{
    NotifyLayers(lnChanged, nullptr);
    return true;
}

void TEarthObjectStore::Activate()
{
    SetActive(true);
    // Cleared after opening, so whatever opening did does not count as an edit.
    FModified = false;
}

void TEarthObjectStore::SetCount(int32_t NewCount)
{
    // The check runs before anything is freed, so a bad count leaves the store unchanged.
    if (NewCount < 0 || NewCount > MAX_STORE_OBJECTS)
        throw EEarthException("TEarthObjectStore.SetCount: Bad object count " + std::to_string(NewCount));
    // Frees entries from the top down, and each leaves its slot before FreeEntry runs. The
    // capacity is never reduced here.
    while (FCount > NewCount) {
        --FCount;
        FreeEntry(std::move(FEntries[static_cast<size_t>(FCount)]));
    }
    // Growth keeps 255 spare slots. For example, capacity 0 and SetCount(10) give capacity 265;
    // SetCount(265) then gives 520, because 265 >= 265.
    if (NewCount >= Capacity()) SetCapacity(NewCount + 255);
    FCount = NewCount;
}

void TEarthObjectStore::SetCapacity(int32_t NewCapacity)
{
    if (NewCapacity < 0 || NewCapacity > MAX_STORE_OBJECTS + 255)
        throw EEarthException("TEarthObjectStore.SetCapacity: Bad capacity " + std::to_string(NewCapacity));
    // Entries past the new end are freed one by one before the resize, so loaded objects are
    // uncounted and detached instead of only being destroyed.
    for (int32_t i = Capacity() - 1; i >= NewCapacity; --i) FreeEntry(std::move(FEntries[static_cast<size_t>(i)]));
    FEntries.resize(static_cast<size_t>(NewCapacity));
    // Shrinking below the count also shortens the list.
    FCount = std::min(FCount, NewCapacity);
}

void TEarthObjectStore::BadIndex(const char* Operation, int32_t i)
{
    throw EEarthException(std::string(Operation) + ": Invalid Index " + std::to_string(i));
}

TEarthObject* TEarthObjectStore::LoadedObject(int32_t i) const
{
    const TEarthObjectData* e = Entry(i);
    // Only an entry that IsObject is a loaded object. The const_cast hands a mutable object out of
    // a const accessor.
    return e && e->IsObject() ? static_cast<TEarthObject*>(const_cast<TEarthObjectData*>(e)) : nullptr;
}

TEarthObjectData& TEarthObjectStore::GetObjectData(int32_t i)
{
    if (i < 0 || i >= FCount) BadIndex("GetObjectData", i);
    auto& slot = FEntries[static_cast<size_t>(i)];
    // Slots are filled lazily. Entry reads never allocate, but this accessor gives an empty slot a
    // summary marked osNew.
    if (!slot) {
        slot = std::make_unique<TEarthObjectData>();
        slot->FIndex = i;
        slot->FState = TEarthObjectStateSet{osNew};
    }
    return *slot;
}

void TEarthObjectStore::SetObjectData(int32_t i, std::unique_ptr<TEarthObjectData> Entry)
{
    if (i < 0 || i >= FCount) BadIndex("SetObjectData", i);
    auto& slot = FEntries[static_cast<size_t>(i)];
    // An equal pointer, for example both null, leaves the slot untouched.
    if (slot == Entry) return;
    // The old entry leaves the slot before the new one arrives, so FreeEntry always sees an entry
    // that is already out of its slot.
    std::unique_ptr<TEarthObjectData> old = std::move(slot);
    slot = std::move(Entry);
    FreeEntry(std::move(old));
}

void TEarthObjectStore::FreeEntry(std::unique_ptr<TEarthObjectData> Entry)
{
    // A null entry or a summary needs no bookkeeping; it is destroyed when Entry goes out of
    // scope.
    if (!Entry || !Entry->IsObject()) return;
    auto* object = static_cast<TEarthObject*>(Entry.get());
    Uncount(*object);
    ForgetObject(object);
    // Detached first, so that it does not take itself out of the store as it goes.
    object->FStore = nullptr;
    object->FIndex = -1;
}

void TEarthObjectStore::ForgetObject(TEarthObject* Object)
{
    if (TEarthLayerStore* layers = FView->LayerStore()) layers->ForgetObject(Object);
}

void TEarthObjectStore::Uncount(const TEarthObject& Object)
{
    // Subtracts the same MemorySize that was added, and only when CountsAsCached says the object
    // was counted.
    if (Object.CountsAsCached()) FView->AddCacheUsage(-Object.MemorySize());
}

TEarthObject* TEarthObjectStore::GetObject(int32_t i)
{
    TEarthObjectData& entry = GetObjectData(i);
    // A summary is loaded through Load, which also counts the object in the cache.
    TEarthObject* object = entry.IsObject() ? static_cast<TEarthObject*>(&entry) : Load(i);
    // The access stamp orders objects for least-recently-used unloading in CollectCached.
    object->FAccessStamp = FView->NextAccessStamp();
    return object;
}

void TEarthObjectStore::LoadForIndex(int32_t i)
{
    // An object that is already loaded returns here without a new stamp.
    if (GetObjectData(i).IsObject()) return;
    TEarthObject* object = LoadUncounted(i);
    object->FAccessStamp = FView->NextAccessStamp();
    // With NoCache, the object stays loaded and is never counted.
    if (FNoCache) return;
    // For example, an object of 4000 bytes with 3000 bytes of room goes straight back to a
    // summary.
    if (const int64_t size = object->MemorySize(); size <= FView->CacheRoom())
        CountInCache(*object, size);
    else
        UnloadObject(i);
}

TEarthObject* TEarthObjectStore::Load(int32_t i)
{
    TEarthObject* object = LoadUncounted(i);
    if (!FNoCache) CountInCache(*object, object->MemorySize());
    return object;
}

void TEarthObjectStore::CountInCache(TEarthObject& Object, int64_t Size)
{
    // Counted as discardable, but held while its own addition may unload others.
    Object.FState.Include(osDiscardable);
    // The hold ends with this scope, after AddCacheUsage has made its room.
    TEarthObjectHold hold(&Object);
    FView->AddCacheUsage(Size);
}

TEarthObject* TEarthObjectStore::LoadUncounted(int32_t i)
{
    // Copied first: the summary is freed when the object takes its slot.
    const TEarthObjectData& entry = *FEntries[static_cast<size_t>(i)];
    const TEarthObjectStateSet state = entry.FState;
    const TMER mer = entry.FMER;
    const double value = entry.FValue;
    const int32_t tag = entry.FTag;
    const uint16_t recordFlags = entry.FRecordFlags;
    const int32_t presenterID = entry.FPresenterID;
    // osNew marks a summary that was never filled, so a new object keeps the values LoadObject
    // gave it.
    const bool isNew = state.Has(osNew);

    std::unique_ptr<TEarthObject> loaded;
    // While FLoading is set, AddObject ignores objects built for this store and NoteChange does
    // not count. It is reset before an exception is passed on.
    FLoading = true;
    try {
        loaded = LoadObject(i, isNew);
    } catch (...) {
        FLoading = false;
        throw;
    }
    FLoading = false;
    // The base LoadObject returns null, so a store without a data source can only give out objects
    // that were added as objects.
    if (!loaded) throw EEarthException("TEarthReader returned nil object");

    TEarthObject* object = loaded.get();
    if (!isNew) {
        object->FState = state;
        object->FMER = mer;
        object->FValue = value;
        object->FTag = tag;
        object->FRecordFlags = recordFlags;
    }
    // The summary's presenter overrides the source's. The object is not drawn yet: no invalidation.
    if (presenterID != 0) object->TEarthObjectData::SetPresenterID(presenterID);
    // An object built elsewhere leaves its previous store, then is attached directly, bypassing
    // AddObject.
    if (object->FStore != this) {
        object->SetStore(nullptr);
        object->FStore = this;
    }
    // The slot takes ownership, and the summary that entry referred to is freed here.
    SetObjectData(i, std::move(loaded));
    object->FIndex = i;
    object->Loaded();
    FView->DoObjectCreate(object);
    // A state copied from the summary may carry osDiscardable; it is set again only by
    // CountInCache, after this load.
    object->FState.Exclude(osDiscardable);
    return object;
}

std::unique_ptr<TEarthObject> TEarthObjectStore::LoadObject(int32_t, bool) { return nullptr; }

TMER TEarthObjectStore::GetMER() const
{
    // An empty store and a store whose entries all lack a rectangle give the same unit rectangle.
    if (FCount == 0) return TMER{0, 0, 1, 1};
    bool any = false;
    // The bounds are int64, so Long + Width cannot overflow before clamping.
    int64_t west = INT32_MAX, south = INT32_MAX, east = -INT32_MAX, north = -INT32_MAX;
    for (int32_t i = 0; i < FCount; ++i) {
        const TMER m = GetObjectMER(i);
        if (m == NO_MER) continue;
        any = true;
        if (m.Long < west) west = int64_t(m.Long) - 1;
        if (m.Lat < south) south = int64_t(m.Lat) - 1;
        east = std::max(east, int64_t(m.Long) + m.Width);
        north = std::max(north, int64_t(m.Lat) + m.Height);
    }
    if (!any) return TMER{0, 0, 1, 1};
    // Only longitude is limited to the 180-degree range; Clamp32 then fits each field into 32
    // bits.
    west = std::max<int64_t>(west, -EU_180_DEGREES);
    east = std::min<int64_t>(east, EU_180_DEGREES);
    return TMER{Clamp32(west), Clamp32(south), Clamp32(east - west), Clamp32(north - south)};
}

TEarthLayer* TEarthObjectStore::GetLayer(int32_t i) const
{
    return i >= 0 && i < LayerCount() ? FLayers[static_cast<size_t>(i)] : nullptr;
}

void TEarthObjectStore::AttachLayer(TEarthLayer* Layer)
{
    // Attaching a layer twice keeps one entry.
    if (std::find(FLayers.begin(), FLayers.end(), Layer) == FLayers.end()) FLayers.push_back(Layer);
}

void TEarthObjectStore::DetachLayer(TEarthLayer* Layer)
{
    FLayers.erase(std::remove(FLayers.begin(), FLayers.end(), Layer), FLayers.end());
    // After the last layer leaves, the store is deleted, and the caller must not touch it again.
    if (FLayers.empty() && !FDestroying) delete this;
}

void TEarthObjectStore::NotifyLayers(TLayerNotification Code, TEarthObject* Object)
{
    // A layer may leave the store in answer, which may free the store: walk a copy.
    const std::vector<TEarthLayer*> layers = FLayers;
    for (TEarthLayer* layer : layers) layer->Notification(Code, Object);
}

void TEarthObjectStore::AddObject(TEarthObject* Object)
{
    // Null objects are ignored, and so are objects constructed while this store loads.
    if (!Object || FLoading) return;
    if (Object->FStore != this) {
        Object->SetStore(this);  // leaves the old store and comes back here
        return;
    }
    // An object already listed at its own index is not appended a second time.
    if (Object->FIndex >= 0 && Object->FIndex < FCount && FEntries[static_cast<size_t>(Object->FIndex)].get() == Object)
        return;
    // SetCount adds an empty slot, and reset makes the store the owner of the object.
    SetCount(FCount + 1);
    FEntries[static_cast<size_t>(FCount - 1)].reset(Object);
    Object->FAccessStamp = FView->NextAccessStamp();
    Object->FIndex = FCount - 1;
    Object->Loaded();
    // The rectangle is recomputed on the next GetMER.
    Object->FState.Exclude(osValidMER);
    NotifyLayers(lnObjectAdded, Object);
    FView->Notify(nkStoreContentChanged, this);
    FModified = true;
    NoteChange();
}

void TEarthObjectStore::RemoveObject(TEarthObject* Object)
{
    if (!Object || Object->FStore != this) return;
    // Uncounting may unload objects; this one must survive until it is out.
    TEarthObjectHold hold(Object);
    const int32_t index = Object->FIndex;
    if (index < 0 || index >= FCount || FEntries[static_cast<size_t>(index)].get() != Object) {
        Object->FStore = nullptr;  // created for this store while it was loading: never listed
        return;
    }
    // The layers hear of the removal while the object is still listed at its index.
    NotifyLayers(lnObjectRemoved, Object);
    Uncount(*Object);
    ForgetObject(Object);
    Object->FState = TEarthObjectStateSet{osDeleted};
    (void)FEntries[static_cast<size_t>(index)].release();
    // Shifts the later slots down by one. For example, removing index 1 of 5 moves slots 2 to 4
    // into 1 to 3, and the moved-from slot 4 is left null.
    std::move(FEntries.begin() + index + 1, FEntries.begin() + FCount, FEntries.begin() + index);
    --FCount;
    Renumber(index);
    Object->FIndex = -1;
    Object->FStore = nullptr;
    FView->Notify(nkStoreContentChanged, this);
    FModified = true;
    NoteChange();
}

void TEarthObjectStore::RemoveAllObjects()
{
    // The layers hear of every removal and may take out others meanwhile.
    for (int32_t i = FCount - 1; i >= 0; i = std::min(i - 1, FCount - 1)) {
        TEarthObject* object = GetObject(i);
        RemoveObject(object);
        // RemoveObject clears the store of the object it took out, and this loop then deletes it.
        if (!object->Store()) delete object;
    }
}

void TEarthObjectStore::MoveObject(int32_t FromIndex, int32_t ToIndex)
{
    // Equal or out-of-range indexes do nothing.
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= FCount || ToIndex >= FCount) return;
    auto first = FEntries.begin();
    // A rotation moves one slot. With entries A B C D, moving 1 to 3 gives A C D B, and moving 3
    // to 1 gives A D B C.
    if (FromIndex < ToIndex)
        std::rotate(first + FromIndex, first + FromIndex + 1, first + ToIndex + 1);
    else
        std::rotate(first + ToIndex, first + FromIndex, first + FromIndex + 1);
    // Only the slots between the two indexes changed position, so renumbering from the lower one
    // is enough.
    Renumber(std::min(FromIndex, ToIndex));
    NotifyLayers(lnChanged, nullptr);
    FView->Notify(nkStoreContentChanged, this);
    FModified = true;
    NoteChange();
}

void TEarthObjectStore::Renumber(int32_t From)
{
    for (int32_t i = From; i < FCount; ++i)
        if (auto& e = FEntries[static_cast<size_t>(i)]) e->FIndex = i;
}

void TEarthObjectStore::DiscardObjects()
{
    for (int32_t i = 0; i < FCount; ++i) {
        TEarthObjectData* e = FEntries[static_cast<size_t>(i)].get();
        // Only loaded objects marked discardable qualify, so objects pinned by NoCache stay
        // loaded.
        if (!e || !e->IsObject() || !e->FState.Has(osDiscardable)) continue;
        auto* object = static_cast<TEarthObject*>(e);
        if (object->Held()) continue;
        // The object is deselected before it turns into a summary.
        object->SetSelected(false);
        UnloadObject(i);
    }
}

void TEarthObjectStore::UnloadObject(int32_t i)
{
    // The summary copies the object's data, and SetObjectData then frees the object through
    // FreeEntry.
    auto summary = std::make_unique<TEarthObjectData>();
    summary->Assign(&GetObjectData(i));
    SetObjectData(i, std::move(summary));
}

int64_t TEarthObjectStore::CollectCached(std::vector<TEarthCacheItem>* Items) const
{
    int64_t total = 0;
    for (int32_t i = 0; i < FCount; ++i) {
        const TEarthObjectData* e = FEntries[static_cast<size_t>(i)].get();
        // Summaries, pinned objects and selected ones are not what unloading can free.
        if (!e || !e->IsObject()) continue;
        const auto* object = static_cast<const TEarthObject*>(e);
        // Objects the cache does not count add nothing to the total.
        if (!object->CountsAsCached()) continue;
        const int64_t size = object->MemorySize();
        total += size;
        // Held objects add to the total but are not offered for unloading. Each item carries its
        // stamp, size, store and index.
        if (Items && !object->Held())
            Items->push_back(TEarthCacheItem{object->FAccessStamp, size, const_cast<TEarthObjectStore*>(this), i});
    }
    return total;
}

namespace {

// The properties published by name for this class, each bound to its getter and setter.
constexpr TPublishedProperty EARTH_OBJECT_STORE_PROPERTIES[] = {
    BooleanProperty<&TEarthObjectStore::Active, &TEarthObjectStore::SetActive>("Active"),
    IntegerProperty<&TEarthObjectStore::Count, &TEarthObjectStore::SetCount>("Count"),
    StringProperty<&TEarthObjectStore::Name, &TEarthObjectStore::SetName>("Name"),
    BooleanProperty<&TEarthObjectStore::NoCache, &TEarthObjectStore::SetNoCache>("NoCache"),
};

}  // namespace

const std::span<const TPublishedProperty> EarthObjectStoreProperties = EARTH_OBJECT_STORE_PROPERTIES;
