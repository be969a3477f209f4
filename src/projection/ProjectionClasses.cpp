/*
 * Registers the four projection model classes once per process.
 */
#include "projection/ProjectionClasses.h"

#include "projection/CartesianPrj.h"
#include "projection/MercatorPrj.h"
#include "projection/SphericalPrj.h"
#include "projection/TestCartesianPrj.h"

void RegisterProjectionClasses()
{
    // The static initialiser runs the registration on the first call only.
    static const bool registered = [] {
        RegisterEarthClasses({&TCartesianPrj::ClassInfoData, &TMercatorPrj::ClassInfoData, &TSphericalPrj::ClassInfoData,
                              &TTestCartesianPrj::ClassInfoData});
        return true;
    }();
    (void)registered;
}
