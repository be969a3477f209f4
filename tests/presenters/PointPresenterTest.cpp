// The point presenter: every symbol type drawn on a real canvas, its size, cap and hit box, glyphs and
// pictures, and what copying keeps.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/EarthException.h"
#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthObjectStore.h"
#include "model/EarthPen.h"
#include "presenters/PointPresenter.h"
#include "support/PresenterTestView.h"

namespace {

// Colours as 24-bit RGB, the form in which these tests compare Pixel results.
constexpr QRgb WHITE = 0xFFFFFF, BLACK = 0x000000, RED = 0xFF0000, BLUE = 0x0000FF, YELLOW = 0xFFFF00;

// Fixture with a test view, an object store on it and a point presenter numbered 1; PointAt makes
// a one-point geographic object at pixel coordinates.
class PointPresenterTest : public ::testing::Test {
protected:
    // Draws Object with the presenter on a white canvas and answers the picture.
    QImage Draw(TPointPresenter& Presenter, TEarthObject& Object)
    {
        View.BeginDrawing();
        Presenter.Render(View, Object, Object.State());
        return View.Picture();
    }
    TGeoDataObject& PointAt(int32_t X, int32_t Y) { return TPresenterTestView::Object(Store, {{{X, Y}}}); }

    TPresenterTestView View;
    TEarthObjectStore Store{&View};
    TPointPresenter Presenter{&View, 1};
};

TEST_F(PointPresenterTest, DefaultsDrawASixPixelBlackCircle)
{
    // With default settings the symbol is a filled black circle six pixels across.
    const QImage picture = Draw(Presenter, PointAt(100, 100));
    const auto ink = TPresenterTestView::Ink(picture);
    // The box runs from x - 3 to x + 3, its right and bottom edges left out.
    EXPECT_EQ(ink.Left, 97);
    EXPECT_EQ(ink.Right, 102);
    EXPECT_EQ(ink.Top, 97);
    EXPECT_EQ(ink.Bottom, 102);
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 100, 100), BLACK);  // filled
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 97, 100), BLACK);
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 97, 97), WHITE);    // round, not square
}

// One figure type, with pixel offsets that must be inked and offsets that must stay white at size
// 10.
struct TSymbolCase {
    const char* Name;
    TPointPresenterType Type;
    std::vector<TPoint> Ink;    // offsets from the point that are drawn
    std::vector<TPoint> Paper;  // offsets that stay white
};

class PointSymbols : public PointPresenterTest, public ::testing::WithParamInterface<TSymbolCase> {};

// Size 10: half size 5, figures from x - 5 to x + 5 as the drawing context draws them.
TEST_P(PointSymbols, DrawTheirFigure)
{
    const TSymbolCase& c = GetParam();
    Presenter.SetPointType(c.Type);
    Presenter.SetPointSize(10);
    const QImage picture = Draw(Presenter, PointAt(100, 100));
    for (const TPoint& d : c.Ink)
        EXPECT_NE(TPresenterTestView::Pixel(picture, 100 + d.x, 100 + d.y), WHITE) << d.x << "," << d.y;
    for (const TPoint& d : c.Paper)
        EXPECT_EQ(TPresenterTestView::Pixel(picture, 100 + d.x, 100 + d.y), WHITE) << d.x << "," << d.y;
    const auto ink = TPresenterTestView::Ink(picture);
    // Whatever the figure, the ink stays within the 95 to 105 box of a size-10 symbol.
    EXPECT_GE(ink.Left, 95);
    EXPECT_LE(ink.Right, 105);
    EXPECT_GE(ink.Top, 95);
    EXPECT_LE(ink.Bottom, 105);
}

