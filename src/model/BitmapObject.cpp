/*
 * Loads a bitmap object's picture from the file its BMPFilename names, found through the view, and
 * publishes that name as a file-name property after the properties all picture objects share.
 */
#include "model/BitmapObject.h"

#include "model/EarthObjectStore.h"
#include "model/ModelProperties.h"
#include "model/PictureObjectProperties.h"
#include "view/EarthViewOwner.h"

EARTH_CLASS_DEFINE(TBitmapObject, TPictureObject, CreateEarthObject<TBitmapObject>)

void TBitmapObject::SetBMPFilename(const std::string& Name)
{
    TEarthViewOwner* view = View();
    // Without a view the name is used as given. An empty result means the file was not found: the
    // name is still kept, but no texture is loaded and no title is set, while PictureLoaded and
    // Invalidate still run.
    const std::string found = view ? view->FindFile(Name) : Name;
    FBMPFilename = Name;
    if (!found.empty()) {
        FTextureData.LoadFromFile(QString::fromStdString(found));
        if (Title().empty()) SetTitle(Name);
    }
    PictureLoaded();
    Invalidate();
}

void TBitmapObject::ReadPictureFileName(const std::string& Name)
{
    // An empty name only clears the stored name; nothing is loaded and nothing is invalidated.
    if (Name.empty())
        FBMPFilename.clear();
    else
        SetBMPFilename(Name);
}

void TBitmapObject::Assign(const TEarthRoot* Source)
{
    TPictureObject::Assign(Source);
    const auto* source = dynamic_cast<const TBitmapObject*>(Source);
    if (source && source != this) SetBMPFilename(source->FBMPFilename);
}

namespace {

constexpr auto BITMAP_OBJECT_PROPERTIES = PictureObjectProperties(
    StringProperty<&TBitmapObject::BMPFilename, &TBitmapObject::SetBMPFilename>("BMPFilename", TPropertyType::FileName));

}  // namespace

const std::span<const TPublishedProperty> BitmapObjectProperties = BITMAP_OBJECT_PROPERTIES;
