#pragma once
// Where an object's title stands relative to the object's location; the ordinal is stored in files.
#include <array>
#include <cstdint>

enum class TTitleAlignment : uint8_t {
    taNone, taCenter, taLeft, taRight, taTopLeft, taTop, taTopRight, taBottomLeft, taBottom, taBottomRight
};
inline constexpr std::array<const char*, 10> TitleAlignmentNames{
    "taNone", "taCenter", "taLeft", "taRight", "taTopLeft", "taTop", "taTopRight", "taBottomLeft", "taBottom", "taBottomRight"};
