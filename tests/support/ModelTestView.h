/*
 * A window-less view that owns a real canvas, projection, layer store and object cache and answers
 * the view-owner calls over them. Notify keeps the bookkeeping a view keeps: created layers join
 * the layer store and destroyed ones leave it, and created stores join the cache and destroyed
 * ones leave it. Every call it gets is counted or recorded in public fields, which tests read and
 * reset with ClearRecords. The canvas is made first because the later members are built against
 * this view. On destruction the layer store goes before the projection and the cache, since its
 * layers still notify while they are destroyed.
 */
#pragma once
// A view without a window for the model tests and benchmarks: it answers objects, stores and layers as
// the view does (layer and store bookkeeping in Notify, the object cache, file look-up) over a real
// canvas and projection, and records the events and reports it raises.
#include <QBrush>
#include <QFileInfo>
#include <QPen>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/EarthObjectStore.h"
#include "model/ObjectCache.h"
#include "projection/EarthProjection.h"
#include "view/EarthCanvas.h"
#include "view/EarthViewOwner.h"

class TModelTestView : public TEarthViewOwner {
public:
    // A canvas of Width x Height pixels; the globe fitted to it until told otherwise.
    TModelTestView(int32_t Width = 200, int32_t Height = 200)
    {
        FCanvas = std::make_unique<TEarthCanvas>(this);
        FCanvas->SetDevicePPI(96);
        FCanvas->AllocateBitmap(Width, Height);
        FProjection = std::make_unique<TEarthProjection>(this);
        FLayerStore = std::make_unique<TEarthLayerStore>(this);
        ClearRecords();
    }
    ~TModelTestView() override
    {
        // A test that stops between BeginBuffer and EndBuffer would leave the canvas open; it is
        // closed here before anything is released.
        if (FCanvas->IsActive()) FCanvas->EndBuffer();
        FLayerStore.reset();  // its layers and stores still report here while they go
        // The projection is released explicitly before the canvas, which, as the first member, is
        // destroyed last.
        FProjection.reset();
    }

    // Flat maps or the globe, with ScaleFactor pixels per Earth unit and (0, 0) at the canvas centre
    // (the globe: its centre at the canvas centre, facing 0 degrees north, 0 degrees east).
    void UseModel(const std::string& ProjectionClass, Extended ScaleFactor)
    {
        TEarthProjection& p = *FProjection;
        p.SetProjectionClass(ProjectionClass);
        // With no rotation and the origin at the canvas centre, a 200 x 200 canvas puts the point
        // (0, 0) at pixel (100, 100); odd sizes round down by integer division.
        p.SetXRotation(0);
        p.SetScaleFactor(ScaleFactor);
        p.SetXOrigin(FCanvas->Width() / 2);
        p.SetYOrigin(FCanvas->Height() / 2);
    }
    TEarthObjectCache& Cache() { return FCache; }

    // Paints every layer on a white bitmap and answers it, as the view's paint does.
    QImage Paint()
    {
        FCanvas->BeginBuffer();
        FCanvas->Painter().fillRect(0, 0, FCanvas->Width(), FCanvas->Height(), Qt::white);
        FCanvas->ResetTools();
        FLayerStore->RenderLayerPass(false);
        FCanvas->EndBuffer();
        return FCanvas->Bitmap().copy();
    }

    void ClearRecords()
    {
        // Only the counts and lists are reset; the settings below stay as the test left them.
        Redraws = WindowInvalidations = LayersChanges = SelectedLayerChanges = RenderProgressCopies = 0;
        SelectChanges.clear();
        CreatedObjects.clear();
        Notifications.clear();
        ProgressReports.clear();
    }

    // Records
    int Redraws = 0;
    int WindowInvalidations = 0;
    int LayersChanges = 0;
    int SelectedLayerChanges = 0;
    int RenderProgressCopies = 0;
    std::vector<TEarthObject*> SelectChanges;
    std::vector<TEarthObject*> CreatedObjects;
    std::vector<std::pair<TEarthNotifyKind, TEarthRoot*>> Notifications;
    std::vector<std::pair<TProgressMessage, std::string>> ProgressReports;

    // Settings the tests change
    TEarthOptionsSet Options = goCache3DPoints | goDoubleBuffered;
    bool TerminatingValue = false;
    TSaveMetaDataLocation MetaDataLocation = smdDiscard;
    bool InterruptValue = false;
    int32_t PeriodicUpdateValue = 0;
    // Names FindFile turns into full names; other names are found when the file exists.
    std::map<std::string, std::string> KnownFiles;
    std::function<bool(TEarthObject*, TEarthObjectStateSet)> OnObjectRender;

