// The OGR-backed reader over arbitrary bytes, written under the extension of the text format they look
// like (GeoJSON, KML or GML, else CSV), so GDAL's drivers for those formats parse them. Every layer of
// the source is opened and every object loaded and measured with its title; errors are expected,
// crashes, hangs and sanitizer reports in our code are not.
// seeds: tests/data/ogr
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "readers/EarthOGRReader.h"

namespace {

struct TFuzzWorld : TFuzzApplication {
    TFuzzView View;
    std::filesystem::path Folder = FuzzFolder("ogr");
};

std::string ExtensionFor(std::string_view Bytes)
{
    const size_t start = Bytes.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return ".csv";
    if (Bytes[start] == '{') return ".geojson";
    if (Bytes[start] == '<') return Bytes.find("<kml") != std::string_view::npos ? ".kml" : ".gml";
    return ".csv";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static TFuzzWorld world;
    const std::string_view bytes = FuzzBytes(Data, Size);
    const std::string name = (world.Folder / ("input" + ExtensionFor(bytes))).string();
    WriteFuzzInput(name, bytes);
    try {
        for (const std::string& layerName : TEarthOGRReader::LayerNames(name))
            ReadAll<TEarthOGRReader>(
                world.View, name, smdDiscard, [&](TEarthOGRReader& Store) { Store.SetLayerName(layerName); },
                [](TEarthOGRReader&) {});
    } catch (const std::exception&) {
    }
    std::filesystem::remove(name);
    return 0;
}
