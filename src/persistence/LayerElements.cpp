// The environment elements of object stores ("Objects"), layers ("Layer") and the layer store.
#include "foundation/EarthException.h"
#include "foundation/MessageService.h"
#include "model/EarthFileReader.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "persistence/EnvironmentValues.h"
#include "presenters/EarthPresenterStore.h"
#include "view/EarthViewOwner.h"

// Writes only the Class attribute. TEarthLayer::LoadFromElement reads it back to choose which
// store class to create.
std::unique_ptr<TGXML_Element> TEarthObjectStore::SaveToElement() const
{
    auto e = std::make_unique<TGXML_Element>();
    e->AddAttribute("Class", GetClassNameStr());
    return e;
}

// Reads nothing; the file reader calls it first, before reading its own attributes.
void TEarthObjectStore::LoadFromElement(const TGXML_Element*) {}

std::unique_ptr<TGXML_Element> TEarthFileReader::SaveToElement() const
{
    // Starts from the base element, so Class is written before Filename.
    std::unique_ptr<TGXML_Element> e = TEarthObjectStore::SaveToElement();
    // A file not found keeps the name it was given, so that saving again loses nothing.
    const std::string& name = FFileName.empty() ? FGivenFileName : FFileName;
    e->AddAttribute("Filename", EnvironmentFileName(name, View().DataDirectory()));
    return e;
}

void TEarthFileReader::LoadFromElement(const TGXML_Element* Element)
{
    TEarthObjectStore::LoadFromElement(Element);
    // ReadAttribute gives FGivenFileName when Filename is missing or empty. Only a non-empty
    // result reaches SetFileName, so an empty given name leaves the file name as it was.
    const std::string name = ReadAttribute(Element, "Filename", FGivenFileName);
    if (!name.empty()) SetFileName(name);
}

std::unique_ptr<TGXML_Element> TEarthLayer::SaveToElement() const
{
    auto e = std::make_unique<TGXML_Element>();
    e->AddAttribute("Class", GetClassNameStr());
    e->AddAttribute("Name", Name());
    e->AddBoolAttribute("Animated", FAnimated);
    e->AddBoolAttribute("Enabled", FEnabled);
    e->AddBoolAttribute("ShowTitles", FShowTitles);
    e->AddBoolAttribute("Visible", FVisible);
    AddUnitAttribute(*e, "ZoomUnits", FZoomUnits);
    e->AddIntAttribute("ZoomMin", FZoomMin);
    e->AddIntAttribute("ZoomMax", FZoomMax);
    e->AddElement("Presenters", FPresenters->SaveToElement());
    if (FObjectStore) e->AddElement("Objects", FObjectStore->SaveToElement());
    // Saving counts as bringing the layer up to date; assigning in a const method means FModified
    // is mutable.
    FModified = false;
    return e;
}

void TEarthLayer::LoadFromElement(const TGXML_Element* Element)
{
    // Reset runs first, so an attribute missing from Element falls back to the reset value of its
    // field, not to what the layer held before.
    Reset();
    if (!Element) return;
    SetName(ReadAttribute(Element, "Name", Name()));
    SetAnimated(ReadBoolAttribute(Element, "Animated", FAnimated));
    SetEnabled(ReadBoolAttribute(Element, "Enabled", FEnabled));
    SetShowTitles(ReadBoolAttribute(Element, "ShowTitles", FShowTitles));
    SetVisible(ReadBoolAttribute(Element, "Visible", FVisible));
    SetZoomUnits(ReadUnitAttribute(Element, "ZoomUnits", FZoomUnits));
    SetZoomMin(ReadIntAttribute(Element, "ZoomMin", FZoomMin));
    SetZoomMax(ReadIntAttribute(Element, "ZoomMax", FZoomMax));
    // FindElement answers null when there is no Presenters child, and that null is passed on to
    // the presenter store's loader.
    FPresenters->LoadFromElement(FindElement(Element, "Presenters"));
    if (const TGXML_Element* objects = FindElement(Element, "Objects")) {
        const TEarthClassInfo& c =
            FindElementClass(ReadAttribute(objects, "Class", ""), TEarthObjectStore::ClassInfoData);
        // The store is created from its Class attribute and set on the layer before it loads its
        // own attributes.
        auto* store = static_cast<TEarthObjectStore*>(c.Create(this));
        SetObjectStore(store);
        store->LoadFromElement(objects);
    }
    // Whatever the setters above did, a freshly loaded layer counts as unmodified.
    FModified = false;
}

std::unique_ptr<TGXML_Element> TEarthLayerStore::SaveToElement() const
{
    auto e = std::make_unique<TGXML_Element>();
    e->AddElement("GlobalPresenters", FGlobalPresenters->SaveToElement());
    // Layers are written in list order, and the loader reads the Layer children by index, so the
    // order survives a reload.
    for (const TEarthLayer* layer : FLayers) e->AddElement("Layer", layer->SaveToElement());
    return e;
}

void TEarthLayerStore::LoadFromElement(const TGXML_Element* Element)
{
    // Clear comes first, so a null Element leaves the store with no layers.
    Clear();
    if (!Element) return;
    FGlobalPresenters->LoadFromElement(FindElement(Element, "GlobalPresenters"));
    // Stops at the first n that has no n-th Layer child.
    for (int n = 0; const TGXML_Element* l = FindElement(Element, "Layer", n); ++n) {
        const TEarthClassInfo& c = FindElementClass(ReadAttribute(l, "Class", ""), TEarthLayer::ClassInfoData);
        auto* layer = static_cast<TEarthLayer*>(c.Create(this));  // the view lists it here
        layer->LoadFromElement(l);
        // Layers without an object store have nothing to activate.
        if (!layer->HasObjectStore()) continue;
        TEarthObjectStore& store = layer->ObjectStore();
        store.Activate();
        // Activate may leave the store inactive. An inactive store only brings a message, and the
        // loop goes on with the next layer.
        if (store.Active()) continue;
        // The layer stays, empty, with its description: saving again keeps what the file said.
        const auto* reader = dynamic_cast<const TEarthFileReader*>(&store);
        // The message names the reader's given file name, or the class name for other stores.
        const std::string file = reader ? reader->GivenFileName() : store.GetClassNameStr();
        ShowMessage("Layer " + layer->Name() + ": cannot open " + file + "; the layer stays empty");
    }
}
