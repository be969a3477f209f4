/*
 * Implements the loaded object on top of its summary. The object joins and leaves an object store
 * through SetStore, which the constructor and destructor both reach. Most state setters end in
 * Invalidate, which marks osRedraw in the shared state word, calls the store's NoteChange and then
 * notifies the store's layers with lnChanged. Selection instead adjusts the view's cache usage and
 * notifies the layers without NoteChange. The base rectangle is a zero-size box at the location,
 * and MERHitTest handles rectangles that cross the 180-degree line.
 */
#include "model/EarthObject.h"

#include "foundation/EarthException.h"
#include "foundation/PropertyAccessors.h"
#include "model/EarthObjectStore.h"
#include "model/ModelProperties.h"
#include "projection/EarthProjection.h"
#include "view/EarthViewOwner.h"

EARTH_CLASS_DEFINE(TEarthObject, TEarthObjectData, nullptr)

TEarthObject::TEarthObject(TEarthObjectStore* Store) : TEarthObjectData(true)
{
    // FStore starts null, so a null Store returns at once and any other store receives the object
    // through AddObject.
    SetStore(Store);
}

TEarthObject::~TEarthObject()
{
    // Nothing virtual can run here any more: the selection is dropped quietly and the store forgets the
    // object without asking it anything.
    FState.Exclude(osSelected);
    if (FStore) FStore->RemoveObject(this);
}

void TEarthObject::SetStore(TEarthObjectStore* Store)
{
    if (Store == FStore) return;
    // Removal alone marks the object deleted; a move to another store keeps how it is drawn and chosen.
    constexpr TEarthObjectState KEPT[] = {osClosed, osHidden, osSelected};
    // Taken before RemoveObject changes the state, so that a move can drop osDeleted and restore
    // Closed, Hidden and Selected as they were.
    const TEarthObjectStateSet before = FState;
    const bool moving = FStore && Store;
    if (FStore) FStore->RemoveObject(this);
    FStore = Store;
    if (!Store) return;
    Store->AddObject(this);
    if (!moving || FStore != Store) return;
    FState.Exclude(osDeleted);
    for (TEarthObjectState s : KEPT) FState.Set(s, before.Has(s));
}

TEarthViewOwner* TEarthObject::View() const { return FStore ? &FStore->View() : nullptr; }

void TEarthObject::SetClosed(bool Value)
{
    if (Value == Closed()) return;
    FState.Set(osClosed, Value);
    Invalidate();
}

void TEarthObject::SetHidden(bool Value)
{
    if (Value == Hidden()) return;
    FState.Set(osHidden, Value);
    FState.Include(osRedraw);
    Invalidate();
}

void TEarthObject::SetSelected(bool Value)
{
    if (Value == Selected()) return;
    // The view's object memory counts what unloading could free, and a selected object is never unloaded.
    const bool counted = CountsAsCached();
    FState.Set(osSelected, Value);
    // CountsAsCached needs a store, so when its answer changes FStore is non-null. Selecting a
    // counted object takes MemorySize off the usage and deselecting adds it back. The hold keeps
    // this object from being unloaded by any reduction that the new usage starts.
    if (counted != CountsAsCached()) {
        TEarthObjectHold hold(this);
        FStore->View().AddCacheUsage(counted ? -MemorySize() : MemorySize());
    }
    SelectionChanged();
    // Selecting is no edit: the object is only drawn again.
    FState.Include(osRedraw);
    if (FStore) FStore->NotifyLayers(lnChanged, this);
}

void TEarthObject::SetPresenterID(int32_t Value)
{
    if (Value == FPresenterID) return;
    FPresenterID = Value;
    Invalidate();
}

TMER TEarthObject::GetMER() const
{
    FMER = TMER{FLocation.Long, FLocation.Lat, 0, 0};
    FState.Include(osValidMER);
    return FMER;
}

int64_t TEarthObject::MemorySize() const { return TEarthObjectData::MemorySize() + int64_t(FTitle.size()); }

TPointLL TEarthObject::GetLocation() const { return FLocation; }

void TEarthObject::SetLocation(const TPointLL& Point)
{
    // Within the same pixel nothing needs to be drawn again.
    TEarthViewOwner* view = View();
    // Compared against the old location before it is overwritten; without a view there is no pixel
    // test, and every move invalidates.
    const bool samePixel = view && view->Projection().SamePixel(Point, FLocation);
    FLocation = Point;
    if (samePixel) return;
    FState.Exclude(osValidMER);
    Invalidate();
}

