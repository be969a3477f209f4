// Own map files over arbitrary bytes, loaded by a map object of a layer and placed from the trailer;
// refusals are expected, crashes, hangs and sanitizer reports are not.
// seeds: tests/data/raster/map
#include <QGuiApplication>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "foundation/MessageService.h"
#include "model/EarthLayer.h"
#include "raster/OrvantaMapObject.h"
#include "support/ModelTestView.h"

namespace {

struct TFuzzWorld {
    int Argc = 1;
    char Name[5] = "fuzz";
    char* Argv[2] = {Name, nullptr};
    QGuiApplication Application{Argc, Argv};
    TModelTestView View;
    TEarthLayer* Layer = View.LayerStore()->NewLayer();
    std::string Input = (std::filesystem::temp_directory_path() / ("tuvo-fuzz-" + std::to_string(::getpid()) + ".map")).string();

    TFuzzWorld()
    {
        SetMessageHandler(nullptr);
        View.UseModel("TMercatorPrj", 1e-6L);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static TFuzzWorld world;
    std::ofstream(world.Input, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(Data), std::streamsize(Size));
    auto* map = new TOrvantaMapObject(&world.Layer->ObjectStore());
    map->SetMapFilename(world.Input);
    map->GetMER();
    map->HitTest(map->GetLocation(), 1000);
    if (map->TextureData().HasPicture()) world.View.Paint();
    delete map;
    return 0;
}
