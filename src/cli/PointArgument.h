#pragma once
// A point on the command line, LON,LAT in degrees, negative to the west and south.
#include <string>

#include "foundation/EarthUnits.h"

// Longitudes as far as a half turn either way, latitudes to the poles; TUsageError otherwise.
TPointLL ParsePointArgument(const std::string& Text);
// An argument that starts with a minus is an option, unless a digit follows (a western longitude).
bool IsOptionArgument(const std::string& Argument);
