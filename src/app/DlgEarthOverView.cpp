/*
 * Builds the overview window: a toolbar with Close above a small TEarth5, MEarth, set up as a
 * plain globe with no grid, scale or scroll bars. Execute stores the main view, places the window
 * near its top right and calls UpdateView. UpdateView copies the main view's spheroid and centre
 * into MEarth unless the overview is the active window. While the overview is active, each render
 * of MEarth copies its centre back into the main view instead. Each paint of MEarth draws the main
 * view's area as a red frame computed by MainViewFrame.
 */
#include "app/DlgEarthOverView.h"

#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/Earth5.h"
#include "app/GlobeViewSettings.h"
#include "app/ViewPlacement.h"
#include "foundation/Numeric.h"
#include "projection/EarthProjection.h"
#include "view/EarthCanvas.h"
#include "view/EarthGrid.h"
#include "view/EarthScaleShower.h"

namespace {

// What CenterLatitude and CenterLongitude read when the canvas centre shows no Earth.
constexpr Extended OFF_THE_EARTH = 2147483647.0L;

// Copies the geographic centre of From into To; a centre off the Earth has nothing to copy.
void CopyCentre(const TEarthProjection& From, TEarthProjection& To)
{
    const Extended lat = From.CenterLatitude(), lon = From.CenterLongitude();
    // If either coordinate is off the Earth, To keeps the centre it had.
    if (lat == OFF_THE_EARTH || lon == OFF_THE_EARTH) return;
    To.SetCenterLatitude(lat);
    To.SetCenterLongitude(lon);
}

}  // namespace

TDlgEarthOverView::TDlgEarthOverView(QWidget* Parent)
    : QWidget(Parent, Qt::Tool | Qt::WindowStaysOnTopHint), FEarthPicture(":/images/overview-earth.png")
{
    setObjectName("DlgEarthOverView");
    setProperty("HelpContext", 30020);
    setWindowTitle("OverView Window");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* tools = new QToolBar(this);
    tools->addAction("Close", this, &QWidget::close);
    layout->addWidget(tools);
    MEarth = new TEarth5(this);
    MEarth->setObjectName("MEarth");
    MEarth->setCursor(Qt::PointingHandCursor);
    layout->addWidget(MEarth, 1);
    ApplyViewSettings();
    MEarth->OnRender = [this](TEarth5*) { MEarthRender(); };
    MEarth->OnPaint = [this](TEarth5*) { MEarthPaint(); };
    resize(218, 222);
}

void TDlgEarthOverView::ApplyViewSettings()
{
    TEarth5& earth = *MEarth;
    earth.SetEarthOptions(goCache3DPoints | goDoubleBuffered);
    earth.SetScrollBars(ssNone);
    ApplyGlobeViewSettings(earth, 0.000001183147585751L, 109, 98);
    earth.Grid().SetDrawMode(gdNone);
    earth.ScaleShower().SetVisible(false);
    earth.SetSurfaceColor(clAqua);
}

void TDlgEarthOverView::Execute(TEarth5& Earth)
{
    FEarth = &Earth;
    const QRect view = ViewAreaOnScreen(Earth);
    // Places the window 20 pixels in from the view's right edge and 30 pixels down from its top,
    // using the window's frame width.
    move(view.left() + view.width() - frameGeometry().width() - 20, view.top() + 30);
    UpdateView();
    show();
}

void TDlgEarthOverView::showEvent(QShowEvent* Event)
{
    // The surface picture is set again every time the window is shown, not only once in the
    // constructor.
    MEarth->SetSurfacePicture(FEarthPicture);
    QWidget::showEvent(Event);
}

void TDlgEarthOverView::UpdateView()
{
    if (!FEarth) return;
    TEarthProjection& overview = MEarth->Projection();
    // While the overview is the active window, the main view's centre is not copied, so it cannot
    // overwrite the centre the user is turning to.
    if (!Turning()) {
        const TEarthProjection& main = FEarth->Projection();
        overview.SetSpheroid(main.Spheroid());
        CopyCentre(main, overview);
    }
    // Altitude is reset to 0 on every update, whether or not the centre was copied.
    overview.SetAltitude(0);
    MEarth->update();
}

void TDlgEarthOverView::MEarthRender()
{
    if (FEarth && Turning()) CopyCentre(MEarth->Projection(), FEarth->Projection());
}

TDlgEarthOverView::TFrame TDlgEarthOverView::MainViewFrame() const
{
    if (!FEarth) return {};
    const TEarthProjection& main = FEarth->Projection();
    // k converts main-view pixels to overview pixels as the ratio of the two scale factors. For
    // example, an overview scale of 0.001 and a main scale of 0.01 give k = 0.1, so an 800 x 600
    // client area becomes an 80 x 60 frame.
    const Extended k = MEarth->Projection().ScaleFactor() / main.ScaleFactor();
    const Extended w = FEarth->ClientWidth() * k, h = FEarth->ClientHeight() * k;
    // The frame is placed from the overview's centre by the main view's origin scaled by k.
    // RoundClamp32 and Clamp32 keep each edge within int32 when k or the origin is very large.
    const int32_t left = RoundClamp32(MEarth->ClientWidth() / 2.0L - main.XOrigin() * k);
    const int32_t top = RoundClamp32(MEarth->ClientHeight() / 2.0L - main.YOrigin() * k);
    const TRect rect{left, top, Clamp32(int64_t(left) + RoundClamp32(w)), Clamp32(int64_t(top) + RoundClamp32(h))};
    return TFrame{rect, w, h};
}

void TDlgEarthOverView::MEarthPaint()
{
    if (!FEarth) return;
    const TFrame frame = MainViewFrame();
    const TRect& f = frame.Rect;
    QPainter& painter = MEarth->Canvas().Painter();
    painter.save();
    // Resetting the transform makes the frame draw in widget pixels, and restore brings back
    // whatever transform the canvas used before.
    painter.resetTransform();
    const QBrush red(Qt::red);
    // One pixel inside the rectangle, as a frame is drawn with a brush.
    painter.fillRect(f.Left, f.Top, f.Right - f.Left, 1, red);
    painter.fillRect(f.Left, f.Bottom - 1, f.Right - f.Left, 1, red);
    painter.fillRect(f.Left, f.Top, 1, f.Bottom - f.Top, red);
    painter.fillRect(f.Right - 1, f.Top, 1, f.Bottom - f.Top, red);
    if (frame.Small()) {
        painter.setPen(QPen(Qt::red, 0));
        const int32_t midY = RoundClamp32(f.Top + frame.Height / 2);
        const int32_t midX = RoundClamp32(f.Left + frame.Width / 2);
        // Each line starts at a side of the frame and runs to the matching edge of MEarth; the
        // right-hand line ends a full client width beyond the frame's right side.
        painter.drawLine(f.Left, midY, 0, midY);
        painter.drawLine(f.Right, midY, f.Right + MEarth->ClientWidth(), midY);
        painter.drawLine(midX, f.Top, midX, 0);
        painter.drawLine(midX, f.Bottom, midX, MEarth->ClientHeight());
    }
    painter.restore();
}
