#pragma once
// The published-property tables of the program's own classes: the view, its general properties and the
// program settings, each defined beside its class.
#include <span>

#include "foundation/PublishedProperties.h"

extern const std::span<const TPublishedProperty> Earth5Properties;
extern const std::span<const TPublishedProperty> EatrhOnlyGeneralPropertiesProperties;
extern const std::span<const TPublishedProperty> ProgramSettingsProperties;

// Registers the classes and their tables (the engine's come with RegisterEngineClasses). The program calls
// it at start; calling it again changes nothing.
void RegisterAppProperties();