// One case per figure; Circle inked at -5 but white at 5 shows the box is half-open, with the left
// and top edges drawn and the right and bottom ones not.
INSTANTIATE_TEST_SUITE_P(
    Types, PointSymbols,
    ::testing::Values(
        TSymbolCase{"Circle", ppCircle, {{0, 0}, {-5, 0}, {4, 0}, {0, -5}, {0, 4}}, {{5, 0}, {0, 5}, {-5, -5}, {4, 4}}},
        TSymbolCase{"Square", ppSquare, {{0, 0}, {-5, -5}, {4, 4}, {-5, 4}, {4, -5}}, {{5, 0}, {0, 5}, {-6, 0}}},
        TSymbolCase{"Diamond", ppDiamond, {{0, 0}, {0, -5}, {-5, 0}, {2, 2}, {-2, -2}}, {{-4, -4}, {4, -4}, {3, 3}}},
        TSymbolCase{"TriangleUp", ppTriangleUp, {{0, -4}, {0, 4}, {-4, 4}, {4, 4}}, {{-4, -4}, {4, -4}}},
        TSymbolCase{"TriangleDown", ppTriangleDown, {{0, 4}, {0, -4}, {-4, -4}, {4, -4}}, {{-4, 4}, {4, 4}}},
        TSymbolCase{"TriangleLeft", ppTriangleLeft, {{-4, 0}, {4, 4}, {4, -4}, {4, 0}}, {{-4, -4}, {-4, 4}}},
        TSymbolCase{"TriangleRight", ppTriangleRight, {{4, 0}, {-4, -4}, {-4, 4}, {-4, 0}}, {{4, -4}, {4, 4}}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(PointPresenterTest, NoneDrawsNothing)
{
    Presenter.SetPointType(ppNone);
    // ppNone leaves the canvas untouched.
    EXPECT_EQ(TPresenterTestView::Ink(Draw(Presenter, PointAt(100, 100))).Count, 0);
}

TEST_F(PointPresenterTest, FiguresTakeThePenAndBrushOrTheSelectionHighlight)
{
    Presenter.SetPointType(ppSquare);
    Presenter.SetPointSize(10);
    // Red outline pen and blue fill brush: pixel 95 is on the outline's left edge and the centre
    // is fill.
    Presenter.PointPen().SetPenColor(clRed);
    Presenter.PointBrush().SetBrushColor(clBlue);
    TGeoDataObject& object = PointAt(100, 100);
    QImage picture = Draw(Presenter, object);
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 95, 100), RED);
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 100, 100), BLUE);

    object.SetSelected(true);
    picture = Draw(Presenter, object);
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 95, 100), RED);  // the view's selection pen
    // Under selection the fill turns yellow while the outline stays red.
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 100, 100), YELLOW);
}

TEST_F(PointPresenterTest, DotIsOnePixelInThePenColourAsStored)
{
    Presenter.SetPointType(ppDot);
    Presenter.PointPen().SetPenColor(clBlue);
    TGeoDataObject& object = PointAt(40, 150);
    object.SetSelected(true);
    View.Canvas().SetAdjustPercent(50);  // a layer's tint does not reach dots
    const QImage picture = Draw(Presenter, object);
    const auto ink = TPresenterTestView::Ink(picture);
    // Exactly one pixel, in the stored blue, even though the object is selected and the canvas is
    // tinted.
    EXPECT_EQ(ink.Count, 1);
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 40, 150), BLUE);
}

TEST_F(PointPresenterTest, EveryPointOfEveryChainGetsASymbol)
{
    Presenter.SetPointType(ppDot);
    const std::vector<TPoint> first{{10, 10}, {20, 30}, {30, 50}}, second{{150, 20}, {160, 40}, {170, 190}};
    const QImage picture = Draw(Presenter, TPresenterTestView::Object(Store, {first, second}));
    // A two-chain object gets a dot at each of its six vertices and nowhere else.
    EXPECT_EQ(TPresenterTestView::Ink(picture).Count, 6);
    for (const auto* chain : {&first, &second})
        for (const TPoint& p : *chain) EXPECT_EQ(TPresenterTestView::Pixel(picture, p.x, p.y), BLACK);
}

TEST_F(PointPresenterTest, AnObjectWithoutPointsGetsOneSymbolAtItsLocation)
{
    Presenter.SetPointType(ppDot);
    TGeoDataObject& bare = TPresenterTestView::Object(Store, {});
    bare.TEarthObject::SetLocation(TPresenterTestView::At(30, 170));  // a location without a chain
    const QImage picture = Draw(Presenter, bare);
    EXPECT_EQ(TPresenterTestView::Ink(picture).Count, 1);
    // With no vertex the one dot goes to the location that was set.
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 30, 170), BLACK);
}

