#pragma once
// The figures of the shape presenters: a dot of one size, and twelve figures of a width and a height.
#include "presenters/ShapePresenter.h"

// Draws the single pixel at each point in the pen's colour as stored: no layer adjustment, no highlight.
class TDotPresenter : public TBaseOneSizePresenter {
    EARTH_CLASS(TDotPresenter)
public:
    using TBaseOneSizePresenter::TBaseOneSizePresenter;

protected:
    void DrawShape() override;
    std::unique_ptr<TEarthPresenter> CreateLike(TEarthViewOwner* Earth, int32_t PresenterID) const override;
};

enum TShapeFigure : uint8_t {
    sfCircle, sfOval, sfSquare, sfRect, sfRoundSquare, sfRoundRect, sfDiamond, sfExagon,
    sfTriangleUp, sfTriangleDown, sfTriangleRight, sfTriangleLeft
};

// One class per figure, outlined with ShapePen and filled with ShapeBrush in a box FHalfX either side of
// the point across and FHalfY up and down (the hexagon is twice as wide).
template <TShapeFigure Figure>
class TShapePresenter : public TBaseTwoSizePresenter {
    EARTH_CLASS(TShapePresenter)
public:
    // The figure's own default width and height.
    TShapePresenter(TEarthViewOwner* Earth, int32_t PresenterID);

protected:
    void DrawShape() override;
    std::unique_ptr<TEarthPresenter> CreateLike(TEarthViewOwner* Earth, int32_t PresenterID) const override
    {
        return std::make_unique<TShapePresenter>(Earth, PresenterID);
    }
};

template <> const TEarthClassInfo TShapePresenter<sfCircle>::ClassInfoData;
template <> const TEarthClassInfo TShapePresenter<sfOval>::ClassInfoData;
template <> const TEarthClassInfo TShapePresenter<sfSquare>::ClassInfoData;
template <> const TEarthClassInfo TShapePresenter<sfRect>::ClassInfoData;
template <> const TEarthClassInfo TShapePresenter<sfRoundSquare>::ClassInfoData;
template <> const TEarthClassInfo TShapePresenter<sfRoundRect>::ClassInfoData;
template <> const TEarthClassInfo TShapePresenter<sfDiamond>::ClassInfoData;
template <> const TEarthClassInfo TShapePresenter<sfExagon>::ClassInfoData;
template <> const TEarthClassInfo TShapePresenter<sfTriangleUp>::ClassInfoData;
template <> const TEarthClassInfo TShapePresenter<sfTriangleDown>::ClassInfoData;
template <> const TEarthClassInfo TShapePresenter<sfTriangleRight>::ClassInfoData;
template <> const TEarthClassInfo TShapePresenter<sfTriangleLeft>::ClassInfoData;

using TCirclePresenter = TShapePresenter<sfCircle>;
using TOvalPresenter = TShapePresenter<sfOval>;
using TSquarePresenter = TShapePresenter<sfSquare>;
using TRectPresenter = TShapePresenter<sfRect>;
using TRoundSquarePresenter = TShapePresenter<sfRoundSquare>;
using TRoundRectPresenter = TShapePresenter<sfRoundRect>;
using TDiamondPresenter = TShapePresenter<sfDiamond>;
using TExagonPresenter = TShapePresenter<sfExagon>;
using TTriangleUpPresenter = TShapePresenter<sfTriangleUp>;
using TTriangleDownPresenter = TShapePresenter<sfTriangleDown>;
using TTriangleRightPresenter = TShapePresenter<sfTriangleRight>;
using TTriangleLeftPresenter = TShapePresenter<sfTriangleLeft>;
