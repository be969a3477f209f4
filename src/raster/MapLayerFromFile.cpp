#include "raster/MapLayerFromFile.h"

#include <filesystem>
#include <fstream>

#include "foundation/DatabaseSource.h"
#include "foundation/MessageService.h"
#include "foundation/TextCompare.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "raster/ADRGMapObject.h"
#include "raster/DTED1MapObject.h"
#include "raster/GDALMapObject.h"
#include "raster/MapFileBytes.h"
#include "raster/OrvantaMapObject.h"
#include "readers/AddLayerFromFile.h"
#include "view/EarthViewOwner.h"

namespace {

// ADRI charts end in a trailer whose third integer is 1; anything else is left to the ADRG reader to judge.
const TEarthClassInfo* ChartClassOf(const std::string& FileName)
{
    std::ifstream stream(FileName, std::ios::binary);
    TMapFileBytes file(stream);
    uint8_t field[4];
    if (file.Read(0, field, 4)) {
        const int64_t trailer = TMapFileBytes::Field<int32_t>(field, 0);
        if (file.Read(trailer + 8, field, 4) && TMapFileBytes::Field<int32_t>(field, 0) == 1)
            return &TADRIMapObject::ClassInfoData;
    }
    return &TADRGMapObject::ClassInfoData;
}

// Charts and elevation cells share their extensions with the standard layouts of those files, which
// GDAL reads.
bool StandardLayoutsShareExtension(const TEarthClassInfo& Kind)
{
    return &Kind == &TADRGMapObject::ClassInfoData || &Kind == &TADRIMapObject::ClassInfoData ||
           &Kind == &TDTED1MapObject::ClassInfoData;
}

// The file GDAL reads for FileName, empty when none: the file itself, or for the image file of a standard
// chart set the general information file beside it, which names it.
std::string GDALSourceOf(const std::string& FileName)
{
    if (TGDALMapObject::RecognisesContent(FileName)) return FileName;
    std::filesystem::path path(FileName);
    if (!SameText(path.extension().string(), ".img")) return {};
    for (const char* extension : {".GEN", ".gen"}) {
        path.replace_extension(extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error) && TGDALMapObject::RecognisesContent(path.string()))
            return path.string();
    }
    return {};
}

}  // namespace

const TEarthClassInfo* MapObjectClassOf(const std::string& FileName)
{
    const std::string extension = std::filesystem::path(FileName).extension().string();
    if (SameText(extension, ".img")) return ChartClassOf(FileName);
    if (SameText(extension, ".dt1") || SameText(extension, ".dte")) return &TDTED1MapObject::ClassInfoData;
    if (SameText(extension, ".map")) return &TOrvantaMapObject::ClassInfoData;
    if (LayerReaderClaims(FileName) || SameText(extension, ".e00") || IsDatabaseSource(FileName)) return nullptr;
    if (TGDALMapObject::Recognises(FileName)) return &TGDALMapObject::ClassInfoData;
    return nullptr;
}

TCustomMapObject& NewMapObject(TEarthObjectStore& Store, const TEarthClassInfo& Kind, const std::string& FileName)
{
    auto* map = static_cast<TCustomMapObject*>(Kind.Create(&Store));
    if (!StandardLayoutsShareExtension(Kind)) {
        map->SetMapFilename(FileName);
        return *map;
    }
    // The engine's reader speaks only when GDAL does not take the file over.
    std::string source;
    {
        TMessageCapture capture;
        map->SetMapFilename(FileName);
        if (!map->TextureData().HasPicture()) source = GDALSourceOf(map->MapFilename());
        if (source.empty()) {
            capture.Release();
            return *map;
        }
    }
    const bool itself = source == map->MapFilename();
    delete map;
    auto* raster = new TGDALMapObject(&Store);
    raster->SetMapFilename(itself ? FileName : source);
    return *raster;
}

int32_t AddMapLayerFromFile(TEarthViewOwner& View, const std::string& FileName)
{
    const std::string found = View.FindFile(FileName);
    const TEarthClassInfo* kind = MapObjectClassOf(found.empty() ? FileName : found);
    if (!kind) return -1;
    auto* layer = new TEarthLayer(&View);
    layer->ObjectStore().Activate();
    NewMapObject(layer->ObjectStore(), *kind, FileName);
    layer->MarkUnchanged();
    return View.LayerStore()->IndexOf(layer);
}