TEST_F(PointPresenterTest, OnlyGeographicObjectsCanBeDrawn)
{
    TEarthObject& plain = *new TEarthObject(&Store);  // the store owns it
    View.BeginDrawing();
    // A plain TEarthObject is not geographic, so Render throws std::bad_cast.
    EXPECT_THROW(Presenter.Render(View, plain, {}), std::bad_cast);
    // The picture is still taken so the drawing begun before Render is ended.
    View.Picture();
}

struct TCapCase {
    int32_t UnitsPerPixel;  // the zoom
    int32_t Width;          // of the circle drawn
};

class PointSizeCap : public PointPresenterTest, public ::testing::WithParamInterface<TCapCase> {};

// 500 m is 24,298 Earth units; the symbol grows with the zoom until MaxPointSize stops it.
TEST_P(PointSizeCap, NeverWiderThanMaxPointSize)
{
    Presenter.SetPointUnit(TEarthUnitTypes::Meter);
    Presenter.SetPointSize(500);
    Presenter.SetMaxPointSize(20);
    // The scale factor is pixels per Earth unit, the reciprocal of the zoom in the case.
    View.Projection().SetScaleFactor(1.0L / GetParam().UnitsPerPixel);
    const auto ink = TPresenterTestView::Ink(Draw(Presenter, TPresenterTestView::Object(Store, {{{100, 100}}})));
    EXPECT_EQ(ink.Width(), GetParam().Width);
    EXPECT_EQ(ink.Height(), GetParam().Width);
}

INSTANTIATE_TEST_SUITE_P(Zooms, PointSizeCap,
                         ::testing::Values(TCapCase{4000, 6}, TCapCase{2000, 12}, TCapCase{1000, 20},
                                           TCapCase{10, 20}),
                         [](const auto& Info) { return "UnitsPerPixel" + std::to_string(Info.param.UnitsPerPixel); });

struct TOversizeCase {
    const char* Name;
    TPointPresenterType Type;
    int32_t Long;  // degrees east of the canvas centre; far east lands at the edge of the drawing range
};

// Lets gtest print a case by its name.
void PrintTo(const TOversizeCase& Case, std::ostream* Out) { *Out << Case.Name; }

class PointOversize : public PointPresenterTest, public ::testing::WithParamInterface<TOversizeCase> {};

// Symmetric figures drawn with the largest negative size look as they do with the largest positive
// one: the size is held inside the drawing range either way, and no coordinate wraps around.
TEST_P(PointOversize, NegativeSizesStayInTheDrawingRange)
{
    const TOversizeCase& c = GetParam();
    Presenter.SetPointType(c.Type);
    QImage square(2, 2, QImage::Format_RGB32);
    square.fill(Qt::blue);
    // The blue 2 x 2 picture is used only by the ppImage case.
    Presenter.SetImage(square);
    View.Projection().SetScaleFactor(2.0L);  // two pixels per Earth unit
    TGeoDataObject& object = TPresenterTestView::Object(Store, {});
    // A location without a chain, Long degrees east on the equator.
    object.TEarthObject::SetLocation(TPointLL{c.Long * EU_PER_DEGREE, 0, 0});
    QImage pictures[2];
    // INT32_MAX and INT32_MIN are drawn in turn; pictures[size < 0] puts the positive result at
    // index 0 and the negative one at 1.
    for (const int32_t size : {INT32_MAX, INT32_MIN}) {
        Presenter.SetPointSize(size);
        pictures[size < 0] = Draw(Presenter, object);
    }
    EXPECT_EQ(TPresenterTestView::Ink(pictures[1]).Count, TPresenterTestView::Ink(pictures[0]).Count);
    // Both the ink count and every pixel must match.
    EXPECT_TRUE(pictures[1] == pictures[0]);
}

