/*
 * Attaches the custom-map and GDAL-map property tables to their classes' registration data.
 */
#include "raster/RasterProperties.h"

#include "raster/CustomMapObject.h"
#include "raster/GDALMapObject.h"

void RegisterRasterProperties()
{
    RegisterPublishedProperties(TCustomMapObject::ClassInfoData, CustomMapObjectProperties);
    RegisterPublishedProperties(TGDALMapObject::ClassInfoData, GDALMapObjectProperties);
}
