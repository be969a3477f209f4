// The shape presenters: each figure's box at its default sizes, caps in screen pixels, the dot that keeps
// its colour, the hit box of two sizes, and what copying keeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/EarthBrush.h"
#include "model/EarthObjectStore.h"
#include "model/EarthLayerStore.h"
#include "model/EarthPen.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/ShapeFigures.h"
#include "support/Golden.h"
#include "support/PresenterTestView.h"

namespace {

// Colours are written as 0xRRGGBB values, the form that TPresenterTestView::Pixel returns.
constexpr QRgb WHITE = 0xFFFFFF, BLACK = 0x000000, RED = 0xFF0000;

class ShapePresenterTest : public ::testing::Test {
protected:
    QImage Draw(TEarthPresenter& Presenter, TEarthObject& Object)
    {
        // Each call starts a blank picture, so the ink measured afterwards belongs to this one
        // render.
        View.BeginDrawing();
        Presenter.Render(View, Object, Object.State());
        return View.Picture();
    }
    // Makes a one-point object, the location every figure is centred on.
    TGeoDataObject& PointAt(int32_t X, int32_t Y) { return TPresenterTestView::Object(Store, {{{X, Y}}}); }
    std::unique_ptr<TEarthPresenter> Make(const char* Class)
    {
        // Looks the presenter class up by its registered name and creates it with the layer
        // store's global presenter list as its owner.
        return std::unique_ptr<TEarthPresenter>(
            static_cast<TEarthPresenter*>(FindEarthClass(Class)->Create(&View.LayerStore()->GlobalPresenters())));
    }

    TPresenterTestView View;
    TEarthObjectStore Store{&View};
};

TEST_F(ShapePresenterTest, EveryFigureDrawsInItsBoxAtItsDefaultSizes)
{
    // Inked extent around the point at (100, 100): boxes leave out their right and bottom edges, polygons
    // follow the canvas's outline rules.
    const struct {
        const char* Class;
        int32_t Left, Right, Top, Bottom;
    } cases[] = {
        {"TCirclePresenter", 95, 104, 95, 104},      {"TOvalPresenter", 93, 106, 95, 104},
        {"TSquarePresenter", 95, 104, 95, 104},      {"TRectPresenter", 93, 106, 95, 104},
        {"TRoundSquarePresenter", 95, 104, 95, 104}, {"TRoundRectPresenter", 93, 106, 95, 104},
        {"TDiamondPresenter", 95, 105, 95, 105},     {"TExagonPresenter", 90, 110, 91, 109},
        {"TTriangleUpPresenter", 95, 104, 95, 105},  {"TTriangleDownPresenter", 95, 105, 95, 105},
        {"TTriangleRightPresenter", 95, 105, 95, 105}, {"TTriangleLeftPresenter", 95, 105, 95, 104},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Class);
        const auto presenter = Make(c.Class);
        // Checks the class name first, so a wrong registration fails here and not in the extent
        // checks.
        ASSERT_EQ(presenter->GetClassNameStr(), c.Class);
        const QImage picture = Draw(*presenter, PointAt(100, 100));
        const auto ink = TPresenterTestView::Ink(picture);
        EXPECT_EQ(ink.Left, c.Left);
        EXPECT_EQ(ink.Right, c.Right);
        EXPECT_EQ(ink.Top, c.Top);
        EXPECT_EQ(ink.Bottom, c.Bottom);
        EXPECT_EQ(TPresenterTestView::Pixel(picture, 100, 100), WHITE) << "filled white";
    }
    // Rounded corners leave the box's corner pixel white; square ones do not.
    EXPECT_EQ(TPresenterTestView::Pixel(Draw(*Make("TRoundSquarePresenter"), PointAt(100, 100)), 95, 95), WHITE);
    EXPECT_EQ(TPresenterTestView::Pixel(Draw(*Make("TSquarePresenter"), PointAt(100, 100)), 95, 95), BLACK);
}

TEST_F(ShapePresenterTest, FiguresMatchTheirGoldenPicturesAtTwoSizes)
{
    // Every figure in a cell of a 4 x 4 sheet, at the default sizes and at an odd 23 x 15.
    const char* classes[] = {"TDotPresenter", "TCirclePresenter", "TOvalPresenter", "TSquarePresenter",
                             "TRectPresenter", "TRoundSquarePresenter", "TRoundRectPresenter", "TDiamondPresenter",
                             "TExagonPresenter", "TTriangleUpPresenter", "TTriangleDownPresenter",
                             "TTriangleRightPresenter", "TTriangleLeftPresenter"};
    // Each pass starts a new sheet and is compared with its own golden file.
    for (const bool odd : {false, true}) {
        SCOPED_TRACE(odd ? "23 x 15" : "default sizes");
        View.BeginDrawing();
        int cell = 0;
        for (const char* cls : classes) {
            const auto presenter = Make(cls);
            // The static cast expects every listed class to have one size. The dynamic cast picks
            // out those that also have a height, and the others keep only the 23-pixel width.
            auto& shape = static_cast<TBaseOneSizePresenter&>(*presenter);
            shape.ShapePen().SetPenColor(clNavy);
            shape.ShapeBrush().SetBrushColor(clYellow);
            if (odd) {
                shape.SetShapeSizeX(23);
                if (auto* two = dynamic_cast<TBaseTwoSizePresenter*>(&shape)) two->SetShapeSizeY(15);
            }
            // Example: cell 5 is column 5 % 4 = 1 and row 5 / 4 = 1, so its point is at (75, 75).
            // The 13 figures fill three rows and one more cell.
            TGeoDataObject& point = PointAt(25 + 50 * (cell % 4), 25 + 50 * (cell / 4));
            presenter->Render(View, point, point.State());
            ++cell;
        }
        ExpectGolden(View.Picture(), odd ? "shapes-23x15.png" : "shapes-default.png");
    }
}

