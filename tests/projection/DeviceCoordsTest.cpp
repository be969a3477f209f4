// Device coordinates from plane offsets: rounding, and saturation at the drawing range.
#include <gtest/gtest.h>

#include <limits>

#include "projection/DeviceCoords.h"

namespace {

// One row of the table: an offset in the drawing plane, the origin it is measured from, and the
// device coordinate expected once the sum is rounded and kept within plus or minus
// DEVICE_COORD_LIMIT.
struct TDeviceCoordCase {
    Extended Offset;
    int32_t Origin;
    int32_t Expected;
};

TEST(DeviceCoords, DeviceCoordTable)
{
    constexpr int32_t L = DEVICE_COORD_LIMIT;
    constexpr Extended inf = std::numeric_limits<Extended>::infinity();
    // Worked rows: 2.5 from 100 rounds to 102 but 3.5 to 104 (halves go to the even neighbour). L
    // - 100 from 101 would be L + 1, so it stops at L. A NaN offset is expected at -L.
    const TDeviceCoordCase cases[] = {
        {0, 100, 100},
        {2.5L, 100, 102},  // halves to even
        {3.5L, 100, 104},
        {-2.5L, 100, 98},
        {-0.4L, -7, -7},
        {Extended(L) - 100, 100, L},
        {Extended(L) - 100, 101, L},
        {-Extended(L) + 100, -100, -L},
        {1e30L, 0, L},
        {-1e30L, 5, -L},
        {inf, 0, L},
        {-inf, 0, -L},
        {std::numeric_limits<Extended>::quiet_NaN(), 300, -L},  // goes low
        {4.0L * L, -L, L},
        {-4.0L * L, L, -L},
    };
    for (const TDeviceCoordCase& c : cases) {
        // Names the failing row, since every row runs through one EXPECT.
        SCOPED_TRACE(testing::Message() << double(c.Offset) << " from " << c.Origin);
        EXPECT_EQ(DeviceCoord(c.Offset, c.Origin), c.Expected);
    }
}

}  // namespace
