/*
 * Implements the map layer: its settings, its presenter lookup and the render and hit-test loops
 * over its object store. Render decides each object from the state word and rectangle the store
 * keeps, so tiny objects become one grey pixel and only objects drawn in full are fetched. Every
 * 256 objects the loop reaches a checkpoint where input may run, then checks a shared alive flag
 * that the destructor clears, the store it started with, interrupts and a progress deadline.
 */
#include "model/EarthLayer.h"

#include <QColor>

#include "foundation/EarthException.h"
#include "foundation/PropertyAccessors.h"
#include "foundation/TextCompare.h"
#include "model/EarthLayerStore.h"
#include "model/ModelProperties.h"
#include "presenters/EarthPresenterStore.h"
#include "projection/EarthProjection.h"
#include "view/EarthCanvas.h"
#include "view/EarthViewOwner.h"

namespace {

// The factory for creating a layer by class; an owner that is not a layer store hands a null view
// to the constructor, which throws.
TEarthRoot* CreateLayer(TEarthRoot* Owner)
{
    const auto* layers = dynamic_cast<TEarthLayerStore*>(Owner);
    return new TEarthLayer(layers ? layers->View() : nullptr);
}

}  // namespace

EARTH_CLASS_DEFINE(TEarthLayer, TEarthENVPersistent, CreateLayer)

