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

using TFuzzView = TModelTestView;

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

// Opens Name through a new TReader in a layer of View, Prepare(store) having set it up first, measures
// every object and the store, then runs After(store). Errors are what fuzzing expects.
template <class TReader, class TPrepare, class TAfter>
void ReadAll(TFuzzView& View, const std::string& Name, TSaveMetaDataLocation Location, TPrepare Prepare,
             TAfter After)
{
    View.MetaDataLocation = Location;
    auto* layer = new TEarthLayer(&View);
    try {
        auto* store = new TReader(&View);
        layer->SetObjectStore(store);
        store->SetFileName(Name);
        Prepare(*store);
        store->Activate();
        for (int32_t i = 0; i < store->Count(); ++i) store->GetObject(i)->GetMER();
        store->GetMER();
        After(*store);
    } catch (const std::exception&) {
    }
    delete layer;
}

template <class TReader>
void ReadAll(TFuzzView& View, const std::string& Name, TSaveMetaDataLocation Location)
{
    ReadAll<TReader>(View, Name, Location, [](TReader&) {}, [](TReader&) {});
}

// ReadAll with every title taken from FirstColumn, then read again from SecondColumn.
template <class TReader>
void ReadAllWithTitles(TFuzzView& View, const std::string& Name, TSaveMetaDataLocation Location, int32_t FirstColumn,
                       int32_t SecondColumn)
{
    ReadAll<TReader>(
        View, Name, Location, [&](TReader& Store) { Store.SetTitleColumn(FirstColumn); },
        [&](TReader& Store) {
            Store.SetTitleColumn(SecondColumn);
            for (int32_t i = 0; i < Store.Count(); ++i) Store.GetObject(i)->Title();
        });
}
