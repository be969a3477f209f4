// The scroll bars beside the picture: their layout, their ranges in plane units, the latitude/longitude
// limits they enforce, and what their buttons and thumb do.
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "app/Earth5.h"
#include "projection/EarthProjection.h"
#include "view/EarthCanvas.h"

namespace {

// A bar's range, page and half page, in Earth units of the plane.
struct TScrollRange {
    int64_t Min, Max, Page;
    Extended Half;
};

constexpr int64_t SCROLL_LIMIT = 1073741823;

// Low .. High is the part of the plane the bar covers; Bound is the edge of the world (90 or 180 degrees)
// and Extent what the view shows.
TScrollRange MakeRange(int64_t Low, int64_t High, int64_t Bound, int64_t Extent)
{
    TScrollRange r;
    r.Page = std::min(2 * Bound, Extent);
    r.Min = Low < -Bound ? -Bound : std::clamp(Low, -SCROLL_LIMIT, SCROLL_LIMIT);
    r.Max = High > Bound ? Bound : std::clamp(High, -SCROLL_LIMIT, SCROLL_LIMIT);
    r.Half = r.Page / 2.0L;
    return r;
}

// The view's centre kept half a page inside the range; the upper bound wins when they cross.
Extended KeepInside(const TScrollRange& Range, Extended Centre)
{
    return std::min(std::max(Centre, Range.Min + Range.Half), Range.Max - Range.Half);
}

void SetBar(QScrollBar& Bar, const TScrollRange& Range, int64_t Position)
{
    const int64_t last = std::max(Range.Min, Range.Max - Range.Page);
    Bar.setRange(int(Range.Min), int(last));
    Bar.setPageStep(int(std::min<int64_t>(Range.Page, INT32_MAX)));
    Bar.setSingleStep(int(std::max<int64_t>(1, Range.Page / 20)));
    Bar.setValue(int(std::clamp(Position, Range.Min, last)));
    // A bar that is not needed stays in place, disabled.
    Bar.setEnabled(Range.Max - Range.Min > Range.Page);
}

}  // namespace

void TEarth5::SetScrollBars(TScrollStyle Value)
{
    FScrollBars = Value;
    LayoutClientArea();
}

void TEarth5::resizeEvent(QResizeEvent*) { Guarded([&] { LayoutClientArea(); }); }

void TEarth5::LayoutClientArea()
{
    // The running render draws into the canvas's bitmap: a new size waits for its end, which comes early.
    if (FPainting) {
        FLayoutPending = true;
        FInterruptRequested = true;
        return;
    }
    FLayoutPending = false;
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const bool horizontal = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    const bool vertical = FScrollBars == ssVertical || FScrollBars == ssBoth;
    FClientWidth = std::max(0, width() - (vertical ? extent : 0));
    FClientHeight = std::max(0, height() - (horizontal ? extent : 0));
    FHorzBar->setGeometry(0, FClientHeight, FClientWidth, extent);
    FVertBar->setGeometry(FClientWidth, 0, extent, FClientHeight);
    FHorzBar->setVisible(horizontal);
    FVertBar->setVisible(vertical);
    if (FClientWidth > 0 && FClientHeight > 0) FCanvas->SetSize(FClientWidth, FClientHeight, FCanvas->ScreenPPI());
    UpdateScrollBars();
    Redraw();
}

void TEarth5::UpdateScrollBars()
{
    // Keeping the view inside the limits sets the scale, whose setter updates the bars again; when the
    // scale cannot be what the limits ask (zoom limits, the cap of 3, equal limits) that would never end.
    // The guard lets the scale change while it still changes (fitting one band may leave the view too
    // wide for the other), then the bars follow the scale that resulted.
    if (FRenderingElsewhere || FUpdatingScrollBars) return;
    FUpdatingScrollBars = true;
    const auto done = qScopeGuard([this] { FUpdatingScrollBars = false; });
    try {
        // Each change only zooms in, and one per band suffices.
        constexpr int MAX_RESCALES = 2;
        Extended scale = Projection().ScaleFactor();
        for (int rescales = 0; !UpdateScrollBarsOnce(rescales < MAX_RESCALES); ++rescales) {
            if (Projection().ScaleFactor() == scale) {
                UpdateScrollBarsOnce(false);
                break;
            }
            scale = Projection().ScaleFactor();
        }
    } catch (const std::exception&) {
        // Arithmetic failures leave the bars as they were.
    }
}

