#include "readers/GDALSupport.h"

#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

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
    return message && *message ? message : Otherwise;
}

bool TQuietGDAL::Failed() { return CPLGetLastErrorType() >= CE_Failure; }
