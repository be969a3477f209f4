#pragma once
// What bitmap objects and raster map objects share: a picture placed by its north-west corner (the
// object's location), each of its pixels covering a fixed ground size, one of its colours transparent.
#include <string>

#include "foundation/EarthColor.h"
#include "model/EarthObject.h"
#include "raster/TextureData.h"

class TPictureObject : public TEarthObject {
    EARTH_CLASS(TPictureObject)
public:
    // One minute of arc per pixel either way, no transparent colour.
    explicit TPictureObject(TEarthObjectStore* Store);

    const TTextureData& TextureData() const { return FTextureData; }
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
    // Corner, pixel sizes, transparent index and the picture's file name.
    void SaveToStream(TEarthStreamWriter& Writer) override;
    void LoadFromStream(TEarthStreamReader& Reader) override;
    // Also places the picture between its corners; without a picture the rectangle stays as it was.
    TMER GetMER() const override;
    int64_t MemorySize() const override;
    void Render(TEarthViewOwner& View, TEarthObjectStateSet State) override;
    bool HitTest(const TPointLL& Point, int32_t Tolerance) override { return MERHitTest(Point, Tolerance) > 0; }
    // Also pixel sizes and transparency; the picture comes with the file name the descendant takes over.
    void Assign(const TEarthRoot* Source) override;

protected:
    int64_t InstanceSize() const override { return sizeof(*this); }
    // The file the picture comes from, as the record stores it, and taking it from a record.
    virtual const std::string& PictureFileName() const = 0;
    virtual void ReadPictureFileName(const std::string& Name) = 0;
    // The transparent index goes with every picture loaded.
    virtual void PictureLoaded();

    // GetMER gives the picture its corners as it works out the rectangle.
    mutable TTextureData FTextureData;

private:
    void SizeChanged() { SetLocation(GetLocation()); }

    int32_t FUnitsPerXPixel = EU_PER_MINUTE;
    int32_t FUnitsPerYPixel = EU_PER_MINUTE;
    int32_t FTransparentIndex = -1;
};
