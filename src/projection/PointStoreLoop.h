#pragma once
// The loop that projects a whole point chain for every model but the globe. It is a template so that a
// model can hand in its own projection and pay no virtual call per point.
#include <cstdint>
#include <cstdlib>

#include "model/PointStore.h"
#include "projection/PointBuffer.h"

// Project(k, Index) writes the device point of point k (0 <= k < Count) into PointBuffer[Index] and answers
// whether it is visible. Points that are not visible are dropped, and so is a point within one pixel (in x
// and in y) of the last point kept. Answers StartIndex + the number of points kept.
// SurelyDropped(k, Kept) may tell without projecting that point k would be dropped, being hidden or
// within one pixel of point Kept, the last kept; it is asked only once a point has been kept.
template <class TProject, class TSurelyDropped>
int32_t ProjectPoints(int32_t Count, int32_t StartIndex, TProject&& Project, TSurelyDropped&& SurelyDropped)
{
    TDevicePointBuffer& buffer = PointBuffer();
    buffer.Ensure(int64_t(StartIndex) + Count);
    int32_t written = StartIndex, kept = -1;
    TPoint previous{};
    for (int32_t k = 0; k < Count; ++k) {
        if (written > StartIndex && SurelyDropped(k, kept)) continue;
        if (!Project(k, written)) continue;
        const TPoint p = buffer[written];
        // In 64 bits: the two ends of the drawing range are 2^31 apart.
        if (written > StartIndex && std::llabs(int64_t(p.x) - previous.x) <= 1 && std::llabs(int64_t(p.y) - previous.y) <= 1)
            continue;
        previous = p;
        kept = k;
        ++written;
    }
    return written;
}

template <class TProject>
int32_t ProjectPoints(int32_t Count, int32_t StartIndex, TProject&& Project)
{
    return ProjectPoints(Count, StartIndex, Project, [](int32_t, int32_t) { return false; });
}

// The same over a chain, with Project(Point, Index).
template <class TProject>
int32_t ProjectPointStore(const TPointStore& Store, int32_t StartIndex, TProject&& Project)
{
    return ProjectPoints(Store.Count(), StartIndex, [&](int32_t k, int32_t Index) { return Project(Store.GetPoint(k), Index); });
}
