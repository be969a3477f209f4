#pragma once
// What every use of GDAL here shares: its drivers registered once, its messages kept off standard error
// while it works for us (the last one being the reason an error gives), and geometries and string lists
// that free themselves.
#include <memory>
#include <set>
#include <string>
#include <type_traits>

#include "readers/GDALApi.h"

void RegisterGDALDrivers();

// The lower-case extensions (without the dot) that GDAL's drivers with Capability (GDAL_DCAP_VECTOR or
// GDAL_DCAP_RASTER) name for their files, less those in Excluded and the compound ones ("tar.gz").
std::set<std::string> GDALDriverExtensions(const char* Capability, const std::set<std::string>& Excluded);
// A file name's extension in lower case and without the dot, as those lists hold it.
std::string LowerExtension(const std::string& FileName);

class TQuietGDAL {
public:
    // Registers the drivers, silences GDAL and forgets its earlier errors. Within another on the same
    // thread it only forgets: per-point work inside a quiet stretch costs no handler of its own.
    TQuietGDAL();
    ~TQuietGDAL();
    TQuietGDAL(const TQuietGDAL&) = delete;
    TQuietGDAL& operator=(const TQuietGDAL&) = delete;

    // GDAL's last message on one line and without any password it quotes, or Otherwise when it has none.
    static std::string Reason(const char* Otherwise);
    // GDAL reported a failure since.
    static bool Failed();

private:
    static thread_local int FDepth;
};

struct TGeometryDeleter {
    void operator()(OGRGeometryH Geometry) const { GDAL().OGR_G_DestroyGeometry(Geometry); }
};
using TGeometry = std::unique_ptr<std::remove_pointer_t<OGRGeometryH>, TGeometryDeleter>;

// A list of strings GDAL made, null-terminated.
struct TStringListDeleter {
    void operator()(char** List) const { GDAL().CSLDestroy(List); }
};
using TStringList = std::unique_ptr<char*, TStringListDeleter>;
