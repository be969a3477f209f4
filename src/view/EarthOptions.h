#pragma once
// The view's behaviour switches, one bit each, held in one byte.
#include <array>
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
// Bit i of a TEarthOptionsSet is the member EarthOptionNames[i].
inline constexpr std::array<const char*, 8> EarthOptionNames{
    "goCache3DPoints", "goDoubleBuffered", "goInterruptable", "goMultiSelect",
    "goTransparentEarth", "goTransparentBackground", "goConstantScaleOnResize", "goFixedCenterXYOnResize"};
