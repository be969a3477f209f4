#pragma once
// Opening a data file as a new layer of a view, by the file's extension.
#include <functional>
#include <string>

class TEarthFileReader;
class TEarthViewOwner;

// True when one of the engine's own readers claims files with this name's extension (".LYR", ".DAT",
// ".SHP", ".MIF", in any case).
bool LayerReaderClaims(const std::string& FileName);

// Finds the file through the view; answers -1 and creates nothing when it is not found. Otherwise a new
// layer of the view reads it through the reader its extension names and the layer's index is answered.
// A raster GDAL reads becomes a layer of one TGDALMapObject.
// Any other file GDAL recognises (by content, or by an extension of one of its vector formats) gives one
// layer per layer of the source, read by TEarthOGRReader, and the first one's index is answered, as does a
// database source ("PG:...", never looked up as a file) with one layer per table with geometry; a file
// nothing recognises leaves the layer with an empty in-memory store. Prepare, when given, sees each reader
// before it opens; when it names the layer of a GDAL source, that one layer is read. Errors while opening
// travel to the caller; the layer remains.
int32_t AddLayerFromFile(TEarthViewOwner& View, const std::string& FileName,
                         const std::function<void(TEarthFileReader&)>& Prepare = {});
