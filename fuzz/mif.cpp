// The MIF reader, its MID file and its meta-data file over arbitrary bytes. Input that begins with the
// meta-data version word (03 01) is taken as the meta-data file of a fixed, sound MIF file; any other input
// is a MIF file, and what follows its first 01 byte the MID file beside it. Every object is loaded with its
// title and measured, then titled again by another column; errors are expected, crashes, hangs and
// sanitizer reports are not.
// seeds: tests/data/mif
#include <QGuiApplication>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "model/EarthLayer.h"
#include "readers/EarthMIFReader.h"
#include "support/ModelTestView.h"

namespace {

namespace fs = std::filesystem;

class TFuzzView : public TModelTestView {
public:
    TSaveMetaDataLocation Location = smdDiscard;
    TSaveMetaDataLocation SaveMetaDataLocation() const override { return Location; }
};

struct TFuzzWorld {
    int Argc = 1;
    char Name[5] = "fuzz";
    char* Argv[2] = {Name, nullptr};
    QGuiApplication Application{Argc, Argv};
    TFuzzView View;
    fs::path Folder;

    TFuzzWorld()
    {
        Folder = fs::temp_directory_path() / ("tuvo-fuzz-mif-" + std::to_string(::getpid()));
        fs::create_directories(Folder);
        const std::string data = std::string(TUVO_TEST_DATA) + "/mif/";
        fs::copy_file(data + "kinds.mif", Folder / "base.mif", fs::copy_options::overwrite_existing);
        fs::copy_file(data + "kinds.mid", Folder / "base.mid", fs::copy_options::overwrite_existing);
    }
};

void Write(const fs::path& Name, std::string_view Bytes)
{
    std::ofstream(Name, std::ios::binary | std::ios::trunc).write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

void ReadAll(TFuzzView& View, const fs::path& Name, TSaveMetaDataLocation Location)
{
    View.Location = Location;
    auto* layer = new TEarthLayer(&View);
    try {
        auto* store = new TEarthMIFReader(&View);
        layer->SetObjectStore(store);
        store->SetFileName(Name.string());
        store->SetTitleColumn(0);
        store->Activate();
        for (int32_t i = 0; i < store->Count(); ++i) store->GetObject(i)->GetMER();
        store->GetMER();
        store->SetTitleColumn(-1);
        for (int32_t i = 0; i < store->Count(); ++i) store->GetObject(i)->Title();
    } catch (const std::exception&) {
    }
    delete layer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static TFuzzWorld world;
    const std::string_view bytes(reinterpret_cast<const char*>(Data), Size);
    if (Size >= 2 && Data[0] == 0x03 && Data[1] == 0x01) {
        Write(world.Folder / "base.mif.md", bytes);
        ReadAll(world.View, world.Folder / "base.mif", smdWithDataFile);
        return 0;
    }
    const size_t split = bytes.find('\x01');
    Write(world.Folder / "input.mif", bytes.substr(0, split));
    std::error_code error;
    if (split == std::string_view::npos)
        fs::remove(world.Folder / "input.mid", error);
    else
        Write(world.Folder / "input.mid", bytes.substr(split + 1));
    ReadAll(world.View, world.Folder / "input.mif", smdDiscard);
    return 0;
}
