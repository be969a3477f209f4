// The E00 import over arbitrary bytes, plain or compressed: arcs, polygons, texts and the projection
// section into a new layer of a view, which is then measured object by object. Errors are expected,
// crashes, hangs and sanitizer reports are not.
// seeds: tests/data/e00
#include <QGuiApplication>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "readers/ImportE00.h"
#include "support/ModelTestView.h"

namespace {

namespace fs = std::filesystem;

struct TFuzzWorld {
    int Argc = 1;
    char Name[5] = "fuzz";
    char* Argv[2] = {Name, nullptr};
    QGuiApplication Application{Argc, Argv};
    TModelTestView View;
    std::string Input;

    TFuzzWorld()
    {
        const fs::path folder = fs::temp_directory_path() / ("tuvo-fuzz-e00-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        Input = (folder / "input.e00").string();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static TFuzzWorld world;
    std::ofstream(world.Input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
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
