#include "projection/HeadlessEarthOwner.h"

#include <algorithm>

#include "projection/DeviceCoords.h"

THeadlessEarthOwner::THeadlessEarthOwner(int32_t Width, int32_t Height) : FWidth(Width), FHeight(Height)
{
    FProjection = std::make_unique<TEarthProjection>(this);
    const Extended sf = FProjection->ScaleFactor();
    FViewExtent = TRect{0, 0, RoundClamp32(FWidth / sf), RoundClamp32(FHeight / sf)};
}

THeadlessEarthOwner::~THeadlessEarthOwner() = default;

void THeadlessEarthOwner::ZoomToRect(const TRect& Rect)
{
    const int32_t width = Rect.Right, height = Rect.Bottom;
    if (width == 0 || height == 0) {
        FProjection->SetScaleFactor(0);
        return;
    }
    const Extended sf = FProjection->ScaleFactor();
    Extended a = std::min(std::min(Extended(FHeight) / height, Extended(FWidth) / width), 3.0L);
    // The rectangle's centre goes to the canvas centre.
    const Extended x = a * (FProjection->XOrigin() / sf - (int64_t(Rect.Left) + width / 2)) + FWidth / 2;
    const Extended y = a * (FProjection->YOrigin() / sf - (int64_t(Rect.Top) + height / 2)) + FHeight / 2;
    const Extended longest = std::max(FWidth, FHeight);
    if (longest / a > 2147483647.0L) a = longest / 2147483647.0L;
    if (a != sf) ApplyZoom(a, x, y);
    UpdateScrollBars();
}

void THeadlessEarthOwner::ApplyZoom(Extended Scale, Extended X, Extended Y)
{
    // A value that does not fit abandons the rest, keeping what was already assigned.
    int32_t extentW, extentH, xo, yo;
    if (!TryRound32(FWidth / Scale, extentW) || !TryRound32(FHeight / Scale, extentH)) return;
    FViewExtent = TRect{0, 0, extentW, extentH};
    FProjection->SetScaleFactor(Scale);
    if (!TryRound32(X, xo)) return;
    FProjection->SetXOrigin(xo);
    if (!TryRound32(Y, yo)) return;
    FProjection->SetYOrigin(yo);
    if (!FLoading) ++FCounts.Zoomed;
}

void THeadlessEarthOwner::CenterOn(int32_t Long, int32_t Lat)
{
    FProjection->SetCenterLongitude(NormalizeLong(Long) / Extended(EU_PER_DEGREE));
    FProjection->SetCenterLatitude(Lat / Extended(EU_PER_DEGREE));
}

void THeadlessEarthOwner::DrawPoly(int32_t Count, TEarthObjectStateSet Flags, int32_t Margin)
{
    ++FCounts.Polys;
    FCounts.LastPolyCount = Count;
    FCounts.LastPolyFlags = Flags;
    FCounts.LastPolyMargin = Margin;
}
