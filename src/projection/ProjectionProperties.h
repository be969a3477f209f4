#pragma once
// The projection's published properties: the table the property inspector reads and writes through, and
// setting one by name from text (the command line). Names are matched without regard to case; numbers
// use "." as decimal separator; enumerations take their enumerator names; Booleans take T/F or True/False.
#include <span>
#include <string_view>

#include "foundation/PublishedProperties.h"

class TEarthProjection;

extern const std::span<const TPublishedProperty> EarthProjectionProperties;

// Registers the table with TEarthProjection; part of RegisterEngineClasses.
void RegisterProjectionProperties();

// EEarthException "Unknown property NAME" or "Invalid value TEXT for NAME"; nothing changes then.
void SetPropertyByName(TEarthProjection& Projection, std::string_view Name, std::string_view Text);
