// The view as an environment file: its "TEarth" element with the projection and the layers.
#include <QFileInfo>

#include "app/Earth5.h"
#include "model/EarthFileReader.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "persistence/EarthLYRWriter.h"
#include "persistence/EnvironmentValues.h"
#include "projection/EarthProjection.h"

namespace {

// Sets a flag for as long as it lives, whatever ends the scope.
class TFlagScope {
public:
    // Restores the value the flag had before rather than false, so scopes can nest and an inner
    // one leaves an outer one's flag set.
    explicit TFlagScope(bool& Flag) : FFlag(Flag), FOld(Flag) { FFlag = true; }
    ~TFlagScope() { FFlag = FOld; }
    // Copying is deleted so that only one object ever restores the flag.
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

}  // namespace

// Builds the "TEarth" element: the view's settings as attributes, then the projection and the
// layer store as child elements that they write themselves.
std::unique_ptr<TGXML_Element> TEarth5::SaveEarthElement()
{
    auto e = std::make_unique<TGXML_Element>();
    e->AddAttribute("DataDirectory", FDataDirectory);
    AddColorAttribute(*e, "SurfaceColor", FSurfaceColor);
    e->AddAttribute("SurfaceTextureName", FSurfaceTextureName);
    e->AddIntAttribute("MaxTextHeight", FMaxTextHeight);
    e->AddIntAttribute("MinTextHeight", FMinTextHeight);
    e->AddElement("Projection", FProjection->SaveToElement());
    e->AddElement("LayerStore", FLayerStore->SaveToElement());
    return e;
}

// Each attribute is read with the current value as its default, so an element that lacks an
// attribute leaves that setting as it is; a null element changes nothing.
void TEarth5::LoadEarthElement(const TGXML_Element* Element)
{
    if (!Element) return;
    // First, so that the file names below resolve against it.
    SetDataDirectory(ReadAttribute(Element, "DataDirectory", FDataDirectory));
    SetSurfaceColor(ReadColorAttribute(Element, "SurfaceColor", FSurfaceColor));
    const std::string texture = ReadAttribute(Element, "SurfaceTextureName", FSurfaceTextureName);
    // The texture setter runs only when the stored name differs from the current one.
    if (texture != FSurfaceTextureName) SetSurfaceTextureName(texture);
    SetMaxTextHeight(ReadIntAttribute(Element, "MaxTextHeight", FMaxTextHeight));
    SetMinTextHeight(ReadIntAttribute(Element, "MinTextHeight", FMinTextHeight));
    FProjection->LoadFromElement(FindElement(Element, "Projection"));
    FLayerStore->LoadFromElement(FindElement(Element, "LayerStore"));
    // Runs after the projection has loaded, so the scroll bars match the loaded view.
    UpdateScrollBars();
}

void TEarth5::SaveEnvironmentFile(const std::string& Name)
{
    TGXML_Document document;
    document.Root().AddElement("TEarth", SaveEarthElement());
    // Handlers of OnSaveEnvironment get the document before it is written, so they can add their
    // own elements to it.
    Fire(OnSaveEnvironment, this, document);
    document.SaveToFile(Name);
}

void TEarth5::SaveEnvironmentWithLayerFiles(const std::string& Name)
{
    const QFileInfo file(QString::fromStdString(Name));
    // For "/maps/view.env" the stem is "/maps/view", so the first layer goes to
    // "/maps/view-1.lyr"; the number is the layer's index plus one.
    const std::string stem = (file.absolutePath() + '/' + file.completeBaseName()).toStdString();
    for (int32_t i = 0; i < FLayerStore->Count(); ++i) {
        TEarthLayer& layer = *FLayerStore->GetLayer(i);
        if (!layer.HasObjectStore() || layer.ObjectStore().Count() == 0) continue;
        // Layers whose objects come from a file reader are skipped, as are layers with no objects.
        if (dynamic_cast<TEarthFileReader*>(&layer.ObjectStore())) continue;
        SaveLayerAsLYR(layer, stem + '-' + std::to_string(i + 1) + ".lyr");
    }
    // Runs after the layer files have been written.
    SaveEnvironmentFile(Name);
}

void TEarth5::SetEnvironmentFile(const std::string& Name)
{
    Clear();
    const QFileInfo file(QString::fromStdString(Name));
    // Set before loading, so that file names in the environment can also be found beside it.
    FEnvironmentFolder = file.absolutePath().toStdString() + '/';
    TGXML_Document document;
    {
        // FLoading stays set through the whole load, even when an exception leaves the block, and
        // goes back to its old value afterwards.
        TFlagScope loading(FLoading);
        if (!document.LoadFromFile(Name)) {
            // After a failed load the view stays cleared and FEnvironmentFile keeps its old value.
            FEnvironmentFolder.clear();
            return;
        }
        LoadEarthElement(FindElement(&document.Root(), "TEarth"));
    }
    FEnvironmentFile = Name;
    // Whatever the load did to the layers, none of them counts as changed just after loading.
    for (int32_t i = 0; i < FLayerStore->Count(); ++i) FLayerStore->GetLayer(i)->MarkUnchanged();
    Fire(OnLoadEnvironment, this, document);
}
