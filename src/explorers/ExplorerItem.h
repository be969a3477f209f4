#pragma once
// What a node of the data explorer shows. Items are held by where they sit (layer, store, index) rather
// than by reference alone: the cache frees objects as it pleases and other commands delete layers,
// presenters and objects, so every use first finds the item again and gets nothing when it has gone.
#include <cstdint>
#include <vector>

class TEarthLayer;
class TEarthLayerStore;
class TEarthObject;
class TEarthObjectStore;
class TEarthPresenter;
class TEarthPresenterStore;
class TEarthRoot;
class TGroupsStore;
class TPointStore;

enum class TExplorerKind : uint8_t {
    ekNone,
    ekRoot,
    ekGlobalPresenters,
    ekLayers,
    ekLayer,
    ekLayerPresenters,   // a layer's own presenter store
    ekObjectPresenters,  // the presenter store of a layer's object store
    ekObjects,
    ekPresenter,
    ekObject,
    ekGroups,
    ekChain,
};

struct TExplorerItem {
    TExplorerKind Kind = TExplorerKind::ekNone;
    TEarthLayer* Layer = nullptr;  // the layer of layer, store and presenter-store items
    TEarthPresenterStore* PresenterStore = nullptr;
    TEarthPresenter* Presenter = nullptr;
    TEarthObjectStore* ObjectStore = nullptr;
    int32_t ObjectIndex = -1;
    int32_t ChainIndex = -1;

    bool IsPresenterStore() const;
    // Two items are the same thing: the same store, layer or presenter, or the same object (or its groups or
    // chain) by store and index.
    bool Same(const TExplorerItem& Other) const;
};

// What Item stands for, when it is still there; null otherwise. Nothing is dereferenced before it is
// found again among the live layers and stores.
class TExplorerItems {
public:
    explicit TExplorerItems(TEarthLayerStore& Layers) : FLayers(Layers) {}

    bool IsLive(const TExplorerItem& Item) const;
    TEarthLayer* Layer(const TExplorerItem& Item) const;
    TEarthPresenterStore* PresenterStore(const TExplorerItem& Item) const;
    TEarthPresenter* Presenter(const TExplorerItem& Item) const;
    TEarthObjectStore* ObjectStore(const TExplorerItem& Item) const;
    // Loads the object when needed.
    TEarthObject* Object(const TExplorerItem& Item) const;
    // Loads the object; null unless it is a geographic object.
    TGroupsStore* Groups(const TExplorerItem& Item) const;
    // The chain as it stands: never creates one.
    TPointStore* Chain(const TExplorerItem& Item) const;
    // The persistent thing the item shows (the inspector's subject); null for the root and the lists.
    TEarthRoot* Persistent(const TExplorerItem& Item) const;

    // The item of a layer, object store, presenter store, presenter, object, group list or chain given by
    // reference (ekNone when it belongs to none of the view's layers). Group lists and chains are looked for
    // among the loaded objects only: no other can own them.
    TExplorerItem ItemOf(const TEarthRoot* Thing) const;
    TExplorerItem ItemOfObject(const TEarthObject& Object) const;
    // The first layer whose object store (or whose own or object store's presenters) it is; null for none.
    TEarthLayer* LayerOf(const TEarthObjectStore* Store) const;
    TEarthLayer* LayerOf(const TEarthPresenterStore* Store) const;
    bool IsLiveObjectStore(const TEarthObjectStore* Store) const;
    bool IsLivePresenterStore(const TEarthPresenterStore* Store) const;

private:
    // The global store, then each layer's own and its object store's, in layer order.
    std::vector<TEarthPresenterStore*> AllPresenterStores() const;

    TEarthLayerStore& FLayers;
};
