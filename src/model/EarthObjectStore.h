#pragma once
// The container of a layer's objects. Every entry is either a loaded object or only its summary;
// drawing decisions and rectangle hit tests run on summaries, and objects are loaded on demand and
// counted in the view's object cache, which unloads the least recently used ones again. The base class
// is also the in-memory store of layers the user draws; file-backed stores derive from TEarthFileReader.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/EarthObject.h"
#include "persistence/EarthENVPersistent.h"

class TEarthLayer;
class TEarthPresenterStore;
class TEarthViewOwner;
struct TEarthCacheItem;

// What a store tells the layers that use it.
enum TLayerNotification : uint8_t {
    lnShow, lnHide, lnObjectAdded, lnObjectRemoved, lnChanged, lnSelectionChanged
};

// Counts read from files pass through Count and SetCapacity; beyond this the data cannot be sound.
constexpr int32_t MAX_STORE_OBJECTS = 1 << 25;

class TEarthObjectStore : public TEarthENVPersistent {
    EARTH_CLASS(TEarthObjectStore)
public:
    // Lists itself with the view. A store frees itself when its last layer detaches.
    explicit TEarthObjectStore(TEarthViewOwner* View);
    ~TEarthObjectStore() override;
    TEarthObjectStore(const TEarthObjectStore&) = delete;
    TEarthObjectStore& operator=(const TEarthObjectStore&) = delete;

    TEarthViewOwner& View() const { return *FView; }
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    // Loaded objects are pinned: not counted in the cache and never unloaded.
    bool NoCache() const { return FNoCache; }
    void SetNoCache(bool Value) { FNoCache = Value; }
    // While the store materialises an object, objects created for it are not appended.
    bool Loading() const { return FLoading; }
    bool Modified() const { return FModified; }
    // Grows with every edit of the objects (added, removed, moved in the list, or changed themselves) but
    // not while objects are loaded from the data source; the moved flag Modified misses point edits.
    uint64_t ChangeCount() const { return FChangeCount; }
    void NoteChange()
    {
        if (!FLoading) ++FChangeCount;
    }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }
    TEarthPresenterStore& Presenters() { return *FPresenters; }

    int32_t Count() const { return FCount; }
    // Frees the entries past n; new slots are empty. EEarthException for a negative or absurd count.
    void SetCount(int32_t NewCount);
    int32_t Capacity() const { return static_cast<int32_t>(FEntries.size()); }
    void SetCapacity(int32_t NewCapacity);

    // Per entry, without loading; an empty slot answers as a new summary does. 0 <= i < Count.
    TMER GetObjectMER(int32_t i) const
    {
        const TEarthObjectData* e = Entry(i);
        return !e ? TMER{} : e->IsObject() ? e->GetMER() : e->FMER;
    }
    int32_t GetObjectPresenterID(int32_t i) const
    {
        const TEarthObjectData* e = Entry(i);
        return e ? e->FPresenterID : 0;
    }
    TEarthObjectStateSet GetObjectState(int32_t i) const
    {
        const TEarthObjectData* e = Entry(i);
        return e ? e->FState : TEarthObjectStateSet{osNew};
    }
    int32_t GetObjectTag(int32_t i) const
    {
        const TEarthObjectData* e = Entry(i);
        return e ? e->FTag : 0;
    }
    double GetObjectValue(int32_t i) const
    {
        const TEarthObjectData* e = Entry(i);
        return e ? e->FValue : 0;
    }
    void SetObjectMER(int32_t i, const TMER& MER) { GetObjectData(i).FMER = MER; }
    void SetObjectPresenterID(int32_t i, int32_t ID)
    {
        GetObjectData(i).SetPresenterID(ID);
        NoteChange();
    }
    void SetObjectState(int32_t i, TEarthObjectStateSet State) { GetObjectData(i).FState = State; }
    void SetObjectValue(int32_t i, double Value) { GetObjectData(i).FValue = Value; }
    void SetObjectTag(int32_t i, int32_t Tag) { GetObjectData(i).FTag = Tag; }

    // The loaded object, loading it when needed; stamps it as just used.
    TEarthObject* GetObject(int32_t i);
    // For an index scan: loads object i and keeps it loaded while the view's object cache has room for it,
    // else keeps its summary alone. A scan of a file larger than the cache so leaves the objects it read
    // first loaded, and unloads none of them to make room for the next.
    void LoadForIndex(int32_t i);
    // The object at i only when it is loaded; null for a summary or an empty slot. 0 <= i < Count.
    TEarthObject* LoadedObject(int32_t i) const;
    // The entry; an empty slot first receives a summary marked osNew.
    TEarthObjectData& GetObjectData(int32_t i);
    // Puts Entry in slot i and frees what stood there.
    void SetObjectData(int32_t i, std::unique_ptr<TEarthObjectData> Entry);

    // The stores' rectangle, cut at 180 degrees; (0, 0, 1, 1) without objects.
    TMER GetMER() const;

    int32_t LayerCount() const { return static_cast<int32_t>(FLayers.size()); }
    // Null out of range.
    TEarthLayer* GetLayer(int32_t i) const;
    void AttachLayer(TEarthLayer* Layer);
    // The last layer to leave frees the store.
    void DetachLayer(TEarthLayer* Layer);
    void NotifyLayers(TLayerNotification Code, TEarthObject* Object);

    void Activate();
    void Deactivate() { SetActive(false); }
    // Appends the object (moving it here from another store); ignored while loading.
    void AddObject(TEarthObject* Object);
    // Takes the object out without freeing it: it is marked osDeleted and belongs to the caller.
    void RemoveObject(TEarthObject* Object);
    // Loads and takes out every object, from the last to the first; nobody else holds them, so they are freed.
    void RemoveAllObjects();
    void MoveObject(int32_t FromIndex, int32_t ToIndex);
    // Unloads every discardable object that nobody holds, so it is built again on next use.
    void DiscardObjects();

    // For the view's object cache: the bytes of the objects it counts, and, when Items is given, those of
    // them that may be unloaded now (not selected, not held).
    int64_t CollectCached(std::vector<TEarthCacheItem>* Items) const;
    // Replaces a loaded object by its summary.
    void UnloadObject(int32_t i);

    // The "Objects" element: the class name only, never the objects.
    void LoadFromElement(const TGXML_Element* Element) override;
    std::unique_ptr<TGXML_Element> SaveToElement() const override;

