// Object titles: where each alignment puts the text around the object's location, and when no title
// is drawn.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <string>

#include "model/EarthFont.h"
#include "model/EarthObjectStore.h"
#include "presenters/PolyPresenter.h"
#include "support/PresenterTestView.h"

namespace {

class PresenterTitleTest : public ::testing::Test {
protected:
    // Uses a fixed 14-pixel font in pixel units, so expected positions can come straight from
    // QFontMetrics. "H" has no descender, so the bottom of its ink marks the baseline.
    void SetUp() override
    {
        Presenter.TitleFont().SetFont("DejaVu Sans", clBlack, 0, 0, TEarthUnitTypes::Pixel, 14);
        Object.SetTitle("H");
    }
    QImage DrawTitle()
    {
        // Starts a fresh picture on each call, so the returned image holds only this one title and
        // a test can draw several times in a row.
        View.BeginDrawing();
        Presenter.DrawTitle(View, Object, Object.State());
        return View.Picture();
    }
    // The text cell of "H" as the title font lays it out.
    QFontMetrics Metrics() const
    {
        // Uses the same family and pixel size that SetUp gives the title font, so this font's
        // advance, ascent, descent and cap height predict the cell the title is drawn in.
        QFont font("DejaVu Sans");
        font.setPixelSize(14);
        font.setStyleStrategy(QFont::NoAntialias);
        return QFontMetrics(font);
    }

