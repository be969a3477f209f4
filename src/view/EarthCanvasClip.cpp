#include "view/EarthCanvasClip.h"

#include <utility>

#include "foundation/Numeric.h"
#include "projection/PointBuffer.h"

namespace {

enum class TEdge { Top, Right, Bottom, Left };

struct TEdgeLine {
    TEdge Edge;
    int32_t Line;    // where the cut is made
    int32_t Border;  // beyond this a point is outside

    bool Inside(const TPoint& P) const
    {
        switch (Edge) {
        case TEdge::Top: return P.y >= Border;
        case TEdge::Right: return P.x <= Border;
        case TEdge::Bottom: return P.y <= Border;
        case TEdge::Left: return P.x >= Border;
        }
        return true;
    }

    // The segment's crossing with the cut line, worked from its end point. Device coordinates may span
    // the whole 32-bit range, so differences are formed in 64 bits.
    TPoint Intersect(const TPoint& Start, const TPoint& End) const
    {
        auto along = [&](int32_t EndA, int32_t StartA, int32_t EndB, int32_t StartB) {
            const int32_t share = MulDiv(Clamp32(int64_t(Line) - EndA), Clamp32(int64_t(StartB) - EndB),
                                         Clamp32(int64_t(StartA) - EndA));
            return Clamp32(int64_t(EndB) + share);
        };
        if (Edge == TEdge::Top || Edge == TEdge::Bottom) return TPoint{along(End.y, Start.y, End.x, Start.x), Line};
        return TPoint{Line, along(End.x, Start.x, End.y, Start.y)};
    }
};

// One pass: Count segments, the last one to the closing point at In[Count].
int32_t ClipAgainst(const TEdgeLine& Edge, const TPoint* In, int32_t Count, TPoint* Out)
{
    int32_t n = 0;
    for (int32_t i = 0; i < Count; ++i) {
        const TPoint& s = In[i];
        const TPoint& e = In[i + 1];
        const bool inside = Edge.Inside(s);
        if (inside) Out[n++] = s;
        if (inside != Edge.Inside(e)) Out[n++] = Edge.Intersect(s, e);
    }
    return n;
}

}  // namespace

int32_t ClipPointBuffer(int32_t Count, TEarthObjectStateSet Flags, int32_t Margin, int32_t Width, int32_t Height)
{
    const TEdgeLine edges[] = {
        {TEdge::Top, Clamp32(-int64_t(Margin)), 0},
        {TEdge::Right, Clamp32(int64_t(Width) + Margin), Width},
        {TEdge::Bottom, Clamp32(int64_t(Height) + Margin), Height},
        {TEdge::Left, Clamp32(-int64_t(Margin)), 0},
    };
    const TEarthObjectState flags[] = {osClipTop, osClipRight, osClipBottom, osClipLeft};
    const bool closed = Flags.Has(osClosed);
    TDevicePointBuffer* source = &PointBuffer();
    TDevicePointBuffer* target = &ClipBuffer();
    for (int k = 0; k < 4; ++k) {
        if (!Flags.Has(flags[k]) || Count <= 1) continue;
        // Room for the closing point, and for two points out of every segment.
        source->Ensure(int64_t(Count) + 1);
        target->Ensure(2 * int64_t(Count));
        TPoint* in = source->Data();
        in[Count] = closed ? in[0] : in[Count - 1];
        Count = ClipAgainst(edges[k], in, Count, target->Data());
        std::swap(source, target);
    }
    if (source != &PointBuffer()) PointBuffer().Swap(ClipBuffer());
    return Count;
}
