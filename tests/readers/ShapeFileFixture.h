#pragma once
// Shapefiles and their tables written into a folder of their own and opened through a view whose
// meta-data placement the tests choose.
#include "persistence/LayerFileFixture.h"
#include "readers/EarthSHPReader.h"
#include "readers/ShapeFileBytes.h"

class ShapeFileTest : public LayerFileTest {
protected:
    // A new layer reading Name; Prepare sees the reader before it opens.
    template <class F>
    TEarthSHPReader& OpenShapes(const std::string& Name, F Prepare)
    {
        TEarthLayer& layer = NewLayer();
        auto* store = new TEarthSHPReader(&FView);
        layer.SetObjectStore(store);
        store->SetFileName(Name);
        Prepare(*store);
        store->Activate();
        return *store;
    }
    TEarthSHPReader& OpenShapes(const std::string& Name)
    {
        return OpenShapes(Name, [](TEarthSHPReader&) {});
    }
    TGeoDataObject& Geo(TEarthSHPReader& Store, int32_t i) { return dynamic_cast<TGeoDataObject&>(*Store.GetObject(i)); }
    // The error opening Name raises; empty when it opens.
    std::string OpenError(const std::string& Name)
    {
        try {
            OpenShapes(Name);
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }
};
