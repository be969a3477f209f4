// Own map files over arbitrary bytes, loaded by a map object of a layer and placed from the trailer;
// refusals are expected, crashes, hangs and sanitizer reports are not.
// seeds: tests/data/raster/map
#include <string>

#include "FuzzSupport.h"
#include "foundation/MessageService.h"
#include "model/EarthLayer.h"
#include "raster/OrvantaMapObject.h"

namespace {

struct TFuzzWorld : TFuzzApplication {
    TModelTestView View;
    TEarthLayer* Layer = View.LayerStore()->NewLayer();
    std::string Input = (FuzzFolder("mapfile") / "input.map").string();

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
    WriteFuzzInput(world.Input, FuzzBytes(Data, Size));
    auto* map = new TOrvantaMapObject(&world.Layer->ObjectStore());
    map->SetMapFilename(world.Input);
    map->GetMER();
    map->HitTest(map->GetLocation(), 1000);
    if (map->TextureData().HasPicture()) world.View.Paint();
    delete map;
    return 0;
}
