#pragma once
// Any raster GDAL reads (GeoTIFF, standard DTED and ADRG, pictures with world files, ...) as a map
// object, placed by the file where it says where it lies. It is drawn a window at a time: the part of the
// raster the view shows, read at the resolution the view needs, so a large raster is never read whole.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "raster/CustomMapObject.h"
#include "raster/GDALRaster.h"

// How a raster of heights is drawn.
enum TElevationShading : uint8_t { esGrey, esHillshade };
inline constexpr std::array<const char*, 2> ElevationShadingNames{"esGrey", "esHillshade"};

class TGDALMapObject : public TCustomMapObject {
    EARTH_CLASS(TGDALMapObject)
public:
    explicit TGDALMapObject(TEarthObjectStore* Store);
    ~TGDALMapObject() override;

    // A file a GDAL raster driver knows by its content (and that holds no vector layers, where a vector
    // driver knows it too), or, unknown by content, one with the extension of a raster format that is not
    // a vector one.
    static bool Recognises(const std::string& FileName);
    // The first half of that: by content only.
    static bool RecognisesContent(const std::string& FileName);
    // The extensions of GDAL's raster formats, in lower case without the dot.
    static const std::vector<std::string>& Extensions();

    // Opens the raster and, when the file places it, takes its north-west corner and pixel sizes; a file
    // that does not place it leaves the object where it is. A file GDAL cannot read shows GDAL's reason.
    bool LoadMap() override;

    TElevationShading ElevationShading() const { return FShading; }
    void SetElevationShading(TElevationShading Value);
    // Null until a raster is open.
    const TGDALRaster* Raster() const { return FRaster.get(); }

    // The whole raster, also while the texture holds only the window last drawn.
    TMER GetMER() const override;
    // Reads the window of the raster the view shows, when it is not the one drawn last, and paints it.
    void Render(TEarthViewOwner& View, TEarthObjectStateSet State) override;
    // After the map object's record, the shading.
    void SaveToStream(TEarthStreamWriter& Writer) override;
    void LoadFromStream(TEarthStreamReader& Reader) override;
    // Also the shading.
    void Assign(const TEarthRoot* Source) override;

protected:
    int64_t InstanceSize() const override { return sizeof(*this); }
    // Pixels without data stay transparent whatever colour is chosen.
    void PictureLoaded() override;

private:
    // What the texture holds: a window of the raster at a buffer size, drawn with a shading at a place.
    struct TShown {
        TGDALRaster::TWindow Window;
        int32_t BufferWidth = 0, BufferHeight = 0;
        TElevationShading Shading = esGrey;
        TPointLL Location;
        int32_t UnitsPerX = 0, UnitsPerY = 0;
        bool operator==(const TShown&) const = default;
    };
    // Earth units per pixel: those of the file while the integer sizes are still its rounded ones.
    long double UnitsPerXPixel() const;
    long double UnitsPerYPixel() const;
    // The whole raster at most OVERVIEW_SIZE pixels on its longer side.
    TShown Overview() const;
    // The window the view shows, at the resolution it shows it; none when the raster is not in sight.
    std::optional<TShown> WindowInView(TEarthViewOwner& View) const;
    // Reads it into the texture and places the texture between its corners.
    void Show(const TShown& Shown);

    std::unique_ptr<TGDALRaster> FRaster;
    TElevationShading FShading = esGrey;
    long double FFileUnitsPerX = 0, FFileUnitsPerY = 0;
    std::optional<TShown> FShown;
};
