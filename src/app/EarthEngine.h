#pragma once
// The application engine: what the menus and windows ask of the Earth view, split by what it works on
// (layers, objects, presenters, edit modes).
#include <QString>
#include <memory>

#include "app/EarthModule.h"

class QAction;
class TEarth5;
class TEarthLayer;
class TEngineForEarthModes;

class TEngineForEarthLayers {
public:
    explicit TEngineForEarthLayers(TEarth5& Earth) : FEarth(Earth) {}

    // ".MIF", ".SHP", ".LYR", ".E00" or ".DAT", in any letter case.
    static bool IsLayerFile(const QString& FileName);
    // Opens the file by its extension and makes the last layer the working layer.
    void OpenLayerFile(const QString& FileName);
    // The layer open dialog; afterwards (even when cancelled) the last layer is the working layer.
    bool OpenLayersDialog(int Kind);
    // "Open Database Table"; afterwards the last layer is the working layer.
    bool OpenDatabaseDialog();
    bool SaveLayer(TEarthLayer* Layer);
    // Brings the working-layer box up to date.
    void LayersChanged();
    void FillWorkingLayerBox();

private:
    void SelectLastLayer();

    TEarth5& FEarth;
};

class TEngineForEarthObjects {
public:
    explicit TEngineForEarthObjects(TEarth5& Earth) : FEarth(Earth) {}

    // Moves the selected object one place later (up) or earlier (down) in its own store.
    void MoveSelectedUp() { MoveSelectedBy(1); }
    void MoveSelectedDown() { MoveSelectedBy(-1); }
    // Takes every selected object out of its store and frees it.
    void DeleteSelected();
    void ObjectsChanged();

private:
    void MoveSelectedBy(int32_t Step);

    TEarth5& FEarth;
};

class TEngineForEarthPresenters {
public:
    // Builds the catalogue.
    explicit TEngineForEarthPresenters(TEarth5& Earth);

    QMenu& PopupMenu() const;
    const TEarthImageList& Images() const;
    // Class name to the index of its picture in Images.
    const TEarthImageNames& ImagesNames() const { return FImagesNames; }

    void BuildCatalogue();
    void AddCatalogueItem(const QString& ClassName, const QString& Caption, const QString& Group = {});
    // A new presenter of the item's class in the presenter store the data explorer shows.
    void CatalogueItemClick(const QAction& Item);

private:
    TEarth5& FEarth;
    TEarthImageNames FImagesNames;
};

class TEarthEngine {
public:
    explicit TEarthEngine(TEarth5& Earth);
    ~TEarthEngine();

    TEarth5& Earth() const { return FEarth; }
    TEngineForEarthLayers& Layers() const { return *FLayers; }
    TEngineForEarthPresenters& Presenters() const { return *FPresenters; }
    TEngineForEarthModes& Modes() const { return *FModes; }
    TEngineForEarthObjects& Objects() const { return *FObjects; }

private:
    TEarth5& FEarth;
    std::unique_ptr<TEngineForEarthLayers> FLayers;
    std::unique_ptr<TEngineForEarthPresenters> FPresenters;
    std::unique_ptr<TEngineForEarthModes> FModes;
    std::unique_ptr<TEngineForEarthObjects> FObjects;
};
