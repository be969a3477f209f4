#pragma once
// One layer of any vector source GDAL/OGR opens (GeoPackage, GeoJSON, KML, FlatGeobuf, GML, CSV with WKT
// or X/Y columns, ...) as an object store. Opening walks the features once for their identifiers and
// rectangles, which become the summaries; each feature is read again by its identifier when the store asks
// for it, its geometry mapped to chains as the shapefile reader maps shapes: a point or a multi-point is one
// chain, every line and every ring is a chain of its own, polygons are closed, and curves are stroked. Z
// values become heights in Earth units, as the shapefile reader takes them (metres).
//
// A layer in a coordinate system other than longitude and latitude on WGS84 is taken to them as each
// geometry is mapped (a feature with a point that has none is left out, and the scan says so); a layer
// without a system is longitude and latitude already.
//
// A database source ("PG:" and a PostgreSQL connection text) gives one layer per table with geometry, and
// the store opening a table is named after it. The password comes from where libpq looks (PGPASSWORD,
// ~/.pgpass) or, when the server wants one, from the password question; it is kept for this store's
// connection only and appears in no message. A server that does not answer fails after a connect timeout.
//
// Titles come from the field TitleField names; with none named, from the first string field, as the first
// column titles a shapefile's objects by default. No string field, or a name no field has: empty titles.
// The object's ID is the feature's identifier when it fits in 32 bits, else 0.
//
// No meta-data file: a source holds several layers under one file name, each of which would need its own,
// and the scan reads no attribute fields, so it costs little beyond reading the geometries once.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/EarthFileReader.h"

class TGroupsStore;

class TEarthOGRReader : public TEarthFileReader {
    EARTH_CLASS(TEarthOGRReader)
public:
    explicit TEarthOGRReader(TEarthViewOwner* View);
    ~TEarthOGRReader() override;

    // The layer of the source this store reads; empty for the first. Set before the store opens.
    const std::string& LayerName() const { return FLayerName; }
    void SetLayerName(const std::string& Value) { FLayerName = Value; }
    // The field titles come from; empty for the first string field. A new value releases the loaded
    // objects, so titles are read again.
    const std::string& TitleField() const { return FTitleField; }
    void SetTitleField(const std::string& Value);
    // The fields of the open layer, in order.
    const std::vector<std::string>& FieldNames() const { return FFieldNames; }
    // The names of every layer of the open source, in order.
    const std::vector<std::string>& SourceLayerNames() const { return FSourceLayerNames; }

    // Asked for the password of a database source (shown without any password) when its server wants one
    // the client did not find or refuses the one it had; nothing gives up with the server's message.
    using TPasswordQuestion = std::function<std::optional<std::string>(const std::string& Source)>;
    static void SetPasswordQuestion(TPasswordQuestion Question);

    // "LayerName" and "TitleField" beside the file name.
    void LoadFromElement(const TGXML_Element* Element) override;
    std::unique_ptr<TGXML_Element> SaveToElement() const override;

    // The names of the vector layers of a source, in order; EEarthException with GDAL's reason when it
    // opens no vector source there.
    static std::vector<std::string> LayerNames(const std::string& FileName);
    // True when GDAL finds a vector format in the file or one of its vector formats takes this extension.
    static bool Recognises(const std::string& FileName);
    // The lower-case extensions (without the dot) of GDAL's vector formats that the engine's own readers
    // do not take, ".txt" left out.
    static const std::vector<std::string>& Extensions();

protected:
    std::unique_ptr<TEarthObject> LoadObject(int32_t i, bool IsNew) override;
    // False when the file does not exist; a source GDAL cannot open, or a layer it lacks, raises.
    bool Open() override;
    bool Close() override;

private:
    struct TSource;
    // The opened dataset (a GDALDatasetH), asking for the password as long as the server wants one.
    void* OpenDatabase(const std::string& Name);
    void FindTitleIndex();
    void IndexFeatures();
    // The chains of a feature's geometry (an OGRFeatureH); true when a surface closes them.
    bool MapGeometry(void* Feature, TGroupsStore& Chains);
    void Release();

    std::unique_ptr<TSource> FSource;
    std::vector<int64_t> FFeatureIDs;
    std::vector<std::string> FFieldNames, FSourceLayerNames;
    std::string FLayerName, FTitleField;
    std::string FSourceTitle;  // the source as messages name it
    std::string FPassword;     // asked for; memory only
    int32_t FTitleIndex = -1;
    int32_t FNextFeature = 0;  // for sources read in order only: the index GetNextFeature gives next
    bool FRandomRead = false;
};
