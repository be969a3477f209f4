#pragma once
// Conversions from extended plane values to 32-bit integers for the projection code.
#include <cmath>
#include <cstdint>

#include "foundation/Numeric.h"

// Device coordinates stay within this range, so that sums and differences formed later by clipping
// and drawing cannot overflow 32 bits even at deep zoom.
constexpr int32_t DEVICE_COORD_LIMIT = 1 << 30;

// Origin + Round(Offset), worked out in 64 bits and saturated at the drawing range.
inline int32_t DeviceCoord(Extended Offset, int32_t Origin)
{
    constexpr Extended span = 4.0L * DEVICE_COORD_LIMIT;  // keeps Round inside 64 bits
    // Comparisons rather than fminl/fmaxl, which are library calls for long double; NaN fails both and goes low.
    const int64_t v = Round(Offset > span ? span : Offset >= -span ? Offset : -span) + Origin;
    return static_cast<int32_t>(v < -DEVICE_COORD_LIMIT ? -DEVICE_COORD_LIMIT
                                : v > DEVICE_COORD_LIMIT ? DEVICE_COORD_LIMIT
                                                         : v);
}

// Round to nearest (ties to even) into 32 bits; false when the value does not fit or is not a number,
// which the guarded updates treat as an arithmetic failure.
inline bool TryRound32(Extended X, int32_t& Result)
{
    if (!(X > -2147483648.5L && X < 2147483647.5L)) return false;
    Result = static_cast<int32_t>(Round(X));
    return true;
}
