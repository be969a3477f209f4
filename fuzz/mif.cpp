// The MIF reader, its MID file and its meta-data file over arbitrary bytes. Input that begins with the
// meta-data version word (03 01) is taken as the meta-data file of a fixed, sound MIF file; any other input
// is a MIF file, and what follows its first 01 byte the MID file beside it. Every object is loaded with its
// title and measured, then titled again by another column; errors are expected, crashes, hangs and
// sanitizer reports are not.
// seeds: tests/data/mif
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "FuzzSupport.h"
#include "readers/EarthMIFReader.h"

namespace {

namespace fs = std::filesystem;

struct TFuzzWorld : TFuzzApplication {
    TFuzzView View;
    fs::path Folder = FuzzFolder("mif");

    TFuzzWorld()
    {
        const std::string data = std::string(TUVO_TEST_DATA) + "/mif/";
        fs::copy_file(data + "kinds.mif", Folder / "base.mif", fs::copy_options::overwrite_existing);
        fs::copy_file(data + "kinds.mid", Folder / "base.mid", fs::copy_options::overwrite_existing);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static TFuzzWorld world;
    const std::string_view bytes = FuzzBytes(Data, Size);
    if (Size >= 2 && Data[0] == 0x03 && Data[1] == 0x01) {
        WriteFuzzInput(world.Folder / "base.mif.md", bytes);
        ReadAllWithTitles<TEarthMIFReader>(world.View, (world.Folder / "base.mif").string(), smdWithDataFile, 0, -1);
        return 0;
    }
    const size_t split = bytes.find('\x01');
    WriteFuzzInput(world.Folder / "input.mif", bytes.substr(0, split));
    std::error_code error;
    if (split == std::string_view::npos)
        fs::remove(world.Folder / "input.mid", error);
    else
        WriteFuzzInput(world.Folder / "input.mid", bytes.substr(split + 1));
    ReadAllWithTitles<TEarthMIFReader>(world.View, (world.Folder / "input.mif").string(), smdDiscard, 0, -1);
    return 0;
}
