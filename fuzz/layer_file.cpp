// The layer-file reader and its meta-data file over arbitrary bytes. Input that begins with the
// meta-data version word (03 01) is taken as the meta-data file of a fixed, sound layer file; any other
// input is a layer file of its own. Every object is loaded and measured; errors are expected, crashes,
// hangs and sanitizer reports are not.
// seeds: tests/data/lyr
#include <QGuiApplication>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "model/EarthLayer.h"
#include "persistence/EarthLYRReader.h"
#include "support/ModelTestView.h"

namespace {

namespace fs = std::filesystem;

class TFuzzView : public TModelTestView {
public:
    TSaveMetaDataLocation Location = smdDiscard;
    TSaveMetaDataLocation SaveMetaDataLocation() const override { return Location; }
    // Names in records lead nowhere: the reader is what is tried here, not the picture loaders.
    std::string FindFile(const std::string& Name) override { return fs::exists(Name) && Name.rfind(Folder, 0) == 0 ? Name : ""; }
    std::string Folder;
};

struct TFuzzWorld {
    int Argc = 1;
    char Name[5] = "fuzz";
    char* Argv[2] = {Name, nullptr};
    QGuiApplication Application{Argc, Argv};
    TFuzzView View;
    std::string Base, Input;

    TFuzzWorld()
    {
        const fs::path folder = fs::temp_directory_path() / ("tuvo-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        View.Folder = folder.string();
        Base = (folder / "base.lyr").string();
        Input = (folder / "input.lyr").string();
        fs::copy_file(std::string(TUVO_TEST_DATA) + "/lyr/mixed.lyr", Base, fs::copy_options::overwrite_existing);
    }
};

void Write(const std::string& Name, const uint8_t* Data, size_t Size)
{
    std::ofstream(Name, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
}

void ReadAll(TFuzzView& View, const std::string& Name, TSaveMetaDataLocation Location)
{
    View.Location = Location;
    auto* layer = new TEarthLayer(&View);
    try {
        auto* store = new TEarthLYRReader(&View);
        layer->SetObjectStore(store);
        store->SetFileName(Name);
        store->Activate();
        for (int32_t i = 0; i < store->Count(); ++i) store->GetObject(i)->GetMER();
        store->GetMER();
    } catch (const std::exception&) {
    }
    delete layer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static TFuzzWorld world;
    if (Size >= 2 && Data[0] == 0x03 && Data[1] == 0x01) {
        Write(world.Base + ".md", Data, Size);
        ReadAll(world.View, world.Base, smdWithDataFile);
    } else {
        Write(world.Input, Data, Size);
        ReadAll(world.View, world.Input, smdDiscard);
    }
    return 0;
}
