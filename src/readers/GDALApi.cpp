#include "readers/GDALApi.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

#include "foundation/EarthException.h"

// The build names the library's SONAME, taken from the GDAL it was configured with.
const char* const GDAL_LIBRARY = TUVO_GDAL_LIBRARY;

namespace {

// Library, when given, is closed again: a library missing a function is not used at all.
[[noreturn]] void CannotLoad(void* Library)
{
    const char* reason = dlerror();
    const std::string message = std::string("GDAL cannot be loaded (") + GDAL_LIBRARY + "): " + (reason ? reason : "no reason given");
    if (Library) dlclose(Library);
    throw EEarthException(message);
}

TGDALApi Load()
{
    // Bound now, so that a missing dependency fails here with a message rather than later in a call. Never
    // closed once loaded: its drivers and error handlers live as long as the program.
    void* library = dlopen(GDAL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) CannotLoad(nullptr);
    TGDALApi api;
    const auto find = [library](auto& Function, const char* Name) {
        void* symbol = dlsym(library, Name);
        if (!symbol) CannotLoad(library);
        Function = reinterpret_cast<std::remove_reference_t<decltype(Function)>>(symbol);
    };
#define TUVO_GDAL_FIND(Name) find(api.Name, #Name);
    TUVO_GDAL_FUNCTIONS(TUVO_GDAL_FIND)
#undef TUVO_GDAL_FIND
    return api;
}

}  // namespace

const TGDALApi& GDAL()
{
    static const TGDALApi api = Load();
    return api;
}
