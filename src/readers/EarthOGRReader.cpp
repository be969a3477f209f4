#include "readers/EarthOGRReader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <type_traits>

#include "foundation/DatabaseSource.h"
#include "foundation/EarthException.h"
#include "foundation/Numeric.h"
#include "foundation/TextCompare.h"
#include "model/GeoDataObject.h"
#include "persistence/GXML.h"
#include "presenters/EarthPresenterStore.h"
#include "readers/CoordinateTransform.h"
#include "readers/GDALSupport.h"
#include "view/EarthViewOwner.h"

EARTH_CLASS_DEFINE(TEarthOGRReader, TEarthFileReader, CreateStoreForLayer<TEarthOGRReader>)

namespace {

// A CSV file may carry its points in X/Y columns under any of the usual names; WKT columns GDAL finds itself.
// Title names the source in errors.
GDALDatasetH OpenSource(const std::string& Name, const std::string& Title)
{
    const std::string extension = LowerExtension(Name);
    const bool csv = extension == "csv" || extension == "tsv";
    const char* const csvOptions[] = {"X_POSSIBLE_NAMES=x,lon,long,longitude,lng", "Y_POSSIBLE_NAMES=y,lat,latitude",
                                      "Z_POSSIBLE_NAMES=z,height,elevation,alt,altitude", nullptr};
    GDALDatasetH source = GDAL().GDALOpenEx(Name.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR,
                                            nullptr, csv ? csvOptions : nullptr, nullptr);
    if (!source) throw EEarthException(Title + ": " + TQuietGDAL::Reason("not a vector format GDAL reads"));
    return source;
}

// What GDAL opens for a database source: with the password given, and with a connect timeout unless the
// text or the environment sets one, so that a server that never answers cannot hang the program.
std::string DatabaseConnection(const std::string& Source, const std::string& Password)
{
    const std::string text = WithPassword(Source, Password);
    if (HasParameter(text, "connect_timeout") || std::getenv("PGCONNECT_TIMEOUT")) return text;
    return WithParameter(text, "connect_timeout", "10");
}

// The server wants a password the client did not find, or refused the one it had.
bool AsksForPassword(const std::string& Message)
{
    return Message.find("no password supplied") != std::string::npos ||
           Message.find("password authentication failed") != std::string::npos;
}

TEarthOGRReader::TPasswordQuestion& PasswordQuestion()
{
    static TEarthOGRReader::TPasswordQuestion question;
    return question;
}

constexpr int MAX_PASSWORD_QUESTIONS = 3;

struct TFeatureDeleter {
    void operator()(OGRFeatureH Feature) const { GDAL().OGR_F_Destroy(Feature); }
};
using TFeature = std::unique_ptr<std::remove_pointer_t<OGRFeatureH>, TFeatureDeleter>;

// Without the extension a database holds no geometry at all, which is worth saying so.
bool HasPostGIS(GDALDatasetH Dataset)
{
    OGRLayerH result =
        GDAL().GDALDatasetExecuteSQL(Dataset, "SELECT extname FROM pg_extension WHERE extname = 'postgis'", nullptr, nullptr);
    if (!result) return false;
    const bool found = TFeature(GDAL().OGR_L_GetNextFeature(result)) != nullptr;
    GDAL().GDALDatasetReleaseResultSet(Dataset, result);
    return found;
}

// The layer named (the first when no name is given); an error naming the source by Title when there is
// none. With PostGIS the driver lists only the tables with geometry, and a table named must have some.
OGRLayerH FindLayer(GDALDatasetH Dataset, const std::string& Name, bool Database, const std::string& Title)
{
    if (Database && !HasPostGIS(Dataset)) throw EEarthException(Title + ": the database has no PostGIS, so no table with geometry");
    if (Name.empty() && GDAL().GDALDatasetGetLayerCount(Dataset) == 0)
        throw EEarthException(Title + (Database ? ": no table with geometry in the database" : ": no vector layers in it"));
    OGRLayerH layer =
        Name.empty() ? GDAL().GDALDatasetGetLayer(Dataset, 0) : GDAL().GDALDatasetGetLayerByName(Dataset, Name.c_str());
    if (!layer) throw EEarthException(Title + (Database ? ": no table " + Name + " in the database" : ": no layer " + Name + " in it"));
    if (Database && GDAL().OGR_FD_GetGeomFieldCount(GDAL().OGR_L_GetLayerDefn(layer)) == 0)
        throw EEarthException(Title + ": table " + Name + " has no geometry column");
    return layer;
}

constexpr Extended DEGREES_LIMIT = Extended(INT32_MAX) / EU_PER_DEGREE;

bool WithinDegrees(double Degrees) { return std::fabs(Extended(Degrees)) <= DEGREES_LIMIT; }

}  // namespace

