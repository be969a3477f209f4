/*
 * Carries out what menus and windows ask of the Earth view: opening and saving layers, reordering
 * and deleting selected objects, and creating presenters from a catalogue of classes. After
 * opening layers, the last layer becomes the working layer. Every layer operation then refills the
 * main window's working-layer box and, when the data explorer is shown, its layer list. The
 * presenter catalogue is built once, in the constructor, as one popup-menu action per class; a
 * click creates that class in the current presenter store. TEarthEngine owns the four parts, which
 * all hold a reference to the same view.
 */
#include "app/EarthEngine.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

#include "app/AppForms.h"
#include "app/Earth5.h"
#include "app/EngineForEarthModes.h"
#include "app/ProgramSettings.h"
#include "app/TuvoCADMainWin.h"
#include "explorers/DlgEarthDataExplorer.h"
#include "foundation/EarthRoot.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/ImagePresenter.h"

// --- Layers ---------------------------------------------------------------------------------------

bool TEngineForEarthLayers::IsLayerFile(const QString& FileName) { return IsLayerFileName(FileName); }

void TEngineForEarthLayers::SelectLastLayer()
{
    TEarthLayerStore& layers = *FEarth.LayerStore();
    // With no layers the selection is left alone; with 3 layers the layer at index 2 is selected.
    if (layers.Count() > 0) layers.SetSelectedLayer(layers.GetLayer(layers.Count() - 1));
}

void TEngineForEarthLayers::OpenLayerFile(const QString& FileName)
{
    // Any other extension returns at once, without the selection or refresh.
    if (!IsLayerFile(FileName)) return;
    EarthModule->OpenLayerFile(FEarth, FileName);
    SelectLastLayer();
    LayersChanged();
}

bool TEngineForEarthLayers::OpenLayersDialog(int Kind)
{
    // The selection and refresh run whatever the dialog returns, so a cancelled dialog still moves
    // the working layer to the last layer.
    const bool opened = EarthModule->OpenLayerFiles(FEarth, Kind);
    SelectLastLayer();
    LayersChanged();
    return opened;
}

bool TEngineForEarthLayers::OpenDatabaseDialog()
{
    const bool opened = EarthModule->OpenDatabaseTable(FEarth);
    SelectLastLayer();
    LayersChanged();
    return opened;
}

bool TEngineForEarthLayers::SaveLayer(TEarthLayer* Layer)
{
    bool saved = false;
    {
        // The block ends busy's lifetime before LayersChanged, so the refresh runs after the
        // dialog and busy are gone.
        const TExplorerBusy busy(DlgEarthDataExplorer);
        saved = EarthModule->SaveLayerDialog(Layer);
    }
    LayersChanged();
    return saved;
}

void TEngineForEarthLayers::LayersChanged()
{
    FillWorkingLayerBox();
    if (DlgEarthDataExplorer && DlgEarthDataExplorer->isVisible()) DlgEarthDataExplorer->ShowLayers();
}

void TEngineForEarthLayers::FillWorkingLayerBox()
{
    // With the main window missing or hidden, the box keeps its old items.
    if (!TuvoCADMainWin || !TuvoCADMainWin->isVisible()) return;
    QComboBox& box = TuvoCADMainWin->WorkingLayerBox();
    // Blocking the box's signals stops clearing and refilling it from firing its change handlers.
    const QSignalBlocker quiet(box);
    box.clear();
    const TEarthLayerStore& layers = *FEarth.LayerStore();
    // Items follow store order, so an item's index equals its layer's index, which setCurrentIndex
    // below relies on.
    for (int32_t i = 0; i < layers.Count(); ++i) box.addItem(QString::fromStdString(layers.GetLayer(i)->Name()));
    // Without a working layer the box shows its "No Selected Layer" text.
    box.setCurrentIndex(layers.SelectedLayer() ? layers.IndexOf(layers.SelectedLayer()) : -1);
}

// --- Objects --------------------------------------------------------------------------------------

void TEngineForEarthObjects::MoveSelectedBy(int32_t Step)
{
    TEarthObject* object = FEarth.LayerStore()->SelectedObject();
    if (!object || !object->Store()) return;
    TEarthObjectStore& store = *object->Store();
    // Moving down the object at index 0 gives target -1, outside the store, so nothing moves,
    // though ObjectsChanged still runs.
    const int32_t target = object->Index() + Step;
    if (target >= 0 && target < store.Count()) store.MoveObject(object->Index(), target);
    ObjectsChanged();
}

void TEngineForEarthObjects::DeleteSelected()
{
    TEarthLayerStore& layers = *FEarth.LayerStore();
    // Walking from the last index down means that, if a removal also drops the object from the
    // selection list, the indexes still to visit do not shift.
    for (int32_t n = layers.SelectedObjectCount() - 1; n >= 0; --n) {
        TEarthObject* object = layers.GetSelectedObject(n);
        // An object without a store is skipped and stays alive.
        if (!object || !object->Store()) continue;
        object->Store()->RemoveObject(object);
        // Out of its store, the object belongs to nobody else.
        delete object;
    }
    ObjectsChanged();
}

void TEngineForEarthObjects::ObjectsChanged()
{
    if (DlgEarthDataExplorer && DlgEarthDataExplorer->isVisible()) DlgEarthDataExplorer->ShowWorkingLayerObjects();
}

