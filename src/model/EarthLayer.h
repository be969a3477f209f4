#pragma once
// One drawable, selectable slice of the map: an object store seen through the layer's presenters and
// display settings, and the per-object render loop that decides, on the store's summaries, which
// objects are loaded and drawn.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/EarthColor.h"
#include "foundation/EarthRoot.h"
#include "foundation/EarthUnits.h"
#include "model/EarthObjectStore.h"
#include "persistence/EarthENVPersistent.h"

class TCustomProjectionModel;
class TEarthLayerStore;
class TEarthPresenter;
class TEarthPresenterStore;
class TEarthViewOwner;

// What the per-object decision needs, worked out once per render.
struct TLayerRenderContext {
    TCustomProjectionModel* Model;
    int32_t TinySize;  // 2 pixels in Earth units: objects no larger are drawn as one pixel
};

class TEarthLayer : public TEarthENVPersistent {
    EARTH_CLASS(TEarthLayer)
public:
    // Lists itself in the view's layer store, which owns it from then on.
    explicit TEarthLayer(TEarthViewOwner* View);
    // Leaves the layer store and the object store (which frees itself when no other layer uses it).
    ~TEarthLayer() override;
    TEarthLayer(const TEarthLayer&) = delete;
    TEarthLayer& operator=(const TEarthLayer&) = delete;

    TEarthViewOwner& View() const { return *FView; }
    TEarthLayerStore* Owner() const { return FOwner; }
    void SetOwner(TEarthLayerStore* Value) { FOwner = Value; }
    // The defaults; Name and NoInterrupt stay.
    void Reset();
    bool Modified() const { return FModified; }
    // Edits of the objects and of both presenter stores since the layer was last marked unchanged (when
    // it was opened from or saved to a file).
    bool ChangedSinceMarked() const { return ChangeCount() != FUnchangedCount; }
    void MarkUnchanged() { FUnchangedCount = ChangeCount(); }

    // The trimmed name; when empty, the object store's name, else the class name.
    std::string Name() const;
    void SetName(const std::string& Value);
    // Position in the layer store; setting it moves the layer.
    int32_t Index() const;
    void SetIndex(int32_t Value);

    bool Animated() const { return FAnimated; }
    void SetAnimated(bool Value) { SetFlag(FAnimated, Value); }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { SetFlag(FEnabled, Value); }
    bool ShowTitles() const { return FShowTitles; }
    void SetShowTitles(bool Value) { SetFlag(FShowTitles, Value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { SetFlag(FVisible, Value); }
    bool NoInterrupt() const { return FNoInterrupt; }
    void SetNoInterrupt(bool Value) { SetFlag(FNoInterrupt, Value); }

    // Altitude band in ZoomUnits; a value <= 0 is no limit.
    int32_t ZoomMin() const { return FZoomMin; }
    void SetZoomMin(int32_t Value) { SetNumber(FZoomMin, Value); }
    int32_t ZoomMax() const { return FZoomMax; }
    void SetZoomMax(int32_t Value) { SetNumber(FZoomMax, Value); }
    TEarthUnitTypes ZoomUnits() const { return FZoomUnits; }
    // Converts the band to the new unit. Pixel has no ground size: to and from it the numbers stay.
    void SetZoomUnits(TEarthUnitTypes Value);
    int32_t LayerColorAdjustPercent() const { return FColorAdjustPercent; }
    void SetLayerColorAdjustPercent(int32_t Value) { SetNumber(FColorAdjustPercent, Value); }
    TColor LayerColorAdjustTarget() const { return FColorAdjustTarget; }
    void SetLayerColorAdjustTarget(TColor Value) { SetNumber(FColorAdjustTarget, Value); }

    TEarthPresenterStore& Presenters() const { return *FPresenters; }
    // The layer's own presenters, then the global ones, then those of the object store.
    TEarthPresenter* FindPresenter(int32_t PresenterID) const;

    // Attaches a new in-memory store when the layer has none.
    TEarthObjectStore& ObjectStore();
    bool HasObjectStore() const { return FObjectStore != nullptr; }
    void SetObjectStore(TEarthObjectStore* Store);
    // Called by a store that is going away: the layer is left without one.
    void ForgetObjectStore(TEarthObjectStore* Store);

    // The object store's rectangle, remembered as the layer's.
    TMER GetMER();
    TMER LastMER() const { return FMER; }
    void SetPresenterForAll(int32_t PresenterID);
    void Notification(TLayerNotification Code, TEarthObject* Object);

    bool IsVisibleAtZoom() const;
    TLayerRenderContext RenderContext() const;
    // How object i is to be drawn now, from its summary: osVisible with the face and clip flags, and
    // osTiny when it is to be drawn as one pixel. Loads only an entry that was never filled.
    TEarthObjectStateSet RenderState(int32_t i, const TLayerRenderContext& Context);
    void Render();

    // Topmost object hit at a position, tested in detail when the rectangle (grown by the tolerance) is.
    TEarthObject* ObjectAtLL(const TPointLL& Position);
    TEarthObject* ObjectAtXY(int32_t X, int32_t Y);
    // The first object after After (from the start without it) whose title matches, ignoring case;
    // none when After is not in this layer.
    TEarthObject* FindObjectByTitle(const std::string& Title, TEarthObjectPosition After);
    TEarthObject* FindObjectByID(int32_t ID);
    // Counted from the state words, without loading.
    int32_t SelectedCount() const;

    // Shares the source's store; copies its presenters and settings.
    void Assign(const TEarthRoot* Source) override;
    // Settings, presenters and the description of the object store; loading resets the layer first.
    void LoadFromElement(const TGXML_Element* Element) override;
    std::unique_ptr<TGXML_Element> SaveToElement() const override;

private:
    void SetFlag(bool& Field, bool Value);
    template <class T>
    void SetNumber(T& Field, T Value)
    {
        if (Field == Value) return;
        Field = Value;
        FModified = true;
    }
    // 2 pixels in Earth units at the current scale.
    int32_t PixelTolerance() const;
    void DrawObject(TEarthObject& Object, TEarthObjectStateSet State, int32_t Altitude);
    // The sum of counters that only grow: equal sums mean no edit in between.
    uint64_t ChangeCount() const;

    TEarthViewOwner* FView;
    TEarthLayerStore* FOwner = nullptr;
    std::string FName;
    TMER FMER;
    std::unique_ptr<TEarthPresenterStore> FPresenters;
    TEarthObjectStore* FObjectStore = nullptr;
    int32_t FZoomMin = 0, FZoomMax = 0;
    TEarthUnitTypes FZoomUnits = TEarthUnitTypes::NauticalMile;
    int32_t FColorAdjustPercent = 0;
    TColor FColorAdjustTarget = clGray;
    bool FAnimated = false;
    bool FEnabled = true;
    bool FShowTitles = true;
    bool FVisible = true;
    bool FNoInterrupt = false;
    mutable bool FModified = false;  // saving clears it too
    uint64_t FUnchangedCount = 0;
    // Input runs at the render loop's checkpoints and may free the layer; a render in progress holds a
    // share of this flag, which the destructor clears.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
