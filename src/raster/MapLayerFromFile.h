#pragma once
// Opening a map file as a new layer that holds one map object, the kind of object chosen by the file's
// extension (".img" by its content: ADRG or ADRI), any other raster GDAL reads as a TGDALMapObject.
#include <cstdint>
#include <string>

struct TEarthClassInfo;
class TCustomMapObject;
class TEarthObjectStore;
class TEarthViewOwner;

// The map object class for the file: the engine's own readers' by extension (".img", ".dt1", ".dte",
// ".map"), TGDALMapObject for other rasters GDAL recognises, null for anything else and for the layer
// files the engine's layer readers claim.
const TEarthClassInfo* MapObjectClassOf(const std::string& FileName);

// A new map object of Kind in Store reading FileName. A chart or elevation file whose layout the engine's
// reader refuses is read by a TGDALMapObject instead when GDAL knows its content (a standard chart's
// image file through the general information file beside it); otherwise the reader's message is shown.
TCustomMapObject& NewMapObject(TEarthObjectStore& Store, const TEarthClassInfo& Kind, const std::string& FileName);

// A new layer of View with one map object of the file's class reading FileName, placed and sized as its
// reader leaves it; the layer's index is answered, -1 (and no layer) when no map reader claims the file.
int32_t AddMapLayerFromFile(TEarthViewOwner& View, const std::string& FileName);
