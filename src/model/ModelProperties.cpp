/*
 * Hands each model class's published-property table to that class's class info, so the properties
 * of point stores, objects, pictures, stores, readers, layers, pens, brushes and fonts can be
 * looked up by class. Each call pairs one ClassInfoData with the span its own class's source file
 * defines, as PointStore.cpp does for the two point stores.
 */
#include "model/ModelProperties.h"

#include "model/BitmapObject.h"
#include "model/EarthBrush.h"
#include "model/EarthFileReader.h"
#include "model/EarthFont.h"
#include "model/EarthLayer.h"
#include "model/EarthPen.h"
#include "model/PointStore.h"

void RegisterModelProperties()
{
    RegisterPublishedProperties(TPointStore::ClassInfoData, PointStoreProperties);
    RegisterPublishedProperties(TGroupsStore::ClassInfoData, GroupsStoreProperties);
    RegisterPublishedProperties(TEarthObjectData::ClassInfoData, EarthObjectDataProperties);
    RegisterPublishedProperties(TEarthObject::ClassInfoData, EarthObjectProperties);
    RegisterPublishedProperties(TBitmapObject::ClassInfoData, BitmapObjectProperties);
    RegisterPublishedProperties(TEarthObjectStore::ClassInfoData, EarthObjectStoreProperties);
    RegisterPublishedProperties(TEarthFileReader::ClassInfoData, EarthFileReaderProperties);
    RegisterPublishedProperties(TEarthLayer::ClassInfoData, EarthLayerProperties);
    RegisterPublishedProperties(TEarthPen::ClassInfoData, EarthPenProperties);
    RegisterPublishedProperties(TEarthBrush::ClassInfoData, EarthBrushProperties);
    RegisterPublishedProperties(TEarthFont::ClassInfoData, EarthFontProperties);
}