    TPresenterTestView View;
    TEarthObjectStore Store{&View};
    TPolyPresenter Presenter{&View, 1};
    // The point at (100, 100) is what every expected position is measured from. It is declared
    // after Store because it is made in Store, and members are built in declaration order.
    TGeoDataObject& Object = TPresenterTestView::Object(Store, {{{100, 100}}});
};

// Says which part of the text cell sits on the offset location: horizontally its left end, centre
// or right end, and vertically its top, baseline or bottom.
enum class TAnchorX { LeftEnd, Centre, RightEnd };
enum class TAnchorY { Top, Baseline, Bottom };

struct TTitleCase {
    const char* Name;
    TTitleAlignment Alignment;
    TAnchorX X;
    TAnchorY Y;
    int DX, DY;  // the offset's direction
};

class TitlePlacement : public PresenterTitleTest, public ::testing::WithParamInterface<TTitleCase> {};

// Offset 4 pixels; "H" stands on the base line and reaches up to the cap height.
TEST_P(TitlePlacement, AnchorsTheTextAtTheOffsetLocation)
{
    const TTitleCase& c = GetParam();
    Presenter.SetTitleAlignment(c.Alignment);
    Presenter.SetTitleOffset(4);
    const auto ink = TPresenterTestView::Ink(DrawTitle());
    ASSERT_GT(ink.Count, 0);

    const QFontMetrics m = Metrics();
    // Example for TopLeft: DX and DY are -1, so x = y = 96. RightEnd gives cellLeft = 96 - w, and
    // Bottom gives baseline = 96 - descent.
    const int x = 100 + 4 * c.DX, y = 100 + 4 * c.DY, w = m.horizontalAdvance("H");
    const int cellLeft = c.X == TAnchorX::LeftEnd ? x : c.X == TAnchorX::RightEnd ? x - w : x - w / 2;
    const int baseline = c.Y == TAnchorY::Baseline ? y : c.Y == TAnchorY::Bottom ? y - m.descent() : y + m.ascent();
    // The ink may begin up to two pixels inside the cell's left end, to allow for the glyph's side
    // bearing.
    EXPECT_GE(ink.Left, cellLeft);
    EXPECT_LE(ink.Left, cellLeft + 2);
    // The ink must end inside the cell and within three pixels of its right end.
    EXPECT_LT(ink.Right, cellLeft + w);
    EXPECT_GE(ink.Right, cellLeft + w - 3);
    // Ink.Bottom is the last inked row, which is one row above the baseline. The check allows one
    // pixel either way.
    EXPECT_NEAR(ink.Bottom, baseline - 1, 1);
    // The height of the "H" ink must match the font's cap height to within one pixel.
    EXPECT_NEAR(ink.Height(), m.capHeight(), 1);
}

// Each instance is named by its Name field, so a failing case reads as its alignment. Left and Top
// put the text on that side of the point, so the opposite end of the cell touches the offset
// point.
INSTANTIATE_TEST_SUITE_P(
    Alignments, TitlePlacement,
    ::testing::Values(TTitleCase{"Center", TTitleAlignment::taCenter, TAnchorX::Centre, TAnchorY::Baseline, 0, 0},
                      TTitleCase{"Left", TTitleAlignment::taLeft, TAnchorX::RightEnd, TAnchorY::Baseline, -1, 0},
                      TTitleCase{"Right", TTitleAlignment::taRight, TAnchorX::LeftEnd, TAnchorY::Baseline, 1, 0},
                      TTitleCase{"TopLeft", TTitleAlignment::taTopLeft, TAnchorX::RightEnd, TAnchorY::Bottom, -1, -1},
                      TTitleCase{"Top", TTitleAlignment::taTop, TAnchorX::Centre, TAnchorY::Bottom, 0, -1},
                      TTitleCase{"TopRight", TTitleAlignment::taTopRight, TAnchorX::LeftEnd, TAnchorY::Bottom, 1, -1},
                      TTitleCase{"BottomLeft", TTitleAlignment::taBottomLeft, TAnchorX::RightEnd, TAnchorY::Top, -1, 1},
                      TTitleCase{"Bottom", TTitleAlignment::taBottom, TAnchorX::Centre, TAnchorY::Top, 0, 1},
                      TTitleCase{"BottomRight", TTitleAlignment::taBottomRight, TAnchorX::LeftEnd, TAnchorY::Top, 1, 1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(PresenterTitleTest, OffsetInGroundUnitsScalesWithTheMap)
{
    // 10 km is 485,961 Earth units: 9 pixels at 54,000 units per pixel.
    Presenter.TitleFont().SetFontUnit(TEarthUnitTypes::Kilometer);
    Presenter.TitleFont().SetFontSize(16);  // 16 x 48,596 / 54,000: 14 pixels
    Presenter.SetTitleAlignment(TTitleAlignment::taRight);
    Presenter.SetTitleOffset(10);
    const auto ink = TPresenterTestView::Ink(DrawTitle());
    ASSERT_GT(ink.Count, 0);
    // Right alignment puts the cell's left end at 100 + 9 = 109. This shows the 10 km offset took
    // the font's ground unit, not pixels. The upper bound of 111 allows for side bearing.
    EXPECT_GE(ink.Left, 109);
    EXPECT_LE(ink.Left, 111);
}

TEST_F(PresenterTitleTest, NoTitleWhenNotWantedOrTooSmall)
{
    // Every DrawTitle starts a blank picture, so each zero count belongs only to the setting just
    // made.
    Presenter.SetTitleAlignment(TTitleAlignment::taNone);
    EXPECT_EQ(TPresenterTestView::Ink(DrawTitle()).Count, 0);

    Presenter.SetTitleAlignment(TTitleAlignment::taCenter);
    Object.SetTitle("");
    EXPECT_EQ(TPresenterTestView::Ink(DrawTitle()).Count, 0);

    // One pixel high is below the floor of two, whatever smallest height the view allows.
    Object.SetTitle("H");
    View.MinTextHeightValue = 0;
    Presenter.TitleFont().SetFontSize(1);
    EXPECT_EQ(TPresenterTestView::Ink(DrawTitle()).Count, 0);
    // Below the view's smallest height.
    View.MinTextHeightValue = 20;
    Presenter.TitleFont().SetFontSize(14);
    EXPECT_EQ(TPresenterTestView::Ink(DrawTitle()).Count, 0);
    // Lowering the smallest height to 5 makes the same 14-pixel font draw again. This proves that
    // in the draw before, only the view's smallest height of 20 held the title back.
    View.MinTextHeightValue = 5;
    EXPECT_GT(TPresenterTestView::Ink(DrawTitle()).Count, 0);
}

// A presenter that keeps titles off through the hook.
class TSilentPresenter : public TPolyPresenter {
public:
    using TPolyPresenter::TPolyPresenter;
    // Sets Suppress for every object, so this presenter never lets a title through.
    void BeforeTitle(TEarthViewOwner&, TEarthObject&, bool& Suppress) override { Suppress = true; }
};

TEST_F(PresenterTitleTest, BeforeTitleCanSuppressIt)
{
    TSilentPresenter silent(&View, 2);
    // Copies the fixture's 14-pixel font, so the empty picture comes from the hook and not from a
    // font that differs from the one the other tests draw with.
    silent.TitleFont().Assign(&Presenter.TitleFont());
    silent.SetTitleAlignment(TTitleAlignment::taCenter);
    // Draws directly instead of through DrawTitle, because that helper always uses the fixture's
    // Presenter.
    View.BeginDrawing();
    silent.DrawTitle(View, Object, Object.State());
    EXPECT_EQ(TPresenterTestView::Ink(View.Picture()).Count, 0);
}

TEST_F(PresenterTitleTest, SelectedObjectsTitleInTheHighlight)
{
    Presenter.SetTitleAlignment(TTitleAlignment::taCenter);
    Presenter.TitleFont().SetFontColor(clBlue);
    Object.SetSelected(true);
    const QImage picture = DrawTitle();
    const auto ink = TPresenterTestView::Ink(picture);
    ASSERT_GT(ink.Count, 0);
    // The font is blue, yet the pixel at the ink's lower left must be pure red: a selected
    // object's title is drawn in the highlight.
    EXPECT_EQ(TPresenterTestView::Pixel(picture, ink.Left, ink.Bottom), 0xFF0000u);
}

}  // namespace
