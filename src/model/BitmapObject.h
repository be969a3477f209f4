#pragma once
// A georeferenced picture from any picture file the image reader knows.
#include <string>

#include "model/PictureObject.h"

class TBitmapObject : public TPictureObject {
    EARTH_CLASS(TBitmapObject)
public:
    explicit TBitmapObject(TEarthObjectStore* Store) : TPictureObject(Store) {}

    const std::string& BMPFilename() const { return FBMPFilename; }
    // Loads the picture found for Name through the view; an untitled object takes Name as its title.
    void SetBMPFilename(const std::string& Name);
    // Also the picture.
    void Assign(const TEarthRoot* Source) override;

protected:
    int64_t InstanceSize() const override { return sizeof(*this); }
    const std::string& PictureFileName() const override { return FBMPFilename; }
    void ReadPictureFileName(const std::string& Name) override;

private:
    std::string FBMPFilename;
};