// --- Presenters -----------------------------------------------------------------------------------

TEngineForEarthPresenters::TEngineForEarthPresenters(TEarth5& Earth) : FEarth(Earth) { BuildCatalogue(); }

// The menu and image list belong to EarthModule; the engine only refers to them.
QMenu& TEngineForEarthPresenters::PopupMenu() const { return *EarthModule->PopupMenuForPresenters; }

const TEarthImageList& TEngineForEarthPresenters::Images() const { return EarthModule->ImagesForPresenters; }

void TEngineForEarthPresenters::BuildCatalogue()
{
    static const struct {
        const char *Class, *Caption, *Group;
    } items[] = {
        {"TPolylinePresenter", "SimplePolyline Presenter", "For Polylines"},
        {"TPolygonPresenter", "Simple Polygon Presenter", "For Polygons"},
        {"TPolygonThematicPresenter", "Thematic Polygon Presenter", "For Polygons"},
        {"TPointPresenter", "Point MultiPresenter", ""},
        {"TImagePresenter", "Presenter with Stored Image", ""},
        {"TDotPresenter", "A Dot Presenter", ""},
        {"TCirclePresenter", "Circle Presenter", "Basic Shapes"},
        {"TOvalPresenter", "Oval Presenter", "Basic Shapes"},
        {"TSquarePresenter", "Square Presenter", "Basic Shapes"},
        {"TRoundSquarePresenter", "RoundSquare Presenter", "Basic Shapes"},
        {"TRectPresenter", "Rect Presenter", "Basic Shapes"},
        {"TRoundRectPresenter", "RoundRect Presenter", "Basic Shapes"},
        {"TDiamondPresenter", "Diamond Presenter", "Basic Shapes"},
        {"TExagonPresenter", "Exagon Presenter", "Basic Shapes"},
        {"TTriangleUpPresenter", "Triangle Up Presenter", "Basic Shapes"},
        {"TTriangleDownPresenter", "Triangle Down Presenter", "Basic Shapes"},
        {"TTriangleRightPresenter", "Triangle Right Presenter", "Basic Shapes"},
        {"TTriangleLeftPresenter", "Triangle Left Presenter", "Basic Shapes"},
    };
    // One catalogue item per entry, in table order; an empty group leaves the item ungrouped.
    for (const auto& item : items) AddCatalogueItem(item.Class, item.Caption, item.Group);
}

void TEngineForEarthPresenters::AddCatalogueItem(const QString& ClassName, const QString& Caption, const QString& Group)
{
    QAction* item = ::AddCatalogueItem(PopupMenu(), EarthModule->ImagesForPresenters, FImagesNames, ClassName, Caption, Group);
    // The lambda captures this, so the engine must outlive the action; the action is the
    // connection's context, so the connection ends with it.
    QObject::connect(item, &QAction::triggered, item, [this, item] { CatalogueItemClick(*item); });
}

void TEngineForEarthPresenters::CatalogueItemClick(const QAction& Item)
{
    // Without a current presenter store the click does nothing.
    TEarthPresenterStore* store = FEarth.LayerStore()->CurrentPresenterStore();
    if (!store) return;
    // The count is taken before the add, so a store holding 2 presenters gives the new one ID 3
    // and the suffix "3".
    const int32_t n = store->Count();
    std::unique_ptr<TEarthPresenter> presenter(
        dynamic_cast<TEarthPresenter*>(FindEarthClass(Item.data().toString().toStdString())->Create(store)));
    if (!presenter) return;
    presenter->SetPresenterID(n + 1);
    QString name = Item.text() + QString::number(n + 1);
    // Only the first '&' and the first blank are removed: "Triangle Up Presenter" plus "3" becomes
    // "TriangleUp Presenter3".
    if (const qsizetype amp = name.indexOf('&'); amp >= 0) name.remove(amp, 1);
    if (const qsizetype blank = name.indexOf(' '); blank >= 0) name.remove(blank, 1);
    presenter->SetName(name.toStdString());
    if (auto* image = dynamic_cast<TImagePresenter*>(presenter.get())) {
        const QString file = EarthModule->OpenPicture(ProgramSettings->DirForPresenterImages);
        // Cancelling the picture choice leaves the store unchanged and the unique_ptr frees the
        // presenter.
        if (file.isEmpty()) return;
        image->SetImageName(file.toStdString());
    }
    // The store takes ownership only after the ID, name and picture are set.
    store->Add(std::move(presenter));
}

// --- The engine -----------------------------------------------------------------------------------

TEarthEngine::TEarthEngine(TEarth5& Earth)
    : FEarth(Earth),
      FLayers(std::make_unique<TEngineForEarthLayers>(Earth)),
      FPresenters(std::make_unique<TEngineForEarthPresenters>(Earth)),
      FModes(std::make_unique<TEngineForEarthModes>(Earth)),
      FObjects(std::make_unique<TEngineForEarthObjects>(Earth))
{
}

// Defaulted here, where TEngineForEarthModes is a complete type; the header only forward-declares
// it, and unique_ptr needs the full type to delete it.
TEarthEngine::~TEarthEngine() = default;
