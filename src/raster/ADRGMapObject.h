#pragma once
// Scanned charts in tiled 8-bit map files: one row of tiles after an 18-byte header, the colour table
// and a 12-byte trailer. ADRG and ADRI files differ only in the tiles' tag and the trailer's value.
#include <cstdint>
#include <vector>

#include "raster/CustomMapObject.h"
#include "raster/MapFileReader.h"

class TMapFileADRG : public TMapFileReader {
public:
    TMapFileADRG() : TMapFileADRG(19, 0, "Unsuppored ADRG file Format") {}

    // From the first tile: the north-west corner in degrees and the pixel sizes, of which 666.6 make a minute.
    double Latitude() const { return FLatitude; }
    double Longitude() const { return FLongitude; }
    float PixelWidth() const { return FPixelWidth; }
    float PixelHeight() const { return FPixelHeight; }

protected:
    TMapFileADRG(uint16_t Tag, int32_t TrailerValue, const char* Message)
        : TMapFileReader(Message), FTag(Tag), FTrailerValue(TrailerValue)
    {
    }
    bool Read(TMapFileBytes& File) override;

private:
    struct TTile {
        int32_t Width, Height;
        int64_t Pixels;  // where its lines begin
    };
    bool ReadTiles(TMapFileBytes& File, int64_t TileAreaEnd);
    bool MakePicture(TMapFileBytes& File, int64_t ColorTable);

    const uint16_t FTag;
    const int32_t FTrailerValue;
    std::vector<TTile> FTiles;
    double FLatitude = 0, FLongitude = 0;
    float FPixelWidth = 0, FPixelHeight = 0;
};

class TMapFileADRI : public TMapFileADRG {
public:
    TMapFileADRI() : TMapFileADRG(21, 1, "Unsuppored ADRI file Format") {}
};

class TADRGMapObject : public TCustomMapObject {
    EARTH_CLASS(TADRGMapObject)
public:
    explicit TADRGMapObject(TEarthObjectStore* Store) : TCustomMapObject(Store) {}
    // Also places the object at the chart's north-west corner with its pixel sizes.
    bool LoadMap() override;

protected:
    int64_t InstanceSize() const override { return sizeof(*this); }
};

class TADRIMapObject : public TCustomMapObject {
    EARTH_CLASS(TADRIMapObject)
public:
    explicit TADRIMapObject(TEarthObjectStore* Store) : TCustomMapObject(Store) {}
    bool LoadMap() override;

protected:
    int64_t InstanceSize() const override { return sizeof(*this); }
};
