#pragma once
// The published-property tables of the geographic data model, each defined beside its class.
#include <span>

#include "foundation/PublishedProperties.h"

extern const std::span<const TPublishedProperty> PointStoreProperties;
extern const std::span<const TPublishedProperty> GroupsStoreProperties;
extern const std::span<const TPublishedProperty> EarthObjectDataProperties;
extern const std::span<const TPublishedProperty> EarthObjectProperties;
extern const std::span<const TPublishedProperty> BitmapObjectProperties;
extern const std::span<const TPublishedProperty> EarthObjectStoreProperties;
extern const std::span<const TPublishedProperty> EarthFileReaderProperties;
extern const std::span<const TPublishedProperty> EarthLayerProperties;
extern const std::span<const TPublishedProperty> EarthPenProperties;
extern const std::span<const TPublishedProperty> EarthBrushProperties;
extern const std::span<const TPublishedProperty> EarthFontProperties;

// Registers the tables with their classes; part of RegisterEngineClasses.
void RegisterModelProperties();
