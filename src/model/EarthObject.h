#pragma once
// The base of every item of a layer: state word, location, enclosing rectangle, selection, hit tests
// and its place in an object store.
#include <cstdint>
#include <string>

#include "model/EarthObjectData.h"

class TEarthObjectStore;
class TEarthStreamReader;
class TEarthStreamWriter;
class TEarthViewOwner;

// The height of a location that must be worked out again before use.
constexpr int32_t LOCATION_RECOMPUTE = -2147483647;

class TEarthObject : public TEarthObjectData {
    EARTH_CLASS(TEarthObject)
public:
    // Appends itself to Store, unless the store is loading it; Store may be null.
    explicit TEarthObject(TEarthObjectStore* Store);
    // Leaves its store (which removes its entry) and clears its selection.
    ~TEarthObject() override;

    TEarthObjectStore* Store() const { return FStore; }
    // Leaves the old store first.
    void SetStore(TEarthObjectStore* Store);
    // The view of the store; null without a store.
    TEarthViewOwner* View() const;

    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }
    int32_t ID() const { return FID; }
    void SetID(int32_t Value) { FID = Value; }
    const std::string& GUID() const { return FGUID; }
    void SetGUID(const std::string& Value) { FGUID = Value; }
    // Altitude band in which the object is drawn; equal values: always.
    int32_t ZoomMin() const { return FZoomMin; }
    void SetZoomMin(int32_t Value) { FZoomMin = Value; }
    int32_t ZoomMax() const { return FZoomMax; }
    void SetZoomMax(int32_t Value) { FZoomMax = Value; }

    bool Closed() const { return FState.Has(osClosed); }
    void SetClosed(bool Value);
    // For presenters that settle the shape while they draw: no invalidation, so that an object shared by
    // a polygon layer and a polyline layer does not ask for a new render every time it is drawn.
    void SetClosedWhileRendering(bool Value) { FState.Set(osClosed, Value); }
    bool Hidden() const { return FState.Has(osHidden); }
    void SetHidden(bool Value);
    bool Selected() const { return FState.Has(osSelected); }
    void SetSelected(bool Value);
    void SetPresenterID(int32_t Value) override;

    TMER GetMER() const override;
    int64_t MemorySize() const override;

    virtual TPointLL GetLocation() const;
    virtual void SetLocation(const TPointLL& Point);
    // A new object of the same class in the same store, assigned from this one.
    TEarthObject* Clone() const;
    // The layer-file record: flags, title, ID, GUID, zoom band and presenter number; descendants put the
    // bits of their own part into the record flags first and add their part after it.
    virtual void SaveToStream(TEarthStreamWriter& Writer);
    virtual void LoadFromStream(TEarthStreamReader& Reader);
    virtual void Invalidate();
    // Drawing without a presenter; the base draws nothing.
    virtual void Render(TEarthViewOwner& View, TEarthObjectStateSet State);
    virtual void SelectionChanged();
    // Called by the store once the object has taken its slot, whether added or loaded.
    virtual void Loaded() {}
    virtual bool HitTest(const TPointLL& Point, int32_t Tolerance);
    // 0: outside the rectangle grown by Tolerance; 3: inside; across 180 degrees 2 east and 1 west of it.
    int MERHitTest(const TPointLL& Point, int32_t Tolerance) const;
    // Keeps the location's height; the new longitude is normalised.
    void MoveBy(int32_t dLong, int32_t dLat);
    void MoveTo(const TPointLL& Point) { SetLocation(Point); }

    int64_t AccessStamp() const { return FAccessStamp; }
    // Held objects are never unloaded (see TEarthObjectHold).
    bool Held() const { return FHolds > 0; }
    // In the view's object memory: loaded by a store that may unload it, and not selected. Pinned objects
    // and the selection are never unloaded, so counting them would only start reductions that free nothing.
    bool CountsAsCached() const { return FStore && State().Has(osDiscardable) && !State().Has(osSelected); }

    // From another object: presenter, title, ID, location, zoom band, Closed and Selected; from a plain
    // summary as a summary.
    void Assign(const TEarthRoot* Source) override;

protected:
    int64_t InstanceSize() const override { return sizeof(*this); }

    mutable TPointLL FLocation{0, 0, LOCATION_RECOMPUTE};

private:
    friend class TEarthObjectStore;
    friend class TEarthObjectHold;

    TEarthObjectStore* FStore = nullptr;
    std::string FTitle;
    std::string FGUID;
    int32_t FID = 0;
    int32_t FZoomMin = 0;
    int32_t FZoomMax = 0;
    int32_t FHolds = 0;
    int64_t FAccessStamp = 0;
};

// Where an object sat when it was taken: its store and index. Searches that continue after an object are
// given this rather than the object, which its store may have unloaded and freed in between.
struct TEarthObjectPosition {
    TEarthObjectPosition() = default;
    TEarthObjectPosition(const TEarthObject* Object)  // NOLINT: an object converts where it is still alive
        : Given(Object != nullptr), Store(Object ? Object->Store() : nullptr), Index(Object ? Object->Index() : -1)
    {
    }
    bool Given = false;                       // false: from the start
    const TEarthObjectStore* Store = nullptr;  // compared, never followed
    int32_t Index = -1;
};

// Keeps an object loaded while a caller works with it (for example while a selection loads others).
class TEarthObjectHold {
public:
    explicit TEarthObjectHold(TEarthObject* Object) : FObject(Object)
    {
        if (FObject) ++FObject->FHolds;
    }
    ~TEarthObjectHold()
    {
        if (FObject) --FObject->FHolds;
    }
    TEarthObjectHold(const TEarthObjectHold&) = delete;
    TEarthObjectHold& operator=(const TEarthObjectHold&) = delete;

private:
    TEarthObject* FObject;
};
