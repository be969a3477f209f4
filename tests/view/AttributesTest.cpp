// Pens, brushes and fonts realised on a canvas: hatches and patterns as pixels, sizes in ground units
// following the scale, the colour adjustment, highlighting and rotated text.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <functional>

#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"
#include "projection/EarthProjection.h"
#include "support/TestEarthView.h"

namespace {

// Which pixels a hatch inks, given the phases A and B of its lines within the 8 x 8 cell.
using THatchLines = std::function<bool(int32_t X, int32_t Y, int32_t A, int32_t B)>;

// The brush style under test and the rule that says which pixels its lines should ink.
struct THatchCase {
    TEarthBrushStyle Style;
    THatchLines Ink;
};

class Hatches : public ::testing::TestWithParam<THatchCase> {};

// A 32 x 32 square filled with a black hatch over a red background colour inks exactly the lines of its
// kind, every eight pixels, and leaves the gaps alone.
TEST_P(Hatches, DrawLinesEveryEightPixelsAndLeaveTheGaps)
{
    // Each style is drawn once on a fresh 32 x 32 view, so the pixel checks below see only this
    // hatch.
    const THatchCase& c = GetParam();
    TTestEarthView view(32, 32);
    TEarthCanvas& canvas = view.BeginPaint();
    TEarthBrush brush;
    brush.SetBrush(clBlack, c.Style);
    brush.SetBrushBkColor(clRed);
    brush.Select(canvas, false);
    canvas.FillRect(TRect{0, 0, 32, 32});
    view.EndPaint();

    // The red background colour must not show anywhere: the gaps between the lines keep the white
    // the paint started with.
    EXPECT_EQ(view.CountPixels(clRed), 0);
    EXPECT_GT(view.CountPixels(clBlack), 0);
    // The test does not fix where the hatch starts, so it tries all 64 phase pairs and counts
    // those for which every pixel agrees. Single-direction styles ignore B, so a correct hatch of
    // that kind scores 8, not 1.
    int matches = 0;
    for (int32_t a = 0; a < 8; ++a)
        for (int32_t b = 0; b < 8; ++b) {
            bool same = true;
            // Both loops stop at the first pixel that disagrees, so a wrong phase costs little.
            for (int32_t y = 0; y < 32 && same; ++y)
                for (int32_t x = 0; x < 32 && same; ++x) same = (view.Pixel(x, y) == clBlack) == c.Ink(x, y, a, b);
            matches += same;
        }
    EXPECT_GE(matches, 1);
}

// Each helper is true on one line of every eight pixels, and A picks which one. Unused parameters
// let all four share the shape the lambdas call.
bool Row(int32_t, int32_t Y, int32_t A) { return Y % 8 == A; }
bool Column(int32_t X, int32_t, int32_t A) { return X % 8 == A; }
// Adding 32 keeps X - Y from going negative on the 32 x 32 canvas. For example, X 0 and Y 5 give
// 27, and 27 % 8 is 3, so that pixel belongs to phase 3.
bool Down(int32_t X, int32_t Y, int32_t A) { return (X - Y + 32) % 8 == A; }  // top left to bottom right
bool Up(int32_t X, int32_t Y, int32_t A) { return (X + Y) % 8 == A; }         // bottom left to top right

// The two crossed styles take independent phases A and B for their two families of lines, because
// the two families need not start at the same offset.
INSTANTIATE_TEST_SUITE_P(
    Styles, Hatches,
    ::testing::Values(
        THatchCase{bsHorizontal, [](int32_t x, int32_t y, int32_t a, int32_t) { return Row(x, y, a); }},
        THatchCase{bsVertical, [](int32_t x, int32_t y, int32_t a, int32_t) { return Column(x, y, a); }},
        THatchCase{bsFDiagonal, [](int32_t x, int32_t y, int32_t a, int32_t) { return Down(x, y, a); }},
        THatchCase{bsBDiagonal, [](int32_t x, int32_t y, int32_t a, int32_t) { return Up(x, y, a); }},
        THatchCase{bsCross, [](int32_t x, int32_t y, int32_t a, int32_t b) { return Row(x, y, a) || Column(x, y, b); }},
        THatchCase{bsDiagCross, [](int32_t x, int32_t y, int32_t a, int32_t b) { return Down(x, y, a) || Up(x, y, b); }}));

// Eight bytes, one per pixel row, with the high bit as the leftmost pixel of the 8-pixel cell.
struct TPatternCase {
    TEarthBrushStyle Style;
    TBrushPattern Rows;  // as the pattern table gives them
};

class Patterns : public ::testing::TestWithParam<TPatternCase> {};

// Ink in the brush colour, set bits in the background colour, both aligned to the device origin.
TEST_P(Patterns, PaintInkAndBackgroundFromTheDeviceOrigin)
{
    const TPatternCase& c = GetParam();
    // The test first checks that the pattern table gives these exact rows, then checks that the
    // canvas paints them.
    EXPECT_EQ(BrushPattern(c.Style), c.Rows);
    // In the opaque pass the background colour is red. In the other pass it equals the black ink,
    // and then the set bits are expected to stay white.
    for (const bool opaque : {true, false}) {
        TTestEarthView view(40, 40);
        TEarthCanvas& canvas = view.BeginPaint();
        TEarthBrush brush;
        brush.SetBrush(clBlack, c.Style);
        brush.SetBrushBkColor(opaque ? clRed : clBlack);
        brush.Select(canvas, false);
        // The rectangle starts at (3, 5), not at a multiple of 8, so a pattern aligned to the
        // rectangle's corner would fail the check below.
        canvas.FillRect(TRect{3, 5, 35, 37});
        view.EndPaint();
        for (int32_t y = 5; y < 37; ++y)
            for (int32_t x = 3; x < 35; ++x) {
                // The bit is taken from the device coordinates. For pixel (3, 5) that is row 5 and
                // bit 7 - 3 = 4, so for bsPattern6 (row 5 = 0xFF) the pixel is background.
                const bool background = (c.Rows[y % 8] >> (7 - x % 8)) & 1;
                const TColor expected = !background ? clBlack : opaque ? clRed : clWhite;
                ASSERT_EQ(view.Pixel(x, y), expected) << "at " << x << "," << y << (opaque ? " opaque" : " transparent");
            }
        // Column 2 lies left of the fill, and column 35 is the rectangle's right edge, which
        // FillRect leaves out.
        EXPECT_EQ(view.Pixel(2, 20), clWhite);
        EXPECT_EQ(view.Pixel(35, 20), clWhite);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Patterns,
    ::testing::Values(TPatternCase{bsPattern1, {0x7F, 0xFF, 0xF7, 0xFF, 0x7F, 0xFF, 0xF7, 0xFF}},
                      TPatternCase{bsPattern6, {0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF}},
                      TPatternCase{bsPattern12, {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F}},
                      TPatternCase{bsPattern31, {0x4E, 0xCF, 0xFC, 0xE4, 0x27, 0x3F, 0xF3, 0x72}},
                      TPatternCase{bsPattern50, {0x88, 0x76, 0x70, 0x70, 0x88, 0x67, 0x07, 0x07}}));

// The canvas is cut into three bands: columns 0-3 are plain, 4-6 are highlighted and 7-9 are
// clear. That gives 40, 30 and 30 pixels.
TEST(Brushes, SolidClearAndHighlighted)
{
    TTestEarthView view(10, 10);
    TEarthCanvas& canvas = view.BeginPaint();
    TEarthBrush brush;
    brush.SetBrush(clRed, bsSolid);
    // A solid brush takes its fill colour as its background colour too.
    EXPECT_EQ(brush.BrushBkColor(), clRed);
    brush.Select(canvas, false);
    canvas.FillRect(TRect{0, 0, 4, 10});
    // Selecting with the highlight flag fills with the view's selected colour instead of red.
    brush.Select(canvas, true);
    canvas.FillRect(TRect{4, 0, 7, 10});
    brush.SetBrushStyle(bsClear);
    brush.Select(canvas, false);
    canvas.FillRect(TRect{7, 0, 10, 10});
    view.EndPaint();
    EXPECT_EQ(view.CountPixels(clRed), 40);
    EXPECT_EQ(view.CountPixels(TTestEarthView::SELECTED_COLOR), 30);
    EXPECT_EQ(view.CountPixels(clWhite), 30);
}

// Colour values with a system meaning resolve through the application palette. Plain colours and
// clNone pass through unchanged.
TEST(Colours, SystemColoursComeFromThePaletteAndNoneDrawsNothing)
{
    const QPalette palette = QGuiApplication::palette();
    const auto rgb = [](const QColor& c) { return RGBColor(c.red(), c.green(), c.blue()); };
    EXPECT_EQ(ColorToRGB(clBtnFace), rgb(palette.color(QPalette::Button)));
    EXPECT_EQ(ColorToRGB(clWindow), rgb(palette.color(QPalette::Base)));
    EXPECT_EQ(ColorToRGB(clHighlight), rgb(palette.color(QPalette::Highlight)));
    EXPECT_EQ(ColorToRGB(clRed), clRed);
    EXPECT_EQ(ColorToRGB(clNone), clNone);

    // A button-face fill is the palette's button colour, not the dark red its low bytes would give.
    TTestEarthView view(10, 10);
    TEarthCanvas& canvas = view.BeginPaint();
    TEarthBrush face;
    face.SetBrush(clBtnFace, bsSolid);
    face.Select(canvas, false);
    canvas.FillRect(TRect{0, 0, 5, 10});
    TEarthBrush none;
    none.SetBrush(clNone, bsSolid);
    none.Select(canvas, false);
    canvas.FillRect(TRect{5, 0, 10, 10});
    TEarthPen pen;
    pen.SetPenColor(clNone);
    pen.Select(canvas, false);
    const TPoint line[] = {{0, 5}, {10, 5}};
    canvas.Polyline(line, 2);
    view.EndPaint();
    // The button-face half covers 5 x 10 = 50 pixels. The clNone brush and the clNone pen leave
    // the other 50 white, even where the line crosses them.
    EXPECT_EQ(view.CountPixels(ColorToRGB(clBtnFace)), 50);
    EXPECT_EQ(view.CountPixels(clWhite), 50);

    // The layer adjustment mixes resolved colours; no colour stays none.
    canvas.SetAdjustTarget(clBtnFace);
    canvas.SetAdjustPercent(100);
    EXPECT_EQ(canvas.AdjustColor(clBlack), ColorToRGB(clBtnFace));
    EXPECT_EQ(canvas.AdjustColor(clNone), clNone);
}

// The thickness of a horizontal line drawn with Pen across the middle of the canvas.
int LineThickness(TTestEarthView& View, TEarthPen& Pen)
{
    TEarthCanvas& canvas = View.BeginPaint();
    Pen.Select(canvas, false);
    const TPoint line[] = {{10, 100}, {190, 100}};
    canvas.Polyline(line, 2);
    View.EndPaint();
    int n = 0;
    for (int32_t y = 0; y < 200; ++y) n += View.Pixel(100, y) == Pen.PenColor() ? 1 : 0;
    return n;
}

// The pixel width tracks the ground width times the scale factor. For example, 97,192 x 1e-4 is
// 9.7 (about 10), x 2e-4 is 19.4 (about 19), and x 5e-5 is 4.9 (about 5).
TEST(Pens, WidthInKilometresFollowsTheScale)
{
    TTestEarthView view(200, 200);
    TEarthPen pen;
    pen.SetPen(clBlue, psSolid, TEarthUnitTypes::Kilometer, 2);  // 97,192 Earth units
    view.Projection().SetScaleFactor(1e-4L);
    EXPECT_NEAR(LineThickness(view, pen), 10, 1);
    view.Projection().SetScaleFactor(2e-4L);
    EXPECT_NEAR(LineThickness(view, pen), 19, 1);
    view.Projection().SetScaleFactor(5e-5L);
    EXPECT_NEAR(LineThickness(view, pen), 5, 1);
}

// 100 m is 4,859.6 units. At scale 0.01 that makes 48.6, rounded to 49, and at 0.02 it makes 97.2,
// rounded to 97.
TEST(Pens, PixelWidthIsNotMadeAgainForANewScale)
{
    TTestEarthView view(200, 200);
    TEarthPen pixels, meters;
    pixels.SetPen(clBlack, psSolid, TEarthUnitTypes::Pixel, 3);
    meters.SetPen(clBlack, psSolid, TEarthUnitTypes::Meter, 100);
    TEarthCanvas& canvas = view.BeginPaint();
    view.Projection().SetScaleFactor(0.01L);
    pixels.Select(canvas, false);
    meters.Select(canvas, false);
    EXPECT_EQ(pixels.DevicePen().width(), 3);
    EXPECT_EQ(meters.DevicePen().width(), 49);
    // A new resolution alone shows in a pen only when it is made again.
    canvas.SetDevicePPI(192);
    view.Projection().SetScaleFactor(0.02L);
    pixels.Select(canvas, false);
    meters.Select(canvas, false);
    view.EndPaint();
    EXPECT_EQ(pixels.DevicePen().width(), 3);
    EXPECT_EQ(meters.DevicePen().width(), 97);
}

// Halfway from red to white the green and blue channels rise from 0 to 127.5, which the canvas
// gives as 128.
TEST(Pens, ColourAdjustmentMakesTheDevicePenAgain)
{
    TTestEarthView view(20, 20);
    TEarthCanvas& canvas = view.BeginPaint();
    TEarthPen pen;
    pen.SetPen(clRed, psSolid, TEarthUnitTypes::Pixel, 1);
    pen.Select(canvas, false);
    EXPECT_EQ(pen.DevicePen().color(), QColor(255, 0, 0));
    canvas.SetAdjustTarget(clWhite);
    canvas.SetAdjustPercent(50);
    // The canvas adjustment changed since the first Select, so this Select makes a new device pen
    // with the adjusted colour.
    pen.Select(canvas, false);
    EXPECT_EQ(pen.DevicePen().color(), QColor(255, 128, 128));
    // The highlight uses the selected colour as it is, and the 50 percent adjustment does not
    // touch it.
    pen.Select(canvas, true);
    EXPECT_EQ(canvas.Painter().pen().color(), ToQColor(TTestEarthView::SELECTED_COLOR));
    view.EndPaint();
}

// A pixel width is counted at 96 pixels per inch. On a 192-ppi canvas the same 2-pixel pen becomes
// 2 x 192 / 96 = 4 pixels.
TEST(Pens, AnotherCanvasGetsItsOwnDevicePen)
{
    TTestEarthView screen(20, 20), printer(20, 20);
    printer.Canvas().SetDevicePPI(192);
    TEarthPen pen;
    pen.SetPen(clBlack, psSolid, TEarthUnitTypes::Pixel, 2);
    pen.Select(screen.BeginPaint(), false);
    EXPECT_EQ(pen.DevicePen().width(), 2);
    pen.Select(printer.BeginPaint(), false);
    EXPECT_EQ(pen.DevicePen().width(), 4);
    screen.EndPaint();
    printer.EndPaint();
}

// The bounds of every non-white pixel: (left, top, right, bottom) inclusive.
TRect InkBounds(const TTestEarthView& View, int32_t W, int32_t H)
{
    // The bounds start inverted, so if no pixel is inked, Right stays below Left.
    TRect r{W, H, -1, -1};
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x)
            if (View.Pixel(x, y) != clWhite)
                r = TRect{std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x), std::max(r.Bottom, y)};
    return r;
}

