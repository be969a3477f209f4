#pragma once
// A georeferenced picture: its north-west corner is the object's location, and each picture pixel
// covers a fixed ground size.
#include <string>

#include "foundation/EarthColor.h"
#include "model/EarthObject.h"
#include "raster/TextureData.h"

class TBitmapObject : public TEarthObject {
    EARTH_CLASS(TBitmapObject)
public:
    // One minute of arc per pixel either way, no transparent colour.
    explicit TBitmapObject(TEarthObjectStore* Store);

    const TTextureData& TextureData() const { return FTextureData; }
    const std::string& BMPFilename() const { return FBMPFilename; }
    // Loads the picture found for Name through the view; an untitled object takes Name as its title.
    void SetBMPFilename(const std::string& Name);
    // Ground size of a pixel in Earth units; setting EarthUnitsPerPixel sets both directions.
    int32_t EarthUnitsPerPixel() const { return FUnitsPerXPixel; }
    void SetEarthUnitsPerPixel(int32_t Value);
    int32_t EarthUnitsPerXPixel() const { return FUnitsPerXPixel; }
    void SetEarthUnitsPerXPixel(int32_t Value);
    int32_t EarthUnitsPerYPixel() const { return FUnitsPerYPixel; }
    void SetEarthUnitsPerYPixel(int32_t Value);
    // Kept as a palette index of the picture: a colour the picture does not hold means none.
    TColor TransparentColor() const { return FTextureData.IndexToColor(FTransparentIndex); }
    void SetTransparentColor(TColor Value);

    void SetLocation(const TPointLL& Point) override;
    // Corner, pixel sizes, transparent index and picture file.
    void SaveToStream(TEarthStreamWriter& Writer) override;
    void LoadFromStream(TEarthStreamReader& Reader) override;
    // Also places the picture between its corners.
    TMER GetMER() const override;
    int64_t MemorySize() const override;
    void Render(TEarthViewOwner& View, TEarthObjectStateSet State) override;
    bool HitTest(const TPointLL& Point, int32_t Tolerance) override { return MERHitTest(Point, Tolerance) > 0; }
    // Also pixel sizes, transparency and the picture.
    void Assign(const TEarthRoot* Source) override;

protected:
    int64_t InstanceSize() const override { return sizeof(*this); }

private:
    void SizeChanged() { SetLocation(GetLocation()); }

    // GetMER gives the picture its corners as it works out the rectangle.
    mutable TTextureData FTextureData;
    std::string FBMPFilename;
    int32_t FUnitsPerXPixel = EU_PER_MINUTE;
    int32_t FUnitsPerYPixel = EU_PER_MINUTE;
    int32_t FTransparentIndex = -1;
};
