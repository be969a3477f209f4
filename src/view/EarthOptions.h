#pragma once
// The view's behaviour switches, one bit each, held in one byte.
#include <cstdint>

enum TEarthOptions : uint8_t {
    goCache3DPoints = 1,
    goDoubleBuffered = 2,
    goInterruptable = 4,
    goMultiSelect = 8,
    goTransparentEarth = 16,
    goTransparentBackground = 32,
    goConstantScaleOnResize = 64,
    goFixedCenterXYOnResize = 128,
};
using TEarthOptionsSet = uint8_t;
