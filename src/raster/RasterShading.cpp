#include "raster/RasterShading.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace RasterShading {

namespace {

// A cube of 6 levels a channel, then a finer ramp of greys for the colours close to grey, which the
// cube would show in 6 steps: 216 + 39 indexes.
constexpr int32_t CUBE = 6, CUBE_COLORS = CUBE * CUBE * CUBE, GREYS = LEVELS - CUBE_COLORS;
constexpr int32_t GREY_SPREAD = 24;
// Ground metres per degree on the mean Earth sphere.
constexpr double METRES_PER_DEGREE = 6371008.8 * std::numbers::pi / 180.0;
// Sun from the north-west, half way up the sky.
constexpr double AZIMUTH = 315.0 * std::numbers::pi / 180.0, ALTITUDE = 45.0 * std::numbers::pi / 180.0;
// Rows nearer a pole than this keep its width, so that no pixel is zero metres wide.
constexpr double LEAST_COSINE = 1e-3;

int32_t Nearest(int32_t Value, int32_t Steps) { return (Value * (Steps - 1) + 127) / 255; }
uint32_t Channel(int32_t Step, int32_t Steps) { return static_cast<uint32_t>((Step * 255 + (Steps - 1) / 2) / (Steps - 1)); }

}  // namespace

uint8_t Level(double Value, double Minimum, double Maximum)
{
    if (!(Maximum > Minimum)) return 0;
    const double t = std::clamp((Value - Minimum) / (Maximum - Minimum), 0.0, 1.0);
    return static_cast<uint8_t>(std::lround(t * (LEVELS - 1)));
}

uint32_t GreyOfLevel(int32_t Level)
{
    const auto grey = static_cast<uint32_t>((Level * 255 + (LEVELS - 1) / 2) / (LEVELS - 1));
    return grey << 16 | grey << 8 | grey;
}

void Hillshade(const float* Heights, const uint8_t* Valid, int32_t Width, int32_t Height, const TCellSize& Cell,
               uint8_t* Levels)
{
    // The light as a unit vector east, north, up.
    const double lightEast = std::sin(AZIMUTH) * std::cos(ALTITUDE), lightNorth = std::cos(AZIMUTH) * std::cos(ALTITUDE),
                 lightUp = std::sin(ALTITUDE);
    const double cellHeight = Cell.Height * METRES_PER_DEGREE;
    const auto at = [&](int32_t X, int32_t Y, float Centre) {
        X = std::clamp(X, 0, Width - 1);
        Y = std::clamp(Y, 0, Height - 1);
        const int64_t i = int64_t(Y) * Width + X;
        return Valid && !Valid[i] ? Centre : Heights[i];
    };
    for (int32_t y = 0; y < Height; ++y) {
        const double latitude = Height > 1
                                    ? Cell.NorthLatitude + (Cell.SouthLatitude - Cell.NorthLatitude) * y / (Height - 1)
                                    : Cell.NorthLatitude;
        const double cosine = std::max(std::cos(latitude * std::numbers::pi / 180.0), LEAST_COSINE);
        const double cellWidth = Cell.Width * METRES_PER_DEGREE * cosine;
        for (int32_t x = 0; x < Width; ++x) {
            const int64_t i = int64_t(y) * Width + x;
            if (Valid && !Valid[i]) continue;
            const float z = Heights[i];
            // Horn's weights over the 3 x 3 neighbourhood.
            const double west = at(x - 1, y - 1, z) + 2.0 * at(x - 1, y, z) + at(x - 1, y + 1, z);
            const double east = at(x + 1, y - 1, z) + 2.0 * at(x + 1, y, z) + at(x + 1, y + 1, z);
            const double north = at(x - 1, y - 1, z) + 2.0 * at(x, y - 1, z) + at(x + 1, y - 1, z);
            const double south = at(x - 1, y + 1, z) + 2.0 * at(x, y + 1, z) + at(x + 1, y + 1, z);
            const double slopeEast = (east - west) / (8.0 * cellWidth), slopeNorth = (north - south) / (8.0 * cellHeight);
            const double lit = (lightUp - slopeEast * lightEast - slopeNorth * lightNorth) /
                               std::sqrt(1.0 + slopeEast * slopeEast + slopeNorth * slopeNorth);
            Levels[i] = std::isfinite(lit) ? Level(lit, 0.0, 1.0) : 0;
        }
    }
}

uint8_t ColorIndex(uint8_t Red, uint8_t Green, uint8_t Blue)
{
    const int32_t low = std::min({Red, Green, Blue}), high = std::max({Red, Green, Blue});
    if (high - low < GREY_SPREAD) return static_cast<uint8_t>(CUBE_COLORS + Nearest((Red + Green + Blue + 1) / 3, GREYS));
    return static_cast<uint8_t>((Nearest(Red, CUBE) * CUBE + Nearest(Green, CUBE)) * CUBE + Nearest(Blue, CUBE));
}

uint32_t ColorOfIndex(int32_t Index)
{
    if (Index >= CUBE_COLORS) {
        const uint32_t grey = Channel(Index - CUBE_COLORS, GREYS);
        return grey << 16 | grey << 8 | grey;
    }
    return Channel(Index / (CUBE * CUBE), CUBE) << 16 | Channel(Index / CUBE % CUBE, CUBE) << 8 |
           Channel(Index % CUBE, CUBE);
}

}  // namespace RasterShading
