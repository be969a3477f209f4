#pragma once
// Turning raster samples into the indexes of an 8-bit picture: grey levels, shaded relief and a fixed
// palette of colours. Indexes 0..254 carry the picture; 255 is left for pixels without data.
#include <array>
#include <cstdint>

namespace RasterShading {

constexpr int32_t LEVELS = 255;

// A sample between Minimum and Maximum as a level 0..254 (the ends included, outside values clamped).
uint8_t Level(double Value, double Minimum, double Maximum);
// Grey of level i: 0 black, 254 white.
uint32_t GreyOfLevel(int32_t Level);

// Relief lit from azimuth 315 degrees (north-west) at 45 degrees altitude, as levels 0 (unlit) to 254
// (facing the light), for Width x Height heights in metres in rows from the north. Neighbours past the
// edges or without data (Valid zero, when given) count as the centre's height. Pixels without data are
// left as they are in Levels.
struct TCellSize {
    double Width, Height;                 // degrees of longitude and latitude per pixel
    double NorthLatitude, SouthLatitude;  // of the first and the last row's centre
};
void Hillshade(const float* Heights, const uint8_t* Valid, int32_t Width, int32_t Height, const TCellSize& Cell,
               uint8_t* Levels);

// Colours as the nearest of 6 levels of red, green and blue, those close to grey as the nearest of 39
// greys: indexes 0..254.
uint8_t ColorIndex(uint8_t Red, uint8_t Green, uint8_t Blue);
// The colour of such an index, as 0xRRGGBB.
uint32_t ColorOfIndex(int32_t Index);

}  // namespace RasterShading
