#pragma once
// The window that shows the Earth: it owns the projection, the canvas with its double buffer, the layer
// store, the surface texture and the decorations, runs the render cycle, lets a drag interrupt a long
// render, keeps the memory of loaded objects in bounds, resolves data file names, and offers mouse
// navigation, scroll bars and selection.
#include <QImage>
#include <QWidget>
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/EarthColor.h"
#include "foundation/EarthRoot.h"
#include "model/ObjectCache.h"
#include "view/EarthViewOwner.h"

class QMouseEvent;
class QPaintDevice;
class QScrollBar;
class TCustomEarth5;
class TEarth5;
class TEarthGrid;
class TEarthObjectStore;
class TEarthScaleShower;
class TEarthTransparent;
class TGXML_Document;
class TGXML_Element;
class TSelectedOjectOptions;
class TTextureData;

enum TEarthMouseButton : uint8_t { mzbLeft, mzbRight, mzbMiddle, mzbNone };
inline constexpr std::array<const char*, 4> EarthMouseButtonNames{"mzbLeft", "mzbRight", "mzbMiddle", "mzbNone"};
enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
inline constexpr std::array<const char*, 4> ScrollStyleNames{"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};

// Scale, origin and the three rotations (Earth units), enough to come back to a view.
struct TEarthViewState {
    Extended ScaleFactor = 0;
    int32_t XOrigin = 0, YOrigin = 0;
    int32_t XRotation = 0, YRotation = 0, ZRotation = 0;
};

// Zoom and pan come either from the projection's own setters or from the view's operations.
using TEarthMoveSender = std::variant<TEarth5*, TEarthProjection*>;

using TEarthNotifyEvent = std::function<void(TEarth5* Sender)>;
using TEarthMoveEvent = std::function<void(TEarthMoveSender Sender)>;
using TEarthMouseEvent = std::function<void(TEarth5* Sender, const QMouseEvent& Event)>;
using TEarthProgressEvent =
    std::function<void(TEarth5* Sender, TProgressMessage MsgType, const std::string& MsgText, bool& Abort)>;
using TEarthObjectRenderEvent =
    std::function<void(TEarth5* Sender, TEarthObject* EarthObject, TEarthObjectStateSet State)>;
using TEarthSourceNotifyEvent = std::function<void(TEarth5* Sender, TEarthObjectStore* ObjectSource)>;
using TEarthFileNotFound = std::function<void(TEarth5* Sender, std::string& Filename, bool& TryFilename)>;
using TEarthDirectoryNotFound = std::function<void(TEarth5* Sender, std::string& DirectoryName)>;
using TEarthObjectNotifyEvent = std::function<void(TCustomEarth5* Sender, TEarthObject* EarthObject)>;
using TPresenterStoreNotifyEvent = std::function<void(TEarth5* Sender, TEarthPresenterStore* PresenterStore)>;
using TEarthEnvironmentEvent = std::function<void(TEarth5* Sender, TGXML_Document& Document)>;

// The view's own operations; what objects, stores, layers and the projection call comes from
// TEarthViewOwner.
class TCustomEarth5 : public QWidget, public TEarthViewOwner, public TEarthRoot {
    Q_OBJECT
    EARTH_CLASS(TCustomEarth5)
public:
    using QWidget::QWidget;

    virtual void SetDataDirectory(const std::string& Value) = 0;
    virtual void SetEarthOptions(TEarthOptionsSet Value) = 0;
    virtual void SetMaxTextHeight(int32_t Value) = 0;
    virtual void SetMinTextHeight(int32_t Value) = 0;
    virtual void SetScrollBars(TScrollStyle Value) = 0;
    virtual void RecountCache() = 0;
    virtual int64_t ReduceCache(int64_t Target) = 0;
    // Renders the view into Target with Rect's top-left corner at Rect.Left, Rect.Top; Buffered renders
    // into a bitmap and copies it, otherwise the drawing goes straight onto Target.
    virtual void RenderToCanvas(QPaintDevice* Target, const TRect& Rect, bool Buffered) = 0;
    virtual void PaintBackground() = 0;
    virtual void PaintGrid() = 0;
    virtual void RenderLayers() = 0;
    virtual TEarthViewState GetViewState() = 0;
    virtual void SetViewState(const TEarthViewState& State) = 0;
    virtual void CenterOnObject(TEarthObject* Object) = 0;
    // Earth units of the plane.
    virtual void ScrollBy(int32_t DX, int32_t DY) = 0;
    virtual void Clear() = 0;
};

class TEarth5 : public TCustomEarth5 {
    Q_OBJECT
    EARTH_CLASS(TEarth5)
public:
    explicit TEarth5(QWidget* Parent = nullptr);
    ~TEarth5() override;

    // --- Published properties -----------------------------------------------------------------
    TEarthProjection& Projection() override { return *FProjection; }
    TEarthGrid& Grid() { return *FGrid; }
    TEarthScaleShower& ScaleShower() { return *FScaleShower; }
    TEarthTransparent& TransparentOptions() { return *FTransparentOptions; }
    TSelectedOjectOptions& SelectedOjectOptions() { return *FSelectedOjectOptions; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // Tiled behind everything when not empty.
    const QImage& BackgroundImage() const { return FBackgroundImage; }
    void SetBackgroundImage(const QImage& Value);
    // Fill and outline of the bare Earth.
    TColor SurfaceColor() const { return FSurfaceColor; }
    void SetSurfaceColor(TColor Value);
    // Empty unless the file gave a picture.
    const std::string& SurfaceTextureName() const { return FSurfaceTextureName; }
    void SetSurfaceTextureName(const std::string& Value);
    // A picture that no file holds (the overview's globe): the texture name becomes empty.
    void SetSurfacePicture(const QImage& Picture);
    TEarthOptionsSet EarthOptions() const override { return FEarthOptions; }
    void SetEarthOptions(TEarthOptionsSet Value) override;
    // Kilobytes of object data kept loaded; 0 or less: unlimited.
    int32_t CacheCapacity() const { return FCache.CacheCapacity(); }
    void SetCacheCapacity(int32_t Value) { FCache.SetCacheCapacity(Value); }
    int64_t CacheUsed() const { return FCache.CacheUsed(); }
    int32_t PeriodicUpdateTime() const override { return FPeriodicUpdateTime; }
    int64_t TickCount() const override;
    void SetPeriodicUpdateTime(int32_t Value) { FPeriodicUpdateTime = Value; }
    // Device pixels: the stored screen value grows with the device's resolution when printing.
    int32_t MinTextHeight() const override;
    void SetMinTextHeight(int32_t Value) override;
    int32_t MaxTextHeight() const override;
    void SetMaxTextHeight(int32_t Value) override;
    // Ends with a folder separator when not empty.
    const std::string& DataDirectory() const override { return FDataDirectory; }
    void SetDataDirectory(const std::string& Value) override;
    TSaveMetaDataLocation SaveMetaDataLocation() const override { return FSaveMetaDataLocation; }
    void SetSaveMetaDataLocation(TSaveMetaDataLocation Value) { FSaveMetaDataLocation = Value; }
    TEarthMouseButton MouseZoomButton() const { return FMouseZoomButton; }
    void SetMouseZoomButton(TEarthMouseButton Value) { FMouseZoomButton = Value; }
    TEarthMouseButton MouseSelectButton() const { return FMouseSelectButton; }
    void SetMouseSelectButton(TEarthMouseButton Value) { FMouseSelectButton = Value; }
    TEarthMouseButton MouseRotateButton() const { return FMouseRotateButton; }
    void SetMouseRotateButton(TEarthMouseButton Value) { FMouseRotateButton = Value; }
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value) override;
    // The last environment loaded; empty while none is, during a load and after a failed one.
    const std::string& EnvironmentFile() const { return FEnvironmentFile; }
    // Clears the view, then loads the environment (EarthEnvironment.cpp). A file that does not exist
    // leaves the view empty; a file that does not load raises its error, keeping the layers loaded so far.
    void SetEnvironmentFile(const std::string& Name);

    // --- State ----------------------------------------------------------------------------------
    // The picture in the buffer is stale: the next paint renders it again.
    bool RenderNeeded() const { return FRenderNeeded; }
    bool InterruptRequested() const override { return FInterruptRequested; }
    // The object stores of this view, in the order they were created.
    const std::vector<TEarthObjectStore*>& ObjectSources() const { return FCache.Stores(); }
    // Scroll bars, for the window that hosts the view.
    QScrollBar& HorizontalScrollBar() { return *FHorzBar; }
    QScrollBar& VerticalScrollBar() { return *FVertBar; }

    // --- Operations -----------------------------------------------------------------------------
    // Renders the picture now when it is stale, then shows it.
    void Paint();
    void Redraw() override;
    void InvalidateWindow() override { update(); }
    void Notify(TEarthNotifyKind Kind, TEarthRoot* Object) override;
    std::string FindFile(const std::string& Name) override;
    bool Progress(TProgressMessage MsgType, const std::string& MsgText) override;
    int64_t NextAccessStamp() override { return FCache.NextAccessStamp(); }
    int64_t AddCacheUsage(int64_t Bytes) override { return FCache.AddCacheUsage(Bytes); }
    int64_t CacheRoom() const override { return FCache.Room(); }
    void RecountCache() override;
    int64_t ReduceCache(int64_t Target) override { return FCache.ReduceCache(Target); }
    void RenderToCanvas(QPaintDevice* Target, const TRect& Rect, bool Buffered) override;
    void PaintBackground() override;
    void PaintGrid() override;
    void RenderLayers() override;
    TEarthViewState GetViewState() override;
    void SetViewState(const TEarthViewState& State) override;
    // Forgets the environment file and removes every layer.
    void Clear() override;
    // The view as an environment: the "TEarth" element, OnSaveEnvironment, then the file, saved whole or
    // not at all. EnvironmentFile stays as it is.
    void SaveEnvironmentFile(const std::string& Name);
    std::unique_ptr<TGXML_Element> SaveEarthElement();
    void LoadEarthElement(const TGXML_Element* Element);
    // The application's save: a layer whose objects only memory holds (drawn, imported) is first written
    // to a layer file beside the environment ("NAME-N.lyr" for the N-th layer) and read from it from then
    // on, so that the environment names every object's file and a reload loses nothing.
    void SaveEnvironmentWithLayerFiles(const std::string& Name);

    // Navigation. ZoomToRect takes (left, top, width, height) in plane units from the window's corner.
    void ZoomToRect(const TRect& Rect) override;
    void CenterOn(int32_t Long, int32_t Lat) override;
    void CenterOnObject(TEarthObject* Object) override;
    void ScrollBy(int32_t DX, int32_t DY) override;
    void UpdateScrollBars() override;

    // --- Events ---------------------------------------------------------------------------------
    TEarthNotifyEvent OnRender, OnPaint, OnPaintGrid, OnReduceCacheMemory, OnMouseEnter, OnMouseLeave;
    TEarthMoveEvent OnZoomed, OnPanned;
    TEarthMouseEvent OnMouseDown, OnMouseMove, OnMouseUp;
    TEarthObjectRenderEvent OnObjectRender;
    TEarthObjectNotifyEvent OnObjectClick, OnObjectCreate, OnObjectFree, OnObjectSelectChange;
    TEarthSourceNotifyEvent OnObjectSourceCreate, OnObjectSourceActiveChange, OnObjectSourceFree;
    // Objects were added to, removed from or moved within a store.
    TEarthSourceNotifyEvent OnObjectStoreChange;
    TEarthProgressEvent OnProgress;
    TEarthFileNotFound OnFileNotFound;
    TEarthDirectoryNotFound OnDirectoryNotFound;
    TEarthNotifyEvent OnLayersChange, OnSelectedLayerChange;
    TPresenterStoreNotifyEvent OnPresenterStoreChange;
    TEarthEnvironmentEvent OnSaveEnvironment, OnLoadEnvironment;

    // --- What the projection, canvas, objects and layers ask of the view -----------------------------
    TEarthCanvas& Canvas() override { return *FCanvas; }
    TEarthLayerStore* LayerStore() override { return FLayerStore.get(); }
    int32_t CanvasWidth() const override;
    int32_t CanvasHeight() const override;
    int32_t CanvasDevicePPI() const override;
    int32_t CanvasScreenPPI() const override;
    int32_t ClientWidth() const override { return FClientWidth; }
    int32_t ClientHeight() const override { return FClientHeight; }
    bool IsLoading() const override { return FLoading; }
    TRect ViewExtent() const override { return FViewExtent; }
    void SetViewExtent(const TRect& Extent) override { FViewExtent = Extent; }
    bool Cache3DPoints() const override { return (FEarthOptions & goCache3DPoints) != 0; }
    bool HasSurfaceTexture() const override;
    const TTextureData* SurfaceTexture() const override;
    const QPen& TransparentPen() const override;
    const QBrush& TransparentBrush() const override;
    const QPen& SelectedPen() const override;
    const QBrush& SelectedBrush() const override;
    void DoZoomed(TEarthProjection* Sender) override;
    void DoPanned(TEarthProjection* Sender) override;
    void RequestRepaint() override { Redraw(); }
    void DrawPoly(int32_t Count, TEarthObjectStateSet Flags, int32_t Margin) override;
    void DrawTexturedTriangle(const TPointLL (&Triangle)[3]) override;
    void PaintTexture() override;
    void DoLayersChange() override;
    void DoSelectedLayerChange() override;
    void DoObjectSelectChange(TEarthObject* Object) override;
    void DoObjectCreate(TEarthObject* Object) override;
    void DoPresenterStoreChange(TEarthPresenterStore* Store) override;
    bool DoObjectRender(TEarthObject* Object, TEarthObjectStateSet State) override;
    // Lets pending input in, so that a drag can interrupt the render; true once the program is ending.
    bool Terminating() const override;
    void ShowRenderProgress() override;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    // Runs Action; whatever it throws is reported as an error and goes no further (Qt must not see it).
    template <class F>
    void Guarded(F&& Action) noexcept;
    void ReportError(const char* Message) noexcept;
    template <class... Args, class... Params>
    void Fire(const std::function<void(Args...)>& Event, Params&&... Arguments);

    // The render cycle (EarthRender.cpp).
    void ScheduleRender();
    void BeginRender();
    // Background, surface, layers and decorations, then OnRender; an exception ends it early.
    void RenderPicture();
    // Animated layers and OnPaint on the window, after the picture was copied there.
    void FinishWindowPaint();
    void EndRender();
    // The window's paint: the picture, the zoom rectangle, animated layers and OnPaint.
    void PaintWindow();
    void DrawZoomRect(QPainter& Painter) const;

    // Navigation (EarthNavigation.cpp).
    void MouseDown(const QMouseEvent& Event);
    void MouseMove(const QMouseEvent& Event);
    void MouseUp(const QMouseEvent& Event);
    void ZoomToDraggedRect();

    // Scroll bars (EarthScrollBars.cpp).
    void LayoutClientArea();
    // One pass; false when it changed the scale to keep the view inside the limits, which needs another.
    bool UpdateScrollBarsOnce(bool MayRescale);
    void ScrollBarAction(Qt::Orientation Orientation, int Action);

    std::unique_ptr<TEarthCanvas> FCanvas;
    std::unique_ptr<TEarthLayerStore> FLayerStore;
    std::unique_ptr<TEarthProjection> FProjection;
    std::unique_ptr<TTextureData> FSurfaceTexture;
    std::unique_ptr<TSelectedOjectOptions> FSelectedOjectOptions;
    std::unique_ptr<TEarthGrid> FGrid;
    std::unique_ptr<TEarthTransparent> FTransparentOptions;
    std::unique_ptr<TEarthScaleShower> FScaleShower;
    TEarthObjectCache FCache;
    QScrollBar* FHorzBar;
    QScrollBar* FVertBar;

    TColor FColor = clBlack;
    QImage FBackgroundImage;
    TColor FSurfaceColor = clAqua;
    std::string FSurfaceTextureName;
    TEarthOptionsSet FEarthOptions = goCache3DPoints | goDoubleBuffered;
    int32_t FPeriodicUpdateTime = 0;
    int32_t FMinTextHeight = 5;
    int32_t FMaxTextHeight = 0;
    std::string FDataDirectory;
    TSaveMetaDataLocation FSaveMetaDataLocation = smdInDataDirectory;
    TEarthMouseButton FMouseZoomButton = mzbRight;
    TEarthMouseButton FMouseSelectButton = mzbLeft;
    TEarthMouseButton FMouseRotateButton = mzbLeft;
    TScrollStyle FScrollBars = ssBoth;
    std::string FEnvironmentFile;
    // Where the environment being loaded (or last loaded) lies: data files are looked for there too, so
    // that a folder holding an environment and its data can move as a whole.
    std::string FEnvironmentFolder;
    bool FLoading = false;

    TRect FViewExtent;
    int32_t FClientWidth = 0, FClientHeight = 0;
    bool FRenderNeeded = true;
    bool FInterruptRequested = false;
    bool FPainting = false;             // a render of the window's picture is running
    bool FInWindowPaint = false;        // inside the window's paint handler: no input may be let in
    bool FRenderingElsewhere = false;   // RenderToCanvas is running
    bool FRenderScheduled = false;
    bool FClosingRender = false;        // the repaint that shows a render just finished
    bool FShowingProgress = false;
    bool FUpdatingScrollBars = false;
    bool FLayoutPending = false;        // the size changed while a render ran
    bool FDestroying = false;

    // Drag state.
    bool FZooming = false;
    TRect FZoomRect;  // Left/Top: the press, Right/Bottom: the mouse now
    bool FRotating = false;
    TPointLL FRotateAnchor;
};

template <class F>
void TEarth5::Guarded(F&& Action) noexcept
{
    try {
        Action();
    } catch (const std::exception& e) {
        ReportError(e.what());
    } catch (...) {
        ReportError("unknown error");
    }
}

template <class... Args, class... Params>
void TEarth5::Fire(const std::function<void(Args...)>& Event, Params&&... Arguments)
{
    // The application's handlers may belong to windows that are going away with the view.
    if (Event && !FDestroying) Event(std::forward<Params>(Arguments)...);
}