// The open source and the layer read, with the buffers every geometry's points pass through.
struct TEarthOGRReader::TSource {
    GDALDatasetH Dataset = nullptr;
    OGRLayerH Layer = nullptr;
    std::unique_ptr<TCoordinateTransform> Transform;  // null for longitude and latitude
    std::vector<double> X, Y, Z;

    ~TSource()
    {
        if (Dataset) GDAL().GDALClose(Dataset);
    }
};

namespace {

// Maps one (linear) geometry to the chains of an object, reusing the source's buffers.
class TChainMapper {
public:
    // File and Feature name the feature in errors.
    TChainMapper(std::vector<double>& X, std::vector<double>& Y, std::vector<double>& Z, TCoordinateTransform* Transform,
                 TGroupsStore& Groups, bool WithZ, const std::string& File, int64_t Feature)
        : FX(X), FY(Y), FZ(Z), FTransform(Transform), FGroups(Groups), FWithZ(WithZ), FFile(File), FFeature(Feature)
    {
        FGroups.SetCount(0);
        FGroups.SetStoreHeight(WithZ);
    }

    // Answers whether a surface was met, which closes the object.
    bool Add(OGRGeometryH Geometry)
    {
        const OGRwkbGeometryType type = GDAL().OGR_GT_Flatten(GDAL().OGR_G_GetGeometryType(Geometry));
        if (type == wkbPoint || type == wkbLineString) {
            if (!GDAL().OGR_G_IsEmpty(Geometry)) Chain(Geometry);
            return false;
        }
        if (type == wkbMultiPoint) {
            MultiPoint(Geometry);
            return false;
        }
        // Polygons give their rings; every collection its members, in order.
        bool surface = type == wkbPolygon || type == wkbTriangle;
        for (int k = 0; k < GDAL().OGR_G_GetGeometryCount(Geometry); ++k)
            surface = Add(GDAL().OGR_G_GetGeometryRef(Geometry, k)) || surface;
        return surface;
    }

private:
    [[noreturn]] void Fail(const std::string& Message) const
    {
        throw EEarthException(FFile + ": feature " + std::to_string(FFeature) + ": " + Message);
    }

    TPointStore& NewChain()
    {
        TPointStore& chain = *FGroups.NewGroup();
        chain.SetStoreHeight(FWithZ);
        return chain;
    }

    void Convert(double X, double Y, double Z, int32_t* Out) const
    {
        if (!(WithinDegrees(X) && WithinDegrees(Y))) Fail("coordinates beyond longitude and latitude");
        Out[0] = NormalizeLong(DoubleDegreesToEarthUnits(X));
        Out[1] = DoubleDegreesToEarthUnits(Y);
        if (!FWithZ) return;
        const Extended height = Extended(Z) * EU_PER_METRE;
        if (!std::isfinite(height) || std::fabs(height) > INT32_MAX) Fail("height beyond what a point holds");
        Out[2] = static_cast<int32_t>(Round(height));
    }

    void Reserve(size_t Size)
    {
        if (FX.size() >= Size) return;
        FX.resize(Size);
        FY.resize(Size);
        FZ.resize(Size);
    }

    // The buffers' first Size points, through the transformation, to Out.
    void ConvertBuffers(size_t Size, int32_t* Out)
    {
        if (FTransform && !FTransform->Apply(FX.data(), FY.data(), FWithZ ? FZ.data() : nullptr, Size))
            throw ETransformFailed(FFile + ": feature " + std::to_string(FFeature) +
                                   ": a point with no longitude and latitude in the layer's coordinate system; the feature is left out");
        for (size_t j = 0; j < Size; ++j, Out += FWithZ ? 3 : 2) Convert(FX[j], FY[j], FWithZ ? FZ[j] : 0, Out);
    }

    void Chain(OGRGeometryH Geometry)
    {
        const int n = GDAL().OGR_G_GetPointCount(Geometry);
        if (n <= 0) return;
        const size_t size = static_cast<size_t>(n);
        Reserve(size);
        GDAL().OGR_G_GetPoints(Geometry, FX.data(), sizeof(double), FY.data(), sizeof(double),
                               FWithZ ? FZ.data() : nullptr, sizeof(double));
        ConvertBuffers(size, NewChain().PointsToFill(n));
    }

