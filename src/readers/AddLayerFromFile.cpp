#include "readers/AddLayerFromFile.h"

#include <filesystem>

#include "foundation/TextCompare.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "persistence/EarthLYRReader.h"
#include "readers/EarthMIFReader.h"
#include "readers/EarthSHPReader.h"
#include "view/EarthViewOwner.h"

namespace {

template <class Reader>
TEarthFileReader* Create(TEarthViewOwner& View)
{
    return new Reader(&View);
}

// The one table of extensions and readers.
struct TReaderKind {
    const char* Extension;
    TEarthFileReader* (*Create)(TEarthViewOwner& View);
};
constexpr TReaderKind READERS[] = {
    {".lyr", Create<TEarthLYRReader>},
    {".dat", Create<TEarthLYRReader>},
    {".shp", Create<TEarthSHPReader>},
    {".mif", Create<TEarthMIFReader>},
};

const TReaderKind* ReaderOf(const std::string& FileName)
{
    const std::string extension = std::filesystem::path(FileName).extension().string();
    for (const TReaderKind& kind : READERS)
        if (SameText(extension, kind.Extension)) return &kind;
    return nullptr;
}

}  // namespace

bool LayerReaderClaims(const std::string& FileName) { return ReaderOf(FileName) != nullptr; }

int32_t AddLayerFromFile(TEarthViewOwner& View, const std::string& FileName,
                         const std::function<void(TEarthFileReader&)>& Prepare)
{
    if (View.FindFile(FileName).empty()) return -1;
    auto* layer = new TEarthLayer(&View);
    if (const TReaderKind* kind = ReaderOf(FileName)) {
        TEarthFileReader* reader = kind->Create(View);
        layer->SetObjectStore(reader);
        reader->SetFileName(FileName);
        if (Prepare) Prepare(*reader);
    }
    layer->ObjectStore().Activate();
    layer->MarkUnchanged();
    return View.LayerStore()->IndexOf(layer);
}