// The angle is in tenths of a degree, so 900 is 90 degrees, and angle / 900 picks slot 0 or 1.
TEST(Fonts, AngleTurnsTheTextCounterClockwiseAboutItsTopLeft)
{
    TRect bounds[2];
    for (const int32_t angle : {0, 900}) {
        TTestEarthView view(120, 120);
        TEarthCanvas& canvas = view.BeginPaint();
        TEarthFont font;
        font.SetFont("DejaVu Sans", clBlack, 0, angle, TEarthUnitTypes::Pixel, 20);
        font.Select(canvas, false);
        canvas.TextOut(50, 80, "WWWW");
        view.EndPaint();
        bounds[angle / 900] = InkBounds(view, 120, 120);
    }
    const TRect flat = bounds[0], turned = bounds[1];
    EXPECT_GT(flat.Right - flat.Left, 2 * (flat.Bottom - flat.Top));
    // Text unturned hangs below and right of its point (50, 80), which shows that the point is the
    // top left of the text.
    EXPECT_GE(flat.Top, 80);
    EXPECT_GE(flat.Left, 50);
    // Turned by 90 degrees the text runs upward from the point, its tops facing left.
    EXPECT_GT(turned.Bottom - turned.Top, 2 * (turned.Right - turned.Left));
    EXPECT_LE(turned.Bottom, 80);
    EXPECT_GE(turned.Left, 50);
    // Turned, the text's height should match the flat text's width to within an eighth.
    EXPECT_NEAR(turned.Bottom - turned.Top, flat.Right - flat.Left, (flat.Right - flat.Left) / 8);
}

