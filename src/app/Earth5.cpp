/*
 * Implements the Earth view widget. It owns the canvas, the projection, the layer store, the
 * surface texture and the drawing-option objects, and it is the hub they report to. Notify turns
 * their notifications into layer-store bookkeeping, cache registration and the view's callbacks,
 * then asks for a redraw. Property setters likewise mark a render as needed and call update, so
 * the painting happens later on the event loop. The order of steps matters at both ends: the
 * canvas exists before the projection fits its scale. On destruction the layer store goes first
 * while FDestroying is set, because layers and stores still call back into the view as they go.
 */
#include "app/Earth5.h"

#include <QEvent>
#include <QScrollBar>
#include <chrono>

#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/EarthObjectStore.h"
#include "persistence/EarthStream.h"
#include "projection/EarthProjection.h"
#include "raster/TextureData.h"
#include "view/EarthCanvas.h"
#include "view/EarthGrid.h"
#include "view/EarthScaleShower.h"
#include "view/EarthTransparent.h"

EARTH_CLASS_DEFINE(TCustomEarth5, TEarthRoot, nullptr)
EARTH_CLASS_DEFINE(TEarth5, TCustomEarth5, nullptr)

TEarth5::TEarth5(QWidget* Parent) : TCustomEarth5(Parent)
{
    // The picture covers the whole client area: nothing is to be erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    resize(150, 150);
    FHorzBar = new QScrollBar(Qt::Horizontal, this);
    FVertBar = new QScrollBar(Qt::Vertical, this);
    connect(FHorzBar, &QScrollBar::actionTriggered, this,
            [this](int Action) { Guarded([&] { ScrollBarAction(Qt::Horizontal, Action); }); });
    connect(FVertBar, &QScrollBar::actionTriggered, this,
            [this](int Action) { Guarded([&] { ScrollBarAction(Qt::Vertical, Action); }); });

    // The projection fits its first scale to the canvas, so the canvas comes first.
    FCanvas = std::make_unique<TEarthCanvas>(this);
    FProjection = std::make_unique<TEarthProjection>(this);
    const Extended scale = FProjection->ScaleFactor();
    // The view extent in projection units is the canvas size divided by the scale, rounded and
    // clamped to 32 bits; a 150-pixel canvas at scale 0.5 gives 300.
    FViewExtent = TRect{0, 0, RoundClamp32(FCanvas->Width() / scale), RoundClamp32(FCanvas->Height() / scale)};
    FLayerStore = std::make_unique<TEarthLayerStore>(this);
    FSurfaceTexture = std::make_unique<TTextureData>();
    FSelectedOjectOptions = std::make_unique<TSelectedOjectOptions>(this);
    FGrid = std::make_unique<TEarthGrid>(this);
    FTransparentOptions = std::make_unique<TEarthTransparent>(this);
    FScaleShower = std::make_unique<TEarthScaleShower>(this);
    setFont(QFont("Arial", 9));
    // The cache's request to free memory is passed on as the view's own callback.
    FCache.OnReduceCacheMemory = [this] { Fire(OnReduceCacheMemory, this); };
    SetEarthStreamVersion(LYR_VERSION_CURRENT);
    LayoutClientArea();
}

TEarth5::~TEarth5()
{
    FDestroying = true;
    // A canvas buffer still open is ended before any part is freed.
    if (FCanvas->IsActive()) FCanvas->EndBuffer();
    // Layers and stores report to the view while they go.
    FLayerStore.reset();
    FScaleShower.reset();
    FTransparentOptions.reset();
    FGrid.reset();
    FSelectedOjectOptions.reset();
    FBackgroundImage = QImage();
    FCanvas.reset();
    FProjection.reset();
    FSurfaceTexture.reset();
}

// --- Properties ------------------------------------------------------------------------------------

void TEarth5::SetColor(TColor Value)
{
    // An unchanged value causes no redraw; the other setters of this kind follow the same rule.
    if (Value == FColor) return;
    FColor = Value;
    Redraw();
}

void TEarth5::SetBackgroundImage(const QImage& Value)
{
    FBackgroundImage = Value;
    Redraw();
}

void TEarth5::SetSurfaceColor(TColor Value)
{
    if (Value == FSurfaceColor) return;
    FSurfaceColor = Value;
    Redraw();
}