    // TEarthViewOwner
    TEarthCanvas& Canvas() override { return *FCanvas; }
    TEarthLayerStore* LayerStore() override { return FLayerStore.get(); }
    void Redraw() override { ++Redraws; }
    void InvalidateWindow() override { ++WindowInvalidations; }
    // Each notification is recorded before it is handled, and every kind ends in Redraw, so
    // Redraws also counts notifications.
    void Notify(TEarthNotifyKind Kind, TEarthRoot* Object) override
    {
        Notifications.emplace_back(Kind, Object);
        switch (Kind) {
        case nkLayerCreated:
            // unique_ptr::reset clears the pointer before deleting the store, so layers that
            // report while the layer store is built or destroyed find it null and are not added or
            // removed again.
            if (FLayerStore) FLayerStore->AddLayer(static_cast<TEarthLayer*>(Object));
            DoLayersChange();
            break;
        case nkLayerDestroying:
            // DoLayersChange is counted while the destroyed layer is still in the layer store.
            DoLayersChange();
            if (FLayerStore) FLayerStore->RemoveLayer(static_cast<TEarthLayer*>(Object));
            break;
        case nkStoreCreated: FCache.AddStore(static_cast<TEarthObjectStore*>(Object)); break;
        case nkStoreDestroying: FCache.RemoveStore(static_cast<TEarthObjectStore*>(Object)); break;
        case nkSelectionChanged: DoObjectSelectChange(static_cast<TEarthObject*>(Object)); break;
        case nkStoreActiveChanged:
        case nkStoreContentChanged:
        case nkObjectFreed: break;
        }
        Redraw();
    }
    void DoLayersChange() override { ++LayersChanges; }
    void DoSelectedLayerChange() override { ++SelectedLayerChanges; }
    void DoObjectSelectChange(TEarthObject* Object) override { SelectChanges.push_back(Object); }
    void DoObjectCreate(TEarthObject* Object) override { CreatedObjects.push_back(Object); }
    void DoPresenterStoreChange(TEarthPresenterStore*) override {}
    bool DoObjectRender(TEarthObject* Object, TEarthObjectStateSet State) override
    {
        // Without a handler no object is reported as drawn.
        return OnObjectRender && OnObjectRender(Object, State);
    }
    int64_t NextAccessStamp() override { return FCache.NextAccessStamp(); }
    int64_t AddCacheUsage(int64_t Bytes) override { return FCache.AddCacheUsage(Bytes); }
    int64_t CacheRoom() const override { return FCache.Room(); }
    std::string FindFile(const std::string& Name) override
    {
        // A listed name wins even when no such file exists; unlisted names are answered unchanged
        // only when the file is there, otherwise as an empty string.
        if (auto known = KnownFiles.find(Name); known != KnownFiles.end()) return known->second;
        return QFileInfo::exists(QString::fromStdString(Name)) ? Name : std::string();
    }
    bool Progress(TProgressMessage Kind, const std::string& Text) override
    {
        ProgressReports.emplace_back(Kind, Text);
        // Every report is kept and the answer is always false.
        return false;
    }
    bool Terminating() const override { return TerminatingValue; }
    bool InterruptRequested() const override { return InterruptValue; }
    int32_t PeriodicUpdateTime() const override { return PeriodicUpdateValue; }
    // The clock never advances, so any time-based work sees no elapsed time.
    int64_t TickCount() const override { return 0; }
    void ShowRenderProgress() override { ++RenderProgressCopies; }

    // TEarthCanvasOwner
    TEarthProjection& Projection() override { return *FProjection; }
    TEarthOptionsSet EarthOptions() const override { return Options; }
    const TTextureData* SurfaceTexture() const override { return nullptr; }
    int32_t MinTextHeight() const override { return 5; }
    int32_t MaxTextHeight() const override { return 0; }
    const QPen& TransparentPen() const override { return FTransparentPen; }
    const QBrush& TransparentBrush() const override { return FTransparentBrush; }
    const QPen& SelectedPen() const override { return FSelectedPen; }
    const QBrush& SelectedBrush() const override { return FSelectedBrush; }

    // TEarthProjectionOwner
    int32_t CanvasWidth() const override { return FCanvas->Width(); }
    int32_t CanvasHeight() const override { return FCanvas->Height(); }
    int32_t CanvasDevicePPI() const override { return FCanvas->DevicePPI(); }
    int32_t CanvasScreenPPI() const override { return FCanvas->ScreenPPI(); }
    int32_t ClientWidth() const override { return FCanvas->Width(); }
    int32_t ClientHeight() const override { return FCanvas->Height(); }
    bool IsLoading() const override { return false; }
    TRect ViewExtent() const override { return FViewExtent; }
    void SetViewExtent(const TRect& Extent) override { FViewExtent = Extent; }
    // Read from Options each time, so a test that changes Options changes this answer too.
    bool Cache3DPoints() const override { return (Options & goCache3DPoints) != 0; }
    TSaveMetaDataLocation SaveMetaDataLocation() const override { return MetaDataLocation; }
    bool HasSurfaceTexture() const override { return false; }
    void DoZoomed(TEarthProjection*) override {}
    void DoPanned(TEarthProjection*) override {}
    void RequestRepaint() override {}
    void UpdateScrollBars() override {}
    void ZoomToRect(const TRect&) override {}
    void CenterOn(int32_t, int32_t) override {}
    void DrawPoly(int32_t Count, TEarthObjectStateSet Flags, int32_t Margin) override
    {
        FCanvas->DrawPoly(Count, Flags, Margin);
    }
    void DrawTexturedTriangle(const TPointLL (&)[3]) override {}
    void PaintTexture() override {}

private:
    std::unique_ptr<TEarthCanvas> FCanvas;
    std::unique_ptr<TEarthProjection> FProjection;
    // Held by value and declared before the layer store, so it is still alive when stores leave it
    // during the layer store's destruction.
    TEarthObjectCache FCache;
    std::unique_ptr<TEarthLayerStore> FLayerStore;
    TRect FViewExtent;
    QPen FTransparentPen{QColor(128, 128, 128)};
    QBrush FTransparentBrush{QColor(192, 192, 192)};
    // Width 0 gives a Qt cosmetic pen, drawn one pixel wide whatever the painter's transformation.
    QPen FSelectedPen{QColor(255, 0, 0), 0};
    QBrush FSelectedBrush{QColor(255, 255, 0)};
};
