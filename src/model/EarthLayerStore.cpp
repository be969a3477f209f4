/*
 * Keeps a view's ordered list of layers, the later ones on top, with two global presenters, the
 * selected layer and object, and pointers to the current object and presenter stores. Layers join
 * through AddLayer and leave through RemoveLayer, which a layer's destructor also calls;
 * DeleteLayer and Clear free them. Dying stores and objects report through ForgetStore and
 * ForgetObject, which clear the pointers kept to them. Hit tests walk the list from the top, while
 * title and ID searches start at the bottom.
 */
#include "model/EarthLayerStore.h"

#include <algorithm>

#include "foundation/EarthException.h"
#include "foundation/TextCompare.h"
#include "model/EarthLayer.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PointPresenter.h"
#include "presenters/PolyPresenter.h"
#include "view/EarthViewOwner.h"

EARTH_CLASS_DEFINE(TEarthLayerStore, TEarthENVPersistent, nullptr)

TEarthLayerStore::TEarthLayerStore(TEarthViewOwner* View)
    : FView(View), FGlobalPresenters(std::make_unique<TEarthPresenterStore>(View))
{
    // Every view starts with these two presenters, under the negative IDs -1 and -2.
    FGlobalPresenters->Add(std::make_unique<TPointPresenter>(View, -1));
    FGlobalPresenters->Add(std::make_unique<TPolyPresenter>(View, -2));
}

TEarthLayerStore::~TEarthLayerStore() { Clear(); }

TEarthLayer* TEarthLayerStore::GetLayer(int32_t i) const
{
    if (i < 0 || i >= Count()) throw EEarthException("TEarth4.GetLayer: Bad layer index " + std::to_string(i));
    return FLayers[static_cast<size_t>(i)];
}

// Only shrinks, deleting from the end; a larger count adds nothing and a negative one deletes all.
void TEarthLayerStore::SetCount(int32_t NewCount)
{
    while (Count() > std::max(NewCount, 0)) DeleteLayer(FLayers.back());
}

TMER TEarthLayerStore::GetMER() const
{
    TMER mer;
    // Each layer's GetMER also remembers its rectangle, and gives a storeless layer an empty
    // store.
    for (TEarthLayer* layer : FLayers) mer = MERUnion(mer, layer->GetMER());
    return mer;
}

void TEarthLayerStore::SetSelectedLayer(TEarthLayer* Layer)
{
    FSelectedLayer = Layer;
    FView->DoSelectedLayerChange();
}

int32_t TEarthLayerStore::SelectedObjectCount() const
{
    int32_t count = 0;
    for (const TEarthLayer* layer : FLayers) count += layer->SelectedCount();
    return count;
}

TEarthObject* TEarthLayerStore::GetSelectedObject(int32_t n) const
{
    for (TEarthLayer* layer : FLayers) {
        if (!layer->HasObjectStore()) continue;
        TEarthObjectStore& store = layer->ObjectStore();
        // n counts down over selected entries in layer order, so n = 1 returns the second one
        // found; layers without a store are skipped so none is created.
        for (int32_t i = 0; i < store.Count(); ++i)
            if (store.GetObjectState(i).Has(osSelected) && n-- == 0) return store.GetObject(i);
    }
    return nullptr;
}

void TEarthLayerStore::SetSelectedObject(TEarthObject* Object)
{
    if (Object == FSelectedObject) return;
    // Deselecting loads objects, which may unload others: the new one must stay.
    TEarthObjectHold hold(Object);
    FSelectedObject = Object;
    for (TEarthLayer* layer : FLayers) {
        if (!layer->HasObjectStore()) continue;
        TEarthObjectStore& store = layer->ObjectStore();
        // Selected entries are found from the state words, so only those objects are fetched to
        // clear them.
        for (int32_t i = 0; i < store.Count(); ++i)
            if (store.GetObjectState(i).Has(osSelected)) store.GetObject(i)->SetSelected(false);
    }
    if (Object) Object->SetSelected(true);
    FView->DoObjectSelectChange(Object);
}

void TEarthLayerStore::ForgetObject(TEarthObject* Object)
{
    if (!Object || Object != FSelectedObject) return;
    FSelectedObject = nullptr;
    FView->DoObjectSelectChange(nullptr);
}

void TEarthLayerStore::AddLayer(TEarthLayer* Layer)
{
    if (!Layer) return;
    Layer->SetOwner(this);
    if (IndexOf(Layer) < 0) FLayers.push_back(Layer);
    FView->Redraw();
}

void TEarthLayerStore::RemoveLayer(TEarthLayer* Layer)
{
    if (!Layer) return;
    FLayers.erase(std::remove(FLayers.begin(), FLayers.end(), Layer), FLayers.end());
    if (Layer == FSelectedLayer) SetSelectedLayer(nullptr);
    // The current presenter store may be the layer's own, which goes with it.
    if (FCurrentPresenterStore == &Layer->Presenters()) FCurrentPresenterStore = nullptr;
    FView->Redraw();
}

void TEarthLayerStore::ForgetStore(TEarthObjectStore* Store)
{
    if (!Store) return;
    if (FCurrentObjectStore == Store) FCurrentObjectStore = nullptr;
    if (FCurrentPresenterStore == &Store->Presenters()) FCurrentPresenterStore = nullptr;
    if (FSelectedObject && FSelectedObject->Store() == Store) SetSelectedObject(nullptr);
}