    // One chain of every point, as a shapefile's multi-point gives.
    void MultiPoint(OGRGeometryH Geometry)
    {
        const int members = GDAL().OGR_G_GetGeometryCount(Geometry);
        if (members <= 0) return;
        Reserve(static_cast<size_t>(members));
        size_t n = 0;
        for (int k = 0; k < members; ++k) {
            OGRGeometryH point = GDAL().OGR_G_GetGeometryRef(Geometry, k);
            if (GDAL().OGR_G_IsEmpty(point)) continue;
            FX[n] = GDAL().OGR_G_GetX(point, 0);
            FY[n] = GDAL().OGR_G_GetY(point, 0);
            FZ[n++] = GDAL().OGR_G_GetZ(point, 0);
        }
        if (n > 0) ConvertBuffers(n, NewChain().PointsToFill(static_cast<int32_t>(n)));
    }

    std::vector<double>&FX, &FY, &FZ;
    TCoordinateTransform* FTransform;
    TGroupsStore& FGroups;
    const bool FWithZ;
    const std::string& FFile;
    const int64_t FFeature;
};

}  // namespace

TEarthOGRReader::TEarthOGRReader(TEarthViewOwner* View) : TEarthFileReader(View) {}

TEarthOGRReader::~TEarthOGRReader()
{
    // Closed here, while this class's part still exists.
    SetActive(false);
}

const std::vector<std::string>& TEarthOGRReader::Extensions()
{
    static const std::vector<std::string> extensions = [] {
        // The engine's own readers and the shapefile's and MIF file's companions; and plain text, which two
        // rare formats name their files but which is mostly not theirs (GDAL still knows them by content).
        const std::set<std::string> found = GDALDriverExtensions(
            GDAL_DCAP_VECTOR, {"lyr", "dat", "shp", "shx", "dbf", "mif", "mid", "e00", "txt"});
        return std::vector<std::string>(found.begin(), found.end());
    }();
    return extensions;
}

bool TEarthOGRReader::Recognises(const std::string& FileName)
{
    const std::vector<std::string>& extensions = Extensions();
    if (std::binary_search(extensions.begin(), extensions.end(), LowerExtension(FileName))) return true;
    TQuietGDAL quiet;
    return GDAL().GDALIdentifyDriverEx(FileName.c_str(), GDAL_OF_VECTOR, nullptr, nullptr) != nullptr;
}

std::vector<std::string> TEarthOGRReader::LayerNames(const std::string& FileName)
{
    TQuietGDAL quiet;
    TSource source;
    source.Dataset = OpenSource(FileName, FileName);
    std::vector<std::string> names;
    for (int i = 0; i < GDAL().GDALDatasetGetLayerCount(source.Dataset); ++i)
        names.emplace_back(GDAL().OGR_L_GetName(GDAL().GDALDatasetGetLayer(source.Dataset, i)));
    if (names.empty()) throw EEarthException(FileName + ": no vector layers in it");
    return names;
}

void TEarthOGRReader::SetTitleField(const std::string& Value)
{
    if (Value == FTitleField) return;
    FTitleField = Value;
    FindTitleIndex();
    DiscardObjects();
}

void TEarthOGRReader::FindTitleIndex()
{
    FTitleIndex = -1;
    if (!FSource) return;
    OGRFeatureDefnH definition = GDAL().OGR_L_GetLayerDefn(FSource->Layer);
    if (!FTitleField.empty()) {
        FTitleIndex = GDAL().OGR_FD_GetFieldIndex(definition, FTitleField.c_str());
        return;
    }
    for (int k = 0; k < GDAL().OGR_FD_GetFieldCount(definition); ++k)
        if (GDAL().OGR_Fld_GetType(GDAL().OGR_FD_GetFieldDefn(definition, k)) == OFTString) {
            FTitleIndex = k;
            return;
        }
}

void TEarthOGRReader::SetPasswordQuestion(TPasswordQuestion Question) { PasswordQuestion() = std::move(Question); }

