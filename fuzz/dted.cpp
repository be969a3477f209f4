// The DTED level 1 reader over arbitrary bytes, the picture taken over by a texture as the map object
// takes it; refusals are expected, crashes, hangs and sanitizer reports are not.
// seeds: tests/data/raster/dted

#include <sstream>

#include "FuzzSupport.h"
#include "raster/DTED1MapObject.h"
#include "raster/TextureData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static TFuzzApplication application;
    std::istringstream stream(std::string(reinterpret_cast<const char*>(Data), Size));
    TMapFileDTED1 reader;
    if (!reader.Open(stream)) return 0;
    TTextureData texture;
    texture.Assign(reader.Bitmap());
    volatile uint32_t sum = 0;
    for (int32_t row = 0; row < texture.TextureHeight(); ++row) sum = sum + texture.ScanLine(row)[texture.TextureWidth() - 1];
    return 0;
}