TEST_F(ShapePresenterTest, SizesAreCappedAndHalvedTowardZero)
{
    TSquarePresenter square(&View, 1);
    square.SetShapeUnit(TEarthUnitTypes::Meter);
    square.SetShapeSizeX(1000000);  // a thousand kilometres, some 900 pixels here
    square.SetMaxShapeSizeX(40);
    square.SetShapeSizeY(1000000);  // capped only by its own cap: none
    auto ink = TPresenterTestView::Ink(Draw(square, PointAt(100, 100)));
    // The width stops at the cap of 40 pixels.
    EXPECT_EQ(ink.Width(), 40);
    // The height has no cap of its own, so it overflows the picture and its ink spans the whole
    // picture height.
    EXPECT_EQ(ink.Height(), TPresenterTestView::SIZE);

    square.SetShapeUnit(TEarthUnitTypes::Pixel);
    square.SetShapeSizeX(11);  // odd: a half of 5, a box of 10
    square.SetShapeSizeY(7);
    ink = TPresenterTestView::Ink(Draw(square, PointAt(100, 100)));
    // 11 halves toward zero to 5, which gives a box of 10 pixels.
    EXPECT_EQ(ink.Width(), 10);
    // In the same way, 7 halves to 3, which gives 6 pixels.
    EXPECT_EQ(ink.Height(), 6);
}

TEST_F(ShapePresenterTest, DotsKeepThePenColourWhenSelected)
{
    TDotPresenter dot(&View, 1);
    dot.ShapePen().SetPenColor(clRed);
    // A two-point object: the dot presenter draws one pixel at each point, so exactly two pixels
    // are inked.
    TGeoDataObject& object = TPresenterTestView::Object(Store, {{{50, 60}, {70, 80}}});
    object.SetSelected(true);
    const QImage picture = Draw(dot, object);
    EXPECT_EQ(TPresenterTestView::Ink(picture).Count, 2);
    // Both pixels keep the red pen colour even though the object is selected.
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 50, 60), RED);
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 70, 80), RED);
}

TEST_F(ShapePresenterTest, HitBoxIsTheWidthAcrossAndTheHeightUpAndDown)
{
    TRectPresenter rect(&View, 1);  // 14 x 10 pixels
    TGeoDataObject& object = PointAt(100, 100);
    // Sets the location that the hit test measures from.
    object.SetLocation(TPresenterTestView::At(100, 100));
    // The half width is 7: 6 pixels to the right hits and 8 misses.
    EXPECT_TRUE(rect.HitTest(View, TPresenterTestView::At(106, 100), 0, object));
    EXPECT_FALSE(rect.HitTest(View, TPresenterTestView::At(108, 100), 0, object));
    // The half height is 5: 4 pixels down hits and 6 misses.
    EXPECT_TRUE(rect.HitTest(View, TPresenterTestView::At(100, 104), 0, object));
    EXPECT_FALSE(rect.HitTest(View, TPresenterTestView::At(100, 106), 0, object));
}

TEST_F(ShapePresenterTest, AssignCopiesSizesAndAttributes)
{
    TExagonPresenter source(&View, 1);
    source.SetShapeUnit(TEarthUnitTypes::Kilometer);
    source.SetShapeSizeX(3);
    source.SetMaxShapeSizeX(9);
    source.SetShapeSizeY(4);
    source.SetMaxShapeSizeY(12);
    source.ShapePen().SetPenColor(clRed);
    source.ShapeBrush().SetBrushColor(clBlack);
    TExagonPresenter copy(&View, 2);
    copy.Assign(&source);
    EXPECT_EQ(copy.ShapeUnit(), TEarthUnitTypes::Kilometer);
    EXPECT_EQ(copy.ShapeSizeX(), 3);
    EXPECT_EQ(copy.MaxShapeSizeX(), 9);
    EXPECT_EQ(copy.ShapeSizeY(), 4);
    EXPECT_EQ(copy.MaxShapeSizeY(), 12);
    EXPECT_EQ(copy.ShapePen().PenColor(), clRed);
    EXPECT_EQ(copy.ShapeBrush().BrushColor(), clBlack);
    TDotPresenter dot(&View, 3);
    // The expected width of 3 comes from the source's one-size part.
    dot.Assign(&source);  // the one-size part only
    EXPECT_EQ(dot.ShapeSizeX(), 3);
}

}  // namespace
