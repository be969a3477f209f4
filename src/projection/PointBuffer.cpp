/*
 * Grows and shrinks the two shared device-point buffers, each a function-local static created on
 * first use.
 */
#include "projection/PointBuffer.h"

#include <algorithm>

#include "foundation/EarthException.h"

void TDevicePointBuffer::Grow(int64_t Count)
{
    constexpr int64_t limit = MAX_CAPACITY;
    if (Count > limit) throw EEarthException("PointBuffer: too many points");
    // Growth at least doubles, capped at MAX_CAPACITY: a 131,073-point buffer asked for 140,000
    // becomes 262,146.
    FPoints.resize(static_cast<size_t>(std::min<int64_t>(limit, std::max<int64_t>(Count, 2 * int64_t(Capacity())))));
}

bool TDevicePointBuffer::Shrink()
{
    if (Capacity() <= INITIAL_CAPACITY) return false;
    // Swapping with a fresh vector frees the memory, which a resize would keep.
    std::vector<TPoint>(INITIAL_CAPACITY).swap(FPoints);
    return true;
}

TDevicePointBuffer& PointBuffer()
{
    static TDevicePointBuffer buffer;
    return buffer;
}

TDevicePointBuffer& ClipBuffer()
{
    static TDevicePointBuffer buffer;
    return buffer;
}

bool ShrinkPointBuffers()
{
    const bool points = PointBuffer().Shrink();
    // Both calls run every time, because the point buffer is shrunk before the || is evaluated.
    return ClipBuffer().Shrink() || points;
}