TEarthObject* TEarthObject::Clone() const
{
    const TEarthClassInfo* info = ClassInfo();
    // A class with a Create factory is built through it, so the copy keeps the source's class.
    // Without a factory the copy is a plain TEarthObject, which its constructor adds to FStore.
    auto* copy = info->Create ? dynamic_cast<TEarthObject*>(info->Create(FStore)) : new TEarthObject(FStore);
    copy->Assign(this);
    return copy;
}

void TEarthObject::Invalidate()
{
    FState.Include(osRedraw);
    if (!FStore) return;
    FStore->NoteChange();
    FStore->NotifyLayers(lnChanged, this);
}

void TEarthObject::Render(TEarthViewOwner&, TEarthObjectStateSet) {}

void TEarthObject::SelectionChanged()
{
    if (FStore) FStore->NotifyLayers(lnSelectionChanged, this);
}

bool TEarthObject::HitTest(const TPointLL&, int32_t) { return false; }

int TEarthObject::MERHitTest(const TPointLL& Point, int32_t Tolerance) const
{
    if (Hidden()) return 0;
    const TMER m = GetMER();
    const int64_t t = Tolerance;
    // The bounds are summed in 64 bits, so adding Height and Tolerance near the 32-bit limits
    // cannot overflow.
    if (Point.Lat < m.Lat - t || Point.Lat >= int64_t(m.Lat) + m.Height + t) return 0;
    const int64_t west = m.Long - t;
    const int64_t east = int64_t(m.Long) + m.Width + t;
    if (east <= EU_180_DEGREES) return west <= Point.Long && Point.Long < east ? 3 : 0;
    // The rectangle runs past 180 degrees: its eastern part continues from -180.
    if (west <= Point.Long && Point.Long < EU_180_DEGREES) return 2;
    // Example with Tolerance 0: a rectangle at Long = EU_180_DEGREES - 10 with Width 30 has east =
    // EU_180_DEGREES + 20, which wraps to -EU_180_DEGREES + 20. A point at -EU_180_DEGREES + 5
    // gives 1, and one at EU_180_DEGREES - 5 gives 2 above.
    const int64_t wrappedEast = east > EU_180_DEGREES + 1 ? east - EU_360_DEGREES : east;
    return -EU_180_DEGREES <= Point.Long && Point.Long < wrappedEast ? 1 : 0;
}

void TEarthObject::MoveBy(int32_t dLong, int32_t dLat)
{
    const TPointLL at = GetLocation();
    // The sums are clamped to 32 bits, so a large move stops at the limit instead of wrapping;
    // only the longitude is then normalised.
    SetLocation(PointLLH(NormalizeLong(Clamp32(int64_t(at.Long) + dLong)), Clamp32(int64_t(at.Lat) + dLat),
                         at.Height));
}

void TEarthObject::Assign(const TEarthRoot* Source)
{
    const auto* source = dynamic_cast<const TEarthObject*>(Source);
    if (!source) {
        TEarthObjectData::Assign(Source);
        return;
    }
    // Presenter, Closed and Selected go through their setters, so redraw, layer notices and cache
    // accounting happen. Title, ID, location and zoom band are copied without any notice.
    SetPresenterID(source->PresenterID());
    FTitle = source->FTitle;
    FID = source->FID;
    FLocation = source->GetLocation();
    FZoomMin = source->FZoomMin;
    FZoomMax = source->FZoomMax;
    SetClosed(source->Closed());
    SetSelected(source->Selected());
}

namespace {

// Each entry ties a published name to a getter and setter, so a write by name runs the same
// setters, with their invalidation, as a direct call.
constexpr TPublishedProperty EARTH_OBJECT_PROPERTIES[] = {
    BooleanProperty<&TEarthObject::Closed, &TEarthObject::SetClosed>("Closed"),
    BooleanProperty<&TEarthObject::Hidden, &TEarthObject::SetHidden>("Hidden"),
    IntegerProperty<&TEarthObject::ID, &TEarthObject::SetID>("ID"),
    StringProperty<&TEarthObject::GUID, &TEarthObject::SetGUID>("GUID"),
    BooleanProperty<&TEarthObject::Selected, &TEarthObject::SetSelected>("Selected"),
    StringProperty<&TEarthObject::Title, &TEarthObject::SetTitle>("Title"),
    IntegerProperty<&TEarthObject::ZoomMax, &TEarthObject::SetZoomMax>("ZoomMax"),
    IntegerProperty<&TEarthObject::ZoomMin, &TEarthObject::SetZoomMin>("ZoomMin"),
};

}  // namespace

const std::span<const TPublishedProperty> EarthObjectProperties = EARTH_OBJECT_PROPERTIES;