namespace {

// Strips leading and trailing bytes up to and including space, so control characters go too and
// bytes above 127 stay; e.g. a tab, space, "Roads", newline becomes "Roads".
std::string Trim(const std::string& Text)
{
    size_t first = 0, last = Text.size();
    while (first < last && static_cast<unsigned char>(Text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(Text[last - 1]) <= ' ') --last;
    return Text.substr(first, last - first);
}

// The rectangle grown by T on every side, so that a line lying exactly east-west or north-south
// (a rectangle of height or width 0) still has an inside.
TMER Inflate(const TMER& M, int32_t T)
{
    // Worked in 64 bits and clamped back, so rectangles near the integer limits do not wrap; e.g.
    // Long 100, Width 0 grown by 5 gives Long 95, Width 10.
    return TMER{Clamp32(int64_t(M.Long) - T), Clamp32(int64_t(M.Lat) - T), Clamp32(int64_t(M.Width) + 2 * int64_t(T)),
                Clamp32(int64_t(M.Height) + 2 * int64_t(T))};
}

// The presenter found for the last number asked; objects of a layer mostly share a few presenters.
class TPresenterLookup {
public:
    explicit TPresenterLookup(const TEarthLayer& Layer) : FLayer(Layer) {}
    TEarthPresenter* Find(int32_t PresenterID)
    {
        // Searches only when the number differs from the last one asked; a null result is kept
        // too, so a missing presenter is not searched for again until Forget.
        if (!FValid || PresenterID != FID) {
            FPresenter = FLayer.FindPresenter(PresenterID);
            FID = PresenterID;
            FValid = true;
        }
        return FPresenter;
    }
    void Forget() { FValid = false; }

private:
    const TEarthLayer& FLayer;
    TEarthPresenter* FPresenter = nullptr;
    int32_t FID = 0;
    bool FValid = false;
};

}  // namespace

TEarthLayer::TEarthLayer(TEarthViewOwner* View) : FView(View)
{
    if (!View) throw EEarthException("TEarthLayer.Create passed nil Parent");
    FPresenters = std::make_unique<TEarthPresenterStore>(View);
    Reset();
    View->Notify(nkLayerCreated, this);
    FModified = false;
}

TEarthLayer::~TEarthLayer()
{
    *FAlive = false;
    // The alive flag is already cleared, so a Render further up the stack stops at its next
    // checkpoint; the view hears of the layer while it is still listed.
    FView->Notify(nkLayerDestroying, this);
    if (FOwner) FOwner->RemoveLayer(this);
    // The pointer is cleared before detaching, so anything reaching this layer during the detach
    // finds it without a store.
    if (TEarthObjectStore* store = FObjectStore) {
        FObjectStore = nullptr;
        store->DetachLayer(this);
    }
}

void TEarthLayer::Reset()
{
    FEnabled = FVisible = FShowTitles = true;
    FAnimated = false;
    FZoomMin = FZoomMax = 0;
    FZoomUnits = TEarthUnitTypes::NauticalMile;
    FColorAdjustPercent = 0;
    FColorAdjustTarget = clGray;
    if (FObjectStore) SetObjectStore(nullptr);
    FPresenters->Clear();
    FModified = false;
}

std::string TEarthLayer::Name() const
{
    std::string name = Trim(FName);
    if (!name.empty()) return name;
    return FObjectStore ? FObjectStore->Name() : GetClassNameStr();
}

void TEarthLayer::SetName(const std::string& Value)
{
    const std::string name = Trim(Value);
    // Compared with the displayed name, not FName: a name equal to the fallback already shown is
    // not stored and does not mark the layer modified.
    if (name == Name()) return;
    FName = name;
    FModified = true;
}

int32_t TEarthLayer::Index() const { return FOwner ? FOwner->IndexOf(this) : -1; }

void TEarthLayer::SetIndex(int32_t Value)
{
    if (FOwner) FOwner->MoveLayer(Index(), Value);
}

void TEarthLayer::SetFlag(bool& Field, bool Value)
{
    if (Field == Value) return;
    Field = Value;
    FModified = true;
    FView->Redraw();
}

void TEarthLayer::SetZoomUnits(TEarthUnitTypes Value)
{
    if (Value == FZoomUnits) return;
    if (Value != TEarthUnitTypes::Pixel && FZoomUnits != TEarthUnitTypes::Pixel) {
        auto convert = [&](int32_t Zoom) {
            // Both ends pass through Earth units and are rounded and clamped to 32 bits, so
            // switching units back and forth can shift them by rounding.
            return RoundClamp32(EarthUnitsToUnits(UnitsToEarthUnits(FZoomUnits, Zoom), Value));
        };
        FZoomMin = convert(FZoomMin);
        FZoomMax = convert(FZoomMax);
    }
    FZoomUnits = Value;
    FModified = true;
}

TEarthPresenter* TEarthLayer::FindPresenter(int32_t PresenterID) const
{
    if (TEarthPresenter* p = FPresenters->FindByID(PresenterID, true)) return p;
    return FObjectStore ? FObjectStore->Presenters().FindByID(PresenterID, false) : nullptr;
}

uint64_t TEarthLayer::ChangeCount() const
{
    uint64_t count = FPresenters->ChangeCount();
    // A store's counters count only while it is attached, so attaching or detaching one changes
    // the sum and reads as an edit.
    if (FObjectStore) count += FObjectStore->ChangeCount() + FObjectStore->Presenters().ChangeCount();
    return count;
}

TEarthObjectStore& TEarthLayer::ObjectStore()
{
    // Callers such as GetMER, Render and the finders give a storeless layer an empty in-memory
    // store.
    if (!FObjectStore) SetObjectStore(new TEarthObjectStore(FView));
    return *FObjectStore;
}

void TEarthLayer::SetObjectStore(TEarthObjectStore* Store)
{
    if (Store == FObjectStore) return;
    TEarthObjectStore* old = FObjectStore;
    // The new store is set before the old one detaches, so a callback to ForgetObjectStore from
    // the old store cannot clear the new one.
    FObjectStore = Store;
    if (old) old->DetachLayer(this);
    if (Store) Store->AttachLayer(this);
    FView->Redraw();
}

void TEarthLayer::ForgetObjectStore(TEarthObjectStore* Store)
{
    if (FObjectStore == Store) FObjectStore = nullptr;
}

TMER TEarthLayer::GetMER()
{
    FMER = ObjectStore().GetMER();
    return FMER;
}

void TEarthLayer::SetPresenterForAll(int32_t PresenterID)
{
    TEarthObjectStore& store = ObjectStore();
    for (int32_t i = 0; i < store.Count(); ++i) store.GetObject(i)->SetPresenterID(PresenterID);
}

void TEarthLayer::Notification(TLayerNotification Code, TEarthObject* Object)
{
    switch (Code) {
    case lnShow: SetVisible(true); break;
    case lnHide: SetVisible(false); break;
    case lnObjectAdded:
    case lnObjectRemoved: FView->Redraw(); break;
    case lnChanged:
        // Animated layers are drawn at every paint anyway.
        if (FAnimated)
            FView->InvalidateWindow();
        else
            FView->Redraw();
        break;
    case lnSelectionChanged: FView->Notify(nkSelectionChanged, Object); break;
    }
}

bool TEarthLayer::IsVisibleAtZoom() const
{
    if (!FVisible) return false;
    // A band in pixels has no ground size to compare the altitude with: it does not limit.
    if (FZoomUnits == TEarthUnitTypes::Pixel) return true;
    const int32_t altitude = FView->Projection().Altitude();
    // A limit of 0 or less is open; otherwise the altitude must lie above ZoomMin and at or below
    // ZoomMax, e.g. a band of 10 to 50 shows at 50 but not at 10.
    return (FZoomMin <= 0 || UnitsToEarthUnits(FZoomUnits, FZoomMin) < altitude) &&
           (FZoomMax < 1 || UnitsToEarthUnits(FZoomUnits, FZoomMax) >= altitude);
}

// 2 pixels turned into Earth units; e.g. a scale factor of 0.25 gives a tolerance of 8.
int32_t TEarthLayer::PixelTolerance() const { return RoundClamp32(2.0L / FView->Projection().ScaleFactor()); }

TLayerRenderContext TEarthLayer::RenderContext() const
{
    return TLayerRenderContext{&FView->Projection().Model(), PixelTolerance()};
}

TEarthObjectStateSet TEarthLayer::RenderState(int32_t i, const TLayerRenderContext& Context)
{
    TEarthObjectStore& store = ObjectStore();
    TEarthObjectStateSet s = store.GetObjectState(i);
    // An entry marked osNew was never filled: its state is taken from the object, the one case
    // that loads it.
    if (s.Has(osNew)) s = store.GetObject(i)->State();
    if (s.Has(osHidden)) {
        s.Exclude(osVisible);
        return s;
    }
    const TMER m = store.GetObjectMER(i);
    if (!Context.Model->MERVisible(m, s)) {
        s.Exclude(osVisible);
        return s;
    }
    s.Include(osVisible);
    // A rectangle with a side under 1 keeps the stored osTiny bit; otherwise, with TinySize 8, a 5
    // by 3 rectangle is tiny and a 5 by 9 one is not.
    if (m.Width >= 1 && m.Height >= 1) s.Set(osTiny, m.Width <= Context.TinySize && m.Height <= Context.TinySize);
    return s;
}

void TEarthLayer::Render()
{
    // An interrupt already pending skips the layer before the canvas is touched, unless the layer
    // is NoInterrupt; this check ignores goInterruptable.
    if (!FNoInterrupt && FView->InterruptRequested()) return;
    if (!IsVisibleAtZoom()) return;
    TEarthProjection& projection = FView->Projection();
    const TEarthObjectState face = projection.BackFacePass() ? osBackFace : osFace;
    TEarthCanvas& canvas = FView->Canvas();
    canvas.SetAdjustPercent(FColorAdjustPercent);
    canvas.SetAdjustTarget(FColorAdjustTarget);
    canvas.ResetTools();

    const int64_t period = FView->PeriodicUpdateTime();
    int64_t deadline = FView->TickCount() + period;
    const bool interruptable = (FView->EarthOptions() & goInterruptable) != 0;
    int32_t altitude = projection.Altitude();
    const QColor tinyColor(128, 128, 128);
    TEarthObjectStore& store = ObjectStore();
    TLayerRenderContext context = RenderContext();
    TPresenterLookup presenters(*this);
    const std::shared_ptr<bool> alive = FAlive;

    for (int32_t i = 0; i < store.Count(); ++i) {
        const TEarthObjectStateSet s = RenderState(i, context);
        if (s.Has(osVisible) && s.Has(face)) {
            if (s.Has(osTiny)) {
                const TMER m = store.GetObjectMER(i);
                TPoint at;
                // A tiny object is a grey pixel at its rectangle's corner, drawn without fetching
                // the object or asking a presenter.
                if (projection.PointLLToXY(TPointLL{m.Long, m.Lat, 0}, at))
                    canvas.Painter().fillRect(at.x, at.y, 1, 1, tinyColor);
            } else {
                TEarthObject& object = *store.GetObject(i);
                // Equal object limits mean no band; otherwise the altitude must be above ZoomMin
                // and at most ZoomMax, compared as raw numbers.
                if (object.ZoomMin() == object.ZoomMax() || (object.ZoomMin() < altitude && altitude <= object.ZoomMax())) {
                    TEarthPresenter* p = presenters.Find(object.PresenterID());
                    if (!p) {
                        // With no presenter the view may draw the object; the object draws itself
                        // only when the view returns false.
                        if (!FView->DoObjectRender(&object, s)) object.Render(*FView, s);
                    } else if (!p->Hidden()) {
                        p->Render(*FView, object, s);
                        if (FShowTitles) p->DrawTitle(*FView, object, s);
                    }
                }
            }
        }
        // Checkpoints fall at objects 0, 256, 512 and so on; what they call may run input.
        if ((i & 255) != 0) continue;
        const bool terminating = FView->Terminating();
        // Input handled just now may have freed this layer or its store, or replaced presenters or the
        // projection model; objects may have gone too, which the loop's bound sees.
        if (!*alive || terminating || FObjectStore != &store) break;
        if (!FNoInterrupt && interruptable && FView->InterruptRequested()) break;
        if (period > 0 && FView->TickCount() >= deadline) {
            // Progress is shown at most once per period; showing it can run input, so the layer
            // and its store are checked again.
            FView->ShowRenderProgress();
            if (!*alive || FObjectStore != &store) break;
            deadline = FView->TickCount() + period;
        }
        // Input may have replaced presenters or changed the scale and altitude, so the cached
        // presenter, tolerance and altitude are taken afresh.
        presenters.Forget();
        context = RenderContext();
        altitude = projection.Altitude();
    }
}

TEarthObject* TEarthLayer::ObjectAtLL(const TPointLL& Position)
{
    if (!IsVisibleAtZoom()) return nullptr;
    const int32_t t = PixelTolerance();
    TEarthObjectStore& store = ObjectStore();
    for (int32_t i = store.Count() - 1; i >= 0; --i) {
        const TMER m = store.GetObjectMER(i);
        // An empty rectangle is always tested in detail; others must contain the point once grown
        // by the tolerance.
        if (!MERIsEmpty(m) && !PointInMER(Position, Inflate(m, t))) continue;
        TEarthObject& object = *store.GetObject(i);
        TEarthPresenter* p = FindPresenter(object.PresenterID());
        if (p ? p->HitTest(*FView, Position, t, object) : object.HitTest(Position, t)) return &object;
    }
    return nullptr;
}

TEarthObject* TEarthLayer::ObjectAtXY(int32_t X, int32_t Y)
{
    TPointLL position;
    return FView->Projection().XYToLL(X, Y, position) ? ObjectAtLL(position) : nullptr;
}

TEarthObject* TEarthLayer::FindObjectByTitle(const std::string& Title, TEarthObjectPosition After)
{
    TEarthObjectStore& store = ObjectStore();
    int32_t start = 0;
    // After must come from this layer's store with an index of 0 or more, or the search returns
    // nothing; e.g. After at index 4 starts at 5.
    if (After.Given) {
        // From where After sat, without loading the objects before it.
        if (After.Store != &store || After.Index < 0) return nullptr;
        start = After.Index + 1;
    }
    for (int32_t i = start; i < store.Count(); ++i)
        if (TEarthObject* object = store.GetObject(i); SameText(object->Title(), Title)) return object;
    return nullptr;
}

TEarthObject* TEarthLayer::FindObjectByID(int32_t ID)
{
    TEarthObjectStore& store = ObjectStore();
    for (int32_t i = 0; i < store.Count(); ++i)
        if (TEarthObject* object = store.GetObject(i); object->ID() == ID) return object;
    return nullptr;
}

int32_t TEarthLayer::SelectedCount() const
{
    if (!FObjectStore) return 0;
    int32_t count = 0;
    for (int32_t i = 0; i < FObjectStore->Count(); ++i) count += FObjectStore->GetObjectState(i).Has(osSelected);
    return count;
}

void TEarthLayer::Assign(const TEarthRoot* Source)
{
    const auto* source = dynamic_cast<const TEarthLayer*>(Source);
    if (!source) {
        TEarthRoot::Assign(Source);
        return;
    }
    if (source == this) return;
    Reset();
    SetObjectStore(source->FObjectStore);
    FPresenters->Assign(source->FPresenters.get());
    SetAnimated(source->FAnimated);
    SetEnabled(source->FEnabled);
    SetShowTitles(source->FShowTitles);
    SetName(source->FName);
    SetNoInterrupt(source->FNoInterrupt);
    SetVisible(source->FVisible);
    // Units before limits: the limits are then copied as they are, and SetZoomUnits only converts
    // the zeros left by Reset.
    SetZoomUnits(source->FZoomUnits);
    SetZoomMin(source->FZoomMin);
    SetZoomMax(source->FZoomMax);
}

namespace {

constexpr TPublishedProperty EARTH_LAYER_PROPERTIES[] = {
    BooleanProperty<&TEarthLayer::Animated, &TEarthLayer::SetAnimated>("Animated"),
    BooleanProperty<&TEarthLayer::Enabled, &TEarthLayer::SetEnabled>("Enabled"),
    BooleanProperty<&TEarthLayer::ShowTitles, &TEarthLayer::SetShowTitles>("ShowTitles"),
    BooleanProperty<&TEarthLayer::NoInterrupt, &TEarthLayer::SetNoInterrupt>("NoInterrupt"),
    BooleanProperty<&TEarthLayer::Visible, &TEarthLayer::SetVisible>("Visible"),
    IntegerProperty<&TEarthLayer::ZoomMin, &TEarthLayer::SetZoomMin>("ZoomMin"),
    IntegerProperty<&TEarthLayer::ZoomMax, &TEarthLayer::SetZoomMax>("ZoomMax"),
    IntegerProperty<&TEarthLayer::LayerColorAdjustPercent, &TEarthLayer::SetLayerColorAdjustPercent>("LayerColorAdjustPercent"),
    ColorProperty<&TEarthLayer::LayerColorAdjustTarget, &TEarthLayer::SetLayerColorAdjustTarget>("LayerColorAdjustTarget"),
    StringProperty<&TEarthLayer::Name, &TEarthLayer::SetName>("Name"),
    EnumerationProperty<&TEarthLayer::ZoomUnits, &TEarthLayer::SetZoomUnits, EarthUnitTypeNames>("ZoomUnits"),
    IntegerProperty<&TEarthLayer::Index, &TEarthLayer::SetIndex>("Index"),
};

}  // namespace

const std::span<const TPublishedProperty> EarthLayerProperties = EARTH_LAYER_PROPERTIES;
