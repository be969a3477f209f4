#pragma once
// Opening a data file as a new layer of a view, by the file's extension.
#include <functional>
#include <string>

class TEarthFileReader;
class TEarthViewOwner;

// True when a reader claims files with this name's extension (".LYR", ".DAT", ".SHP", ".MIF", in any case).
bool LayerReaderClaims(const std::string& FileName);

// Finds the file through the view; answers -1 and creates nothing when it is not found. Otherwise a new
// layer of the view reads it through the reader its extension names (an unknown extension leaves the
// layer with an empty in-memory store), and the layer's index is answered. Prepare, when given, sees the
// reader before it opens. Errors while opening travel to the caller; the layer remains.
int32_t AddLayerFromFile(TEarthViewOwner& View, const std::string& FileName,
                         const std::function<void(TEarthFileReader&)>& Prepare = {});