void* TEarthOGRReader::OpenDatabase(const std::string& Name)
{
    for (int asked = 0;; ++asked) {
        try {
            return OpenSource(DatabaseConnection(Name, FPassword), FSourceTitle);
        } catch (const EEarthException& e) {
            if (asked == MAX_PASSWORD_QUESTIONS || !PasswordQuestion() || !AsksForPassword(e.what())) throw;
            const std::optional<std::string> answer = PasswordQuestion()(FSourceTitle);
            if (!answer) throw;
            FPassword = *answer;
        }
    }
}

bool TEarthOGRReader::Open()
{
    return OpenDataFile(
        [this](const std::string& Name) {
            TQuietGDAL quiet;
            const bool database = IsDatabaseSource(Name);
            FSourceTitle = SourceTitle(Name);
            FSource = std::make_unique<TSource>();
            FSource->Dataset = database ? static_cast<GDALDatasetH>(OpenDatabase(Name)) : OpenSource(Name, Name);
            for (int i = 0; i < GDAL().GDALDatasetGetLayerCount(FSource->Dataset); ++i)
                FSourceLayerNames.emplace_back(GDAL().OGR_L_GetName(GDAL().GDALDatasetGetLayer(FSource->Dataset, i)));
            FSource->Layer = FindLayer(FSource->Dataset, FLayerName, database, FSourceTitle);
            FLayerName = GDAL().OGR_L_GetName(FSource->Layer);
            try {
                FSource->Transform = TCoordinateTransform::FromSpatialReference(GDAL().OGR_L_GetSpatialRef(FSource->Layer));
            } catch (const EEarthException& e) {
                View().Progress(pmMessage, FSourceTitle + ": layer " + FLayerName + ": " + e.what() +
                                               "; its coordinates are taken as longitude and latitude");
            }
            // A source of several layers names each store after its layer, as does a database after its table.
            if (FSourceLayerNames.size() > 1 || database) SetName(FLayerName);
            OGRFeatureDefnH definition = GDAL().OGR_L_GetLayerDefn(FSource->Layer);
            for (int k = 0; k < GDAL().OGR_FD_GetFieldCount(definition); ++k)
                FFieldNames.emplace_back(GDAL().OGR_Fld_GetNameRef(GDAL().OGR_FD_GetFieldDefn(definition, k)));
            FindTitleIndex();
            FRandomRead = GDAL().OGR_L_TestCapability(FSource->Layer, OLCRandomRead);
            IndexFeatures();
        },
        [this] { Release(); });
}

bool TEarthOGRReader::Close()
{
    Release();
    return TEarthFileReader::Close();
}

void TEarthOGRReader::Release()
{
    SetCount(0);
    FFeatureIDs.clear();
    FFeatureIDs.shrink_to_fit();
    FFieldNames.clear();
    FSourceLayerNames.clear();
    Presenters().Clear();
    FSource.reset();
    FTitleIndex = -1;
    FNextFeature = 0;
}

void TEarthOGRReader::IndexFeatures()
{
    TEarthViewOwner& view = View();
    view.Progress(pmStart, "Mapping");
    OGRLayerH layer = FSource->Layer;
    // Only the geometries are needed: the drivers that can skip the fields do.
    std::vector<const char*> ignored;
    for (const std::string& field : FFieldNames) ignored.push_back(field.c_str());
    ignored.push_back(nullptr);
    GDAL().OGR_L_SetIgnoredFields(layer, ignored.data());
    const GIntBig total = GDAL().OGR_L_GetFeatureCount(layer, FALSE);
    GDAL().OGR_L_ResetReading(layer);
    SetCount(0);
    // Each rectangle is the one the loaded object will have: worked out from the chains, as a shapefile's
    // scan does, since envelopes know nothing of features that cross 180 degrees.
    TGroupsStore chains;
    try {
        while (TFeature feature{GDAL().OGR_L_GetNextFeature(layer)}) {
            const int32_t i = Count();
            SetCount(i + 1);
            FFeatureIDs.push_back(GDAL().OGR_F_GetFID(feature.get()));
            TEarthObjectStateSet state{osValidMER};
            try {
                if (MapGeometry(feature.get(), chains)) state.Include(osClosed);
                SetObjectMER(i, chains.Count() > 0 ? chains.GetMER() : NO_MER);
            } catch (const EEarthException& e) {
                // Drawn nowhere; loading it tells why.
                SetObjectMER(i, NO_MER);
                view.Progress(pmMessage, e.what());
            }
            SetObjectState(i, state);
            if (Count() % 256 == 0 && total > 0) view.Progress(pmPercent, std::to_string(std::min<GIntBig>(100, Count() * 100 / total)));
        }
    } catch (...) {
        GDAL().OGR_L_SetIgnoredFields(layer, nullptr);
        throw;
    }
    GDAL().OGR_L_SetIgnoredFields(layer, nullptr);
    // A driver that stops at a damaged feature says so; the features before it would pass for the whole layer.
    if (TQuietGDAL::Failed())
        throw EEarthException(FSourceTitle + ": layer " + FLayerName + ": " + TQuietGDAL::Reason("cannot be read"));
    FNextFeature = Count();
    view.Progress(pmEnd, "Finished");
}

