/*
 * Gives raster map objects a file name that is resolved through the view and loaded at once, a
 * check that the file is there, and a shared read through a reader into the texture. Drawing waits
 * until a name has resolved. Assigning from another map object copies its file name, which loads
 * the map again.
 */
#include "raster/CustomMapObject.h"

#include <filesystem>
#include <fstream>

#include "foundation/MessageService.h"

#include "model/EarthObjectStore.h"
#include "model/PictureObjectProperties.h"
#include "raster/MapFileReader.h"
#include "raster/RasterProperties.h"
#include "view/EarthViewOwner.h"

EARTH_CLASS_DEFINE(TCustomMapObject, TPictureObject, CreateEarthObject<TCustomMapObject>)

void TCustomMapObject::SetMapFilename(const std::string& Name)
{
    TEarthViewOwner* view = View();
    const std::string found = view ? view->FindFile(Name) : Name;
    // A map that is not found keeps its name, so that saving the layer does not lose it.
    FMapFilename = found.empty() ? Name : found;
    // FLoaded is set once the name resolves, whatever LoadMap returns.
    if (found.empty()) return;
    LoadMap();
    PictureLoaded();
    FLoaded = true;
    if (Title().empty()) SetTitle(Name);
    Invalidate();
}

bool TCustomMapObject::StartLoading()
{
    FTextureData.Clear();
    // The error_code form does not throw, so a missing or unreadable path gives false.
    std::error_code error;
    return std::filesystem::is_regular_file(FMapFilename, error);
}

bool TCustomMapObject::ReadMapFile(TMapFileReader& Reader)
{
    if (!StartLoading()) return false;
    std::ifstream file(FMapFilename, std::ios::binary);
    if (!Reader.Open(file)) {
        ShowMessage(Reader.Message());
        return false;
    }
    FTextureData.Assign(Reader.Bitmap());
    return FTextureData.HasPicture();
}

void TCustomMapObject::ReadPictureFileName(const std::string& Name)
{
    // An empty name clears the file without loading and leaves FLoaded as it was.
    if (Name.empty())
        FMapFilename.clear();
    else
        SetMapFilename(Name);
}

void TCustomMapObject::Render(TEarthViewOwner& View, TEarthObjectStateSet State)
{
    if (FLoaded) TPictureObject::Render(View, State);
}

void TCustomMapObject::Assign(const TEarthRoot* Source)
{
    TPictureObject::Assign(Source);
    const auto* source = dynamic_cast<const TCustomMapObject*>(Source);
    // Assigning an object to itself is skipped, so the map is not loaded again from its own name.
    if (source && source != this) SetMapFilename(source->FMapFilename);
}

namespace {

constexpr auto CUSTOM_MAP_OBJECT_PROPERTIES = PictureObjectProperties(
    StringProperty<&TCustomMapObject::MapFilename, &TCustomMapObject::SetMapFilename>("MapFilename", TPropertyType::MapFileName));

}  // namespace

const std::span<const TPublishedProperty> CustomMapObjectProperties = CUSTOM_MAP_OBJECT_PROPERTIES;
