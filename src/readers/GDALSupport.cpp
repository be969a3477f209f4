/*
 * Registers GDAL's drivers once per process, lists the file extensions its drivers claim for a
 * capability, and turns GDAL's error output into a quiet, queryable last error for a stretch of
 * work on one thread. TQuietGDAL keeps a per-thread depth, so only the outermost instance pushes
 * and pops the quiet handler. Every instance resets the last error, so Failed and Reason report
 * only what happened after that instance was made.
 */
#include "readers/GDALSupport.h"

#include <filesystem>
#include <mutex>

#include "foundation/DatabaseSource.h"
#include "foundation/TextCompare.h"

void RegisterGDALDrivers()
{
    static std::once_flag once;
    // call_once makes concurrent first callers wait until registration has finished; if GDAL()
    // throws, the flag stays unset and a later call tries again.
    std::call_once(once, [] { GDAL().GDALAllRegister(); });
}

std::set<std::string> GDALDriverExtensions(const char* Capability, const std::set<std::string>& Excluded)
{
    TQuietGDAL quiet;
    std::set<std::string> found;
    for (int i = 0; i < GDAL().GDALGetDriverCount(); ++i) {
        GDALDriverH driver = GDAL().GDALGetDriver(i);
        // A driver without the capability's metadata item, such as a raster-only driver asked for
        // vectors, is passed over.
        if (!GDAL().GDALGetMetadataItem(driver, Capability, nullptr)) continue;
        const char* list = GDAL().GDALGetMetadataItem(driver, GDAL_DMD_EXTENSIONS, nullptr);
        if (!list) continue;
        const TStringList words(GDAL().CSLTokenizeString2(list, " ", 0));
        for (char** each = words.get(); each && *each; ++each) {
            std::string word = LowerCase(*each);
            // A word with a dot can never equal what LowerExtension returns: for "x.tar.gz" it
            // gives "gz".
            if (!Excluded.count(word) && word.find('.') == std::string::npos) found.insert(word);
        }
    }
    return found;
}

std::string LowerExtension(const std::string& FileName)
{
    std::string extension = std::filesystem::path(FileName).extension().string();
    // path::extension keeps the leading dot, so "Map.E00" gives ".E00" and then "e00"; a name
    // without an extension gives an empty string.
    if (!extension.empty()) extension.erase(0, 1);
    return LowerCase(extension);
}

thread_local int TQuietGDAL::FDepth = 0;

TQuietGDAL::TQuietGDAL()
{
    RegisterGDALDrivers();
    if (FDepth++ == 0) GDAL().CPLPushErrorHandler(GDAL().CPLQuietErrorHandler);
    GDAL().CPLErrorReset();
}

TQuietGDAL::~TQuietGDAL()
{
    // Pops only when the outermost instance on this thread ends, matching its single push.
    if (--FDepth == 0) GDAL().CPLPopErrorHandler();
}

std::string TQuietGDAL::Reason(const char* Otherwise)
{
    const char* message = GDAL().CPLGetLastErrorMsg();
    if (!message || !*message) return Otherwise;
    // A database client's message spans lines and may quote the connection text.
    std::string line;
    // Runs of tabs, CRs and LFs become one space, so "a\n\tb" becomes "a b"; ordinary spaces are
    // kept as they are.
    for (const char* c = message; *c; ++c) {
        const bool space = *c == '\n' || *c == '\r' || *c == '\t';
        if (!space)
            line += *c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return WithoutPassword(line);
}

// CPLErr orders None, Debug, Warning, Failure, Fatal, so only Failure and Fatal count; warnings do
// not.
bool TQuietGDAL::Failed() { return GDAL().CPLGetLastErrorType() >= CE_Failure; }
