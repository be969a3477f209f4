#pragma once
// Writes one layer through GDAL, as a GeoPackage (".gpkg") or GeoJSON (".geojson", ".json") file, so that
// other tools read what was made here. Each geographic object becomes a feature with its title in the field
// "title" and its chains as the geometry the reader turns back into the same chains: a closed object is a
// polygon whose first chain is the shell and whose following chains are its holes while they lie inside it
// (a chain outside every shell so far starts another polygon of a multi-polygon); an open object is a point
// (one chain of one point), a line (one chain) or a multi-line. Heights are written as Z in metres.
// Coordinates are longitude and latitude in degrees on WGS 84. The layer in the file is named after the
// file. Objects that are not geographic (bitmaps, maps) are left out with a warning.
#include <functional>
#include <string>

#include "model/EarthFileWriter.h"

class TEarthOGRWriter : public TEarthFileWriter {
    EARTH_CLASS(TEarthOGRWriter)
public:
    using TEarthFileWriter::TEarthFileWriter;

    // True when the name's extension is one this writer writes.
    static bool Writes(const std::string& FileName);

    // Texts about objects left out; by default reported through the view's Progress.
    std::function<void(const std::string& Warning)> OnWarning;

    // The file is replaced only once it is written whole; failures raise EEarthException with GDAL's
    // reason and leave an existing file as it was. Always answers true.
    bool WriteLayerFile(const std::string& FileName);
    bool SaveLayer(const std::string& FileName) override { return WriteLayerFile(FileName); }
};
