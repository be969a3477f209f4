/*
 * Builds a projection over a fixed canvas and answers its requests by counting them; zooming and
 * centring go through the shared navigation helpers.
 */
#include "projection/HeadlessEarthOwner.h"

#include "projection/ProjectionNavigation.h"

THeadlessEarthOwner::THeadlessEarthOwner(int32_t Width, int32_t Height) : FWidth(Width), FHeight(Height)
{
    FProjection = std::make_unique<TEarthProjection>(this);
    const Extended sf = FProjection->ScaleFactor();
    // The view extent is the canvas in plane units: 800 pixels wide at scale factor 2 gives 400.
    FViewExtent = TRect{0, 0, RoundClamp32(FWidth / sf), RoundClamp32(FHeight / sf)};
}

THeadlessEarthOwner::~THeadlessEarthOwner() = default;

void THeadlessEarthOwner::ZoomToRect(const TRect& Rect)
{
    ZoomProjectionToRect(*FProjection, Rect, FWidth, FHeight, FViewExtent, [this] {
        // A zoom counts only while not loading, since no events fire then.
        if (!FLoading) ++FCounts.Zoomed;
    });
    UpdateScrollBars();
}

void THeadlessEarthOwner::CenterOn(int32_t Long, int32_t Lat) { CenterProjectionOn(*FProjection, Long, Lat); }

void THeadlessEarthOwner::DrawPoly(int32_t Count, TEarthObjectStateSet Flags, int32_t Margin)
{
    // Only the last call's arguments are kept; the points are never read.
    ++FCounts.Polys;
    FCounts.LastPolyCount = Count;
    FCounts.LastPolyFlags = Flags;
    FCounts.LastPolyMargin = Margin;
}
