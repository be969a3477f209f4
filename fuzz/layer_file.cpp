// The layer-file reader and its meta-data file over arbitrary bytes. Input that begins with the
// meta-data version word (03 01) is taken as the meta-data file of a fixed, sound layer file; any other
// input is a layer file of its own. Every object is loaded and measured; errors are expected, crashes,
// hangs and sanitizer reports are not.
// seeds: tests/data/lyr
#include <cstdint>
#include <filesystem>

#include "FuzzSupport.h"
#include "model/EarthLayer.h"
#include "persistence/EarthLYRReader.h"

namespace {

namespace fs = std::filesystem;

class TLayerFuzzView : public TFuzzView {
public:
    // Names in records lead nowhere: the reader is what is tried here, not the picture loaders.
    std::string FindFile(const std::string& Name) override { return fs::exists(Name) && Name.rfind(Folder, 0) == 0 ? Name : ""; }
    std::string Folder;
};

struct TFuzzWorld : TFuzzApplication {
    TLayerFuzzView View;
    std::string Base, Input;

    TFuzzWorld()
    {
        const fs::path folder = FuzzFolder("layer_file");
        View.Folder = folder.string();
        Base = (folder / "base.lyr").string();
        Input = (folder / "input.lyr").string();
        fs::copy_file(std::string(TUVO_TEST_DATA) + "/lyr/mixed.lyr", Base, fs::copy_options::overwrite_existing);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static TFuzzWorld world;
    if (Size >= 2 && Data[0] == 0x03 && Data[1] == 0x01) {
        WriteFuzzInput(world.Base + ".md", FuzzBytes(Data, Size));
        ReadAll<TEarthLYRReader>(world.View, world.Base, smdWithDataFile);
    } else {
        WriteFuzzInput(world.Input, FuzzBytes(Data, Size));
        ReadAll<TEarthLYRReader>(world.View, world.Input, smdDiscard);
    }
    return 0;
}
