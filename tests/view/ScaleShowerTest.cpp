// The scale bar: its settings, the label text, the bar's place and shape, and the label font it lends
// the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>

#include "model/EarthFont.h"
#include "support/DecorationTestView.h"
#include "view/EarthScaleShower.h"

namespace {

// Each test gets a 400 by 300 pixel view on the flat projection and a scale shower bound to that
// view. Cases that need another view size or print zoom build their own view instead.
class ScaleShowerTest : public ::testing::Test {
protected:
    ScaleShowerTest() { view.UseModel("TCartesianPrj", 1e-5L); }

    // A scale at which one inch of the canvas shows UnitsPerInch Earth units.
    void ShowPerInch(int32_t UnitsPerInch)
    {
        // The scale factor is device pixels per inch over Earth units per inch. At 96 PPI and
        // 225000 units, one 96-pixel inch covers exactly 225000 units. The assertion makes sure
        // the projection reports that same integer back, so a label case cannot quietly run at
        // some other scale.
        view.Projection().SetScaleFactor(Extended(view.Canvas().DevicePPI()) / UnitsPerInch);
        ASSERT_EQ(view.Projection().UnitsPerInch(), UnitsPerInch);
    }
    // Paints only the scale shower onto a fresh image from the view, so every coloured pixel in
    // the result comes from the bar or its label.
    QImage Paint() { return view.PaintWith([&](TEarthCanvas& Canvas) { scale.Paint(Canvas); }); }