INSTANTIATE_TEST_SUITE_P(Figures, PointOversize,
                         ::testing::Values(TOversizeCase{"DiamondAtTheEdge", ppDiamond, 170},
                                           TOversizeCase{"SquareAtTheEdge", ppSquare, 170},
                                           TOversizeCase{"CircleAtTheEdge", ppCircle, 170},
                                           TOversizeCase{"DiamondInTheMiddle", ppDiamond, 0},
                                           TOversizeCase{"ImageAtTheEdge", ppImage, 170}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

struct THitCase {
    const char* Name;
    int32_t MaxPointSize;
    TPoint Offset;  // pixels from the object's location
    bool Hit;
};

class PointHitTest : public PointPresenterTest, public ::testing::WithParamInterface<THitCase> {};

// Size 10 pixels: the box reaches 5 pixels each way, edges outside; a cap of 4 leaves 2 pixels.
TEST_P(PointHitTest, OnlyTheSymbolBoxAroundTheLocation)
{
    // Size 10 puts the box 5 pixels each way: (4, -4) lies inside, (5, 0) and (0, -5) lie on the
    // excluded edges, and a cap of 4 shrinks it to 2, so (1, 1) is in and (3, 0) is out.
    const THitCase& c = GetParam();
    Presenter.SetPointSize(10);
    Presenter.SetMaxPointSize(c.MaxPointSize);
    TGeoDataObject& object = TPresenterTestView::Object(Store, {{{100, 100}}});
    EXPECT_EQ(Presenter.HitTest(View, TPresenterTestView::At(100 + c.Offset.x, 100 + c.Offset.y), 1000000, object),
              c.Hit);
}

INSTANTIATE_TEST_SUITE_P(Positions, PointHitTest,
                         ::testing::Values(THitCase{"Centre", 0, {0, 0}, true}, THitCase{"InsideCorner", 0, {4, -4}, true},
                                           THitCase{"RightEdge", 0, {5, 0}, false},
                                           THitCase{"TopEdge", 0, {0, -5}, false},
                                           THitCase{"Beyond", 0, {-7, 0}, false},
                                           THitCase{"InsideCap", 4, {1, 1}, true},
                                           THitCase{"OutsideCap", 4, {3, 0}, false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(PointPresenterTest, HitTestIgnoresPointsOutsideTheBoxAroundTheLocation)
{
    Presenter.SetPointSize(10);
    // The vertices lie 20 pixels either side of the location.
    TGeoDataObject& object = TPresenterTestView::Object(Store, {{{80, 100}, {120, 100}}});  // location (100, 100)
    EXPECT_TRUE(Presenter.HitTest(View, TPresenterTestView::At(100, 100), 0, object));
    EXPECT_FALSE(Presenter.HitTest(View, TPresenterTestView::At(80, 100), 0, object));
    // A click right on a vertex misses, because the hit box is built around the location only.
    EXPECT_FALSE(Presenter.HitTest(View, TPresenterTestView::At(120, 100), 0, object));
}

// A block glyph fills its text cell, so the cell's turn shows in the ink.
class PointGlyph : public PointPresenterTest {
protected:
    void SetUp() override
    {
        Presenter.SetPointType(ppFontSymbol);
        Presenter.PointFont().SetFontName("DejaVu Sans");
        // The full-block glyph at 24 pixels fills its text cell, so the ink box is the cell
        // itself.
        Presenter.SetSymbolIndex(0x2588);  // full block
        Presenter.SetPointUnit(TEarthUnitTypes::Pixel);
        Presenter.SetPointSize(24);
    }
};

TEST_F(PointGlyph, PointSizeAndUnitGoToTheFont)
{
    // Under ppFontSymbol the point size and unit are passed on to the font.
    EXPECT_EQ(Presenter.PointFont().FontSize(), 24);
    EXPECT_EQ(Presenter.PointFont().FontUnit(), TEarthUnitTypes::Pixel);
    Presenter.SetPointType(ppCircle);
    Presenter.SetPointSize(12);
    // A size set under another type leaves the font size at 24.
    EXPECT_EQ(Presenter.PointFont().FontSize(), 24);  // other types leave the font alone
}

TEST_F(PointGlyph, IsCentredOnThePointAndTurnsAboutItsCentre)
{
    const auto upright = TPresenterTestView::Ink(Draw(Presenter, PointAt(100, 100)));
    ASSERT_GT(upright.Count, 0);
    // The block cell is taller than it is wide, so a turn shows as a change of shape.
    EXPECT_GT(upright.Height(), upright.Width());
    EXPECT_NEAR((upright.Left + upright.Right) / 2.0, 100, 2);
    EXPECT_NEAR((upright.Top + upright.Bottom) / 2.0, 100, 2);

    Presenter.PointFont().SetFontAngle(900);
    const auto turned = TPresenterTestView::Ink(Draw(Presenter, PointAt(100, 100)));
    // After SetFontAngle(900) the width and height swap within a pixel, while the centre stays on
    // the point.
    EXPECT_NEAR(turned.Width(), upright.Height(), 1);
    EXPECT_NEAR(turned.Height(), upright.Width(), 1);
    EXPECT_NEAR((turned.Left + turned.Right) / 2.0, 100, 2);
    EXPECT_NEAR((turned.Top + turned.Bottom) / 2.0, 100, 2);
}

TEST_F(PointGlyph, TakesTheFontColourOrTheHighlight)
{
    Presenter.PointFont().SetFontColor(clBlue);
    TGeoDataObject& object = PointAt(100, 100);
    EXPECT_EQ(TPresenterTestView::Pixel(Draw(Presenter, object), 100, 100), BLUE);
    object.SetSelected(true);
    // Selection draws the glyph in red in place of the font colour.
    EXPECT_EQ(TPresenterTestView::Pixel(Draw(Presenter, object), 100, 100), RED);
}

// Code 0x6C of the symbol face is a filled circle, not the narrow letter "l" it is in a text face.
TEST_F(PointGlyph, SymbolFaceCodesDrawTheirSymbols)
{
    Presenter.PointFont().SetFontName("WingDings");
    Presenter.SetSymbolIndex(0x6C);
    const auto circle = TPresenterTestView::Ink(Draw(Presenter, PointAt(100, 100)));
    ASSERT_GT(circle.Count, 0);
    EXPECT_NEAR(circle.Width(), circle.Height(), 2);
    // A filled circle covers more than half of its box, which a thin letter would not.
    EXPECT_GT(circle.Count, circle.Width() * circle.Height() / 2);

    Presenter.PointFont().SetFontName("DejaVu Sans");
    const auto letter = TPresenterTestView::Ink(Draw(Presenter, PointAt(100, 100)));
    // The same code in a text face gives a mark more than twice as tall as it is wide.
    EXPECT_LT(letter.Width() * 2, letter.Height());
}

TEST_F(PointGlyph, TooSmallAFontDrawsNothing)
{
    Presenter.SetPointSize(4);  // below the smallest text height of 5
    EXPECT_EQ(TPresenterTestView::Ink(Draw(Presenter, PointAt(100, 100))).Count, 0);
}

// Pictures: a 4 x 2 picture, red on the left half and blue on the right.
class PointPicture : public PointPresenterTest {
protected:
    // Saves the picture to disk and registers it in the view's KnownFiles, through which a bare
    // name is turned into a path.
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        QImage picture(4, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        for (int y = 0; y < 2; ++y)
            for (int x = 2; x < 4; ++x) picture.setPixel(x, y, qRgb(0, 0, 255));
        const QString file = Folder.filePath("pin.png");
        ASSERT_TRUE(picture.save(file));
        View.KnownFiles["pin.png"] = file.toStdString();
        Presenter.SetPointType(ppImage);
        // Size 8 gives a half width of 4 pixels.
        Presenter.SetPointSize(8);
    }
    QTemporaryDir Folder;
};

TEST_F(PointPicture, IsStretchedOverTheSymbolBoxKeepingItsAspect)
{
    Presenter.SetImageName("pin.png");
    ASSERT_FALSE(Presenter.Image().isNull());
    const QImage picture = Draw(Presenter, PointAt(100, 100));
    // Half width 4, half height 4 x 2 / 4 = 2: (96, 98) to (104, 102), each picture pixel two wide.
    const auto ink = TPresenterTestView::Ink(picture);
    EXPECT_EQ(ink.Left, 96);
    // The right and bottom are 103 and 101, because the far edges of the box are left out.
    EXPECT_EQ(ink.Right, 103);
    EXPECT_EQ(ink.Top, 98);
    EXPECT_EQ(ink.Bottom, 101);
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 99, 100), RED);  // no smoothing at the seam
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 100, 100), BLUE);
}

TEST_F(PointPicture, KeepsTheNameAsGivenSoItIsFoundAgain)
{
    Presenter.SetImageName("pin.png");
    EXPECT_EQ(Presenter.ImageName(), "pin.png");

    // Another view whose data lie elsewhere finds the picture through its own look-up.
    TPresenterTestView other;
    // The other view turns the same bare name into the same path through its own KnownFiles.
    other.KnownFiles["pin.png"] = View.KnownFiles["pin.png"];
    std::unique_ptr<TEarthPresenter> copy = Presenter.Clone(&other);
    const auto& clone = dynamic_cast<TPointPresenter&>(*copy);
    EXPECT_EQ(clone.ImageName(), "pin.png");
    // The clone loads the picture again through the other view.
    EXPECT_FALSE(clone.Image().isNull());
}

TEST_F(PointPicture, AMissingFileLeavesNoPicture)
{
    Presenter.SetImageName("pin.png");
    Presenter.SetImageName("gone.png");
    EXPECT_TRUE(Presenter.Image().isNull());
    // A missing file clears the picture but keeps the new name, so nothing is drawn.
    EXPECT_EQ(Presenter.ImageName(), "gone.png");
    EXPECT_EQ(TPresenterTestView::Ink(Draw(Presenter, PointAt(100, 100))).Count, 0);

    Presenter.SetImageName("");  // changes nothing
    EXPECT_EQ(Presenter.ImageName(), "gone.png");
}

TEST_F(PointPicture, AnUnreadableFileRaisesAndChangesNothing)
{
    Presenter.SetImageName("pin.png");
    QFile bad(Folder.filePath("bad.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    View.KnownFiles["bad.png"] = bad.fileName().toStdString();
    // The unreadable file throws, and the previous name and picture remain.
    EXPECT_THROW(Presenter.SetImageName("bad.png"), EEarthException);
    EXPECT_EQ(Presenter.ImageName(), "pin.png");
    EXPECT_FALSE(Presenter.Image().isNull());
}

TEST_F(PointPicture, APictureGivenDirectlyHasNoFileAndIsCopiedAsItIs)
{
    Presenter.SetImageName("pin.png");
    QImage square(2, 2, QImage::Format_RGB32);
    square.fill(Qt::blue);
    Presenter.SetImage(square);
    // A picture given directly drops the file name.
    EXPECT_EQ(Presenter.ImageName(), "");
    std::unique_ptr<TEarthPresenter> copy = Presenter.Clone(&View);
    const QImage picture = Draw(dynamic_cast<TPointPresenter&>(*copy), PointAt(100, 100));
    // The 2 x 2 square keeps an aspect of 1, so at size 8 it covers 96 to 103 both ways.
    EXPECT_EQ(TPresenterTestView::Ink(picture).Width(), 8);
    EXPECT_EQ(TPresenterTestView::Pixel(picture, 96, 96), BLUE);
}

TEST_F(PointPicture, WithoutAPictureNothingIsDrawn)
{
    // An empty QImage leaves the presenter without a picture.
    Presenter.SetImage(QImage());
    EXPECT_EQ(TPresenterTestView::Ink(Draw(Presenter, PointAt(100, 100))).Count, 0);
}

// Clone must copy every point setting; pen, brush and font are compared through Equals.
TEST_F(PointPresenterTest, CloneKeepsThePointSettings)
{
    Presenter.SetPointType(ppTriangleDown);
    Presenter.SetPointUnit(TEarthUnitTypes::Kilometer);
    Presenter.SetPointSize(3);
    Presenter.SetMaxPointSize(15);
    Presenter.SetSymbolIndex(65);
    Presenter.PointPen().SetPenColor(clRed);
    Presenter.PointBrush().SetBrushStyle(bsCross);
    Presenter.PointFont().SetFontName("DejaVu Serif");
    std::unique_ptr<TEarthPresenter> copy = Presenter.Clone(&View);
    const auto& clone = dynamic_cast<TPointPresenter&>(*copy);
    EXPECT_EQ(clone.PointType(), ppTriangleDown);
    EXPECT_EQ(clone.PointUnit(), TEarthUnitTypes::Kilometer);
    EXPECT_EQ(clone.PointSize(), 3);
    EXPECT_EQ(clone.MaxPointSize(), 15);
    EXPECT_EQ(clone.SymbolIndex(), 65);
    EXPECT_TRUE(clone.PointPen().Equals(Presenter.PointPen()));
    EXPECT_TRUE(clone.PointBrush().Equals(Presenter.PointBrush()));
    EXPECT_TRUE(clone.PointFont().Equals(Presenter.PointFont()));
}

}  // namespace
