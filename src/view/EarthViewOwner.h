#pragma once
// What objects, object stores and layers need of the view that owns them: its canvas and layer store,
// redraw requests and events, the object cache, file look-up, progress reports and the checks of the
// render loop. The view implements it; tests and benchmarks use a view without a window.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/EarthObjectState.h"
#include "projection/EarthProjectionOwner.h"
#include "view/EarthCanvasOwner.h"

class TEarthCanvas;
class TEarthLayerStore;
class TEarthObject;
class TEarthPresenterStore;
class TEarthRoot;

// The kinds of the view's progress reports.
enum TProgressMessage : uint8_t { pmMessage, pmStart, pmEnd, pmPercent, pmError };

// Where file-backed object stores keep the meta-data file of a data file: in the data directory, beside
// the data file, in the program's folder, or nowhere.
enum TSaveMetaDataLocation : uint8_t { smdInDataDirectory, smdWithDataFile, smdWithExeFile, smdDiscard };
inline constexpr std::array<const char*, 4> SaveMetaDataLocationNames{"smdInDataDirectory", "smdWithDataFile",
                                                                      "smdWithExeFile", "smdDiscard"};

// What layers, object stores and objects report through Notify; every kind ends with a redraw.
enum TEarthNotifyKind : uint8_t {
    nkLayerCreated,        // the view appends the layer to its layer store; OnLayersChange
    nkLayerDestroying,     // OnLayersChange; the view takes the layer out of its layer store
    nkStoreCreated,        // the view lists the store among its object sources; OnObjectSourceCreate
    nkStoreActiveChanged,  // OnObjectSourceActiveChange
    nkStoreContentChanged, // objects added to, removed from or moved within the store; OnObjectStoreChange
    nkStoreDestroying,     // OnObjectSourceFree; the view forgets the store
    nkObjectFreed,         // OnObjectFree
    nkSelectionChanged,    // OnObjectSelectChange
};

class TEarthViewOwner : public TEarthProjectionOwner, public TEarthCanvasOwner {
public:
    virtual TEarthCanvas& Canvas() = 0;
    // Null while the view is being built or torn down.
    virtual TEarthLayerStore* LayerStore() = 0;

    // Marks the picture stale; the next paint renders it again.
    virtual void Redraw() = 0;
    // Repaints the window from the buffer (animated layers draw at every paint) without a new render.
    virtual void InvalidateWindow() = 0;
    virtual void Notify(TEarthNotifyKind Kind, TEarthRoot* Object) = 0;
    virtual void DoLayersChange() = 0;
    virtual void DoSelectedLayerChange() = 0;
    virtual void DoObjectSelectChange(TEarthObject* Object) = 0;
    virtual void DoObjectCreate(TEarthObject* Object) = 0;
    virtual void DoPresenterStoreChange(TEarthPresenterStore* Store) = 0;
    // Draws an object that has no presenter through the OnObjectRender handler; false without one.
    virtual bool DoObjectRender(TEarthObject* Object, TEarthObjectStateSet State) = 0;

    // Orders loaded objects by last use; increases with every call.
    virtual int64_t NextAccessStamp() = 0;
    // Counts bytes of loaded objects (negative to uncount); may unload the least recently used ones.
    // Answers the bytes in use afterwards.
    virtual int64_t AddCacheUsage(int64_t Bytes) = 0;
    // The bytes of objects the cache takes before it unloads any.
    virtual int64_t CacheRoom() const = 0;

    // The full name of an existing data file, or empty.
    virtual std::string FindFile(const std::string& Name) = 0;
    virtual TSaveMetaDataLocation SaveMetaDataLocation() const { return smdDiscard; }
    // Ends with a folder separator when not empty.
    virtual const std::string& DataDirectory() const
    {
        static const std::string none;
        return none;
    }

    // True when the handler asks to abort.
    virtual bool Progress(TProgressMessage MsgType, const std::string& MsgText) = 0;

    // Looked at by the render loop every 256 objects.
    virtual bool Terminating() const = 0;
    virtual bool InterruptRequested() const = 0;
    // Milliseconds between copies of a render in progress to the window; 0 = none.
    virtual int32_t PeriodicUpdateTime() const = 0;
    // Milliseconds from an arbitrary start, by which those copies are timed.
    virtual int64_t TickCount() const = 0;
    // Copies what is drawn so far to the window, when the view is showing.
    virtual void ShowRenderProgress() = 0;
};
