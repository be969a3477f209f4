#pragma once
// What the fuzz targets share: the application a view needs, a view whose meta-data location a target sets,
// a scratch folder of the process's own, and the input written as a file.
#include <QGuiApplication>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "model/EarthLayer.h"
#include "support/ModelTestView.h"

struct TFuzzApplication {
    int Argc = 1;
    char Name[5] = "fuzz";
    char* Argv[2] = {Name, nullptr};
    QGuiApplication Application{Argc, Argv};
};

class TFuzzView : public TModelTestView {
public:
    TSaveMetaDataLocation Location = smdDiscard;
    TSaveMetaDataLocation SaveMetaDataLocation() const override { return Location; }
};

// A folder under the temporary folder named after the target and this process, made if need be.
inline std::filesystem::path FuzzFolder(const std::string& Target)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tuvo-fuzz-" + Target + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::string_view FuzzBytes(const uint8_t* Data, size_t Size) { return {reinterpret_cast<const char*>(Data), Size}; }

inline void WriteFuzzInput(const std::filesystem::path& Name, std::string_view Bytes)
{
    std::ofstream(Name, std::ios::binary | std::ios::trunc).write(Bytes.data(), std::streamsize(Bytes.size()));
}

// Opens Name through a new TReader in a layer of View, measures every object with its title from
// FirstColumn, then reads every title again from SecondColumn. Errors are what fuzzing expects.
template <class TReader>
void ReadAllWithTitles(TFuzzView& View, const std::string& Name, TSaveMetaDataLocation Location, int32_t FirstColumn,
                       int32_t SecondColumn)
{
    View.Location = Location;
    auto* layer = new TEarthLayer(&View);
    try {
        auto* store = new TReader(&View);
        layer->SetObjectStore(store);
        store->SetFileName(Name);
        store->SetTitleColumn(FirstColumn);
        store->Activate();
        for (int32_t i = 0; i < store->Count(); ++i) store->GetObject(i)->GetMER();
        store->GetMER();
        store->SetTitleColumn(SecondColumn);
        for (int32_t i = 0; i < store->Count(); ++i) store->GetObject(i)->Title();
    } catch (const std::exception&) {
    }
    delete layer;
}
