#pragma once
// The published-property tables of the raster map objects, each defined beside its class.
#include <span>

#include "foundation/PublishedProperties.h"

extern const std::span<const TPublishedProperty> CustomMapObjectProperties;
extern const std::span<const TPublishedProperty> GDALMapObjectProperties;

// Registers the tables with their classes; part of RegisterEngineClasses.
void RegisterRasterProperties();
