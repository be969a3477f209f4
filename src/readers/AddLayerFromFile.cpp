/*
 * Opens a file or database source as one or more layers of the view. Files are matched first by
 * extension to the reader table, then to a GDAL raster, and files OGR does not recognise get an
 * empty layer. Database sources and recognised files get OGR readers, one layer for each source
 * layer. AddLayerReading fixes the order for each layer: attach the reader, set its file name, run
 * Prepare, then activate the store.
 */
#include "readers/AddLayerFromFile.h"

#include <filesystem>

#include "foundation/DatabaseSource.h"
#include "foundation/EarthException.h"
#include "foundation/MessageService.h"
#include "foundation/TextCompare.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "persistence/EarthLYRReader.h"
#include "raster/GDALMapObject.h"
#include "raster/MapLayerFromFile.h"
#include "readers/EarthMIFReader.h"
#include "readers/EarthOGRReader.h"
#include "readers/EarthSHPReader.h"
#include "view/EarthViewOwner.h"

namespace {

// A function per reader type, so that the table holds plain function pointers.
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
    // Only the last extension counts: "a.b.shp" gives ".shp".
    const std::string extension = std::filesystem::path(FileName).extension().string();
    for (const TReaderKind& kind : READERS)
        if (SameText(extension, kind.Extension)) return &kind;
    return nullptr;
}

}  // namespace

bool LayerReaderClaims(const std::string& FileName) { return ReaderOf(FileName) != nullptr; }

namespace {

// A raster that cannot be read is an error of the opening, as a reader's is; the layer remains.
int32_t AddRasterLayer(TEarthViewOwner& View, const std::string& FileName)
{
    TMessageCapture capture;
    const int32_t index = AddMapLayerFromFile(View, FileName);
    TEarthObjectStore& store = View.LayerStore()->GetLayer(index)->ObjectStore();
    const auto* map = dynamic_cast<const TCustomMapObject*>(store.Count() > 0 ? store.GetObject(0) : nullptr);
    if (!map || !map->TextureData().HasPicture())
        throw EEarthException(capture.Messages().empty() ? FileName + ": cannot be opened" : capture.Messages().front());
    return index;
}

TEarthLayer& AddLayerReading(TEarthViewOwner& View, TEarthFileReader* Reader, const std::string& FileName,
                             const std::function<void(TEarthFileReader&)>& Prepare)
{
    auto* layer = new TEarthLayer(&View);
    if (Reader) {
        layer->SetObjectStore(Reader);
        Reader->SetFileName(FileName);
        // Prepare sees the reader with its file name set but before Activate.
        if (Prepare) Prepare(*Reader);
    }
    layer->ObjectStore().Activate();
    // Loading leaves the layer marked unchanged.
    layer->MarkUnchanged();
    return *layer;
}

}  // namespace

int32_t AddLayerFromFile(TEarthViewOwner& View, const std::string& FileName,
                         const std::function<void(TEarthFileReader&)>& Prepare)
{
    // Database sources skip the file search and go straight to the OGR readers.
    const bool database = IsDatabaseSource(FileName);
    if (!database) {
        const std::string found = View.FindFile(FileName);
        // -1 when the file cannot be found.
        if (found.empty()) return -1;
        if (const TReaderKind* kind = ReaderOf(FileName))
            return View.LayerStore()->IndexOf(&AddLayerReading(View, kind->Create(View), FileName, Prepare));
        // The class is chosen from the path found, while the layer is opened by the name given.
        if (MapObjectClassOf(found) == &TGDALMapObject::ClassInfoData) return AddRasterLayer(View, FileName);
        if (!TEarthOGRReader::Recognises(found))
            return View.LayerStore()->IndexOf(&AddLayerReading(View, nullptr, FileName, Prepare));
    }
    // One layer per layer of the source, unless Prepare chose one: the first store names the others. A
    // source GDAL cannot open leaves its one layer, as any reader's failure does, and the error travels on.
    auto* first = new TEarthOGRReader(&View);
    bool chosen = false;
    // The wrapper runs the caller's Prepare, then records whether it chose a single source layer
    // by name.
    const int32_t index = View.LayerStore()->IndexOf(&AddLayerReading(View, first, FileName, [&](TEarthFileReader& Reader) {
        if (Prepare) Prepare(Reader);
        chosen = !first->LayerName().empty();
    }));
    // Name 0 belongs to the first reader, so the loop starts at 1; only the first layer's index is
    // returned.
    const std::vector<std::string> names = chosen ? std::vector<std::string>() : first->SourceLayerNames();
    for (size_t n = 1; n < names.size(); ++n) {
        auto* reader = new TEarthOGRReader(&View);
        reader->SetLayerName(names[n]);
        AddLayerReading(View, reader, FileName, Prepare);
    }
    return index;
}
