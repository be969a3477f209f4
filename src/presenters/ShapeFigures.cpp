/*
 * Registers and draws the concrete shape presenters. TDotPresenter fills a single pixel. Each of
 * the twelve TShapePresenter specializations gets a class record that names it, links it under
 * TBaseTwoSizePresenter and creates it through CreatePresenterForStore. DrawShape reads the centre
 * and half sizes that the base set just before calling it.
 */
#include "presenters/ShapeFigures.h"

#include <QRect>

#include "model/EarthPen.h"
#include "presenters/EarthPresenterStore.h"
#include "view/EarthCanvas.h"

// Registered under TBaseOneSizePresenter, so it carries one size, which DrawShape does not read.
EARTH_CLASS_DEFINE(TDotPresenter, TBaseOneSizePresenter, CreatePresenterForStore<TDotPresenter>)

#define SHAPE_FIGURE_CLASS(Figure, Name)                                                        \
    template <>                                                                                 \
    const TEarthClassInfo TShapePresenter<Figure>::ClassInfoData{                               \
        Name, &TBaseTwoSizePresenter::ClassInfoData, CreatePresenterForStore<TShapePresenter<Figure>>};
SHAPE_FIGURE_CLASS(sfCircle, "TCirclePresenter")
SHAPE_FIGURE_CLASS(sfOval, "TOvalPresenter")
SHAPE_FIGURE_CLASS(sfSquare, "TSquarePresenter")
SHAPE_FIGURE_CLASS(sfRect, "TRectPresenter")
SHAPE_FIGURE_CLASS(sfRoundSquare, "TRoundSquarePresenter")
SHAPE_FIGURE_CLASS(sfRoundRect, "TRoundRectPresenter")
SHAPE_FIGURE_CLASS(sfDiamond, "TDiamondPresenter")
SHAPE_FIGURE_CLASS(sfExagon, "TExagonPresenter")
SHAPE_FIGURE_CLASS(sfTriangleUp, "TTriangleUpPresenter")
SHAPE_FIGURE_CLASS(sfTriangleDown, "TTriangleDownPresenter")
SHAPE_FIGURE_CLASS(sfTriangleRight, "TTriangleRightPresenter")
SHAPE_FIGURE_CLASS(sfTriangleLeft, "TTriangleLeftPresenter")
#undef SHAPE_FIGURE_CLASS

void TDotPresenter::DrawShape() { FCanvas->Painter().fillRect(QRect(FX, FY, 1, 1), ToQColor(ShapePen().PenColor())); }

// Carries over neither sizes nor colours; it only makes a new presenter of the same class with the
// given owner and number.
std::unique_ptr<TEarthPresenter> TDotPresenter::CreateLike(TEarthViewOwner* Earth, int32_t PresenterID) const
{
    return std::make_unique<TDotPresenter>(Earth, PresenterID);
}

// Defaults on top of the base's 10 by 10: oval and rectangles become 14 wide by 10 high. The
// hexagon's X size stays 10, but it spans twice that since it reaches 2*hx either side.
template <TShapeFigure Figure>
TShapePresenter<Figure>::TShapePresenter(TEarthViewOwner* Earth, int32_t PresenterID) : TBaseTwoSizePresenter(Earth, PresenterID)
{
    // Ovals and rectangles are wider than high, the hexagon's height is set for its double width.
    if constexpr (Figure == sfOval || Figure == sfRect || Figure == sfRoundRect) SetShapeSizeX(14);
    if constexpr (Figure == sfExagon) SetShapeSizeY(18);
}

template <TShapeFigure Figure>
void TShapePresenter<Figure>::DrawShape()
{
    TEarthCanvas& c = *FCanvas;
    const int32_t x = FX, y = FY, hx = FHalfX, hy = FHalfY;
    // Passes the braced points as a pointer and count, so each figure can list its vertices
    // inline.
    const auto polygon = [&c](std::initializer_list<TPoint> Points) { c.Polygon(Points.begin(), int32_t(Points.size())); };
    // Figure is fixed per class, so each instantiation only ever takes one branch; circle and oval
    // differ only in their default sizes.
    switch (Figure) {
    case sfCircle:
    case sfOval: c.Ellipse(x - hx, y - hy, x + hx, y + hy); break;
    case sfSquare:
    case sfRect: c.Rectangle(x - hx, y - hy, x + hx, y + hy); break;
    case sfRoundSquare:
    case sfRoundRect: c.RoundRect(x - hx, y - hy, x + hx, y + hy, hx, hy); break;
    case sfDiamond: polygon({{x, y - hy}, {x + hx, y}, {x, y + hy}, {x - hx, y}}); break;
    case sfExagon:
        // Example with hx 5, hy 9 at (100, 50): points at x 90 and 110 on the centre line, flat
        // edges from x 95 to 105 at y 41 and 59.
        polygon({{x - 2 * hx, y}, {x - hx, y - hy}, {x + hx, y - hy}, {x + 2 * hx, y}, {x + hx, y + hy}, {x - hx, y + hy}});
        break;
    case sfTriangleUp: polygon({{x + hx, y + hy}, {x, y - hy}, {x - hx, y + hy}}); break;
    case sfTriangleDown: polygon({{x - hx, y - hy}, {x, y + hy}, {x + hx, y - hy}}); break;
    case sfTriangleRight: polygon({{x - hx, y - hy}, {x + hx, y}, {x - hx, y + hy}}); break;
    case sfTriangleLeft: polygon({{x + hx, y + hy}, {x - hx, y}, {x + hx, y - hy}}); break;
    }
}

// The member definitions live in this file, so each of the twelve figures is instantiated here for
// other files to link against.
template class TShapePresenter<sfCircle>;
template class TShapePresenter<sfOval>;
template class TShapePresenter<sfSquare>;
template class TShapePresenter<sfRect>;
template class TShapePresenter<sfRoundSquare>;
template class TShapePresenter<sfRoundRect>;
template class TShapePresenter<sfDiamond>;
template class TShapePresenter<sfExagon>;
template class TShapePresenter<sfTriangleUp>;
template class TShapePresenter<sfTriangleDown>;
template class TShapePresenter<sfTriangleRight>;
template class TShapePresenter<sfTriangleLeft>;