TEST(Fonts, TextColourAdjustedOrHighlighted)
{
    TTestEarthView view(60, 30);
    TEarthCanvas& canvas = view.BeginPaint();
    // The adjustment moves blue (0, 0, 255) halfway to white, giving (128, 128, 255). The pixel
    // counts below require more than 20 pixels of exactly that colour and of the selected colour.
    canvas.SetAdjustTarget(clWhite);
    canvas.SetAdjustPercent(50);
    TEarthFont font;
    font.SetFont("DejaVu Sans", clBlue, fsBold, 0, TEarthUnitTypes::Pixel, 16);
    font.Select(canvas, false);
    EXPECT_EQ(canvas.TextColor(), QColor(128, 128, 255));
    canvas.TextOut(2, 2, "Hi");
    font.Select(canvas, true);
    EXPECT_EQ(canvas.TextColor(), ToQColor(TTestEarthView::SELECTED_COLOR));
    canvas.TextOut(30, 2, "Hi");
    view.EndPaint();
    EXPECT_GT(view.CountPixels(RGBColor(128, 128, 255)), 20);
    EXPECT_GT(view.CountPixels(TTestEarthView::SELECTED_COLOR), 20);
}

// The view allows text from 8 to 12 pixels high. Size 5 is below that and gets no device font,
// size 30 is clamped to 12, and size 10 passes unchanged.
TEST(Fonts, HeightLimitsOfTheView)
{
    TTestEarthView view(20, 20);
    view.SetMinTextHeight(8);
    view.SetMaxTextHeight(12);
    TEarthCanvas& canvas = view.BeginPaint();
    TEarthFont font;
    font.SetFont("DejaVu Sans", clBlack, 0, 0, TEarthUnitTypes::Pixel, 5);
    font.Select(canvas, false);
    EXPECT_FALSE(font.HasDevice());
    font.SetFontSize(30);
    font.Select(canvas, false);
    ASSERT_TRUE(font.HasDevice());
    EXPECT_EQ(font.DeviceFont().pixelSize(), 12);
    font.SetFontSize(10);
    font.Select(canvas, false);
    EXPECT_EQ(font.DeviceFont().pixelSize(), 10);
    EXPECT_TRUE(font.DeviceFont().styleStrategy() & QFont::NoAntialias);
    view.EndPaint();
}

