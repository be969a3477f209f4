#include "model/EarthObjectClasses.h"

#include "model/BitmapObject.h"
#include "model/EarthFileReader.h"
#include "model/EarthLayer.h"
#include "model/GeoDataObject.h"

void RegisterEarthObjectClasses()
{
    // The file reader brings its base, the in-memory store, along.
    static const bool registered = [] {
        RegisterEarthClasses({&TGeoDataObject::ClassInfoData, &TBitmapObject::ClassInfoData,
                              &TEarthFileReader::ClassInfoData, &TEarthLayer::ClassInfoData});
        return true;
    }();
    (void)registered;
}
