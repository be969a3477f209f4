#pragma once
// The published-property tables of the file readers, each defined beside its class.
#include <span>

#include "foundation/PublishedProperties.h"

extern const std::span<const TPublishedProperty> EarthSHPReaderProperties;
extern const std::span<const TPublishedProperty> EarthMIFReaderProperties;

// Registers the tables with their classes; part of RegisterEngineClasses.
void RegisterReaderProperties();
