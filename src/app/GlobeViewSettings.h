#pragma once
// What the program's two globes share: the tilted globe placed at a scale and origin, the colours of
// selected and transparent objects, the grid's pen, a scale in nautical miles, and no meta-data files.
#include <cstdint>

#include "foundation/EarthUnits.h"

class TEarth5;

void ApplyGlobeViewSettings(TEarth5& Earth, Extended ScaleFactor, int32_t XOrigin, int32_t YOrigin);
