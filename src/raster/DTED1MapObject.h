#pragma once
// Elevation files of strips of 16-bit samples, laid side by side and shown as grey. The file does not
// place the picture: the object keeps its location and pixel sizes.
#include <cstdint>
#include <vector>

#include "raster/CustomMapObject.h"
#include "raster/MapFileReader.h"

class TMapFileDTED1 : public TMapFileReader {
public:
    TMapFileDTED1() : TMapFileReader("Unsuppored DTED file Format") {}

    // Entry i is grey (256 - i) mod 256: index 0 black, 1 white, darker up to 255.
    static TUniDIB::TPalette GreyPalette();

protected:
    bool Read(TMapFileBytes& File) override;

private:
    struct TStrip {
        int32_t Samples, Lines;  // samples per line, lines
        int64_t Data;            // where its samples begin
    };
    bool ReadStrips(TMapFileBytes& File);
    bool MakePicture(TMapFileBytes& File);

    std::vector<TStrip> FStrips;
};

class TDTED1MapObject : public TCustomMapObject {
    EARTH_CLASS(TDTED1MapObject)
public:
    explicit TDTED1MapObject(TEarthObjectStore* Store) : TCustomMapObject(Store) {}
    bool LoadMap() override;

protected:
    int64_t InstanceSize() const override { return sizeof(*this); }
};
