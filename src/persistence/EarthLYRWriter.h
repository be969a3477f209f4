#pragma once
// Writes one layer as a layer file: the presenters its objects use, then its objects grouped by class.
#include <functional>
#include <string>

#include "model/EarthFileWriter.h"

class TEarthLYRWriter : public TEarthFileWriter {
    EARTH_CLASS(TEarthLYRWriter)
public:
    using TEarthFileWriter::TEarthFileWriter;

    // Texts that could not be written as they are; by default reported through the view's Progress.
    std::function<void(const std::string& Warning)> OnWarning;

    // The file is replaced only once it is written whole: failures raise (EFCreateError, EWriteError, or
    // the record's own refusal) and leave an existing file as it was. Always answers true.
    bool WriteLayerFile(const std::string& FileName);
    bool SaveLayer(const std::string& FileName) override { return WriteLayerFile(FileName); }
};

class TEarthLayer;

// Writes the layer; unless its store already reads a layer file, the layer is from then on read from the
// file written.
bool SaveLayerAsLYR(TEarthLayer& Layer, const std::string& FileName);
