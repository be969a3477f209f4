// Unit-aware sizes, the colour adjustment, the bitmap and resizing of the Earth canvas.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/EarthException.h"
#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"
#include "projection/EarthProjection.h"
#include "support/TestEarthView.h"

namespace {

// One row of the unit table: a size in a unit, the device resolution and projection scale to
// convert at, and the device pixels expected from both conversions.
struct TSizeCase {
    const char* Name;
    TEarthUnitTypes Unit;
    int32_t Size;
    int32_t DevicePPI;
    Extended Scale;
    int32_t Pixels;      // SizeToPixels
    int32_t FontPixels;  // FontSizeToPixels: the unit is rounded to whole Earth units first
};

class CanvasSizes : public ::testing::TestWithParam<TSizeCase> {};

TEST_P(CanvasSizes, ConvertsToDevicePixels)
{
    const TSizeCase& c = GetParam();
    TTestEarthView view(200, 200);
    view.Projection().SetScaleFactor(c.Scale);
    // The expected pixels were worked out for exactly this scale, so the case stops here if the
    // projection stores a different factor.
    ASSERT_EQ(view.Projection().ScaleFactor(), c.Scale);
    view.Canvas().SetDevicePPI(c.DevicePPI);
    EXPECT_EQ(view.Canvas().SizeToPixels(c.Size, c.Unit), c.Pixels);
    EXPECT_EQ(view.Canvas().FontSizeToPixels(c.Size, c.Unit), c.FontPixels);
}

// The Meters row traces as 100 m, about 4,860 Earth units, times 0.02 giving 97.2 and so 97
// pixels, while the font path takes 49 units per metre, so 4,900 times 0.02 gives 98. Kilometer
// gives 2 × 48,596 × 1e-4 = 9.7, so 10. At 96 PPI a screen pixel is one device pixel. The lambda
// names each case after its Name field.
INSTANTIATE_TEST_SUITE_P(
    Units, CanvasSizes,
    ::testing::Values(
        // Screen pixels become device pixels, rounded half away from zero (62.5 -> 63).
        TSizeCase{"PixelPrinted", TEarthUnitTypes::Pixel, 10, 600, 1e-6L, 63, 63},
        TSizeCase{"PixelOnScreen", TEarthUnitTypes::Pixel, 10, 96, 1e-6L, 10, 10},
        // 100 m = 4,860 Earth units; a metre alone rounds to 49.
        TSizeCase{"Meters", TEarthUnitTypes::Meter, 100, 96, 0.02L, 97, 98},
        // A centimetre rounds to 0 Earth units, so a font in centimetres has no height.
        TSizeCase{"CentiMeters", TEarthUnitTypes::CentiMeter, 100, 96, 1, 49, 0},
        TSizeCase{"Kilometer", TEarthUnitTypes::Kilometer, 2, 96, 1e-4L, 10, 10},
        TSizeCase{"Degree", TEarthUnitTypes::Degree, 1, 600, 1e-6L, 5, 5}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A pixel size is divided by the scale, so 5 pixels at 1e-3 is 5,000 Earth units; a kilometre
// gives 48,596 Earth units here.
TEST(CanvasSizes, PixelSizesInEarthUnitsDependOnTheScale)
{
    TTestEarthView view(200, 200);
    view.Projection().SetScaleFactor(1e-3L);
    EXPECT_EQ(view.Canvas().SizeToEarthUnits(TEarthUnitTypes::Pixel, 5), 5000);
    EXPECT_EQ(view.Canvas().SizeToEarthUnits(TEarthUnitTypes::Kilometer, 1), 48596);
}

// One blend: the percentage and target set on the canvas, the colour passed in and the colour
// expected back.
struct TAdjustCase {
    const char* Name;
    int32_t Percent;
    TColor Target, Color, Expected;
};

class CanvasAdjustColor : public ::testing::TestWithParam<TAdjustCase> {};

TEST_P(CanvasAdjustColor, BlendsTowardTheTarget)
{
    const TAdjustCase& c = GetParam();
    TTestEarthView view(10, 10);
    view.Canvas().SetAdjustTarget(c.Target);
    view.Canvas().SetAdjustPercent(c.Percent);
    EXPECT_EQ(view.Canvas().AdjustColor(c.Color), c.Expected);
}

// Each channel moves Percent of the way from the colour to the target: in QuarterToRed red is 0 +
// 255 × 0.25 = 63.75, so 64, green 100 − 25 = 75 and blue 200 − 50 = 150. At 150 percent the
// results fall outside 0 to 255, for example green 0 + 255 × 1.5 = 382.5 or red 200 − 300 = −100,
// and are clamped to 255 or 0.
INSTANTIATE_TEST_SUITE_P(
    Colors, CanvasAdjustColor,
    ::testing::Values(TAdjustCase{"BlackHalfToSilver", 50, clSilver, clBlack, RGBColor(96, 96, 96)},
                      // 223.5 rounds to the even 224.
                      TAdjustCase{"WhiteHalfToSilver", 50, clSilver, clWhite, RGBColor(224, 224, 224)},
                      TAdjustCase{"OffLeavesColours", 0, clSilver, 0x123456, 0x123456},
                      TAdjustCase{"QuarterToRed", 25, clRed, RGBColor(0, 100, 200), RGBColor(64, 75, 150)},
                      TAdjustCase{"BeyondClampsHigh", 150, clWhite, RGBColor(100, 0, 250), RGBColor(255, 255, 255)},
                      TAdjustCase{"BeyondClampsLow", 150, clBlack, RGBColor(200, 40, 0), RGBColor(0, 0, 0)}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The generation grows by one per setter call that changes a value. The second 50 and the target
// already silver add nothing, while red and then 0 add one each, so the count ends at start + 3.
TEST(CanvasAdjustColor, GenerationCountsOnlyRealChanges)
{
    TTestEarthView view(10, 10);
    TEarthCanvas& canvas = view.Canvas();
    const int32_t start = canvas.AdjustGeneration();
    canvas.SetAdjustPercent(50);
    canvas.SetAdjustPercent(50);
    canvas.SetAdjustTarget(clSilver);  // the creation value
    EXPECT_EQ(canvas.AdjustGeneration(), start + 1);
    canvas.SetAdjustTarget(clRed);
    canvas.SetAdjustPercent(0);
    EXPECT_EQ(canvas.AdjustGeneration(), start + 3);
}

// A requested bitmap size and whether AllocateBitmap should accept it.
struct TBitmapCase {
    int32_t W, H;
    bool Made;
};

class CanvasBitmap : public ::testing::TestWithParam<TBitmapCase> {};

// Each case starts from the view's 30 × 20 bitmap.
TEST_P(CanvasBitmap, AllocatesOnlyPositiveSizes)
{
    const TBitmapCase& c = GetParam();
    TTestEarthView view(30, 20);
    TEarthCanvas& canvas = view.Canvas();
    EXPECT_EQ(canvas.AllocateBitmap(c.W, c.H), c.Made);
    // A refused size does not keep the old bitmap: width and height read 0 and the bitmap is null
    // afterwards.
    EXPECT_EQ(canvas.Width(), c.Made ? c.W : 0);
    EXPECT_EQ(canvas.Height(), c.Made ? c.H : 0);
    EXPECT_EQ(canvas.Bitmap().isNull(), !c.Made);
    if (c.Made) {
        EXPECT_EQ(canvas.Bitmap().size(), QSize(c.W, c.H));
        EXPECT_EQ(canvas.Bitmap().depth(), 32);
        // A newly allocated bitmap reads black, checked at its last pixel.
        EXPECT_EQ(view.Pixel(c.W - 1, c.H - 1), clBlack);
    }
}

// Zero or negative in either dimension is refused; 1 × 1 is the smallest size accepted.
INSTANTIATE_TEST_SUITE_P(Sizes, CanvasBitmap,
                         ::testing::Values(TBitmapCase{10, 20, true}, TBitmapCase{1, 1, true}, TBitmapCase{0, 10, false},
                                           TBitmapCase{10, 0, false}, TBitmapCase{-1, 5, false}));

// Unlike AllocateBitmap, SetSize refuses before it changes anything, so both the old bitmap and
// the 96 PPI survive a zero width. Only an accepted size also takes the new resolution.
TEST(CanvasBitmap, SetSizeRefusesAnEmptySizeAndKeepsTheBitmap)
{
    TTestEarthView view(30, 20);
    TEarthCanvas& canvas = view.Canvas();
    EXPECT_FALSE(canvas.SetSize(0, 10, 300));
    EXPECT_EQ(canvas.Bitmap().size(), QSize(30, 20));
    EXPECT_EQ(canvas.DevicePPI(), 96);
    EXPECT_TRUE(canvas.SetSize(40, 30, 300));
    EXPECT_EQ(canvas.Bitmap().size(), QSize(40, 30));
    EXPECT_EQ(canvas.DevicePPI(), 300);
}

// One resize: the projection model, the new size, the view options and the expected ratio of the
// new scale factor to the old one.
struct TResizeCase {
    const char* Name;
    const char* Model;
    int32_t W, H;
    TEarthOptionsSet Options;
    Extended ScaleRatio;
    bool CentreKept;  // the old centre's geographic point lies at the new centre
};

class CanvasResize : public ::testing::TestWithParam<TResizeCase> {};

TEST_P(CanvasResize, FollowsTheOptions)
{
    const TResizeCase& c = GetParam();
    TTestEarthView view(400, 300);
    // The model is set at a scale of 300 pixels per 700,000,000 Earth units, before the rotation
    // and origin below.
    view.UseModel(c.Model, 300.0L / 700000000);
    TEarthProjection& p = view.Projection();
    p.SetXRotation(30);
    p.SetXOrigin(230);  // off-centre, so that the centre point is not the origin
    view.SetOptions(c.Options);
    const Extended scale = p.ScaleFactor();
    TPointLL before;
    // The geographic point under the old centre, (200, 150), is recorded so that it can be
    // compared after the resize.
    ASSERT_TRUE(p.XYToLL(200, 150, before));

    ASSERT_TRUE(view.Canvas().ResizeView(c.W, c.H));
    EXPECT_EQ(view.Canvas().Width(), c.W);
    EXPECT_EQ(view.Canvas().Height(), c.H);
    // Every case scales both sides by the same factor, so 800 × 600 is twice 400 × 300 and 200 ×
    // 150 half of it. The constant-scale options keep the ratio at 1.
    EXPECT_NEAR(double(p.ScaleFactor() / scale), double(c.ScaleRatio), 1e-12);
    // The altitude is recomputed from the new scale, rounded and clamped to 32 bits.
    EXPECT_EQ(p.Altitude(), RoundClamp32(1 / (p.ScaleFactor() * TAN_50)));
    TPointLL after;
    ASSERT_TRUE(p.XYToLL(c.W / 2, c.H / 2, after));
    // One pixel of the new picture spans this many Earth units.
    const double pixel = 1 / double(p.ScaleFactor());
    // Both checks allow one new pixel, expressed in Earth units. FixedOrigin keeps the XY origin,
    // so the point under the new centre must differ by more than five pixels.
    if (c.CentreKept) {
        EXPECT_NEAR(after.Long, before.Long, pixel);
        EXPECT_NEAR(after.Lat, before.Lat, pixel);
    } else {
        EXPECT_GT(std::abs(after.Long - before.Long) + std::abs(after.Lat - before.Lat), 5 * pixel);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, CanvasResize,
    ::testing::Values(TResizeCase{"GlobeDoubles", "TSphericalPrj", 800, 600, goCache3DPoints, 2, true},
                      TResizeCase{"FlatDoubles", "TCartesianPrj", 800, 600, 0, 2, true},
                      TResizeCase{"ConstantScale", "TSphericalPrj", 800, 600, goConstantScaleOnResize, 1, true},
                      TResizeCase{"ShrinkByDiagonal", "TCartesianPrj", 200, 150, 0, 0.5L, true},
                      TResizeCase{"FixedOrigin", "TCartesianPrj", 800, 600,
                                  goConstantScaleOnResize | goFixedCenterXYOnResize, 1, false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Both a zero width and a negative height are refused, and neither changes the size, scale or
// origin.
TEST(CanvasResize, RefusesAnEmptySize)
{
    TTestEarthView view(400, 300);
    const Extended scale = view.Projection().ScaleFactor();
    const TPoint origin = view.Projection().GetXYOrigin();
    EXPECT_FALSE(view.Canvas().ResizeView(0, 300));
    EXPECT_FALSE(view.Canvas().ResizeView(400, -2));
    EXPECT_EQ(view.Canvas().Width(), 400);
    EXPECT_EQ(view.Projection().ScaleFactor(), scale);
    EXPECT_EQ(view.Projection().GetXYOrigin(), origin);
}

// The copy takes size, bitmap dimensions, pen, brush and both fonts by value, but the screen
// resolution rather than the 600 PPI set on the source. It gets its own serial and its own pen
// object.
TEST(CanvasCopies, CloneTakesSizeToolsAndScreenResolution)
{
    TTestEarthView view(120, 80);
    TEarthCanvas& canvas = view.Canvas();
    canvas.Pen().SetPen(clRed, psDash, TEarthUnitTypes::Meter, 30);
    canvas.Brush().SetBrush(clBlue, bsCross);
    canvas.TextFont().SetFontSize(14);
    canvas.SetDevicePPI(600);

    const std::unique_ptr<TEarthCanvas> copy = canvas.Clone();
    EXPECT_EQ(copy->Width(), 120);
    EXPECT_EQ(copy->Height(), 80);
    EXPECT_EQ(copy->Bitmap().size(), QSize(120, 80));
    EXPECT_EQ(copy->DevicePPI(), canvas.ScreenPPI());
    EXPECT_TRUE(copy->Pen().Equals(canvas.Pen()));
    EXPECT_TRUE(copy->Brush().Equals(canvas.Brush()));
    EXPECT_TRUE(copy->TextFont().Equals(canvas.TextFont()));
    EXPECT_TRUE(copy->SymbolFont().Equals(canvas.SymbolFont()));
    EXPECT_NE(copy->Serial(), canvas.Serial());
    EXPECT_NE(&copy->Pen(), &canvas.Pen());
}

// Defaults right after creation; building a canvas from a null argument throws EEarthException.
TEST(CanvasCopies, NewCanvasHasTheDefaultTools)
{
    TTestEarthView view(10, 10);
    TEarthCanvas& canvas = view.Canvas();
    EXPECT_EQ(canvas.Pen().PenColor(), clBlack);
    EXPECT_EQ(canvas.Pen().PenWidth(), 1);
    EXPECT_EQ(canvas.Pen().PenUnit(), TEarthUnitTypes::Pixel);
    EXPECT_EQ(canvas.Brush().BrushColor(), clWhite);
    EXPECT_EQ(canvas.Brush().BrushBkColor(), clWhite);
    EXPECT_EQ(canvas.SymbolFont().FontName(), "WingDings");
    EXPECT_EQ(canvas.TextFont().FontName(), "Arial");
    EXPECT_EQ(canvas.TextFont().FontSize(), 9);
    EXPECT_EQ(canvas.AdjustTarget(), clSilver);
    EXPECT_EQ(canvas.AdjustPercent(), 0);
    EXPECT_THROW(TEarthCanvas(nullptr), EEarthException);
}

}  // namespace
