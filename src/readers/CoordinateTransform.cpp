/*
 * Builds a GDAL transformation from a layer's stated coordinate system to WGS84 longitude and
 * latitude and applies it to batches of points. FromDescription, FromMapInfo and
 * FromSpatialReference each turn their input into an OGR spatial reference and hand ownership to
 * Make. Make answers null when the source already is WGS84 longitude and latitude, so callers can
 * skip transforming. Otherwise Make tests the transformation on the projection's false origin and
 * keeps it with the source's WKT. These entry points hold a TQuietGDAL while they call GDAL, and
 * TQuietGDAL::Reason builds the messages of the exceptions raised when GDAL refuses.
 */
#include "readers/CoordinateTransform.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "foundation/EarthException.h"
#include "readers/GDALSupport.h"

namespace {

// Lets TReference destroy the spatial reference through GDAL whenever it leaves scope, including
// when an exception leaves Make or a From function.
struct TReferenceDeleter {
    void operator()(OGRSpatialReferenceH Reference) const { GDAL().OSRDestroySpatialReference(Reference); }
};
using TReference = std::unique_ptr<std::remove_pointer_t<OGRSpatialReferenceH>, TReferenceDeleter>;

// Longitude before latitude, whatever order the authority gives the axes.
TReference Traditional(OGRSpatialReferenceH Reference)
{
    // Both Make's source and the WGS84 target pass through here, so X is longitude and Y latitude
    // on both sides of the transformation.
    GDAL().OSRSetAxisMappingStrategy(Reference, OAMS_TRADITIONAL_GIS_ORDER);
    return TReference(Reference);
}

// The ".prj" nearly every shapefile in longitude and latitude carries, as ESRI's tools and GDAL write it.
// Known without GDAL, whose first look at a coordinate system costs far more than reading the file.
bool PlainLongitudeLatitude(const std::string& Text)
{
    static constexpr const char* PLAIN[] = {
        "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\","
        "0.0],UNIT[\"Degree\",0.0174532925199433]]",
        "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137,298.257223563]],PRIMEM[\"Greenwich\","
        "0],UNIT[\"Degree\",0.017453292519943295]]",
    };
    // Whitespace is dropped before comparing, so line breaks and indentation do not matter. Any
    // other difference, such as case or the number of digits, leaves the text to GDAL.
    std::string text;
    text.reserve(Text.size());
    for (const char c : Text)
        if (!std::isspace(static_cast<unsigned char>(c))) text += c;
    return std::any_of(std::begin(PLAIN), std::end(PLAIN), [&](const char* Plain) { return text == Plain; });
}

// Geographic WGS84 by its authority's code.
bool NamedLongitudeLatitude(OGRSpatialReferenceH Reference)
{
    const char* authority = GDAL().OSRGetAuthorityName(Reference, nullptr);
    const char* code = GDAL().OSRGetAuthorityCode(Reference, nullptr);
    // Both names must be present and the system geographic, so a projected system is never taken
    // as plain here. Axis order is not checked, because Make has already applied Traditional.
    if (!authority || !code || !GDAL().OSRIsGeographic(Reference)) return false;
    return (std::strcmp(authority, "EPSG") == 0 && std::strcmp(code, "4326") == 0) ||
           (std::strcmp(authority, "OGC") == 0 && std::strcmp(code, "CRS84") == 0);
}

TReference WGS84()
{
    TReference target = Traditional(GDAL().OSRNewSpatialReference(nullptr));
    GDAL().OSRSetWellKnownGeogCS(target.get(), "WGS84");
    return target;
}

}  // namespace

// Index is used as a position in the vector, so it must not be negative. The vector grows to cover
// Index, so indices may come in any order.
bool TLeftOutObjects::FirstTime(int32_t Index)
{
    const size_t i = static_cast<size_t>(Index);
    if (FSeen.size() <= i) FSeen.resize(i + 1);
    if (FSeen[i]) return false;
    FSeen[i] = true;
    return true;
}

// FTransform is null until Make assigns a created transformation, so only that one is destroyed.
TCoordinateTransform::~TCoordinateTransform()
{
    if (FTransform) GDAL().OCTDestroyCoordinateTransformation(static_cast<OGRCoordinateTransformationH>(FTransform));
}