void TEarth5::SetSurfaceTextureName(const std::string& Value)
{
    // Loading drops the old picture first, whatever becomes of the new one.
    FSurfaceTextureName.clear();
    Redraw();
    // The name is kept only when a picture actually loaded, so a failed load leaves the view with
    // no texture name.
    FSurfaceTexture->LoadFromFile(QString::fromStdString(Value));
    if (FSurfaceTexture->HasPicture()) FSurfaceTextureName = Value;
}

void TEarth5::SetSurfacePicture(const QImage& Picture)
{
    FSurfaceTextureName.clear();
    FSurfaceTexture->Assign(Picture);
    Redraw();
}

void TEarth5::SetEarthOptions(TEarthOptionsSet Value)
{
    // XOR detects whether the transparent-background bit changes. Turning it off drops the saved
    // background image, and opaque painting is on exactly when the new value is not transparent.
    if ((Value ^ FEarthOptions) & goTransparentBackground) {
        if (FEarthOptions & goTransparentBackground) FBackgroundImage = QImage();
        setAttribute(Qt::WA_OpaquePaintEvent, !(Value & goTransparentBackground));
    }
    FEarthOptions = Value;
    UpdateScrollBars();
    Redraw();
}

// Scales the stored height from screen to device resolution: 8 at 96 screen PPI on a 600 PPI
// device gives 50. The setter compares against the unscaled stored value.
int32_t TEarth5::MinTextHeight() const { return MulDiv(FMinTextHeight, CanvasDevicePPI(), CanvasScreenPPI()); }

void TEarth5::SetMinTextHeight(int32_t Value)
{
    if (Value == FMinTextHeight) return;
    FMinTextHeight = Value;
    Redraw();
}

int32_t TEarth5::MaxTextHeight() const { return MulDiv(FMaxTextHeight, CanvasDevicePPI(), CanvasScreenPPI()); }

void TEarth5::SetMaxTextHeight(int32_t Value)
{
    if (Value == FMaxTextHeight) return;
    FMaxTextHeight = Value;
    Redraw();
}

// --- Operations ------------------------------------------------------------------------------------

void TEarth5::Redraw()
{
    // The render flag is set before update, and Qt merges several update calls into one paint, so
    // repeated Redraws render once.
    FRenderNeeded = true;
    update();
}

void TEarth5::Notify(TEarthNotifyKind Kind, TEarthRoot* Object)
{
    // Only the store kinds carry a store.
    const auto store = [Object] { return static_cast<TEarthObjectStore*>(Object); };
    switch (Kind) {
    case nkLayerCreated:
        // FLayerStore is null once destruction has reset it, so layer notifications that arrive
        // then skip the store.
        if (FLayerStore) FLayerStore->AddLayer(static_cast<TEarthLayer*>(Object));
        DoLayersChange();
        break;
    case nkLayerDestroying:
        // The callback fires while the layer is still in the store, as it also does on creation,
        // where the layer is added before the callback.
        DoLayersChange();
        if (FLayerStore) FLayerStore->RemoveLayer(static_cast<TEarthLayer*>(Object));
        break;
    case nkStoreCreated:
        // A store is in the cache before its callback fires, and it leaves the cache only after
        // its destroying callback.
        FCache.AddStore(store());
        Fire(OnObjectSourceCreate, this, store());
        break;
    case nkStoreActiveChanged: Fire(OnObjectSourceActiveChange, this, store()); break;
    case nkStoreContentChanged: Fire(OnObjectStoreChange, this, store()); break;
    case nkStoreDestroying:
        Fire(OnObjectSourceFree, this, store());
        FCache.RemoveStore(store());
        break;
    case nkObjectFreed: Fire(OnObjectFree, this, static_cast<TEarthObject*>(Object)); break;
    case nkSelectionChanged: DoObjectSelectChange(static_cast<TEarthObject*>(Object)); break;
    }
    // Every notification kind ends in a redraw.
    Redraw();
}

