#pragma once
// The base of the writers that save a layer's objects to a data file.
#include <string>

#include "foundation/EarthRoot.h"

class TEarthLayer;

class TEarthFileWriter : public TEarthRoot {
    EARTH_CLASS(TEarthFileWriter)
public:
    explicit TEarthFileWriter(TEarthLayer* Layer) : FLayer(Layer) {}

    TEarthLayer* Layer() const { return FLayer; }
    // True when the file was written.
    virtual bool SaveLayer(const std::string& FileName) = 0;

private:
    TEarthLayer* FLayer;
};
