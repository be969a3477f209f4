#pragma once
// The published-property tables of the presenters, each defined beside its class.
#include <span>

#include "foundation/PublishedProperties.h"

extern const std::span<const TPublishedProperty> EarthPresenterProperties;
extern const std::span<const TPublishedProperty> PointPresenterProperties;
extern const std::span<const TPublishedProperty> PolyPresenterProperties;
extern const std::span<const TPublishedProperty> BaseOneSizePresenterProperties;
extern const std::span<const TPublishedProperty> BaseTwoSizePresenterProperties;
extern const std::span<const TPublishedProperty> ImagePresenterProperties;
extern const std::span<const TPublishedProperty> ThematicBreakProperties;
extern const std::span<const TPublishedProperty> PolygonThematicPresenterProperties;

// Registers the tables with their classes; part of RegisterEngineClasses.
void RegisterPresenterProperties();