protected:
    // The object of entry i made from the data source; IsNew when the entry was never filled.
    virtual std::unique_ptr<TEarthObject> LoadObject(int32_t i, bool IsNew);
    virtual bool Open();
    virtual bool Close();

private:
    const TEarthObjectData* Entry(int32_t i) const
    {
        if (i < 0 || i >= FCount) BadIndex("GetObjectData", i);
        return FEntries[static_cast<size_t>(i)].get();
    }
    [[noreturn]] static void BadIndex(const char* Operation, int32_t i);
    TEarthObject* Load(int32_t i);
    // Load without counting the object in the view's object cache; CountInCache counts its Size bytes.
    TEarthObject* LoadUncounted(int32_t i);
    void CountInCache(TEarthObject& Object, int64_t Size);
    // Frees an entry that has left its slot; a loaded object is detached first.
    void FreeEntry(std::unique_ptr<TEarthObjectData> Entry);
    // The layer store must not keep an object that is no longer selectable through this store.
    void ForgetObject(TEarthObject* Object);
    // Takes a loaded object that leaves its slot out of the view's object memory, if it was counted there.
    void Uncount(const TEarthObject& Object);
    void Renumber(int32_t From);

    TEarthViewOwner* FView;
    std::vector<std::unique_ptr<TEarthObjectData>> FEntries;  // Capacity slots, the first Count in use
    std::vector<TEarthLayer*> FLayers;
    std::unique_ptr<TEarthPresenterStore> FPresenters;
    std::string FName;
    int32_t FCount = 0;
    bool FActive = false;
    bool FNoCache = false;
    bool FLoading = false;
    bool FModified = false;
    uint64_t FChangeCount = 0;
    bool FDestroying = false;
};

// The view of the layer a store is created for by name; null for any other owner, which the store's
// constructor refuses.
TEarthViewOwner* LayerView(TEarthRoot* Owner);

template <class Store>
TEarthRoot* CreateStoreForLayer(TEarthRoot* Owner)
{
    return new Store(LayerView(Owner));
}

// The registry's way of creating an object class by name in a store.
template <class Object>
TEarthRoot* CreateEarthObject(TEarthRoot* Owner)
{
    return new Object(dynamic_cast<TEarthObjectStore*>(Owner));
}
