#pragma once
// The base of the raster map objects: a picture read from a map file by a descendant, which also places
// it (north-west corner and ground size of a pixel) when the file says where it lies.
#include <string>

#include "model/PictureObject.h"

class TMapFileReader;

class TCustomMapObject : public TPictureObject {
    EARTH_CLASS(TCustomMapObject)
public:
    explicit TCustomMapObject(TEarthObjectStore* Store) : TPictureObject(Store) {}

    const std::string& MapFilename() const { return FMapFilename; }
    // Resolves Name through the view and loads the map; an untitled object takes Name as its title.
    // A name that does not resolve is kept as given and leaves the object without a picture.
    void SetMapFilename(const std::string& Name);
    // Reads the map file into the texture; true when a picture came. The base reads nothing.
    virtual bool LoadMap() { return true; }
    bool MapLoaded() const { return FLoaded; }
    // For LoadMap: empties the texture and reads the map file through Reader into it; a file the reader
    // refuses shows the reader's message. False when no picture came.
    bool ReadMapFile(TMapFileReader& Reader);

    void Render(TEarthViewOwner& View, TEarthObjectStateSet State) override;
    // Also the map file, which loads the map again.
    void Assign(const TEarthRoot* Source) override;

protected:
    int64_t InstanceSize() const override { return sizeof(*this); }
    const std::string& PictureFileName() const override { return FMapFilename; }
    void ReadPictureFileName(const std::string& Name) override;
    // Empties the texture; whether the map file is there to be read.
    bool StartLoading();

private:
    std::string FMapFilename;
    bool FLoaded = false;
};
