#pragma once
// Opening a map file as a new layer that holds one map object, the kind of object chosen by the file's
// extension (".img" by its content: ADRG or ADRI).
#include <cstdint>
#include <string>

struct TEarthClassInfo;
class TEarthViewOwner;

// The map object class for the file, or null when no map reader claims it (".img", ".dt1", ".dte", ".map").
const TEarthClassInfo* MapObjectClassOf(const std::string& FileName);

// A new layer of View with one map object of the file's class reading FileName, placed and sized as its
// reader leaves it; the layer's index is answered, -1 (and no layer) when no map reader claims the file.
int32_t AddMapLayerFromFile(TEarthViewOwner& View, const std::string& FileName);