// 1 km is 48,596 units. Times 4e-4 that is 19.4, which gives 19.
TEST(Fonts, SizeInGroundUnitsFollowsTheScale)
{
    TTestEarthView view(20, 20);
    TEarthCanvas& canvas = view.BeginPaint();
    TEarthFont font;
    font.SetFont("DejaVu Sans", clBlack, 0, 0, TEarthUnitTypes::Kilometer, 1);
    view.Projection().SetScaleFactor(2e-4L);  // 48,596 units make 9.7 pixels
    font.Select(canvas, false);
    EXPECT_EQ(font.DeviceFont().pixelSize(), 10);
    view.Projection().SetScaleFactor(4e-4L);
    font.Select(canvas, false);
    EXPECT_EQ(font.DeviceFont().pixelSize(), 19);
    view.EndPaint();
}

// The canvas's symbol font must be made on the device and must hold the filled-circle glyph.
TEST(Fonts, SymbolFaceHasGlyphs)
{
    TTestEarthView view(10, 10);
    TEarthCanvas& canvas = view.BeginPaint();
    canvas.SymbolFont().Select(canvas, false);
    ASSERT_TRUE(canvas.SymbolFont().HasDevice());
    EXPECT_TRUE(QFontMetrics(canvas.SymbolFont().DeviceFont()).inFont(QChar(0x25CF)));  // a black circle
    view.EndPaint();
}