bool TEarth5::UpdateScrollBarsOnce(bool MayRescale)
{
    TEarthProjection& p = Projection();
    const TRect e = p.GetExtents();
    const int32_t w = CanvasWidth(), h = CanvasHeight();
    const Extended scale = p.ScaleFactor();
    const bool limits = p.UseMinMaxLimits();

    int64_t low = e.Top, high = e.Bottom;
    if (limits) {
        low = std::max<int64_t>(Round(p.MinLatitude() * EU_PER_DEGREE), low);
        high = std::min<int64_t>(Round(p.MaxLatitude() * EU_PER_DEGREE), high);
    }
    const TScrollRange vertical =
        MakeRange(low, high, EU_90_DEGREES, int64_t(FViewExtent.Bottom) - FViewExtent.Top);
    // The origin may sit at either end of its 32-bit range: the centre is worked out in 64 bits.
    const Extended centreLat = KeepInside(vertical, (int64_t(p.YOrigin()) - h / 2) / scale);
    if (limits) {
        if (vertical.Max - vertical.Min < vertical.Page) {
            if (MayRescale) {
                p.SetScaleFactor(Extended(h) / (vertical.Max - vertical.Min));
                return false;
            }
        } else {
            p.SetYOrigin(Clamp32(Round(centreLat * scale) + h / 2));
        }
    }
    if (FScrollBars == ssVertical || FScrollBars == ssBoth)
        SetBar(*FVertBar, vertical, vertical.Max + vertical.Min - Round(vertical.Half + centreLat));

    low = e.Left;
    high = e.Right;
    if (limits) {
        low = std::max<int64_t>(Round(p.MinLongitude() * EU_PER_DEGREE), low);
        high = std::min<int64_t>(Round(p.MaxLongitude() * EU_PER_DEGREE), high);
    }
    const TScrollRange horizontal =
        MakeRange(low, high, EU_180_DEGREES, int64_t(FViewExtent.Right) - FViewExtent.Left);
    const Extended centreLong = KeepInside(horizontal, (w / 2 - int64_t(p.XOrigin())) / scale);
    if (limits) {
        if (horizontal.Max - horizontal.Min < horizontal.Page) {
            if (MayRescale) {
                p.SetScaleFactor(Extended(w) / (horizontal.Max - horizontal.Min));
                return false;
            }
        } else {
            p.SetXOrigin(Clamp32(w / 2 - Round(centreLong * scale)));
        }
    }
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth)
        SetBar(*FHorzBar, horizontal, -Round(horizontal.Half - centreLong));
    return true;
}

void TEarth5::ScrollBarAction(Qt::Orientation Orientation, int Action)
{
    QScrollBar& bar = Orientation == Qt::Horizontal ? *FHorzBar : *FVertBar;
    const int32_t page = bar.pageStep();
    int32_t d;
    switch (Action) {
    case QAbstractSlider::SliderSingleStepSub: d = -(page / 20); break;
    case QAbstractSlider::SliderSingleStepAdd: d = page / 20; break;
    case QAbstractSlider::SliderPageStepSub: d = -(page / 2); break;
    case QAbstractSlider::SliderPageStepAdd: d = page / 2; break;
    case QAbstractSlider::SliderMove: d = bar.sliderPosition() - bar.value(); break;
    default:
        // Jumps to either end are not scrolling requests: the thumb stays where the view is.
        bar.setSliderPosition(bar.value());
        return;
    }
    if (Orientation == Qt::Horizontal)
        ScrollBy(d, 0);
    else
        ScrollBy(0, d);
}
