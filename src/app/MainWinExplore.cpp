// The main window's explore commands: each opens the data explorer on what it names.
#include "app/AppForms.h"
#include "app/Earth5.h"
#include "app/EarthEngine.h"
#include "app/EarthWin.h"
#include "app/TuvoCADMainWin.h"
#include "explorers/DlgEarthDataExplorer.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/EarthObjectStore.h"
#include "model/GeoDataObject.h"
#include "presenters/EarthPresenter.h"
#include "presenters/EarthPresenterStore.h"

namespace {

// LayerStore() is dereferenced unchecked, so the earth window and its Earth must exist before any
// explore command runs.
TEarthLayerStore& Layers() { return *EarthWin->Earth->LayerStore(); }

// The working layer, after opening the explorer; null without one.
TEarthLayer* OpenOnWorkingLayer()
{
    // The explorer opens first, so it is showing even when no layer is selected and the caller
    // does nothing more.
    TuvoCADMainWin->ActionAOpenDataExplorerExecute();
    return Layers().SelectedLayer();
}

// Null when nothing is selected or when the selection is not a geo data object.
TGeoDataObject* SelectedGeoObject() { return dynamic_cast<TGeoDataObject*>(Layers().SelectedObject()); }

}  // namespace

void TTuvoCADMainWin::ActionAOpenDataExplorerExecute()
{
    DlgEarthDataExplorer->Execute(EarthWin->Earth, FEarthEngine.get());
    // Execute is called and then ShowRoot, so this command always ends on the root.
    DlgEarthDataExplorer->ShowRoot();
}

void TTuvoCADMainWin::ActionLayersExploreExecute()
{
    // Unlike the working-layer commands, this one runs Execute only when the explorer is hidden.
    if (!DlgEarthDataExplorer->isVisible()) ActionAOpenDataExplorerExecute();
    DlgEarthDataExplorer->ShowLayers();
}

void TTuvoCADMainWin::ActionLayerSelExploreExecute()
{
    if (TEarthLayer* layer = OpenOnWorkingLayer()) DlgEarthDataExplorer->ExploreItem(layer);
}

void TTuvoCADMainWin::ActionLayerSelExplorePresentersExecute()
{
    if (TEarthLayer* layer = OpenOnWorkingLayer()) DlgEarthDataExplorer->ExploreItem(&layer->Presenters());
}

void TTuvoCADMainWin::ActionLayerSelExplorePresentersOfObjectsExecute()
{
    if (TEarthLayer* layer = OpenOnWorkingLayer()) DlgEarthDataExplorer->ExploreItem(&layer->ObjectStore().Presenters());
}

void TTuvoCADMainWin::ActionLayerSelExplorerObjectsExecute()
{
    // This only checks that a working layer exists; the layer itself is not passed to the dialog.
    if (OpenOnWorkingLayer()) DlgEarthDataExplorer->ShowWorkingLayerObjects();
}

void TTuvoCADMainWin::ActionObjectExploreExecute()
{
    if (!DlgEarthDataExplorer->isVisible()) ActionAOpenDataExplorerExecute();
    DlgEarthDataExplorer->ExploreItem(Layers().SelectedObject());
}

void TTuvoCADMainWin::ActionObjectViewPresenterExecute()
{
    ActionAOpenDataExplorerExecute();
    TEarthObject* object = Layers().SelectedObject();
    if (!object) return;
    // The layer that holds the selected object is found by comparing the addresses of object
    // stores, skipping layers without a store. If no layer matches, the explorer stays as Execute
    // left it.
    for (int32_t i = 0; i < Layers().Count(); ++i) {
        TEarthLayer* layer = Layers().GetLayer(i);
        if (layer->HasObjectStore() && &layer->ObjectStore() == object->Store()) {
            // The presenter is looked up by the object's presenter ID in that layer only, and the
            // first match ends the search.
            DlgEarthDataExplorer->ExploreItem(layer->FindPresenter(object->PresenterID()));
            return;
        }
    }
}

void TTuvoCADMainWin::ActionObjectViewGroupsExecute()
{
    ActionAOpenDataExplorerExecute();
    if (TGeoDataObject* object = SelectedGeoObject()) DlgEarthDataExplorer->ExploreItem(&object->PointsGroups());
}

void TTuvoCADMainWin::ActionObjectViewPointsExecute()
{
    ActionAOpenDataExplorerExecute();
    // Asked for the first chain's points, an object without chains gets an empty one to put them in.
    if (TGeoDataObject* object = SelectedGeoObject()) DlgEarthDataExplorer->ExploreItem(object->PointsGroups().GetGroup(0));
}

void TTuvoCADMainWin::ShowWorkingLayerInExplorer()
{
    // The check covers a dialog that has not been created yet, and a hidden explorer is left
    // hidden.
    if (DlgEarthDataExplorer && DlgEarthDataExplorer->isVisible()) DlgEarthDataExplorer->ShowWorkingLayerObjects();
}
