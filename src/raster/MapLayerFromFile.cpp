#include "raster/MapLayerFromFile.h"

#include <filesystem>
#include <fstream>

#include "foundation/TextCompare.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "raster/ADRGMapObject.h"
#include "raster/DTED1MapObject.h"
#include "raster/MapFileBytes.h"
#include "raster/OrvantaMapObject.h"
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

}  // namespace

const TEarthClassInfo* MapObjectClassOf(const std::string& FileName)
{
    const std::string extension = std::filesystem::path(FileName).extension().string();
    if (SameText(extension, ".img")) return ChartClassOf(FileName);
    if (SameText(extension, ".dt1") || SameText(extension, ".dte")) return &TDTED1MapObject::ClassInfoData;
    if (SameText(extension, ".map")) return &TOrvantaMapObject::ClassInfoData;
    return nullptr;
}

int32_t AddMapLayerFromFile(TEarthViewOwner& View, const std::string& FileName)
{
    const std::string found = View.FindFile(FileName);
    const TEarthClassInfo* kind = MapObjectClassOf(found.empty() ? FileName : found);
    if (!kind) return -1;
    auto* layer = new TEarthLayer(&View);
    layer->ObjectStore().Activate();
    static_cast<TCustomMapObject*>(kind->Create(&layer->ObjectStore()))->SetMapFilename(FileName);
    layer->MarkUnchanged();
    return View.LayerStore()->IndexOf(layer);
}