std::unique_ptr<TCoordinateTransform> TCoordinateTransform::Make(void* Source)
{
    TReference source = Traditional(static_cast<OGRSpatialReferenceH>(Source));
    if (NamedLongitudeLatitude(source.get())) return nullptr;
    const TReference target = WGS84();
    // These options make OSRIsSameEx ignore axis order and the data-axis mapping, so WGS84 written
    // with latitude first still counts as the target and gives null.
    const char* const sameOptions[] = {"IGNORE_DATA_AXIS_TO_SRS_AXIS_MAPPING=YES", "CRITERION=EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS", nullptr};
    if (GDAL().OSRIsGeographic(source.get()) && GDAL().OSRIsSameEx(source.get(), target.get(), sameOptions)) return nullptr;
    std::unique_ptr<TCoordinateTransform> result(new TCoordinateTransform);
    result->FTransform = GDAL().OCTNewCoordinateTransformation(source.get(), target.get());
    if (!result->FTransform)
        throw EEarthException(TQuietGDAL::Reason("no transformation to longitude and latitude"));
    // A projection whose own false origin has no longitude and latitude is made of missing or impossible
    // parameters (a scale of 0, say): no data in it can be read.
    double x = GDAL().OSRIsProjected(source.get()) ? GDAL().OSRGetProjParm(source.get(), SRS_PP_FALSE_EASTING, 0, nullptr) : 0;
    double y = GDAL().OSRIsProjected(source.get()) ? GDAL().OSRGetProjParm(source.get(), SRS_PP_FALSE_NORTHING, 0, nullptr) : 0;
    // The test runs through result itself, because Apply needs its FSuccess buffer. A throw here
    // lets the unique_ptr destroy the transformation.
    if (!result->Apply(&x, &y, nullptr, 1)) throw EEarthException("a projection whose parameters give no longitude and latitude");
    char* wkt = nullptr;
    // SourceWKT stays empty when the export fails. VSIFree releases whatever GDAL allocated in
    // either case.
    if (GDAL().OSRExportToWkt(source.get(), &wkt) == OGRERR_NONE && wkt) result->FSourceWKT = wkt;
    GDAL().VSIFree(wkt);
    return result;
}

std::unique_ptr<TCoordinateTransform> TCoordinateTransform::FromDescription(const std::string& Text)
{
    // The usual ESRI WGS84 text is recognised by comparison before GDAL is touched at all.
    if (PlainLongitudeLatitude(Text)) return nullptr;
    TQuietGDAL quiet;
    // OSRImportFromESRI takes a list of lines, so the text is split at line ends; a one-line WKT
    // gives a one-item list.
    const TStringList lines(GDAL().CSLTokenizeString2(Text.c_str(), "\r\n", 0));
    TReference source(GDAL().OSRNewSpatialReference(nullptr));
    if (!lines || !*lines || GDAL().OSRImportFromESRI(source.get(), lines.get()) != OGRERR_NONE)
        throw EEarthException(TQuietGDAL::Reason("not a coordinate system"));
    // release hands the handle to Make, which wraps it again, so this TReference must not free it
    // as well.
    return Make(source.release());
}

std::unique_ptr<TCoordinateTransform> TCoordinateTransform::FromMapInfo(const std::string& CoordSys)
{
    TQuietGDAL quiet;
    TReference source(GDAL().OSRNewSpatialReference(nullptr));
    if (GDAL().OSRImportFromMICoordSys(source.get(), CoordSys.c_str()) != OGRERR_NONE)
        throw EEarthException(TQuietGDAL::Reason("not a coordinate system"));
    // GDAL gives longitude and latitude for a projection number it does not know.
    if (!GDAL().OSRIsProjected(source.get())) throw EEarthException("a projection GDAL does not know: " + CoordSys);
    return Make(source.release());
}

std::unique_ptr<TCoordinateTransform> TCoordinateTransform::FromSpatialReference(const void* Reference)
{
    if (!Reference) return nullptr;
    TQuietGDAL quiet;
    // Make takes ownership, so the caller's reference is cloned; the caller keeps and frees its
    // own.
    return Make(GDAL().OSRClone(static_cast<OGRSpatialReferenceH>(const_cast<void*>(Reference))));
}

bool TCoordinateTransform::Apply(double* X, double* Y, double* Z, size_t Count)
{
    if (Count == 0) return true;
    // OCTTransformEx takes the count as an int, so a larger batch is refused.
    if (Count > static_cast<size_t>(INT32_MAX)) return false;
    // FSuccess only grows, so repeated batches of the same size reuse it.
    if (FSuccess.size() < Count) FSuccess.resize(Count);
    TQuietGDAL quiet;
    GDAL().OCTTransformEx(static_cast<OGRCoordinateTransformationH>(FTransform), static_cast<int>(Count), X, Y, Z,
                          FSuccess.data());
    for (size_t k = 0; k < Count; ++k)
        if (!FSuccess[k] || !std::isfinite(X[k]) || !std::isfinite(Y[k])) return false;
    return true;
}
