#pragma once
// The ordered layers of a view (the first is drawn first, the last on top), the view-wide global
// presenters, the working layer and the selected object; hit tests and searches across layers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/EarthRoot.h"
#include "foundation/EarthUnits.h"
#include "persistence/EarthENVPersistent.h"
#include "model/EarthObject.h"

class TEarthLayer;
class TEarthObject;
class TEarthObjectStore;
class TEarthPresenterStore;
class TEarthViewOwner;

class TEarthLayerStore : public TEarthENVPersistent {
    EARTH_CLASS(TEarthLayerStore)
public:
    // The global presenters start with a point presenter numbered -1 and a poly presenter numbered -2.
    explicit TEarthLayerStore(TEarthViewOwner* View);
    ~TEarthLayerStore() override;
    TEarthLayerStore(const TEarthLayerStore&) = delete;
    TEarthLayerStore& operator=(const TEarthLayerStore&) = delete;

    int32_t Count() const { return static_cast<int32_t>(FLayers.size()); }
    // EEarthException "TEarth4.GetLayer: Bad layer index %d" out of range.
    TEarthLayer* GetLayer(int32_t i) const;
    // Deletes layers from the top while more than NewCount remain.
    void SetCount(int32_t NewCount);
    TMER GetMER() const;

    TEarthPresenterStore& GlobalPresenters() const { return *FGlobalPresenters; }
    // What the application edits in its explorer.
    TEarthPresenterStore* CurrentPresenterStore() const { return FCurrentPresenterStore; }
    void SetCurrentPresenterStore(TEarthPresenterStore* Value) { FCurrentPresenterStore = Value; }
    TEarthObjectStore* CurrentObjectStore() const { return FCurrentObjectStore; }
    void SetCurrentObjectStore(TEarthObjectStore* Value) { FCurrentObjectStore = Value; }

    // The working layer, where new objects go.
    TEarthLayer* SelectedLayer() const { return FSelectedLayer; }
    void SetSelectedLayer(TEarthLayer* Layer);

    // Counted from the stores' state words, without loading.
    int32_t SelectedObjectCount() const;
    // The n-th selected object (from 0), layers in order and objects in store order; null past the last.
    TEarthObject* GetSelectedObject(int32_t n) const;
    TEarthObject* SelectedObject() const { return FSelectedObject; }
    // Deselects every selected object of every layer, then selects Object (which may be null).
    void SetSelectedObject(TEarthObject* Object);
    // An object that is no longer selectable (removed or freed) must not stay the selected one.
    void ForgetObject(TEarthObject* Object);

    // Takes ownership.
    void AddLayer(TEarthLayer* Layer);
    // Hands the layer back without freeing it; it stops being the working layer and its presenters stop
    // being the current ones.
    void RemoveLayer(TEarthLayer* Layer);
    // A store about to be freed: it, its presenters and its objects stop being current or selected.
    void ForgetStore(TEarthObjectStore* Store);
    void DeleteLayer(TEarthLayer* Layer);
    void MoveLayer(int32_t FromIndex, int32_t ToIndex);
    // All layers go; the global presenters stay.
    void Clear();
    int32_t IndexOf(const TEarthLayer* Layer) const;
    // Case-insensitive; -1 / null when no layer has the name.
    int32_t IndexOfName(const std::string& Name) const;
    TEarthLayer* LayerByName(const std::string& Name) const;
    // A new layer named "NewLayer" and its index.
    TEarthLayer* NewLayer();

    // Asks the layers from the top down.
    TEarthObject* ObjectAtLL(const TPointLL& Position) const;
    // Only layers that are enabled and visible.
    TEarthObject* ObjectAtXY(int32_t X, int32_t Y) const;
    TEarthObject* FindObjectByTitle(const std::string& Title, TEarthObjectPosition After) const;
    TEarthObject* FindObjectByID(int32_t ID) const;
    // Renders, bottom to top, the layers whose Animated equals Animated.
    void RenderLayerPass(bool Animated) const;

    TEarthViewOwner* View() const { return FView; }
    // Copies of the source's layers, each of its source's class (sharing their object stores), and global presenters.
    void Assign(const TEarthRoot* Source) override;
    // The global presenters, then one "Layer" child per layer. Loading removes every layer first; a layer
    // whose store does not open stays, empty, and the next layers load all the same.
    void LoadFromElement(const TGXML_Element* Element) override;
    std::unique_ptr<TGXML_Element> SaveToElement() const override;

private:
    TEarthViewOwner* FView;
    std::vector<TEarthLayer*> FLayers;  // owned
    std::unique_ptr<TEarthPresenterStore> FGlobalPresenters;
    TEarthObject* FSelectedObject = nullptr;
    TEarthLayer* FSelectedLayer = nullptr;
    TEarthPresenterStore* FCurrentPresenterStore = nullptr;
    TEarthObjectStore* FCurrentObjectStore = nullptr;
};
