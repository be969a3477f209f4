#include "model/PictureObject.h"

#include <algorithm>

#include "view/EarthCanvas.h"
#include "view/EarthViewOwner.h"

EARTH_CLASS_DEFINE(TPictureObject, TEarthObject, nullptr)

TPictureObject::TPictureObject(TEarthObjectStore* Store) : TEarthObject(Store)
{
    // A picture's corner is placed by its user or its file, never worked out.
    FLocation.Height = 0;
}

void TPictureObject::SetEarthUnitsPerPixel(int32_t Value)
{
    FUnitsPerXPixel = FUnitsPerYPixel = Value;
    SizeChanged();
}

void TPictureObject::SetEarthUnitsPerXPixel(int32_t Value)
{
    FUnitsPerXPixel = Value;
    SizeChanged();
}

void TPictureObject::SetEarthUnitsPerYPixel(int32_t Value)
{
    FUnitsPerYPixel = Value;
    SizeChanged();
}

void TPictureObject::SetTransparentColor(TColor Value)
{
    FTransparentIndex = FTextureData.ColorToIndex(Value);
    FTextureData.SetTransparentIndex(FTransparentIndex);
    Invalidate();
}

void TPictureObject::PictureLoaded()
{
    FTextureData.SetTransparentIndex(FTransparentIndex);
    // The picture's size makes the rectangle.
    FState.Exclude(osValidMER);
}

void TPictureObject::SetLocation(const TPointLL& Point)
{
    FLocation = Point;
    FState.Exclude(osValidMER);
    Invalidate();
}

TMER TPictureObject::GetMER() const
{
    if (FState.Has(osValidMER)) return FMER;
    FState.Include(osValidMER);
    if (!FTextureData.HasPicture()) return FMER;
    const int32_t w = FTextureData.TextureWidth(), h = FTextureData.TextureHeight();
    // Large pictures at coarse pixel sizes pass 32 bits; a picture cannot cover more than the Earth.
    const int64_t width = std::min<int64_t>(int64_t(w) * FUnitsPerXPixel, EU_360_DEGREES);
    const int64_t height = std::min<int64_t>(int64_t(h) * FUnitsPerYPixel, EU_180_DEGREES);
    const int32_t south = Clamp32(int64_t(FLocation.Lat) - height);
    FMER = TMER{FLocation.Long, south, static_cast<int32_t>(width), static_cast<int32_t>(height)};
    FTextureData.SetCorner(FLocation.Long, FLocation.Lat, 0, 0);
    FTextureData.SetCorner(NormalizeLong(Clamp32(int64_t(FLocation.Long) + width)), south, w, h);
    return FMER;
}

int64_t TPictureObject::MemorySize() const
{
    // The picture is what unloading the object frees.
    return TEarthObject::MemorySize() + FTextureData.BitmapFile().size();
}

void TPictureObject::Render(TEarthViewOwner& View, TEarthObjectStateSet)
{
    if (!FTextureData.HasPicture()) return;
    GetMER();
    View.Canvas().PaintTexture(FTextureData);
}

void TPictureObject::Assign(const TEarthRoot* Source)
{
    TEarthObject::Assign(Source);
    const auto* source = dynamic_cast<const TPictureObject*>(Source);
    if (!source || source == this) return;
    FUnitsPerXPixel = source->FUnitsPerXPixel;
    FUnitsPerYPixel = source->FUnitsPerYPixel;
    // The index itself: through the colour it would be lost, the picture not being loaded yet.
    FTransparentIndex = source->FTransparentIndex;
    FState.Exclude(osValidMER);
}
