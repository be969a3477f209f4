// The shapefile reader, its table and its meta-data file over arbitrary bytes. Input that begins with the
// meta-data version word (03 01) is taken as the meta-data file of a fixed, sound shapefile; input that
// begins with a dBase version byte (03 or 83) is the table beside a fixed shapefile; any other input is a
// shapefile of its own. Every object is loaded with its title and measured; errors are expected, crashes,
// hangs and sanitizer reports are not.
// seeds: tests/data/shp
#include <cstdint>
#include <filesystem>

#include "FuzzSupport.h"
#include "readers/EarthSHPReader.h"

namespace {

namespace fs = std::filesystem;

struct TFuzzWorld : TFuzzApplication {
    TFuzzView View;
    std::string Base, Tabled, Input;

    TFuzzWorld()
    {
        const fs::path folder = FuzzFolder("shp");
        Base = (folder / "base.shp").string();
        Tabled = (folder / "tabled.shp").string();
        Input = (folder / "input.shp").string();
        const std::string data = std::string(TUVO_TEST_DATA) + "/shp/";
        for (const std::string& name : {Base, Tabled})
            fs::copy_file(data + "countries.shp", name, fs::copy_options::overwrite_existing);
        fs::copy_file(data + "countries.dbf", folder / "base.dbf", fs::copy_options::overwrite_existing);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static TFuzzWorld world;
    if (Size >= 2 && Data[0] == 0x03 && Data[1] == 0x01) {
        WriteFuzzInput(world.Base + ".md", FuzzBytes(Data, Size));
        ReadAllWithTitles<TEarthSHPReader>(world.View, world.Base, smdWithDataFile, 1, 7);
    } else if (Size >= 1 && (Data[0] == 0x03 || Data[0] == 0x83)) {
        WriteFuzzInput(world.Tabled.substr(0, world.Tabled.size() - 4) + ".dbf", FuzzBytes(Data, Size));
        ReadAllWithTitles<TEarthSHPReader>(world.View, world.Tabled, smdDiscard, 1, 7);
    } else {
        WriteFuzzInput(world.Input, FuzzBytes(Data, Size));
        ReadAllWithTitles<TEarthSHPReader>(world.View, world.Input, smdDiscard, 1, 7);
    }
    return 0;
}
