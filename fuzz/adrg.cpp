// The ADRG and ADRI chart readers over arbitrary bytes, the picture taken over by a texture as the map
// objects take it; refusals are expected, crashes, hangs and sanitizer reports are not.
// seeds: tests/data/raster/adrg

#include <sstream>

#include "FuzzSupport.h"
#include "raster/ADRGMapObject.h"
#include "raster/TextureData.h"

namespace {

void Read(TMapFileADRG& Reader, const std::string& Bytes)
{
    std::istringstream stream(Bytes);
    if (!Reader.Open(stream)) return;
    TTextureData texture;
    texture.Assign(Reader.Bitmap());
    volatile uint32_t sum = 0;
    for (int32_t row = 0; row < texture.TextureHeight(); ++row) sum = sum + texture.ScanLine(row)[texture.TextureWidth() - 1];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static TFuzzApplication application;
    const std::string bytes(reinterpret_cast<const char*>(Data), Size);
    TMapFileADRG adrg;
    TMapFileADRI adri;
    Read(adrg, bytes);
    Read(adri, bytes);
    return 0;
}
