/*
 * Opens a raster read-only through GDAL, places it in longitude/latitude, sorts its bands into a
 * kind and reads pixel windows as indexed 8-bit pictures. The constructor's order matters: Place
 * may create the warped copy, FDataset is chosen only after that, and Classify reads FDataset
 * while taking band extremes from FSource. Read resamples one window into buffers that are kept
 * between calls, turns the values into colour-table indices, and writes NO_DATA_INDEX wherever
 * band 1's mask says a pixel has no data.
 */
#include "raster/GDALRaster.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "foundation/EarthException.h"
#include "readers/GDALSupport.h"

namespace {

using namespace RasterShading;

// Owns one OGR spatial reference handle; copying is deleted so each handle is destroyed exactly
// once.
struct TSpatialReference {
    OGRSpatialReferenceH Handle;
    explicit TSpatialReference(const char* Wkt) : Handle(GDAL().OSRNewSpatialReference(Wkt)) {}
    ~TSpatialReference() { GDAL().OSRDestroySpatialReference(Handle); }
    TSpatialReference(const TSpatialReference&) = delete;
    TSpatialReference& operator=(const TSpatialReference&) = delete;
};

// The WGS84 geographic system as WKT, or an empty string when the export gives nothing; the
// exported text is copied before VSIFree releases it.
std::string WGS84Wkt()
{
    TSpatialReference wgs84(nullptr);
    GDAL().OSRSetWellKnownGeogCS(wgs84.Handle, "WGS84");
    char* text = nullptr;
    GDAL().OSRExportToWkt(wgs84.Handle, &text);
    std::string wkt = text ? text : "";
    GDAL().VSIFree(text);
    return wkt;
}

// Longitude/latitude on WGS84 (or a datum GDAL takes as the same), or no coordinate system at all, which
// is taken as longitude/latitude as vector layers without one are.
bool IsLonLat(const std::string& Wkt)
{
    if (Wkt.empty()) return true;
    TSpatialReference srs(Wkt.c_str());
    TSpatialReference wgs84(WGS84Wkt().c_str());
    // A projected system on the WGS84 datum still fails here, because OSRIsGeographic is false for
    // it.
    return GDAL().OSRIsGeographic(srs.Handle) && GDAL().OSRIsSameGeogCS(srs.Handle, wgs84.Handle);
}

// GDAL keeps the blocks it decoded up to a share of the machine's memory: reading a small picture of a
// large raster without overviews would keep the whole raster decoded. A modest cache bounds that.
void BoundBlockCache()
{
    static std::once_flag once;
    // 128 << 20 is 134,217,728 bytes. The cache is only lowered, never raised, so a smaller limit
    // set elsewhere stays in force.
    constexpr int64_t LARGEST_CACHE = int64_t(128) << 20;
    std::call_once(once, [] {
        if (GDAL().GDALGetCacheMax64() > LARGEST_CACHE) GDAL().GDALSetCacheMax64(LARGEST_CACHE);
    });
}

// A geotransform holding NaN or infinity counts as no geotransform at all.
bool Finite(const double (&Transform)[6])
{
    for (double v : Transform)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

TGDALRaster::TGDALRaster(const std::string& FileName)
{
    // Kept in scope for the whole constructor, so it covers Place and Classify as well as the
    // open.
    TQuietGDAL quiet;
    BoundBlockCache();
    FSource.reset(GDAL().GDALOpenEx(FileName.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR, nullptr,
                                    nullptr, nullptr));
    if (!FSource) throw EEarthException(TQuietGDAL::Reason("not a raster GDAL reads"));
    // Classify and Read always use band 1, so a raster without bands is refused here.
    if (GDAL().GDALGetRasterCount(FSource.get()) < 1) throw EEarthException("no raster bands in it");
    Place();
    // Must follow Place, since only Place creates FWarped; the width and height below are then
    // those of the warped grid.
    FDataset = FWarped ? FWarped.get() : FSource.get();
    FWidth = GDAL().GDALGetRasterXSize(FDataset);
    FHeight = GDAL().GDALGetRasterYSize(FDataset);
    if (FWidth < 1 || FHeight < 1) throw EEarthException("the raster has no pixels");
    Classify();
}

// Straight from the geotransform when the raster is already in longitude/latitude with rows running
// south; through a warped copy otherwise. A raster that says nothing of where it lies stays unplaced.
void TGDALRaster::Place()
{
    GDALDatasetH source = FSource.get();
    double transform[6];
    // Ground control points are consulted only when there is no usable geotransform.
    const bool hasTransform = GDAL().GDALGetGeoTransform(source, transform) == CE_None && Finite(transform);
    const bool hasPoints = !hasTransform && GDAL().GDALGetGCPCount(source) > 0;
    if (!hasTransform && !hasPoints) return;
    const char* projection = hasTransform ? GDAL().GDALGetProjectionRef(source) : GDAL().GDALGetGCPProjection(source);
    const std::string wkt = projection ? projection : "";
    // Example: {10, 0.01, 0, 50, 0, -0.01} is north-up, giving west 10, north 50 and pixels 0.01
    // degrees square. Any rotation term, a south-up row step or GCP placement fails this test and
    // leads to warping.
    const bool northUp = hasTransform && transform[1] > 0 && transform[5] < 0 && transform[2] == 0 && transform[4] == 0;
    if (!northUp || !IsLonLat(wkt)) {
        const std::string target = WGS84Wkt();
        // The pixels the source does not cover are marked in an alpha band of their own.
        GDALWarpOptions* options = GDAL().GDALCreateWarpOptions();
        const int bands = GDAL().GDALGetRasterCount(source);
        const bool sourceAlpha =
            GDAL().GDALGetRasterColorInterpretation(GDAL().GDALGetRasterBand(source, bands)) == GCI_AlphaBand;
        // An existing alpha band in last place is reused; otherwise the warped copy gets one extra
        // band after the source's, so a 3-band RGB source gains alpha as band 4.
        if (!sourceAlpha) options->nDstAlphaBand = bands + 1;
        // A source with no coordinate system is taken as WGS84. Nearest-neighbour resampling keeps
        // heights and palette indices unblended; 0.125 is the allowed approximation error.
        FWarped.reset(GDAL().GDALAutoCreateWarpedVRTEx(source, wkt.empty() ? target.c_str() : wkt.c_str(), target.c_str(),
                                                       GRA_NearestNeighbour, 0.125, options, nullptr));
        GDAL().GDALDestroyWarpOptions(options);
        if (!FWarped) throw EEarthException(TQuietGDAL::Reason("cannot be brought to longitude/latitude"));
        // From here on, transform holds the warped dataset's geotransform, so the fields set below
        // describe the grid that FDataset reads.
        if (GDAL().GDALGetGeoTransform(FWarped.get(), transform) != CE_None || !Finite(transform))
            throw EEarthException("cannot be brought to longitude/latitude");
    }
    FPlaced = true;
    FWest = transform[0];
    FNorth = transform[3];
    FPixelWidth = transform[1];
    // The sign is flipped so the height is positive while rows run south: -(-0.01) gives 0.01.
    FPixelHeight = -transform[5];
}

// Bands of colour, a palette, grey bytes or heights; the scale of every band that is not bytes.
void TGDALRaster::Classify()
{
    int32_t bands = GDAL().GDALGetRasterCount(FDataset);
    // Only with more than one band, so a lone band marked as alpha is still read as data.
    if (bands > 1 && GDAL().GDALGetRasterColorInterpretation(GDAL().GDALGetRasterBand(FDataset, bands)) == GCI_AlphaBand) --bands;
    GDALRasterBandH first = GDAL().GDALGetRasterBand(FDataset, 1);
    // Band 1's mask stands for every band: any mask other than all-valid (a no-data value, alpha
    // or a per-dataset mask) sets the flag.
    FHasNoData = !(GDAL().GDALGetMaskFlags(first) & GMF_ALL_VALID);
    // Bands beyond the first three are ignored.
    if (bands >= 3) {
        FKind = rkColor;
        FColorBands = 3;
    } else if (GDALColorTableH table = GDAL().GDALGetRasterColorTable(first)) {
        FKind = rkPalette;
        // Capped at 256 entries because the indices read are bytes.
        const int count = std::min(GDAL().GDALGetColorEntryCount(table), 256);
        for (int i = 0; i < count; ++i) {
            GDALColorEntry entry;
            GDAL().GDALGetColorEntryAsRGB(table, i, &entry);
            FPalette.push_back(qRgb(entry.c1, entry.c2, entry.c3));
        }
    } else {
        // One band without a palette: bytes are drawn as grey, any other type as heights.
        FKind = GDAL().GDALGetRasterDataType(first) == GDT_Byte ? rkGrey : rkElevation;
    }
    // The extremes of the source's bands, which hold the same values as the warped ones; sampled, so that
    // a large raster is not read whole.
    FMinimum.assign(size_t(FColorBands), 0);
    FMaximum.assign(size_t(FColorBands), 255);
    for (int32_t b = 0; b < FColorBands; ++b) {
        // The source's band b + 1 lines up with the warped band b + 1, because the warp only
        // appends an alpha band after them.
        GDALRasterBandH band = GDAL().GDALGetRasterBand(FSource.get(), b + 1);
        if (!band || GDAL().GDALGetRasterDataType(band) == GDT_Byte) continue;
        // A band without a single value shows as the lowest level.
        double extremes[2] = {0, 0};
        // TRUE allows an approximate result from sampled blocks. On failure both extremes are 0,
        // and ReadChannel then writes 0 for every pixel because high is not above low.
        if (GDAL().GDALComputeRasterMinMax(band, TRUE, extremes) != CE_None) extremes[1] = extremes[0] = 0;
        FMinimum[size_t(b)] = extremes[0];
        FMaximum[size_t(b)] = extremes[1];
    }
}

void TGDALRaster::ReadBand(GDALRasterBandH Band, const TWindow& Window, int32_t BufferWidth, int32_t BufferHeight,
                           GDALDataType Type, void* Data)
{
    GDALRasterIOExtraArg extra;
    INIT_RASTERIO_EXTRA_ARG(extra);
    // GDAL resamples the window to the buffer size; spacings of 0 mean tightly packed pixels and
    // rows.
    if (GDAL().GDALRasterIOEx(Band, GF_Read, Window.X, Window.Y, Window.Width, Window.Height, Data, BufferWidth,
                              BufferHeight, Type, 0, 0, &extra) != CE_None)
        throw EEarthException(TQuietGDAL::Reason("cannot read the raster's pixels"));
}

void TGDALRaster::ReadChannel(int32_t Band, const TWindow& Window, int32_t BufferWidth, int32_t BufferHeight,
                              uint8_t* Channel)
{
    GDALRasterBandH band = GDAL().GDALGetRasterBand(FDataset, Band + 1);
    if (GDAL().GDALGetRasterDataType(band) == GDT_Byte) {
        ReadBand(band, Window, BufferWidth, BufferHeight, GDT_Byte, Channel);
        return;
    }
    const size_t count = size_t(BufferWidth) * size_t(BufferHeight);
    FSamples.resize(count);
    ReadBand(band, Window, BufferWidth, BufferHeight, GDT_Float32, FSamples.data());
    const double low = FMinimum[size_t(Band)], high = FMaximum[size_t(Band)];
    for (size_t i = 0; i < count; ++i) {
        // Example: low 100, high 600 and a sample of 350 give t = 0.5, and lround(127.5) = 128.
        // NaN samples give 0.
        const double t = high > low ? (FSamples[i] - low) / (high - low) : 0.0;
        Channel[i] = std::isfinite(t) ? static_cast<uint8_t>(std::lround(std::clamp(t, 0.0, 1.0) * 255)) : 0;
    }
}

QImage TGDALRaster::Read(const TWindow& Window, int32_t BufferWidth, int32_t BufferHeight, bool Hillshade,
                         const TCellSize& Cell)
{
    TQuietGDAL quiet;
    // Sums are taken in 64 bits so that X + Width cannot overflow int32.
    if (Window.X < 0 || Window.Y < 0 || Window.Width < 1 || Window.Height < 1 || Window.X + int64_t(Window.Width) > FWidth ||
        Window.Y + int64_t(Window.Height) > FHeight || BufferWidth < 1 || BufferHeight < 1)
        throw EEarthException("window outside the raster");
    QImage picture(BufferWidth, BufferHeight, QImage::Format_Indexed8);
    if (picture.isNull()) throw EEarthException("raster window too large");
    const size_t count = size_t(BufferWidth) * size_t(BufferHeight);
    // One plane of count bytes per colour band, plane b starting at levels + count * b; after
    // conversion only the first plane is used.
    FChannels.resize(count * size_t(FColorBands));
    uint8_t* const levels = FChannels.data();

    // Entries a short palette leaves unset stay black; index 255 is NO_DATA_INDEX.
    QList<QRgb> colors(256, qRgb(0, 0, 0));
    switch (FKind) {
        case rkPalette:
            std::copy(FPalette.begin(), FPalette.end(), colors.begin());
            ReadBand(GDAL().GDALGetRasterBand(FDataset, 1), Window, BufferWidth, BufferHeight, GDT_Byte, levels);
            break;
        case rkColor:
            for (int32_t i = 0; i < LEVELS; ++i) colors[i] = 0xFF000000u | ColorOfIndex(i);
            for (int32_t b = 0; b < 3; ++b) ReadChannel(b, Window, BufferWidth, BufferHeight, levels + count * size_t(b));
            // Each pixel's combined index is written to position i of the first plane only after
            // that same position has been read, so the other planes are still intact when read.
            for (size_t i = 0; i < count; ++i) levels[i] = ColorIndex(levels[i], levels[i + count], levels[i + 2 * count]);
            break;
        case rkGrey:
        case rkElevation:
            for (int32_t i = 0; i < LEVELS; ++i) colors[i] = 0xFF000000u | GreyOfLevel(i);
            if (Hillshade && FKind == rkElevation) {
                FSamples.resize(count);
                // Raw heights as floats; Hillshade fills levels from them below.
                ReadBand(GDAL().GDALGetRasterBand(FDataset, 1), Window, BufferWidth, BufferHeight, GDT_Float32, FSamples.data());
            } else {
                ReadChannel(0, Window, BufferWidth, BufferHeight, levels);
                // Rescales a 0..255 level to 0..LEVELS-1 with rounding: 0 stays 0 and 255 becomes
                // LEVELS-1.
                for (size_t i = 0; i < count; ++i) levels[i] = static_cast<uint8_t>((levels[i] * (LEVELS - 1) + 127) / 255);
            }
            break;
    }
    if (FHasNoData) {
        FValid.resize(count);
        // A mask value of 0 marks a pixel without data; any other value marks a valid pixel.
        ReadBand(GDAL().GDALGetMaskBand(GDAL().GDALGetRasterBand(FDataset, 1)), Window, BufferWidth, BufferHeight,
                 GDT_Byte, FValid.data());
    }
    // Runs after the mask is read, so Hillshade can be given the valid pixels.
    if (Hillshade && FKind == rkElevation)
        RasterShading::Hillshade(FSamples.data(), FHasNoData ? FValid.data() : nullptr, BufferWidth, BufferHeight, Cell,
                                 levels);
    // Done last so that no-data overrides shading and palette indices alike.
    if (FHasNoData)
        for (size_t i = 0; i < count; ++i)
            if (!FValid[i]) levels[i] = NO_DATA_INDEX;
    picture.setColorTable(colors);
    for (int32_t y = 0; y < BufferHeight; ++y)
        std::copy_n(levels + size_t(y) * size_t(BufferWidth), BufferWidth, picture.scanLine(y));
    return picture;
}