int64_t TEarth5::TickCount() const
{
    using namespace std::chrono;
    // The steady clock in milliseconds, so changes to the wall clock do not move it.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool TEarth5::Progress(TProgressMessage MsgType, const std::string& MsgText)
{
    // The handler sets abort by reference; true asks the caller to stop.
    bool abort = false;
    Fire(OnProgress, this, MsgType, MsgText, abort);
    return abort;
}

void TEarth5::ReportError(const char* Message) noexcept
{
    try {
        Progress(pmError, Message);
    } catch (...) {
        // A progress handler that fails while an error is reported has nothing left to tell.
    }
}

TEarthViewState TEarth5::GetViewState()
{
    const TEarthProjection& p = *FProjection;
    // Rotations are held in degrees by the projection and handed out in earth units, rounded and
    // clamped to 32 bits.
    return TEarthViewState{p.ScaleFactor(),
                           p.XOrigin(),
                           p.YOrigin(),
                           RoundClamp32(p.XRotation() * EU_PER_DEGREE),
                           RoundClamp32(p.YRotation() * EU_PER_DEGREE),
                           RoundClamp32(p.ZRotation() * EU_PER_DEGREE)};
}

void TEarth5::SetViewState(const TEarthViewState& State)
{
    TEarthProjection& p = *FProjection;
    p.SetScaleFactor(State.ScaleFactor);
    p.SetXRotation(State.XRotation / Extended(EU_PER_DEGREE));
    p.SetYRotation(State.YRotation / Extended(EU_PER_DEGREE));
    p.SetZRotation(State.ZRotation / Extended(EU_PER_DEGREE));
    // The origin is applied last, after the scale and the rotations.
    p.SetXYOrigin(TPoint{State.XOrigin, State.YOrigin});
}

void TEarth5::Clear()
{
    FEnvironmentFile.clear();
    FEnvironmentFolder.clear();
    // Forgets the environment file and folder along with all layers.
    FLayerStore->Clear();
}

// --- What the projection, canvas, objects and layers ask of the view -------------------------------

int32_t TEarth5::CanvasWidth() const { return FCanvas->Width(); }
int32_t TEarth5::CanvasHeight() const { return FCanvas->Height(); }
int32_t TEarth5::CanvasDevicePPI() const { return FCanvas->DevicePPI(); }
int32_t TEarth5::CanvasScreenPPI() const { return FCanvas->ScreenPPI(); }

bool TEarth5::HasSurfaceTexture() const { return FSurfaceTexture && FSurfaceTexture->HasPicture(); }
// Null when no picture is loaded.
const TTextureData* TEarth5::SurfaceTexture() const { return HasSurfaceTexture() ? FSurfaceTexture.get() : nullptr; }
const QPen& TEarth5::TransparentPen() const { return FTransparentOptions->Pen(); }
const QBrush& TEarth5::TransparentBrush() const { return FTransparentOptions->Brush(); }
const QPen& TEarth5::SelectedPen() const { return FSelectedOjectOptions->Pen(); }
const QBrush& TEarth5::SelectedBrush() const { return FSelectedOjectOptions->Brush(); }

void TEarth5::DoZoomed(TEarthProjection* Sender) { Fire(OnZoomed, TEarthMoveSender{Sender}); }
void TEarth5::DoPanned(TEarthProjection* Sender) { Fire(OnPanned, TEarthMoveSender{Sender}); }

void TEarth5::DrawPoly(int32_t Count, TEarthObjectStateSet Flags, int32_t Margin) { FCanvas->DrawPoly(Count, Flags, Margin); }

void TEarth5::DrawTexturedTriangle(const TPointLL (&Triangle)[3])
{
    FCanvas->DrawTexturedTriangle(Triangle, *FSurfaceTexture);
}

void TEarth5::PaintTexture() { FCanvas->PaintTexture(*FSurfaceTexture); }

void TEarth5::DoLayersChange() { Fire(OnLayersChange, this); }
void TEarth5::DoSelectedLayerChange() { Fire(OnSelectedLayerChange, this); }
void TEarth5::DoObjectSelectChange(TEarthObject* Object) { Fire(OnObjectSelectChange, this, Object); }
void TEarth5::DoObjectCreate(TEarthObject* Object) { Fire(OnObjectCreate, this, Object); }
void TEarth5::DoPresenterStoreChange(TEarthPresenterStore* Store) { Fire(OnPresenterStoreChange, this, Store); }

bool TEarth5::DoObjectRender(TEarthObject* Object, TEarthObjectStateSet State)
{
    // Answers false without a handler and true once the handler has run.
    if (!OnObjectRender) return false;
    OnObjectRender(this, Object, State);
    return true;
}

void TEarth5::changeEvent(QEvent* Event)
{
    // A palette change re-renders the picture, then the base class handles the event.
    if (Event->type() == QEvent::PaletteChange) Redraw();
    TCustomEarth5::changeEvent(Event);
}

void TEarth5::enterEvent(QEnterEvent*) { Guarded([&] { Fire(OnMouseEnter, this); }); }
void TEarth5::leaveEvent(QEvent*) { Guarded([&] { Fire(OnMouseLeave, this); }); }
