#include "raster/RasterProperties.h"

#include "raster/CustomMapObject.h"

void RegisterRasterProperties() { RegisterPublishedProperties(TCustomMapObject::ClassInfoData, CustomMapObjectProperties); }
