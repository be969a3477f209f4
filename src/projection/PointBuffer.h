#pragma once
// The two process-wide arrays of device points that projection, clipping and drawing share.
// They start at 131,073 points and grow on demand, so no caller ever writes past them; a caller
// that writes a run calls Ensure for its end index first and reads the data right after.
#include <cstdint>
#include <vector>

#include "foundation/EarthUnits.h"

class TDevicePointBuffer {
public:
    static constexpr int32_t INITIAL_CAPACITY = 131073;
    // Beyond this no buffer grows: a request for more points raises EEarthException.
    static constexpr int32_t MAX_CAPACITY = INT32_MAX / 2;
    TDevicePointBuffer() : FPoints(INITIAL_CAPACITY) {}

    int32_t Capacity() const { return static_cast<int32_t>(FPoints.size()); }
    // Makes room for indices 0 .. Count - 1 (may move the data).
    void Ensure(int64_t Count)
    {
        if (Count > Capacity()) Grow(Count);
    }
    TPoint* Data() { return FPoints.data(); }
    TPoint& operator[](int32_t i) { return FPoints[static_cast<size_t>(i)]; }
    void Swap(TDevicePointBuffer& Other) { FPoints.swap(Other.FPoints); }
    // Back to the first capacity; answers whether it had grown.
    bool Shrink();

private:
    void Grow(int64_t Count);
    std::vector<TPoint> FPoints;
};

TDevicePointBuffer& PointBuffer();
TDevicePointBuffer& ClipBuffer();
// Both buffers back to their first capacity once a paint is complete, so that the longest chain drawn does
// not keep its device points; answers whether either had grown.
bool ShrinkPointBuffers();
