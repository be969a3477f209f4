/*
 * Lays out, in a fixed order, a descendant's file-name row and then the five rows every picture
 * object publishes, each bound to TPictureObject's getters and setters.
 */
#pragma once
// The published properties bitmap objects and map objects share, after the row of their picture file.
#include <array>

#include "foundation/PropertyAccessors.h"
#include "model/PictureObject.h"

// constexpr, so each descendant builds its table at compile time; setting EarthUnitsPerPixel
// through it changes both pixel sizes, and TextureData has no setter here.
constexpr std::array<TPublishedProperty, 6> PictureObjectProperties(const TPublishedProperty& FileName)
{
    return {
        FileName,
        IntegerProperty<&TPictureObject::EarthUnitsPerPixel, &TPictureObject::SetEarthUnitsPerPixel>("EarthUnitsPerPixel"),
        IntegerProperty<&TPictureObject::EarthUnitsPerXPixel, &TPictureObject::SetEarthUnitsPerXPixel>("EarthUnitsPerXPixel"),
        IntegerProperty<&TPictureObject::EarthUnitsPerYPixel, &TPictureObject::SetEarthUnitsPerYPixel>("EarthUnitsPerYPixel"),
        ObjectProperty<&TPictureObject::TextureData>("TextureData"),
        ColorProperty<&TPictureObject::TransparentColor, &TPictureObject::SetTransparentColor>("TransparentColor"),
    };
}
