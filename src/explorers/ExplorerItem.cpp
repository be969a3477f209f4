/*
 * Resolves explorer items, which record where a thing sits (layer, store pointer, index), back to
 * the live layers, stores, presenters, objects, group lists and chains of the layer store. It also
 * maps a thing given by reference back to such an item. Every lookup first finds each pointer
 * again among the current layers before dereferencing it, so a stale item yields null or ekNone.
 * Resolution is chained: an object goes through its object store, its groups through the object,
 * and a chain through the groups.
 */
#include "explorers/ExplorerItem.h"

#include <algorithm>

#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/EarthObjectStore.h"
#include "model/GeoDataObject.h"
#include "presenters/EarthPresenterStore.h"

using enum TExplorerKind;

bool TExplorerItem::IsPresenterStore() const
{
    return Kind == ekGlobalPresenters || Kind == ekLayerPresenters || Kind == ekObjectPresenters;
}

// Presenter-store items compare by store pointer across all three kinds, so a global-presenters
// item and another presenter-store item naming the same store count as the same. Other kinds must
// match exactly, and root, layers and none match on kind alone.
bool TExplorerItem::Same(const TExplorerItem& Other) const
{
    if (IsPresenterStore() || Other.IsPresenterStore())
        return IsPresenterStore() && Other.IsPresenterStore() && PresenterStore == Other.PresenterStore;
    if (Kind != Other.Kind) return false;
    switch (Kind) {
    case ekLayer: return Layer == Other.Layer;
    case ekObjects: return ObjectStore == Other.ObjectStore;
    case ekPresenter: return Presenter == Other.Presenter;
    case ekObject:
    // An object and its group list compare by store and index, not by object pointer, so they
    // still match after the object has been freed and loaded again.
    case ekGroups: return ObjectStore == Other.ObjectStore && ObjectIndex == Other.ObjectIndex;
    case ekChain:
        return ObjectStore == Other.ObjectStore && ObjectIndex == Other.ObjectIndex && ChainIndex == Other.ChainIndex;
    default: return true;
    }
}

TEarthLayer* TExplorerItems::LayerOf(const TEarthObjectStore* Store) const
{
    // This is a linear scan in which the first layer holding Store wins. A null Store matches no
    // layer, because the address of a reference is never null.
    for (int32_t i = 0; i < FLayers.Count(); ++i) {
        TEarthLayer* layer = FLayers.GetLayer(i);
        if (layer->HasObjectStore() && &layer->ObjectStore() == Store) return layer;
    }
    return nullptr;
}

TEarthLayer* TExplorerItems::LayerOf(const TEarthPresenterStore* Store) const
{
    for (int32_t i = 0; i < FLayers.Count(); ++i) {
        TEarthLayer* layer = FLayers.GetLayer(i);
        if (&layer->Presenters() == Store || (layer->HasObjectStore() && &layer->ObjectStore().Presenters() == Store))
            return layer;
    }
    return nullptr;
}

// A store counts as live only while one of the current layers owns it; a store whose layer was
// removed is no longer found.
bool TExplorerItems::IsLiveObjectStore(const TEarthObjectStore* Store) const { return LayerOf(Store) != nullptr; }

std::vector<TEarthPresenterStore*> TExplorerItems::AllPresenterStores() const
{
    // The list is rebuilt on every call, so it follows layers being added or removed; each
    // liveness check pays for one pass over the layers.
    std::vector<TEarthPresenterStore*> stores{&FLayers.GlobalPresenters()};
    for (int32_t i = 0; i < FLayers.Count(); ++i) {
        TEarthLayer* layer = FLayers.GetLayer(i);
        stores.push_back(&layer->Presenters());
        if (layer->HasObjectStore()) stores.push_back(&layer->ObjectStore().Presenters());
    }
    return stores;
}

bool TExplorerItems::IsLivePresenterStore(const TEarthPresenterStore* Store) const
{
    const auto stores = AllPresenterStores();
    return std::find(stores.begin(), stores.end(), Store) != stores.end();
}

TEarthLayer* TExplorerItems::Layer(const TExplorerItem& Item) const
{
    // The pointer is handed back only after the layer store still lists it; a negative IndexOf
    // means the layer has gone.
    return Item.Layer && FLayers.IndexOf(Item.Layer) >= 0 ? Item.Layer : nullptr;
}

TEarthPresenterStore* TExplorerItems::PresenterStore(const TExplorerItem& Item) const
{
    return IsLivePresenterStore(Item.PresenterStore) ? Item.PresenterStore : nullptr;
}

TEarthPresenter* TExplorerItems::Presenter(const TExplorerItem& Item) const
{
    // A presenter is live only while its store is live and still holds it. A presenter moved to
    // another store resolves to null through this item.
    TEarthPresenterStore* store = PresenterStore(Item);
    if (!store) return nullptr;
    for (int32_t i = 0; i < store->Count(); ++i)
        if (store->GetPresenter(i) == Item.Presenter) return Item.Presenter;
    return nullptr;
}

TEarthObjectStore* TExplorerItems::ObjectStore(const TExplorerItem& Item) const
{
    return IsLiveObjectStore(Item.ObjectStore) ? Item.ObjectStore : nullptr;
}

TEarthObject* TExplorerItems::Object(const TExplorerItem& Item) const
{
    TEarthObjectStore* store = ObjectStore(Item);
    // The index is checked against the store's current count before GetObject is called, which may
    // load the object.
    if (!store || Item.ObjectIndex < 0 || Item.ObjectIndex >= store->Count()) return nullptr;
    return store->GetObject(Item.ObjectIndex);
}