void TEarthLayerStore::DeleteLayer(TEarthLayer* Layer)
{
    if (!Layer) return;
    // The layer and, when no other layer uses it, its store forget themselves as they go.
    RemoveLayer(Layer);
    delete Layer;
    FView->DoLayersChange();
}

void TEarthLayerStore::MoveLayer(int32_t FromIndex, int32_t ToIndex)
{
    // A target out of range does nothing at all; a bad source still redraws and notifies.
    if (ToIndex < 0 || ToIndex >= Count()) return;
    if (FromIndex >= 0 && FromIndex < Count() && FromIndex != ToIndex) {
        auto first = FLayers.begin();
        // e.g. in A B C D, moving from 1 to 3 gives A C D B, and from 3 to 1 gives A D B C.
        if (FromIndex < ToIndex)
            std::rotate(first + FromIndex, first + FromIndex + 1, first + ToIndex + 1);
        else
            std::rotate(first + ToIndex, first + FromIndex, first + FromIndex + 1);
    }
    FView->Redraw();
    FView->DoLayersChange();
}

void TEarthLayerStore::Clear()
{
    // Layers go first, then the selections are cleared through their setters so the view is told.
    SetCount(0);
    SetSelectedLayer(nullptr);
    SetSelectedObject(nullptr);
    FCurrentPresenterStore = nullptr;
    FCurrentObjectStore = nullptr;
}

int32_t TEarthLayerStore::IndexOf(const TEarthLayer* Layer) const
{
    const auto at = std::find(FLayers.begin(), FLayers.end(), Layer);
    return at == FLayers.end() ? -1 : static_cast<int32_t>(at - FLayers.begin());
}

int32_t TEarthLayerStore::IndexOfName(const std::string& Name) const
{
    // Compared with each layer's displayed name, ignoring case; the first match wins.
    for (int32_t i = 0; i < Count(); ++i)
        if (SameText(FLayers[static_cast<size_t>(i)]->Name(), Name)) return i;
    return -1;
}

TEarthLayer* TEarthLayerStore::LayerByName(const std::string& Name) const
{
    const int32_t i = IndexOfName(Name);
    return i < 0 ? nullptr : FLayers[static_cast<size_t>(i)];
}

TEarthLayer* TEarthLayerStore::NewLayer()
{
    auto* layer = new TEarthLayer(FView);
    AddLayer(layer);  // the view lists a new layer here; a view still being built may not yet
    // The default name ends with the index, e.g. the fourth layer becomes NewLayer3.
    layer->SetName("NewLayer" + std::to_string(IndexOf(layer)));
    FView->DoLayersChange();
    return layer;
}

TEarthObject* TEarthLayerStore::ObjectAtLL(const TPointLL& Position) const
{
    // Disabled layers are searched too; each layer itself skips what is hidden or out of its zoom
    // band.
    for (auto layer = FLayers.rbegin(); layer != FLayers.rend(); ++layer)
        if (TEarthObject* object = (*layer)->ObjectAtLL(Position)) return object;
    return nullptr;
}

TEarthObject* TEarthLayerStore::ObjectAtXY(int32_t X, int32_t Y) const
{
    // Unlike ObjectAtLL, disabled layers are skipped.
    for (auto layer = FLayers.rbegin(); layer != FLayers.rend(); ++layer)
        if ((*layer)->Enabled() && (*layer)->Visible())
            if (TEarthObject* object = (*layer)->ObjectAtXY(X, Y)) return object;
    return nullptr;
}

TEarthObject* TEarthLayerStore::FindObjectByTitle(const std::string& Title, TEarthObjectPosition After) const
{
    // With After given, only the layer holding its store searches, from just after it; every other
    // layer returns nothing, so the search does not go on into later layers.
    for (TEarthLayer* layer : FLayers)
        if (TEarthObject* object = layer->FindObjectByTitle(Title, After)) return object;
    return nullptr;
}

TEarthObject* TEarthLayerStore::FindObjectByID(int32_t ID) const
{
    for (TEarthLayer* layer : FLayers)
        if (TEarthObject* object = layer->FindObjectByID(ID)) return object;
    return nullptr;
}

void TEarthLayerStore::RenderLayerPass(bool Animated) const
{
    // Input runs while a layer renders and may add, move or delete layers: walk a copy, and skip what
    // has left the list meanwhile.
    const std::vector<TEarthLayer*> layers = FLayers;
    for (TEarthLayer* layer : layers)
        if (IndexOf(layer) >= 0 && layer->Animated() == Animated) layer->Render();
}

void TEarthLayerStore::Assign(const TEarthRoot* Source)
{
    const auto* source = dynamic_cast<const TEarthLayerStore*>(Source);
    if (!source) {
        TEarthRoot::Assign(Source);
        return;
    }
    if (source == this) return;
    Clear();
    for (const TEarthLayer* from : source->FLayers) {
        // Made by the source layer's own class factory with this store as owner, through which the
        // factory finds the view.
        auto* layer = static_cast<TEarthLayer*>(from->ClassInfo()->Create(this));
        AddLayer(layer);
        layer->Assign(from);
    }
    FGlobalPresenters->Assign(source->FGlobalPresenters.get());
}
