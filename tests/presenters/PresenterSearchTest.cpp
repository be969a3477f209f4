// Finding a presenter that already draws with given attributes.
#include <gtest/gtest.h>

#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PolyPresenter.h"
#include "presenters/PresenterSearch.h"
#include "support/PresenterTestView.h"

namespace {

// The store holds five presenters numbered 1 to 5, and the pens, brushes and fonts below are the
// attributes searched for; a default-made one matches a presenter that left that attribute as it
// was made.
class PresenterSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 1: poly, default; 2: point, default; 3: red square point of 8 with a glyph font; 4: red polygon;
        // 5: point with a picture file.
        Store.Add(std::make_unique<TPolyPresenter>(&View, 1));
        Store.Add(std::make_unique<TPointPresenter>(&View, 2));
        auto square = std::make_unique<TPointPresenter>(&View, 3);
        square->PointPen().SetPenColor(clRed);
        square->SetPointType(ppSquare);
        square->SetPointSize(8);
        square->PointFont().SetFontName("DejaVu Sans");
        Store.Add(std::move(square));
        auto polygon = std::make_unique<TPolygonPresenter>(&View, 4);
        polygon->PolyPen().SetPenColor(clRed);
        Store.Add(std::move(polygon));
        auto picture = std::make_unique<TPointPresenter>(&View, 5);
        View.KnownFiles["pin.png"] = "";  // not found: the name is kept all the same
        picture->SetImageName("pin.png");
        Store.Add(std::move(picture));

        RedPen.SetPenColor(clRed);
    }

    TPresenterTestView View;
    TEarthPresenterStore Store{&View};
    TEarthPen RedPen, BlackPen;
    TEarthBrush BlackBrush, SilverBrush;
};

TEST_F(PresenterSearchTest, PolyPresenters)
{
    // A solid silver brush on black matches the polygon presenter's own brush, so the red-pen
    // search below still finds presenter 4 with it, while BlackBrush does not.
    SilverBrush.SetBrush(clSilver, bsSolid);
    SilverBrush.SetBrushBkColor(clBlack);
    TEarthFont titleFont;
    // A copy of the canvas text font is what new presenters take as their title font, so it
    // matches presenter 1.
    titleFont.Assign(&View.Canvas().TextFont());

    // A null argument sets no condition, so the first poly presenter in list order, number 1,
    // answers; 0 means no presenter matched.
    EXPECT_EQ(FindPolyPresenter(Store, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(FindPolyPresenter(Store, &BlackPen, &titleFont, &BlackBrush), 1);
    // Presenter 1 keeps the default pen, so the first red-pen match is the polygon presenter,
    // number 4.
    EXPECT_EQ(FindPolyPresenter(Store, &RedPen, nullptr, nullptr), 4);
    EXPECT_EQ(FindPolyPresenter(Store, &RedPen, nullptr, &SilverBrush), 4);
    EXPECT_EQ(FindPolyPresenter(Store, &RedPen, nullptr, &BlackBrush), 0);
    // Size 30 differs from the canvas text font that every presenter took, so none matches.
    titleFont.SetFontSize(30);
    EXPECT_EQ(FindPolyPresenter(Store, nullptr, &titleFont, nullptr), 0);
}

TEST_F(PresenterSearchTest, PointPresenters)
{
    const TEarthUnitTypes px = TEarthUnitTypes::Pixel;
    // Presenter 1 is a poly presenter and is passed over; presenter 2 matches a circle of 6 in
    // pixels.
    EXPECT_EQ(FindPointPresenter(Store, nullptr, "", 6, px, ppCircle, nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(FindPointPresenter(Store, &RedPen, "", 8, px, ppSquare, nullptr, nullptr, nullptr), 3);
    // Presenter 3 is red, so a default pen does not match it.
    EXPECT_EQ(FindPointPresenter(Store, &BlackPen, "", 8, px, ppSquare, nullptr, nullptr, nullptr), 0);
    // Size 8 matches only presenter 3, which is a square, and presenter 2 is size 6.
    EXPECT_EQ(FindPointPresenter(Store, nullptr, "", 8, px, ppCircle, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(FindPointPresenter(Store, nullptr, "", 6, TEarthUnitTypes::Meter, ppCircle, nullptr, nullptr, nullptr), 0);
    // Unlike font names, picture names compare with case, so "PIN.png" finds nothing.
    EXPECT_EQ(FindPointPresenter(Store, nullptr, "pin.png", 6, px, ppCircle, nullptr, nullptr, nullptr), 5);
    EXPECT_EQ(FindPointPresenter(Store, nullptr, "PIN.png", 6, px, ppCircle, nullptr, nullptr, nullptr), 0);

    // Font names compare without regard to case.
    TEarthFont glyphFont;
    glyphFont.SetFontName("dejavu sans");
    // Presenter 3 never set its brush, and that brush matches a default TEarthBrush here.
    EXPECT_EQ(FindPointPresenter(Store, nullptr, "", 8, px, ppSquare, nullptr, &glyphFont, &BlackBrush), 3);
    // Only the size now differs from presenter 3's font, and that is enough to miss.
    glyphFont.SetFontSize(3);
    EXPECT_EQ(FindPointPresenter(Store, nullptr, "", 8, px, ppSquare, nullptr, &glyphFont, nullptr), 0);
}

}  // namespace
