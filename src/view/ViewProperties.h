#pragma once
// The published-property tables of the view's decorations and of the platform pens, brushes and fonts
// they hold, each defined beside its class.
#include <span>

#include "foundation/PublishedProperties.h"

extern const std::span<const TPublishedProperty> EarthGridProperties;
extern const std::span<const TPublishedProperty> EarthScaleShowerProperties;
extern const std::span<const TPublishedProperty> EarthPenBrushOptionsProperties;

// Registers these tables and those of the platform pen, brush and font; part of RegisterEngineClasses.
void RegisterViewProperties();
