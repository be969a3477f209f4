/*
 * Writes every object of a layer's store into a new GeoPackage or GeoJSON file through GDAL,
 * choosing the driver by the file's extension. WriteLayerFile builds the dataset, a layer in
 * longitude and latitude and one string field, then turns each geographic object into a feature
 * whose geometry comes from ObjectGeometry, which picks a point, line, multi-line or surface from
 * the object's chains. Everything is written to a temporary file beside the target, which is
 * renamed over the target only after the driver has finished it without error.
 */
#include "readers/EarthOGRWriter.h"

#include <filesystem>
#include <memory>
#include <type_traits>
#include <vector>

#include "foundation/EarthException.h"
#include "foundation/TextCompare.h"
#include "model/EarthLayer.h"
#include "model/GeoDataObject.h"
#include "readers/GDALSupport.h"
#include "view/EarthViewOwner.h"

EARTH_CLASS_DEFINE(TEarthOGRWriter, TEarthFileWriter, nullptr)

namespace {

namespace fs = std::filesystem;

// Matches the extension case-insensitively; nullptr for any other extension, which Writes and
// WriteLayerFile both take as "not written here".
const char* DriverFor(const std::string& FileName)
{
    const std::string extension = fs::path(FileName).extension().string();
    if (SameText(extension, ".gpkg")) return "GPKG";
    if (SameText(extension, ".geojson") || SameText(extension, ".json")) return "GeoJSON";
    return nullptr;
}

// A chain as an OGR point, line string or ring (Type), heights in metres when WithZ.
OGRGeometryH ChainGeometry(const TPointStore& Chain, OGRwkbGeometryType Type, bool WithZ)
{
    // A point gets no point count: its one coordinate is set at index 0, so a point is only asked
    // for with a chain of one point.
    OGRGeometryH geometry = GDAL().OGR_G_CreateGeometry(Type);
    if (WithZ) GDAL().OGR_G_Set3D(geometry, TRUE);
    if (Type != wkbPoint) GDAL().OGR_G_SetPointCount(geometry, Chain.Count());
    for (int32_t k = 0; k < Chain.Count(); ++k) {
        const TPointLL p = Chain.GetPoint(k);
        // x is longitude and y latitude, the order the layer's traditional GIS axis mapping
        // expects.
        const double x = double(p.Long) / EU_PER_DEGREE, y = double(p.Lat) / EU_PER_DEGREE;
        if (WithZ)
            GDAL().OGR_G_SetPoint(geometry, k, x, y, double(p.Height / EU_PER_METRE));
        else
            GDAL().OGR_G_SetPoint_2D(geometry, k, x, y);
    }
    return geometry;
}

// Shells with the holes that lie inside them, in the order the chains come.
OGRGeometryH SurfaceGeometry(const TGroupsStore& Groups, bool WithZ)
{
    std::vector<const TPointStore*> shells;
    std::vector<TGeometry> polygons;
    // Each ring joins the first shell so far that contains its first point. For chains A, B inside
    // A, and C outside A, this gives polygons [A with hole B] and [C], returned as a two-part
    // multi-polygon.
    for (int32_t c = 0; c < Groups.Count(); ++c) {
        const TPointStore* chain = Groups.PeekGroup(c);
        if (!chain || chain->Count() == 0) continue;
        const TPointLL first = chain->GetPoint(0);
        size_t owner = 0;
        while (owner < shells.size() && !shells[owner]->ContainsPoint(first.Long, first.Lat)) ++owner;
        if (owner == shells.size()) {
            shells.push_back(chain);
            polygons.emplace_back(GDAL().OGR_G_CreateGeometry(wkbPolygon));
        }
        GDAL().OGR_G_AddGeometryDirectly(polygons[owner].get(), ChainGeometry(*chain, wkbLinearRing, WithZ));
    }
    // Callers pass at least one non-empty chain, so there is at least one polygon; a single one is
    // returned bare rather than wrapped.
    if (polygons.size() == 1) return polygons.front().release();
    OGRGeometryH multi = GDAL().OGR_G_CreateGeometry(wkbMultiPolygon);
    for (TGeometry& polygon : polygons) GDAL().OGR_G_AddGeometryDirectly(multi, polygon.release());
    return multi;
}

// None for an object without points.
OGRGeometryH ObjectGeometry(const TGeoDataObject& Object)
{
    const TGroupsStore& groups = Object.PointsGroups();
    std::vector<const TPointStore*> chains;
    bool withZ = false;
    for (int32_t c = 0; c < groups.Count(); ++c)
        if (const TPointStore* chain = groups.PeekGroup(c); chain && chain->Count() > 0) {
            chains.push_back(chain);
            // One chain with heights makes the whole geometry 3D, so every chain of the object is
            // written with Z.
            withZ = withZ || chain->StoreHeight();
        }
    if (chains.empty()) return nullptr;
    if (Object.Closed()) return SurfaceGeometry(groups, withZ);
    // Chains without points were skipped above, so count and type follow the non-empty chains
    // only.
    if (chains.size() == 1) return ChainGeometry(*chains.front(), chains.front()->Count() == 1 ? wkbPoint : wkbLineString, withZ);
    OGRGeometryH multi = GDAL().OGR_G_CreateGeometry(wkbMultiLineString);
    for (const TPointStore* chain : chains) GDAL().OGR_G_AddGeometryDirectly(multi, ChainGeometry(*chain, wkbLineString, withZ));
    return multi;
}

// The file GDAL writes before it replaces the target: beside it, with the same extension, as drivers
// choose by it.
std::string TemporaryName(const std::string& FileName)
{
    // Example: "roads.gpkg" becomes "roads.writing.gpkg", keeping the extension the driver is
    // chosen by.
    fs::path path(FileName);
    const std::string extension = path.extension().string();
    path.replace_extension();
    return path.string() + ".writing" + extension;
}

// Owns a dataset handle so that it is closed on every path, including while an exception unwinds.
class TDataset {
public:
    explicit TDataset(GDALDatasetH Dataset) : FDataset(Dataset) {}
    ~TDataset()
    {
        if (FDataset) GDAL().GDALClose(FDataset);
    }
    TDataset(const TDataset&) = delete;
    TDataset& operator=(const TDataset&) = delete;
    GDALDatasetH Get() const { return FDataset; }
    // False when the driver fails to finish the file.
    bool Close()
    {
        // GDAL reports a driver's failure to finish the file only at closing, so the quiet error
        // state is read right after; the handle is cleared so the destructor does not close it
        // again.
        GDAL().GDALClose(FDataset);
        FDataset = nullptr;
        return !TQuietGDAL::Failed();
    }

private:
    GDALDatasetH FDataset;
};

}  // namespace

