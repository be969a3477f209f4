#include "projection/ProjectionNavigation.h"

#include <algorithm>

#include "projection/DeviceCoords.h"
#include "projection/EarthProjection.h"

namespace {

bool ApplyZoom(TEarthProjection& Projection, const TRect& Rect, int32_t W, int32_t H, TRect& Extent)
{
    TEarthProjection& p = Projection;
    int64_t left = Rect.Left, top = Rect.Top, width = Rect.Right, height = Rect.Bottom;
    if (width < 0) left += width, width = -width;
    if (height < 0) top += height, height = -height;
    if (width == 0 || height == 0) {
        p.SetScaleFactor(0);
        return false;
    }
    const Extended scale = p.ScaleFactor();
    Extended a = std::min({Extended(H) / height, Extended(W) / width, 3.0L});
    // The rectangle's centre, in plane units from the origin: it goes to the canvas centre.
    const Extended dx = p.XOrigin() / scale - (left + width / 2), dy = p.YOrigin() / scale - (top + height / 2);
    const Extended longest = std::max(W, H);
    if (longest / a > 2147483647.0L) a = longest / 2147483647.0L;
    if (a == scale) return false;
    int32_t extentW, extentH, x, y;
    if (!TryRound32(W / a, extentW) || !TryRound32(H / a, extentH)) return false;
    Extent = TRect{0, 0, extentW, extentH};
    p.SetScaleFactor(a);
    // The zoom limits may have granted another scale than asked for; centre with the one applied.
    const Extended applied = p.ScaleFactor();
    if (!TryRound32(applied * dx, x)) return false;
    p.SetXOrigin(Clamp32(int64_t(x) + W / 2));
    if (!TryRound32(applied * dy, y)) return false;
    p.SetYOrigin(Clamp32(int64_t(y) + H / 2));
    return true;
}

}  // namespace

void ZoomProjectionToRect(TEarthProjection& Projection, const TRect& Rect, int32_t W, int32_t H, TRect& Extent,
                          const std::function<void()>& Zoomed)
{
    try {
        if (ApplyZoom(Projection, Rect, W, H, Extent) && Zoomed) Zoomed();
    } catch (...) {
        // Zooming is asked for by input handlers and by loading: it must leave the view usable, not fail.
    }
}

void CenterProjectionOn(TEarthProjection& Projection, int32_t Long, int32_t Lat)
{
    Projection.SetCenterLongitude(NormalizeLong(Long) / Extended(EU_PER_DEGREE));
    Projection.SetCenterLatitude(Lat / Extended(EU_PER_DEGREE));
}
