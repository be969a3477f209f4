/*
 * Registers the program's three classes with the engine, then attaches to each class the
 * published-property table defined beside it.
 */
#include "app/AppProperties.h"

#include "app/Earth5.h"
#include "app/EatrhOnlyGeneralProperties.h"
#include "app/ProgramSettings.h"

void RegisterAppProperties()
{
    RegisterEarthClasses({&TEarth5::ClassInfoData, &TEatrhOnlyGeneralProperties::ClassInfoData,
                          &TProgramSettings::ClassInfoData});
    // Each table is tied to its class only after all three classes are registered.
    RegisterPublishedProperties(TEarth5::ClassInfoData, Earth5Properties);
    RegisterPublishedProperties(TEatrhOnlyGeneralProperties::ClassInfoData, EatrhOnlyGeneralPropertiesProperties);
    RegisterPublishedProperties(TProgramSettings::ClassInfoData, ProgramSettingsProperties);
}