bool TEarthOGRWriter::Writes(const std::string& FileName) { return DriverFor(FileName) != nullptr; }

bool TEarthOGRWriter::WriteLayerFile(const std::string& FileName)
{
    const char* driverName = DriverFor(FileName);
    if (!driverName) throw EEarthException(FileName + ": GDAL writes .gpkg, .geojson and .json files only");
    TQuietGDAL quiet;
    const std::string temporary = TemporaryName(FileName);
    std::error_code error;
    try {
        // Adds GDAL's last reason, when there is one, to the message, and throws.
        const auto fail = [&](const std::string& What) {
            const std::string reason = TQuietGDAL::Reason("");
            throw EEarthException(FileName + ": " + What + (reason.empty() ? "" : ": " + reason));
        };
        // Any temporary file left behind is removed first, since the driver creates its file
        // fresh.
        fs::remove(temporary, error);
        GDALDriverH driver = GDAL().GDALGetDriverByName(driverName);
        if (!driver) fail("GDAL has no driver for this format");
        // The dataset sits inside the try block, so unwinding closes it before the catch handler
        // removes the temporary file.
        TDataset dataset(GDAL().GDALCreate(driver, temporary.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
        if (!dataset.Get()) fail("cannot be created");
        OGRSpatialReferenceH wgs84 = GDAL().OSRNewSpatialReference(nullptr);
        GDAL().OSRSetAxisMappingStrategy(wgs84, OAMS_TRADITIONAL_GIS_ORDER);
        // EPSG 4326 is longitude and latitude on WGS 84.
        const bool known = GDAL().OSRImportFromEPSG(wgs84, 4326) == OGRERR_NONE;
        // Clears the failure of a failed import so it does not reach a later reason.
        GDAL().CPLErrorReset();  // without PROJ's tables the layer is written without its system
        // The layer takes the target's stem, not the temporary name.
        const std::string name = fs::path(FileName).stem().string();
        OGRLayerH layer =
            GDAL().GDALDatasetCreateLayer(dataset.Get(), name.c_str(), known ? wgs84 : nullptr, wkbUnknown, nullptr);
        GDAL().OSRRelease(wgs84);
        if (!layer) fail("cannot hold a layer");
        // The only field created, so it is field 0 of each feature below.
        OGRFieldDefnH title = GDAL().OGR_Fld_Create("title", OFTString);
        const OGRErr field = GDAL().OGR_L_CreateField(layer, title, TRUE);
        GDAL().OGR_Fld_Destroy(title);
        if (field != OGRERR_NONE) fail("cannot hold the titles");

        TEarthObjectStore& store = Layer()->ObjectStore();
        TEarthViewOwner& view = store.View();
        // The default warning goes to the view's Progress as a message.
        const auto warn = OnWarning ? OnWarning : [&view](const std::string& Warning) { view.Progress(pmMessage, Warning); };
        // One transaction where the driver has them: a GeoPackage otherwise commits every feature.
        const bool transaction = GDAL().OGR_L_StartTransaction(layer) == OGRERR_NONE;
        for (int32_t i = 0; i < store.Count(); ++i) {
            TEarthObject& object = *store.GetObject(i);
            // Keeps the object held while its title and chains are read.
            TEarthObjectHold hold(&object);
            const auto* geo = dynamic_cast<const TGeoDataObject*>(&object);
            if (!geo) {
                warn("object " + std::to_string(i) + " (" + object.GetClassNameStr() + ") left out: only geographic objects are written");
                continue;
            }
            OGRFeatureH feature = GDAL().OGR_F_Create(GDAL().OGR_L_GetLayerDefn(layer));
            GDAL().OGR_F_SetFieldString(feature, 0, object.Title().c_str());
            // An object without points gives a feature with no geometry.
            if (OGRGeometryH geometry = ObjectGeometry(*geo)) GDAL().OGR_F_SetGeometryDirectly(feature, geometry);
            const OGRErr created = GDAL().OGR_L_CreateFeature(layer, feature);
            GDAL().OGR_F_Destroy(feature);
            if (created != OGRERR_NONE) fail("object " + std::to_string(i) + " cannot be written");
        }
        if (transaction && GDAL().OGR_L_CommitTransaction(layer) != OGRERR_NONE) fail("cannot be written");
        if (!dataset.Close()) fail("cannot be written");
        // Only reached once commit and close have succeeded, so an existing target is replaced
        // only by a complete file; a failing rename throws, and the temporary file is removed
        // below.
        fs::rename(temporary, FileName);
    } catch (...) {
        fs::remove(temporary, error);
        throw;
    }
    return true;
}