TGroupsStore* TExplorerItems::Groups(const TExplorerItem& Item) const
{
    // A live object that is not a geographic object has no group list and gives null.
    auto* object = dynamic_cast<TGeoDataObject*>(Object(Item));
    return object ? &object->PointsGroups() : nullptr;
}

TPointStore* TExplorerItems::Chain(const TExplorerItem& Item) const
{
    TGroupsStore* groups = Groups(Item);
    return groups ? groups->PeekGroup(Item.ChainIndex) : nullptr;
}

bool TExplorerItems::IsLive(const TExplorerItem& Item) const
{
    // The root, the layer list and the global presenters always exist. Every other kind is live
    // only when it resolves again, and ekNone never is.
    switch (Item.Kind) {
    case ekRoot:
    case ekLayers:
    case ekGlobalPresenters: return true;
    case ekLayer: return Layer(Item) != nullptr;
    case ekLayerPresenters:
    case ekObjectPresenters: return PresenterStore(Item) != nullptr;
    case ekObjects: return ObjectStore(Item) != nullptr;
    case ekPresenter: return Presenter(Item) != nullptr;
    case ekObject: return Object(Item) != nullptr;
    case ekGroups: return Groups(Item) != nullptr;
    case ekChain: return Chain(Item) != nullptr;
    default: return false;
    }
}

TEarthRoot* TExplorerItems::Persistent(const TExplorerItem& Item) const
{
    switch (Item.Kind) {
    case ekLayer: return Layer(Item);
    case ekGlobalPresenters:
    case ekLayerPresenters:
    case ekObjectPresenters: return PresenterStore(Item);
    case ekObjects: return ObjectStore(Item);
    case ekPresenter: return Presenter(Item);
    case ekObject: return Object(Item);
    case ekGroups: return Groups(Item);
    case ekChain: return Chain(Item);
    default: return nullptr;
    }
}

TExplorerItem TExplorerItems::ItemOfObject(const TEarthObject& Object) const
{
    TEarthObjectStore* store = Object.Store();
    // The store must be live, and the object must be the very one the store has loaded at its own
    // index; anything else gives an ekNone item. The result leaves Layer unset.
    if (!IsLiveObjectStore(store) || Object.Index() < 0 || store->LoadedObject(Object.Index()) != &Object) return {};
    return {.Kind = ekObject, .ObjectStore = store, .ObjectIndex = Object.Index()};
}

TExplorerItem TExplorerItems::ItemOf(const TEarthRoot* Thing) const
{
    if (!Thing) return {};
    // Candidates are checked in order: the global store, then for each layer the layer itself, its
    // own presenters, its object store and that store's presenters. The first match wins.
    if (Thing == &FLayers.GlobalPresenters()) return {.Kind = ekGlobalPresenters, .PresenterStore = &FLayers.GlobalPresenters()};
    for (int32_t i = 0; i < FLayers.Count(); ++i) {
        TEarthLayer* layer = FLayers.GetLayer(i);
        if (Thing == layer) return {.Kind = ekLayer, .Layer = layer};
        if (Thing == &layer->Presenters())
            return {.Kind = ekLayerPresenters, .Layer = layer, .PresenterStore = &layer->Presenters()};
        if (!layer->HasObjectStore()) continue;
        TEarthObjectStore& store = layer->ObjectStore();
        if (Thing == &store) return {.Kind = ekObjects, .Layer = layer, .ObjectStore = &store};
        if (Thing == &store.Presenters())
            return {.Kind = ekObjectPresenters, .Layer = layer, .PresenterStore = &store.Presenters()};
    }
    // Objects, presenters, group lists and chains are told apart by their dynamic type; none of
    // their items carries a Layer.
    if (const auto* object = dynamic_cast<const TEarthObject*>(Thing)) return ItemOfObject(*object);
    if (const auto* presenter = dynamic_cast<const TEarthPresenter*>(Thing)) {
        // Every live store is searched, the global one first, and the first store holding the
        // presenter is taken.
        for (TEarthPresenterStore* store : AllPresenterStores())
            for (int32_t i = 0; i < store->Count(); ++i)
                if (store->GetPresenter(i) == presenter)
                    return {.Kind = ekPresenter, .PresenterStore = store, .Presenter = store->GetPresenter(i)};
        return {};
    }
    const auto* groups = dynamic_cast<const TGroupsStore*>(Thing);
    const auto* chain = dynamic_cast<const TPointStore*>(Thing);
    if (!groups && !chain) return {};
    for (int32_t l = 0; l < FLayers.Count(); ++l) {
        TEarthLayer* layer = FLayers.GetLayer(l);
        if (!layer->HasObjectStore()) continue;
        TEarthObjectStore& store = layer->ObjectStore();
        for (int32_t i = 0; i < store.Count(); ++i) {
            // Every index of every live object store is visited, and entries that are not loaded
            // geographic objects are skipped.
            auto* object = dynamic_cast<TGeoDataObject*>(store.LoadedObject(i));
            if (!object) continue;
            TGroupsStore& owned = object->PointsGroups();
            if (groups == &owned) return {.Kind = ekGroups, .ObjectStore = &store, .ObjectIndex = i};
            // Chains are scanned only when Thing is a point store, and only after the object's
            // group list has been tested.
            for (int32_t c = 0; chain && c < owned.Count(); ++c)
                if (owned.PeekGroup(c) == chain)
                    return {.Kind = ekChain, .ObjectStore = &store, .ObjectIndex = i, .ChainIndex = c};
        }
    }
    return {};
}
