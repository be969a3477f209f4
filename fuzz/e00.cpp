// The E00 import over arbitrary bytes, plain or compressed: arcs, polygons, texts and the projection
// section into a new layer of a view, which is then measured object by object. Errors are expected,
// crashes, hangs and sanitizer reports are not.
// seeds: tests/data/e00
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "readers/ImportE00.h"

namespace {

struct TFuzzWorld : TFuzzApplication {
    TModelTestView View;
    std::string Input = (FuzzFolder("e00") / "input.e00").string();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static TFuzzWorld world;
    WriteFuzzInput(world.Input, FuzzBytes(Data, Size));
    TEarthLayerStore& layers = *world.View.LayerStore();
    try {
        ImportE00(world.View, world.Input);
    } catch (const std::exception&) {
    }
    while (layers.Count() > 0) {
        TEarthLayer* layer = layers.GetLayer(0);
        TEarthObjectStore& store = layer->ObjectStore();
        for (int32_t i = 0; i < store.Count(); ++i) store.GetObject(i)->GetMER();
        store.GetMER();
        delete layer;
    }
    world.View.ClearRecords();
    return 0;
}