std::unique_ptr<TEarthObject> TEarthOGRReader::LoadObject(int32_t i, bool)
{
    if (!FSource || i < 0 || static_cast<size_t>(i) >= FFeatureIDs.size())
        throw EEarthException("TEarthOGRReader.LoadObject: Invalid Index " + std::to_string(i));
    TQuietGDAL quiet;
    const int64_t id = FFeatureIDs[static_cast<size_t>(i)];
    TFeature feature;
    if (FRandomRead) {
        feature.reset(GDAL().OGR_L_GetFeature(FSource->Layer, id));
    } else {
        // Read in order: drawing asks for the features in order, so this seldom starts again.
        if (i < FNextFeature) {
            GDAL().OGR_L_ResetReading(FSource->Layer);
            FNextFeature = 0;
        }
        while (FNextFeature <= i) {
            feature.reset(GDAL().OGR_L_GetNextFeature(FSource->Layer));
            if (!feature) break;
            ++FNextFeature;
        }
    }
    if (!feature || GDAL().OGR_F_GetFID(feature.get()) != id)
        throw EEarthException(FSourceTitle + ": feature " + std::to_string(id) + " of layer " + FLayerName + ": " +
                              TQuietGDAL::Reason("not found; the source has changed since it was opened"));
    auto object = std::make_unique<TGeoDataObject>(this);
    try {
        if (MapGeometry(feature.get(), object->PointsGroups())) object->SetClosed(true);
    } catch (const ETransformFailed&) {
        // Left out, as the scan said.
        object->PointsGroups().SetCount(0);
    }
    object->SetTitle(FTitleIndex >= 0 && GDAL().OGR_F_IsFieldSetAndNotNull(feature.get(), FTitleIndex)
                         ? GDAL().OGR_F_GetFieldAsString(feature.get(), FTitleIndex)
                         : "");
    object->SetID(id >= INT32_MIN && id <= INT32_MAX ? static_cast<int32_t>(id) : 0);
    return object;
}

bool TEarthOGRReader::MapGeometry(void* Feature, TGroupsStore& Chains)
{
    const auto feature = static_cast<OGRFeatureH>(Feature);
    OGRGeometryH geometry = GDAL().OGR_F_GetGeometryRef(feature);
    Chains.SetCount(0);
    // Without a geometry, as a shapefile's null shape: no chains.
    if (!geometry) return false;
    const int64_t id = GDAL().OGR_F_GetFID(feature);
    TGeometry stroked;
    if (GDAL().OGR_G_HasCurveGeometry(geometry, TRUE)) {
        stroked.reset(GDAL().OGR_G_GetLinearGeometry(geometry, 0, nullptr));
        if (!stroked)
            throw EEarthException(FSourceTitle + ": feature " + std::to_string(id) + ": " + TQuietGDAL::Reason("curves cannot be stroked"));
        geometry = stroked.get();
    }
    return TChainMapper(FSource->X, FSource->Y, FSource->Z, FSource->Transform.get(), Chains, GDAL().OGR_G_Is3D(geometry),
                        FSourceTitle, id)
        .Add(geometry);
}

std::unique_ptr<TGXML_Element> TEarthOGRReader::SaveToElement() const
{
    std::unique_ptr<TGXML_Element> e = TEarthFileReader::SaveToElement();
    if (!FLayerName.empty()) e->AddAttribute("LayerName", FLayerName);
    if (!FTitleField.empty()) e->AddAttribute("TitleField", FTitleField);
    return e;
}

void TEarthOGRReader::LoadFromElement(const TGXML_Element* Element)
{
    TEarthFileReader::LoadFromElement(Element);
    if (!Element) return;
    SetLayerName(ReadAttribute(Element, "LayerName", FLayerName));
    SetTitleField(ReadAttribute(Element, "TitleField", FTitleField));
}
