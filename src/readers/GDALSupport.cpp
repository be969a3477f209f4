#include "readers/GDALSupport.h"

#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

#include "foundation/DatabaseSource.h"

void RegisterGDALDrivers()
{
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

thread_local int TQuietGDAL::FDepth = 0;

TQuietGDAL::TQuietGDAL()
{
    RegisterGDALDrivers();
    if (FDepth++ == 0) CPLPushErrorHandler(CPLQuietErrorHandler);
    CPLErrorReset();
}

TQuietGDAL::~TQuietGDAL()
{
    if (--FDepth == 0) CPLPopErrorHandler();
}

std::string TQuietGDAL::Reason(const char* Otherwise)
{
    const char* message = CPLGetLastErrorMsg();
    if (!message || !*message) return Otherwise;
    // A database client's message spans lines and may quote the connection text.
    std::string line;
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

bool TQuietGDAL::Failed() { return CPLGetLastErrorType() >= CE_Failure; }