// Font equality ignores the case of the face name but not the angle. A pen never equals a brush.
TEST(Attributes, EqualityCloningAndRegistration)
{
    TEarthFont a, b;
    a.SetFont("Arial", clRed, fsItalic, 450, TEarthUnitTypes::Meter, 12);
    b.SetFont("ARIAL", clRed, fsItalic, 450, TEarthUnitTypes::Meter, 12);
    EXPECT_TRUE(a.Equals(b));
    b.SetFontAngle(0);
    EXPECT_FALSE(a.Equals(b));

    TEarthPen pen;
    pen.SetPen(clGreen, psDot, TEarthUnitTypes::Foot, 7);
    TEarthBrush brush;
    brush.SetBrush(clGreen, bsPattern7);
    brush.SetBrushBkColor(clYellow);
    EXPECT_FALSE(pen.Equals(brush));
    for (const TEarthAttribute* attribute : std::initializer_list<const TEarthAttribute*>{&a, &pen, &brush}) {
        // A clone has its source's class and compares equal to it.
        const std::unique_ptr<TEarthAttribute> copy = attribute->Clone();
        EXPECT_EQ(copy->ClassInfo(), attribute->ClassInfo());
        EXPECT_TRUE(copy->Equals(*attribute));
    }
    // Assigning across attribute kinds throws. Class lookup by name ignores case, as "tearthbrush"
    // shows.
    EXPECT_THROW(pen.Assign(&brush), std::exception);
    for (const char* name : {"TEarthPen", "tearthbrush", "TEarthFont", "TEarthAttribute"})
        EXPECT_NE(GetEarthClass(name), nullptr) << name;
}

// Setting a property drops the cached device pen, and the next Select makes it again with the new
// colour.
TEST(Attributes, ChangingAPropertyReleasesTheDeviceObject)
{
    TTestEarthView view(10, 10);
    TEarthCanvas& canvas = view.BeginPaint();
    TEarthPen pen;
    pen.Select(canvas, false);
    EXPECT_TRUE(pen.HasDevice());
    pen.SetPenColor(clRed);
    EXPECT_FALSE(pen.HasDevice());
    pen.Select(canvas, false);
    EXPECT_EQ(pen.DevicePen().color(), QColor(255, 0, 0));
    view.EndPaint();
}

}  // namespace
