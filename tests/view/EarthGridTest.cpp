// The coordinate grid: its settings and their rules, and the meridians and parallels it draws on a
// flat map and on the globe.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/DecorationTestView.h"
#include "view/EarthGrid.h"

namespace {

// Where runs of Color start along a line of pixels; Pixel(i) answers the colour of the i-th pixel.
std::vector<int> RunStarts(int Length, const std::function<QRgb(int)>& Pixel, const QColor& Color)
{
    std::vector<int> starts;
    for (int i = 0; i < Length; ++i)
        if (Pixel(i) == Color.rgb() && (i == 0 || Pixel(i - 1) != Color.rgb())) starts.push_back(i);
    return starts;
}

std::vector<int> RunsAlongRow(const QImage& Image, int Y, const QColor& Color)
{
    return RunStarts(Image.width(), [&](int x) { return Image.pixel(x, Y); }, Color);
}

std::vector<int> RunsAlongColumn(const QImage& Image, int X, const QColor& Color)
{
    return RunStarts(Image.height(), [&](int y) { return Image.pixel(X, y); }, Color);
}

// ---------------------------------------------------------------------------------------------
// Settings

class GridSettingsTest : public ::testing::Test {
protected:
    TModelTestView view;
    TEarthGrid grid{&view};
};

TEST_F(GridSettingsTest, StartsAsANewViewShowsIt)
{
    EXPECT_EQ(grid.Pen().color(), QColor(192, 192, 192));
    EXPECT_EQ(grid.Pen().style(), Qt::SolidLine);
    EXPECT_EQ(grid.DrawMode(), gdInFront);
    EXPECT_TRUE(grid.Visible());
    EXPECT_EQ(grid.LatitudeStep(), 15);
    EXPECT_EQ(grid.LongitudeStep(), 15);
    EXPECT_EQ(grid.GetClassNameStr(), "TEarthGrid");
}

struct StepCase {
    const char* Name;
    bool Latitude;  // else longitude
    int32_t Value;
    int32_t Stored;
    int Redraws;
};

class GridStepTest : public GridSettingsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(GridStepTest, KeepsOnlyStepsInsideTheirRange)
{
    const StepCase& c = GetParam();
    view.ClearRecords();
    if (c.Latitude) {
        grid.SetLatitudeStep(c.Value);
        EXPECT_EQ(grid.LatitudeStep(), c.Stored);
        EXPECT_EQ(grid.LongitudeStep(), 15);
    } else {
        grid.SetLongitudeStep(c.Value);
        EXPECT_EQ(grid.LongitudeStep(), c.Stored);
        EXPECT_EQ(grid.LatitudeStep(), 15);
    }
    EXPECT_EQ(view.Redraws, c.Redraws);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, GridStepTest,
    ::testing::Values(StepCase{"LatitudeNegative", true, -1, 15, 0}, StepCase{"LatitudeZero", true, 0, 0, 1},
                      StepCase{"Latitude89", true, 89, 89, 1}, StepCase{"Latitude90", true, 90, 15, 0},
                      StepCase{"LatitudeSame", true, 15, 15, 0}, StepCase{"LongitudeNegative", false, -1, 15, 0},
                      StepCase{"LongitudeZero", false, 0, 0, 1}, StepCase{"Longitude179", false, 179, 179, 1},
                      StepCase{"Longitude180", false, 180, 15, 0}, StepCase{"Longitude90", false, 90, 90, 1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

struct ModeCase {
    const char* Name;
    TGridDraw Start;
    std::function<void(TEarthGrid&)> Change;
    TGridDraw Mode;
    bool Visible;
    int Redraws;
};

class GridModeTest : public GridSettingsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GridModeTest, VisibleMirrorsTheDrawMode)
{
    const ModeCase& c = GetParam();
    grid.SetDrawMode(c.Start);
    view.ClearRecords();
    c.Change(grid);
    EXPECT_EQ(grid.DrawMode(), c.Mode);
    EXPECT_EQ(grid.Visible(), c.Visible);
    EXPECT_EQ(view.Redraws, c.Redraws);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GridModeTest,
    ::testing::Values(
        ModeCase{"HideInFront", gdInFront, [](TEarthGrid& g) { g.SetVisible(false); }, gdNone, false, 1},
        ModeCase{"ShowHidden", gdNone, [](TEarthGrid& g) { g.SetVisible(true); }, gdInFront, true, 1},
        ModeCase{"ShowBehindMovesInFront", gdBehind, [](TEarthGrid& g) { g.SetVisible(true); }, gdInFront, true, 1},
        ModeCase{"ShowShown", gdInFront, [](TEarthGrid& g) { g.SetVisible(true); }, gdInFront, true, 0},
        ModeCase{"BehindFromNone", gdNone, [](TEarthGrid& g) { g.SetDrawMode(gdBehind); }, gdBehind, true, 1},
        ModeCase{"NoneFromBehind", gdBehind, [](TEarthGrid& g) { g.SetDrawMode(gdNone); }, gdNone, false, 1}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(GridSettingsTest, TakesOverAPenAndRepaints)
{
    const QPen pen(QColor(0, 0, 255), 3, Qt::DashLine, Qt::RoundCap);
    view.ClearRecords();
    grid.SetPen(pen);
    EXPECT_EQ(grid.Pen(), pen);
    EXPECT_EQ(view.Redraws, 1);
    grid.SetPen(pen);
    EXPECT_EQ(view.Redraws, 1);
}

// ---------------------------------------------------------------------------------------------
// Drawing on a flat map: two pixels per degree, 180 degrees west at x = 20, 180 degrees east at x = 740.

struct FlatGridCase {
    const char* Name;
    int32_t LongitudeStep, LatitudeStep;
    int Meridians, FirstMeridian;  // degrees
    int Parallels, TopParallel;    // degrees, the parallels run from TopParallel south to -TopParallel
};

class FlatGridTest : public ::testing::TestWithParam<FlatGridCase> {
protected:
    FlatGridTest() { view.UseModel("TCartesianPrj", 720.0L / EU_360_DEGREES); }

    QImage Paint(const TEarthGrid& Grid)
    {
        return view.PaintWith([&](TEarthCanvas& Canvas) {
            Canvas.Painter().setPen(Grid.Pen());
            Grid.Paint(Canvas);
        });
    }

    TDecorationTestView view{760, 380};
    TEarthGrid grid{&view};
};

TEST_P(FlatGridTest, DrawsMeridiansAndParallelsAtTheirSteps)
{
    const FlatGridCase& c = GetParam();
    grid.SetLongitudeStep(c.LongitudeStep);
    grid.SetLatitudeStep(c.LatitudeStep);
    ASSERT_EQ(view.ToXY(-180, 0).x(), 20);  // the map as the case expects it
    const QImage image = Paint(grid);
    const QColor ink = grid.Pen().color();

    // North of 85 degrees only meridians cross a row; they end at 89 degrees.
    std::vector<int> meridians;
    for (int i = 0; i < c.Meridians; ++i) meridians.push_back(view.ToXY(c.FirstMeridian + i * c.LongitudeStep, 0).x());
    EXPECT_EQ(RunsAlongRow(image, view.ToXY(0, 87).y(), ink), meridians);
    EXPECT_EQ(RunsAlongRow(image, view.ToXY(0, -87).y(), ink), meridians);
    EXPECT_TRUE(RunsAlongRow(image, view.ToXY(0, 89.5).y(), ink).empty());
    EXPECT_TRUE(RunsAlongRow(image, view.ToXY(0, -89.5).y(), ink).empty());

    // A column between meridians crosses only parallels, from north to south.
    std::vector<int> parallels;
    for (int i = 0; i < c.Parallels; ++i) parallels.push_back(view.ToXY(0, c.TopParallel - i * c.LatitudeStep).y());
    EXPECT_EQ(RunsAlongColumn(image, view.ToXY(7, 0).x(), ink), parallels);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FlatGridTest,
    ::testing::Values(FlatGridCase{"Default", 15, 15, 24, -180, 11, 75},
                      FlatGridCase{"NoParallels", 15, 0, 24, -180, 0, 0},
                      FlatGridCase{"NoMeridians", 0, 15, 0, 0, 11, 75},
                      // 85 degrees is one step too far north.
                      FlatGridCase{"Parallel85Left", 30, 17, 12, -180, 9, 68},
                      FlatGridCase{"WidestSteps", 179, 89, 3, -180, 1, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The grid keeps its sampled lines between paints; a new step must not paint the old ones.
TEST_F(FlatGridTest, RepaintsTheLinesOfANewStep)
{
    const QColor ink = grid.Pen().color();
    const int row = view.ToXY(0, 87).y();
    EXPECT_EQ(RunsAlongRow(Paint(grid), row, ink).size(), 24u);
    grid.SetLongitudeStep(30);
    EXPECT_EQ(RunsAlongRow(Paint(grid), row, ink).size(), 12u);
    grid.SetLatitudeStep(0);
    EXPECT_TRUE(RunsAlongColumn(Paint(grid), view.ToXY(7, 0).x(), ink).empty());
}

TEST_F(FlatGridTest, ParallelsRunFromEdgeToEdge)
{
    const QImage image = Paint(grid);
    const QColor ink = grid.Pen().color();
    for (const int lat : {-75, 0, 60}) {
        SCOPED_TRACE(lat);
        const int y = view.ToXY(0, lat).y();
        for (const int x : {view.ToXY(-180, 0).x(), view.ToXY(-179, 0).x(), view.ToXY(7, 0).x(), view.ToXY(179, 0).x()})
            EXPECT_EQ(image.pixel(x, y), ink.rgb()) << "x " << x;
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing on the globe: a sphere of radius 120 pixels facing 0 degrees north, 0 degrees east.

struct GlobeCase {
    const char* Name;
    int32_t MeridianSteps;
};

class GlobeGridTest : public ::testing::TestWithParam<GlobeCase> {
protected:
    GlobeGridTest() { view.UseModel("TSphericalPrj", 120.0L / EARTH_RADIUS); }

    TDecorationTestView view{300, 300};
    TEarthGrid grid{&view};
};

// A meridian in too few segments would be a chord between its ends near the poles; in at least two it
// bends through the equator.
TEST_P(GlobeGridTest, MeridiansPassThroughTheEquator)
{
    view.Projection().SetMeridianSteps(GetParam().MeridianSteps);
    grid.SetLatitudeStep(0);
    grid.SetLongitudeStep(45);
    const QColor ink(0, 0, 255);
    const QImage image = view.PaintWith([&](TEarthCanvas& Canvas) {
        Canvas.Painter().setPen(QPen(ink, 0));
        grid.Paint(Canvas);
    });
    for (const int lon : {-45, 0, 45}) {
        SCOPED_TRACE(lon);
        const QPoint p = view.ToXY(lon, 0);
        bool found = false;
        for (int dx = -1; dx <= 1; ++dx) found = found || image.pixel(p.x() + dx, p.y()) == ink.rgb();
        EXPECT_TRUE(found);
    }
}

INSTANTIATE_TEST_SUITE_P(Segments, GlobeGridTest,
                         ::testing::Values(GlobeCase{"None", 0}, GlobeCase{"One", 1}, GlobeCase{"Model", 72}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(GlobeGridTest, StaysOnTheNearSideOfTheGlobe)
{
    const QImage image = view.PaintWith([&](TEarthCanvas& Canvas) {
        Canvas.Painter().setPen(grid.Pen());
        grid.Paint(Canvas);
    });
    const TPixelSet ink = PixelsOf(image, grid.Pen().color());
    ASSERT_FALSE(ink.empty());
    // The equator and the prime meridian cross in the middle; nothing lies off the disc.
    EXPECT_TRUE(ink.count({150, 150}));
    for (const auto& [x, y] : ink) EXPECT_LE((x - 150) * (x - 150) + (y - 150) * (y - 150), 121 * 121) << x << "," << y;
    // 45 degrees north on the prime meridian: a parallel and the meridian cross there.
    const QPoint north = view.ToXY(0, 45);
    EXPECT_TRUE(ink.count({north.x(), north.y()}));
}

}  // namespace