    TDecorationTestView view{400, 300};
    // At the default positions 150 and 50, the bar's left end lands at x = 400 - 150 = 250 and the
    // label's top at y = 300 - 50 = 250.
    TEarthScaleShower scale{&view};
};

// ---------------------------------------------------------------------------------------------
// Settings

TEST_F(ScaleShowerTest, StartsAsANewViewShowsIt)
{
    // These defaults are the ones a freshly created view shows: a red 12-point label and red bar,
    // nautical miles, and the bar placed 150 pixels from the right and 50 from the bottom.
    EXPECT_TRUE(scale.Visible());
    EXPECT_EQ(scale.Font().pointSize(), 12);
    EXPECT_EQ(scale.FontColor(), QColor(255, 0, 0));
    EXPECT_EQ(scale.Pen().color(), QColor(255, 0, 0));
    EXPECT_EQ(scale.Units(), TEarthUnitTypes::NauticalMile);
    EXPECT_EQ(scale.PositionX(), 150);
    EXPECT_EQ(scale.PositionY(), 50);
    EXPECT_EQ(scale.GetClassNameStr(), "TEarthScaleShower");
}

// Change applies one new value, and Took checks that the getter reads that value back.
struct SetterCase {
    const char* Name;
    std::function<void(TEarthScaleShower&)> Change;
    std::function<bool(const TEarthScaleShower&)> Took;
};

class ScaleSetterTest : public ScaleShowerTest, public ::testing::WithParamInterface<SetterCase> {};

// The first change must cost exactly one redraw. Setting the same value a second time must leave
// the count at one, so each setter compares before it repaints.
TEST_P(ScaleSetterTest, StoresAndRepaintsOnChange)
{
    const SetterCase& c = GetParam();
    view.ClearRecords();
    c.Change(scale);
    EXPECT_TRUE(c.Took(scale));
    EXPECT_EQ(view.Redraws, 1);
    c.Change(scale);
    EXPECT_EQ(view.Redraws, 1) << "the same value again";
}

// Each call builds a new font, so the Font case relies on QFont comparing by value rather than by
// identity.
QFont BoldFont()
{
    QFont f("DejaVu Serif");
    f.setBold(true);
    return f;
}

// PositionY -4 is stored as given. Nothing here clamps a position on the way in; out-of-view
// positions are judged only when painting, as the hidden cases show.
INSTANTIATE_TEST_SUITE_P(
    Setters, ScaleSetterTest,
    ::testing::Values(
        SetterCase{"Visible", [](auto& s) { s.SetVisible(false); }, [](const auto& s) { return !s.Visible(); }},
        SetterCase{"Font", [](auto& s) { s.SetFont(BoldFont()); }, [](const auto& s) { return s.Font() == BoldFont(); }},
        SetterCase{"FontColor", [](auto& s) { s.SetFontColor(Qt::green); },
                   [](const auto& s) { return s.FontColor() == QColor(Qt::green); }},
        SetterCase{"Pen", [](auto& s) { s.SetPen(QPen(Qt::blue, 2)); },
                   [](const auto& s) { return s.Pen() == QPen(Qt::blue, 2); }},
        SetterCase{"Units", [](auto& s) { s.SetUnits(TEarthUnitTypes::Kilometer); },
                   [](const auto& s) { return s.Units() == TEarthUnitTypes::Kilometer; }},
        SetterCase{"PositionX", [](auto& s) { s.SetPositionX(300); }, [](const auto& s) { return s.PositionX() == 300; }},
        SetterCase{"PositionY", [](auto& s) { s.SetPositionY(-4); }, [](const auto& s) { return s.PositionY() == -4; }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------------------------------------
// The label

struct LabelCase {
    const char* Name;
    TEarthUnitTypes Units;
    int32_t UnitsPerInch;
    const char* Label;
};

class ScaleLabelTest : public ScaleShowerTest, public ::testing::WithParamInterface<LabelCase> {};

// The label gives the Earth distance that one inch of the device covers, converted to the chosen
// units.
TEST_P(ScaleLabelTest, ReadsTheDistanceOfOneInch)
{
    const LabelCase& c = GetParam();
    ShowPerInch(c.UnitsPerInch);
    scale.SetUnits(c.Units);
    EXPECT_EQ(scale.Label(view.Canvas()).toStdString(), c.Label);
}

// By these cases a nautical mile is 90000 units. Below ten the label has four decimals and no
// space, e.g. 225000 / 90000 = 2.5 gives "2.5000NM". From ten up it is a whole number with a
// space. Halves go to the even number: 945000 gives 10.5, read "10", and 1035000 gives 11.5, read
// "12". A degree is 5400000 units, so 2700000 gives 0.5. A kilometre is about 48596 units. Earth
// units are printed whole, with no grouping.
INSTANTIATE_TEST_SUITE_P(
    Labels, ScaleLabelTest,
    ::testing::Values(LabelCase{"BelowTen", TEarthUnitTypes::NauticalMile, 225000, "2.5000NM"},
                      LabelCase{"AboveTen", TEarthUnitTypes::NauticalMile, 2250000, "25 NM"},
                      LabelCase{"JustBelowTen", TEarthUnitTypes::NauticalMile, 899991, "9.9999NM"},
                      LabelCase{"Ten", TEarthUnitTypes::NauticalMile, 900000, "10 NM"},
                      LabelCase{"HalfRoundsToEvenDown", TEarthUnitTypes::NauticalMile, 945000, "10 NM"},
                      LabelCase{"HalfRoundsToEvenUp", TEarthUnitTypes::NauticalMile, 1035000, "12 NM"},
                      LabelCase{"Kilometres", TEarthUnitTypes::Kilometer, 48596, "1.0000KM"},
                      LabelCase{"Degrees", TEarthUnitTypes::Degree, 2700000, "0.5000D"},
                      LabelCase{"NoThousandsSeparator", TEarthUnitTypes::EarthUnit, 1234567, "1234567 GU"},
                      // Pixels measure the inch of the device itself.
                      LabelCase{"Pixels", TEarthUnitTypes::Pixel, 225000, "96 PI"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------------------------------------
// The bar: one inch long, its left end PositionX from the right edge, its line 20 pixels below the
// label's top, end ticks 4 and 5 pixels high (the polyline leaves out its last pixel).

struct BarCase {
    const char* Name;
    int32_t Width, Height;
    int32_t PositionX, PositionY;
    // At zoom 2 the device inch is twice the screen's, and the bar's offsets, ticks and positions
    // all double with it.
    int Zoom;  // device pixels per screen pixel, as when printing
    // The expected left end of the bar and top of the label, in device pixels.
    int32_t X0, Y0;
};

// This suite has no fixture because each case needs its own view size and zoom.
class ScaleBarTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(ScaleBarTest, SitsWherePositionsPutItAndIsOneInchLong)
{
    const BarCase& c = GetParam();
    TDecorationTestView view(c.Width, c.Height);
    view.UseModel("TCartesianPrj", 1e-5L);
    view.Canvas().SetDevicePPI(c.Zoom * view.Canvas().ScreenPPI());
    TEarthScaleShower scale(&view);
    scale.SetPositionX(c.PositionX);
    scale.SetPositionY(c.PositionY);
    // A zero-width blue pen with flat caps paints exactly the polyline's pixels, so the bar can be
    // compared pixel for pixel.
    scale.SetPen(QPen(Qt::blue, 0, Qt::SolidLine, Qt::FlatCap));
    // Green text keeps the label's pixels apart from the blue bar's.
    scale.SetFontColor(Qt::green);
    const QImage image = view.PaintWith([&](TEarthCanvas& Canvas) { scale.Paint(Canvas); });

    // The bar is DevicePPI pixels long. Its line lies 20 * Zoom below the label's top, e.g. y =
    // 270 for the default case.
    const int inch = view.Canvas().DevicePPI(), line = c.Y0 + 20 * c.Zoom;
    TPixelSet bar;
    // The left tick runs from 16 * Zoom below the top down to the line. The right tick starts one
    // pixel under 15 * Zoom. At zoom 1 both ticks cover y = 266..270, and at zoom 2 they differ by
    // one pixel.
    for (int y = c.Y0 + 16 * c.Zoom; y <= line; ++y) bar.emplace(c.X0, y);
    for (int x = c.X0; x <= c.X0 + inch; ++x) bar.emplace(x, line);
    for (int y = c.Y0 + 15 * c.Zoom + 1; y <= line; ++y) bar.emplace(c.X0 + inch, y);
    EXPECT_EQ(PixelsOf(image, QColor(Qt::blue)), bar);

    // "0" over the left end, the label over the right end, both between the label's top and the bar.
    const TPixelSet text = PixelsOf(image, QColor(Qt::green));
    ASSERT_FALSE(text.empty());
    // Slot 0 gathers the horizontal extent of the glyphs left of the bar's middle (the "0"). Slot
    // 1 gathers those right of it (the label).
    int left[2] = {INT_MAX, INT_MAX}, right[2] = {INT_MIN, INT_MIN};
    for (const auto& [x, y] : text) {
        EXPECT_GE(y, c.Y0);
        EXPECT_LT(y, c.Y0 + 16 * c.Zoom);
        const int which = x < c.X0 + inch / 2 ? 0 : 1;
        left[which] = std::min(left[which], x);
        right[which] = std::max(right[which], x);
    }
    // The centre of each glyph group must sit within 2 * Zoom pixels of its bar end.
    EXPECT_NEAR((left[0] + right[0]) / 2.0, c.X0, 2.0 * c.Zoom) << "the zero";
    EXPECT_NEAR((left[1] + right[1]) / 2.0, c.X0 + inch, 2.0 * c.Zoom) << "the label";
}

// The left end is Width - PositionX * Zoom and the top is Height - PositionY * Zoom. A left end at
// or past the left edge, or a top above y = 2, falls back to the default places. For example,
// PositionX 400 gives x = 0 and falls back to 250, while 399 gives x = 1 and is kept. Printed: 800
// - 150 * 2 = 500.
INSTANTIATE_TEST_SUITE_P(
    Positions, ScaleBarTest,
    ::testing::Values(BarCase{"Default", 400, 300, 150, 50, 1, 250, 250},
                      BarCase{"Moved", 400, 300, 300, 100, 1, 100, 200},
                      BarCase{"PositionXBeyondTheView", 400, 300, 500, 50, 1, 250, 250},
                      BarCase{"LeftEndAtTheEdgeFallsBack", 400, 300, 400, 50, 1, 250, 250},
                      BarCase{"LeftEndOneIn", 400, 300, 399, 50, 1, 1, 250},
                      BarCase{"TopAtOneFallsBack", 400, 300, 150, 299, 1, 250, 250},
                      BarCase{"TopAtTwo", 400, 300, 150, 298, 1, 250, 2},
                      BarCase{"Printed", 800, 600, 150, 50, 2, 500, 500},
                      BarCase{"PrintedBeyondTheView", 800, 600, 500, 50, 2, 500, 500}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct HiddenCase {
    const char* Name;
    std::function<void(TEarthScaleShower&)> Change;
};

class ScaleHiddenTest : public ScaleShowerTest, public ::testing::WithParamInterface<HiddenCase> {};

// The image must stay all white, every pixel of it.
TEST_P(ScaleHiddenTest, DrawsNothing)
{
    GetParam().Change(scale);
    const QImage image = Paint();
    EXPECT_EQ(PixelsOf(image, Qt::white).size(), size_t(image.width()) * image.height());
}

// Positions that would put the bar's left end at or past the right edge, or its top below the
// bottom, hide the scale instead of falling back. Extreme values are included.
INSTANTIATE_TEST_SUITE_P(
    Hidden, ScaleHiddenTest,
    ::testing::Values(HiddenCase{"Invisible", [](auto& s) { s.SetVisible(false); }},
                      HiddenCase{"RightOfTheView", [](auto& s) { s.SetPositionX(-200); }},
                      HiddenCase{"FarRightOfTheView", [](auto& s) { s.SetPositionX(INT32_MIN); }},
                      HiddenCase{"BelowTheView", [](auto& s) { s.SetPositionY(-1); }},
                      HiddenCase{"FarBelowTheView", [](auto& s) { s.SetPositionY(INT32_MIN); }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Just beyond the right edge the "0", centred on the bar's left end, still reaches into the view.
TEST_F(ScaleShowerTest, AZeroJustBeyondTheRightEdgeShowsItsLeftHalf)
{
    scale.SetFontColor(Qt::green);
    // PositionX -1 puts the left end at x = 401, one pixel beyond the view. Only glyph pixels at x
    // 392 or more may appear, and none above the default top at y = 250.
    scale.SetPositionX(-1);
    const QImage image = Paint();
    const TPixelSet text = PixelsOf(image, QColor(Qt::green));
    ASSERT_FALSE(text.empty());
    for (const auto& [x, y] : text) {
        EXPECT_GE(x, image.width() - 8);
        EXPECT_GE(y, 250);
    }
}

// The last layer drawn may leave a colour adjustment on the canvas; the scale bar keeps its colours.
TEST_F(ScaleShowerTest, KeepsItsColoursUnderALayerTint)
{
    // A 50% adjustment left on the canvas must not reach the label's green or the bar's default
    // red. The pixel (250, 270) is the bar's left end on its line.
    view.Canvas().SetAdjustPercent(50);
    scale.SetFontColor(QColor(0, 128, 0));
    const QImage image = Paint();
    EXPECT_FALSE(PixelsOf(image, QColor(0, 128, 0)).empty()) << "the label";
    EXPECT_TRUE(PixelsOf(image, QColor(255, 0, 0)).count({250, 270})) << "the bar";
}

// ---------------------------------------------------------------------------------------------
// The label font: the canvas's symbol font takes the face, colour and style of Font, in pixels.

struct FontCase {
    const char* Name;
    std::function<QFont()> Font;
    // Gets the screen PPI, not the device PPI, so the expected pixel height follows the screen's
    // resolution.
    std::function<int32_t(int32_t ScreenPPI)> PixelHeight;
    TFontStyles Styles;
};

class ScaleFontTest : public ScaleShowerTest, public ::testing::WithParamInterface<FontCase> {};

// The symbol font's angle is set to 900 first so the test can show that painting resets it to 0
// rather than just leaving it untouched.
TEST_P(ScaleFontTest, LendsTheCanvasItsFontInPixels)
{
    const FontCase& c = GetParam();
    const QFont font = c.Font();
    scale.SetFont(font);
    scale.SetFontColor(QColor(0, 128, 0));
    TEarthFont& symbols = view.Canvas().SymbolFont();
    symbols.SetFontAngle(900);
    Paint();
    EXPECT_EQ(symbols.FontName(), font.family().toStdString());
    EXPECT_EQ(symbols.FontColor(), RGBColor(0, 128, 0));
    EXPECT_EQ(symbols.FontStyle(), c.Styles);
    EXPECT_EQ(symbols.FontUnit(), TEarthUnitTypes::Pixel);
    // A point size becomes pixels as points * ScreenPPI / 72, e.g. 12 pt at 96 PPI gives 16
    // pixels. A font already sized in pixels keeps its pixel size.
    EXPECT_EQ(symbols.FontSize(), c.PixelHeight(view.Canvas().ScreenPPI()));
    EXPECT_EQ(symbols.FontAngle(), 0);
}

QFont PointFont(int Points, bool Bold, bool Italic)
{
    QFont f("DejaVu Sans");
    f.setPointSize(Points);
    f.setBold(Bold);
    f.setItalic(Italic);
    return f;
}

// Underline and strike-out must come through as fsUnderline and fsStrikeOut, and a pixel size must
// not be converted.
QFont PixelFont(int Pixels)
{
    QFont f("DejaVu Serif");
    f.setPixelSize(Pixels);
    f.setUnderline(true);
    f.setStrikeOut(true);
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, ScaleFontTest,
    ::testing::Values(FontCase{"Points", [] { return PointFont(12, false, false); },
                               [](int32_t Ppi) { return MulDiv(12, Ppi, 72); }, 0},
                      FontCase{"BoldItalicPoints", [] { return PointFont(9, true, true); },
                               [](int32_t Ppi) { return MulDiv(9, Ppi, 72); }, fsBold | fsItalic},
                      FontCase{"Pixels", [] { return PixelFont(20); }, [](int32_t) { return 20; },
                               fsUnderline | fsStrikeOut}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
