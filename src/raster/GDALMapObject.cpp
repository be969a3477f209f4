/*
 * Shows a raster read through GDAL as a map object. Recognises decides by content or, failing
 * that, by extension. LoadMap opens the raster, places the object from its georeferencing when it
 * has any, and shows a small overview. Each Render works out through WindowInView the part of the
 * raster and the reduction level the canvas needs, and reads it with Show only when that differs
 * from FShown. The shading choice is saved with the object.
 */
#include "raster/GDALMapObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "foundation/MessageService.h"
#include "foundation/PropertyAccessors.h"
#include "model/EarthObjectStore.h"
#include "persistence/EarthStream.h"
#include "projection/EarthProjection.h"
#include "raster/RasterProperties.h"
#include "readers/EarthOGRReader.h"
#include "readers/GDALSupport.h"
#include "view/EarthCanvas.h"
#include "view/EarthViewOwner.h"

EARTH_CLASS_DEFINE(TGDALMapObject, TCustomMapObject, CreateEarthObject<TGDALMapObject>)

namespace {

// The picture read when the raster opens, which also shows that its pixels can be read.
constexpr int32_t OVERVIEW_SIZE = 512;
// A window is never read larger than this on a side, whatever the canvas.
constexpr int32_t LARGEST_BUFFER = 4096;
// Points along each side of the sample grids in WindowInView, giving 17 by 17 on the raster and on
// the canvas.
constexpr int32_t SAMPLES = 16;

// Opens the file read-only as vector data just to count its layers, then closes it; a file that
// does not open counts as having none.
bool HasVectorLayers(const std::string& FileName)
{
    GDALDatasetH dataset = GDAL().GDALOpenEx(FileName.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    if (!dataset) return false;
    const bool layers = GDAL().GDALDatasetGetLayerCount(dataset) > 0;
    GDAL().GDALClose(dataset);
    return layers;
}

bool HasRasterBands(const std::string& FileName)
{
    GDALDatasetH dataset = GDAL().GDALOpenEx(FileName.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    if (!dataset) return false;
    const bool bands = GDAL().GDALGetRasterCount(dataset) > 0;
    GDAL().GDALClose(dataset);
    return bands;
}

// The buffer of a window read at level Level (each level halves it), its width a whole number of the
// texture's 4-byte rows.
void BufferSize(const TGDALRaster::TWindow& Window, int32_t Level, int32_t& Width, int32_t& Height)
{
    // For a window 1000 pixels wide at level 2 the divisor is 4, giving 250 pixels rounded up to
    // 252. A height of 1000 gives 250.
    const int64_t divisor = int64_t(1) << Level;
    Width = static_cast<int32_t>(((Window.Width + divisor - 1) / divisor + 3) / 4 * 4);
    Height = static_cast<int32_t>((Window.Height + divisor - 1) / divisor);
}

// The first level at which the window's Visible pixels fit into Span pixels and its buffer into the
// largest one.
int32_t LevelFor(const TGDALRaster::TWindow& Window, double Visible, double Span)
{
    // The loop ends because each level halves the visible size and shrinks the buffer. For the
    // overview of a 3000 by 2000 raster with a span of 512, the sizes go 3000, 1500, 750, then 375
    // at level 3, with a 376 by 250 buffer.
    int32_t level = 0, width = 0, height = 0;
    for (;; ++level) {
        BufferSize(Window, level, width, height);
        if (Visible / double(int64_t(1) << level) <= Span && width <= LARGEST_BUFFER && height <= LARGEST_BUFFER)
            return level;
    }
}

}  // namespace

TGDALMapObject::TGDALMapObject(TEarthObjectStore* Store) : TCustomMapObject(Store) {}

TGDALMapObject::~TGDALMapObject() = default;

const std::vector<std::string>& TGDALMapObject::Extensions()
{
    // Built once. It comes from a set, so it is sorted and free of duplicates, which the binary
    // searches in Recognises need.
    static const std::vector<std::string> extensions = [] {
        // Names too general to say a file is a raster: GDAL still knows such files by content.
        std::set<std::string> found = GDALDriverExtensions(GDAL_DCAP_RASTER, {"bin", "err", "hdr", "mem", "txt"});
        // Chart sets are opened by their general information file.
        found.insert("gen");
        return std::vector<std::string>(found.begin(), found.end());
    }();
    return extensions;
}

bool TGDALMapObject::RecognisesContent(const std::string& FileName)
{
    TQuietGDAL quiet;
    // Without a raster driver the file is refused. A raster driver that is not also a vector
    // driver takes the file without opening it.
    if (!GDAL().GDALIdentifyDriverEx(FileName.c_str(), GDAL_OF_RASTER, nullptr, nullptr)) return false;
    if (!GDAL().GDALIdentifyDriverEx(FileName.c_str(), GDAL_OF_VECTOR, nullptr, nullptr)) return true;
    // Formats of both kinds: vector layers win, as they did before rasters were read.
    return !HasVectorLayers(FileName) && HasRasterBands(FileName);
}

bool TGDALMapObject::Recognises(const std::string& FileName)
{
    // Content is checked first. An extension then counts only when it is a raster one and not one
    // the vector reader takes.
    if (RecognisesContent(FileName)) return true;
    TQuietGDAL quiet;
    const std::string extension = LowerExtension(FileName);
    const std::vector<std::string>& raster = Extensions();
    const std::vector<std::string>& vector = TEarthOGRReader::Extensions();
    return std::binary_search(raster.begin(), raster.end(), extension) &&
           !std::binary_search(vector.begin(), vector.end(), extension);
}

bool TGDALMapObject::LoadMap()
{
    // Cleared first, so a failed load leaves no raster, no window and no file pixel sizes.
    FRaster.reset();
    FShown.reset();
    FFileUnitsPerX = FFileUnitsPerY = 0;
    if (!StartLoading()) return false;
    try {
        FRaster = std::make_unique<TGDALRaster>(MapFilename());
        // A raster without georeferencing keeps the object's location and pixel sizes.
        if (FRaster->Placed()) {
            // The exact pixel sizes in Earth units are kept here. The object gets them rounded and
            // at least 1, with its north edge held within 90 degrees.
            FFileUnitsPerX = FRaster->PixelWidth() * Extended(EU_PER_DEGREE);
            FFileUnitsPerY = FRaster->PixelHeight() * Extended(EU_PER_DEGREE);
            SetLocation(PointLL(
                RoundClamp32(FRaster->West() * Extended(EU_PER_DEGREE)),
                std::clamp(RoundClamp32(FRaster->North() * Extended(EU_PER_DEGREE)), -EU_90_DEGREES, EU_90_DEGREES)));
            SetEarthUnitsPerXPixel(std::max(1, RoundClamp32(FFileUnitsPerX)));
            SetEarthUnitsPerYPixel(std::max(1, RoundClamp32(FFileUnitsPerY)));
        }
        // Reading the overview also shows that the pixels can be read. An exception from opening
        // or reading ends in a message and an empty texture.
        Show(Overview());
        return true;
    } catch (const std::exception& e) {
        FRaster.reset();
        FShown.reset();
        FTextureData.Clear();
        ShowMessage(e.what());
        return false;
    }
}

void TGDALMapObject::SetElevationShading(TElevationShading Value)
{
    if (Value == FShading) return;
    FShading = Value;
    if (FRaster) {
        try {
            // Only the overview is read again in the new shading. A failure drops FShown, so the
            // next Render reads again.
            Show(Overview());
        } catch (const std::exception& e) {
            FShown.reset();
            ShowMessage(e.what());
        }
    }
    Invalidate();
}

long double TGDALMapObject::UnitsPerXPixel() const
{
    // The exact file size is used while the object's rounded size still equals it. With 3.6 units
    // from the file the object holds 4, so 3.6 is used; once the size is set to 5, 5 is used.
    return FFileUnitsPerX > 0 && RoundClamp32(FFileUnitsPerX) == EarthUnitsPerXPixel() ? FFileUnitsPerX
                                                                                       : EarthUnitsPerXPixel();
}

long double TGDALMapObject::UnitsPerYPixel() const
{
    return FFileUnitsPerY > 0 && RoundClamp32(FFileUnitsPerY) == EarthUnitsPerYPixel() ? FFileUnitsPerY
                                                                                       : EarthUnitsPerYPixel();
}

TMER TGDALMapObject::GetMER() const
{
    // Marked valid before it is worked out, so without a raster the cached FMER is returned as it
    // stands.
    if (FState.Has(osValidMER)) return FMER;
    FState.Include(osValidMER);
    if (!FRaster) return FMER;
    // A raster cannot cover more than the Earth; a rectangle the whole way round has no face the layer
    // would draw, so a world raster stops a unit short.
    const long double width = std::min<long double>(FRaster->Width() * UnitsPerXPixel(), EU_360_DEGREES - 1);
    const long double height = std::min<long double>(FRaster->Height() * UnitsPerYPixel(), EU_180_DEGREES);
    // The rectangle hangs from the north-west corner, so its south edge lies height units below
    // the location's latitude.
    FMER = TMER{FLocation.Long, Clamp32(int64_t(FLocation.Lat) - std::llround(height)),
                static_cast<int32_t>(std::llround(width)), static_cast<int32_t>(std::llround(height))};
    return FMER;
}

TGDALMapObject::TShown TGDALMapObject::Overview() const
{
    TShown shown;
    // The whole raster, at the first level whose longer side fits in 512 pixels. FRaster must be
    // set.
    shown.Window = {0, 0, FRaster->Width(), FRaster->Height()};
    const int32_t level = LevelFor(shown.Window, std::max(FRaster->Width(), FRaster->Height()), OVERVIEW_SIZE);
    BufferSize(shown.Window, level, shown.BufferWidth, shown.BufferHeight);
    shown.Shading = FShading;
    shown.Location = GetLocation();
    shown.UnitsPerX = EarthUnitsPerXPixel();
    shown.UnitsPerY = EarthUnitsPerYPixel();
    return shown;
}

// Raster pixels seen in two ways: points of the raster that land on the canvas, and points of the canvas
// that land on the raster. The window takes in both, with a margin, on a grid of steps that double with
// the size seen, so that small moves of the view read nothing new.
std::optional<TGDALMapObject::TShown> TGDALMapObject::WindowInView(TEarthViewOwner& View) const
{
    const long double unitsX = UnitsPerXPixel(), unitsY = UnitsPerYPixel();
    const int32_t width = FRaster->Width(), height = FRaster->Height();
    const int32_t canvasWidth = View.CanvasWidth(), canvasHeight = View.CanvasHeight();
    // Without a window Render draws nothing this time.
    if (unitsX <= 0 || unitsY <= 0 || canvasWidth < 1 || canvasHeight < 1) return std::nullopt;
    const TPointLL corner = GetLocation();
    TEarthProjection& projection = View.Projection();

    // The bounds start inverted; if left is still above right afterwards, no sample landed.
    double left = std::numeric_limits<double>::max(), top = left, right = -left, bottom = -left;
    int32_t deviceLeft = INT32_MAX, deviceTop = INT32_MAX, deviceRight = INT32_MIN, deviceBottom = INT32_MIN;
    const auto take = [&](double X, double Y, const TPoint& Device) {
        left = std::min(left, X), right = std::max(right, X), top = std::min(top, Y), bottom = std::max(bottom, Y);
        deviceLeft = std::min(deviceLeft, Device.x), deviceRight = std::max(deviceRight, Device.x);
        deviceTop = std::min(deviceTop, Device.y), deviceBottom = std::max(deviceBottom, Device.y);
    };
    for (int32_t i = 0; i <= SAMPLES; ++i)
        for (int32_t j = 0; j <= SAMPLES; ++j) {
            // Raster pixel coordinates from 0 to the full width and height, corners included,
            // turned into Earth units from the north-west corner.
            const double x = double(width) * i / SAMPLES, y = double(height) * j / SAMPLES;
            const TPointLL point =
                PointLL(Clamp32(corner.Long + std::llround(x * unitsX)), Clamp32(corner.Lat - std::llround(y * unitsY)));
            TPoint device;
            if (projection.PointLLToXY(point, device) && device.x >= 0 && device.x < canvasWidth && device.y >= 0 &&
                device.y < canvasHeight)
                take(x, y, device);
        }
    for (int32_t i = 0; i <= SAMPLES; ++i)
        for (int32_t j = 0; j <= SAMPLES; ++j) {
            const TPoint device{(canvasWidth - 1) * i / SAMPLES, (canvasHeight - 1) * j / SAMPLES};
            TPointLL point;
            if (!projection.XYToLL(device.x, device.y, point)) continue;
            int64_t east = int64_t(point.Long) - corner.Long;
            // A longitude west of the corner is counted the other way round the Earth, so a raster
            // across the 180th meridian still matches.
            if (east < 0) east += EU_360_DEGREES;
            const double x = double(east / unitsX), y = double((int64_t(corner.Lat) - point.Lat) / unitsY);
            if (x >= 0 && x <= width && y >= 0 && y <= height) take(x, y, device);
        }
    if (left > right) return std::nullopt;

    const double seen = std::max({right - left, bottom - top, 1.0});
    // The grid step is 2 to the power floor(log2(seen / 8)), and at least 1. With seen 1000 the
    // step is 64: a left edge of 130 goes down to 64 and a right edge of 1130 goes up to 1216,
    // before clamping to the raster.
    const int64_t step = int64_t(1) << std::max(0, static_cast<int32_t>(std::floor(std::log2(seen / 8))));
    const auto down = [&](double Value, int32_t Limit) {
        return static_cast<int32_t>(std::clamp<int64_t>((int64_t(std::floor(Value)) / step - 1) * step, 0, Limit));
    };
    const auto up = [&](double Value, int32_t Limit) {
        return static_cast<int32_t>(std::clamp<int64_t>((int64_t(std::ceil(Value)) / step + 2) * step, 0, Limit));
    };
    TShown shown;
    const int32_t x0 = down(left, width), y0 = down(top, height);
    shown.Window = {x0, y0, std::max(1, up(right, width) - x0), std::max(1, up(bottom, height) - y0)};
    shown.Window.Width = std::min(shown.Window.Width, width - x0);
    shown.Window.Height = std::min(shown.Window.Height, height - y0);
    if (shown.Window.Width < 1 || shown.Window.Height < 1) return std::nullopt;
    // The canvas span the samples covered, held between 4 and 4096 pixels. With seen 1000 and a
    // span of 300, level 2 reads a quarter, since 250 fits and 500 does not.
    const double span = std::clamp(std::max(deviceRight - deviceLeft, deviceBottom - deviceTop) + 1, 4, LARGEST_BUFFER);
    BufferSize(shown.Window, LevelFor(shown.Window, seen, span), shown.BufferWidth, shown.BufferHeight);
    shown.Shading = FShading;
    // The window carries the placement and pixel sizes it was worked out for. Render reads again
    // whenever this TShown differs from FShown.
    shown.Location = corner;
    shown.UnitsPerX = EarthUnitsPerXPixel();
    shown.UnitsPerY = EarthUnitsPerYPixel();
    return shown;
}

void TGDALMapObject::Show(const TShown& Shown)
{
    const long double unitsX = UnitsPerXPixel(), unitsY = UnitsPerYPixel();
    const TGDALRaster::TWindow& window = Shown.Window;
    // The window's edges in Earth units, from the location the window was worked out for.
    const long double west = Shown.Location.Long + window.X * unitsX, north = Shown.Location.Lat - window.Y * unitsY;
    const long double east = west + window.Width * unitsX, south = north - window.Height * unitsY;
    RasterShading::TCellSize cell;
    // The cell size in degrees per buffer pixel, and the latitudes of the centres of the top and
    // bottom cells. These are handed to the read along with the hillshade choice.
    cell.Width = double((east - west) / Shown.BufferWidth / EU_PER_DEGREE);
    cell.Height = double((north - south) / Shown.BufferHeight / EU_PER_DEGREE);
    cell.NorthLatitude = double(north / EU_PER_DEGREE) - cell.Height / 2;
    cell.SouthLatitude = double(south / EU_PER_DEGREE) + cell.Height / 2;
    const QImage picture = FRaster->Read(window, Shown.BufferWidth, Shown.BufferHeight, Shown.Shading == esHillshade, cell);
    FTextureData.Assign(picture);
    PictureLoaded();
    // Corner 0,0 is the north-west of the texture and 1,1 the south-east. The east edge is brought
    // back into the longitude range, and both latitudes are held within 90 degrees.
    FTextureData.SetCorner(RoundClamp32(west), std::clamp(RoundClamp32(north), -EU_90_DEGREES, EU_90_DEGREES), 0, 0);
    FTextureData.SetCorner(NormalizeLong(RoundClamp32(east)), std::clamp(RoundClamp32(south), -EU_90_DEGREES, EU_90_DEGREES),
                           1, 1);
    // Set only after the read and the texture have succeeded.
    FShown = Shown;
}

void TGDALMapObject::PictureLoaded()
{
    TCustomMapObject::PictureLoaded();
    // Cells without data are drawn transparent through the palette index kept for them.
    if (FRaster && FRaster->HasNoData()) FTextureData.SetTransparentIndex(TGDALRaster::NO_DATA_INDEX);
}

void TGDALMapObject::Render(TEarthViewOwner& View, TEarthObjectStateSet)
{
    if (!MapLoaded() || !FRaster) return;
    const std::optional<TShown> shown = WindowInView(View);
    if (!shown) return;
    // Reads only when the window worked out differs from the one last read.
    if (shown != FShown) {
        // A window that cannot be read (a file cut short in its middle) is not drawn; the view goes on.
        try {
            Show(*shown);
        } catch (const std::exception&) {
            FShown.reset();
            return;
        }
    }
    View.Canvas().PaintTexture(FTextureData);
}

void TGDALMapObject::SaveToStream(TEarthStreamWriter& Writer)
{
    TCustomMapObject::SaveToStream(Writer);
    // Written after the base's fields; LoadFromStream reads it back at the same place.
    Writer.WriteInteger(FShading);
}

void TGDALMapObject::LoadFromStream(TEarthStreamReader& Reader)
{
    TCustomMapObject::LoadFromStream(Reader);
    const int32_t shading = Reader.ReadInteger();
    // Any value other than hillshade is taken as grey. It goes through the setter, so a raster
    // already open shows its overview again.
    SetElevationShading(shading == esHillshade ? esHillshade : esGrey);
}

void TGDALMapObject::Assign(const TEarthRoot* Source)
{
    // Before the map is read again by the base.
    if (const auto* source = dynamic_cast<const TGDALMapObject*>(Source)) FShading = source->FShading;
    TCustomMapObject::Assign(Source);
}

namespace {

// The one property added here is ElevationShading, named through ElevationShadingNames.
constexpr TPublishedProperty GDAL_MAP_OBJECT_PROPERTIES[] = {
    EnumerationProperty<&TGDALMapObject::ElevationShading, &TGDALMapObject::SetElevationShading, ElevationShadingNames>(
        "ElevationShading"),
};

}  // namespace

const std::span<const TPublishedProperty> GDALMapObjectProperties = GDAL_MAP_OBJECT_PROPERTIES;
