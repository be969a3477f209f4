#pragma once
// The model tests' view, set up for presenters: a flat map on which one pixel is 0.01 degree with
// (0, 0) at the centre of the 200 x 200 canvas, a record of the presenter-store changes reported, and
// an adjustable smallest text height.
#include <QImage>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "model/GeoDataObject.h"
#include "support/ModelTestView.h"

class TPresenterTestView : public TModelTestView {
public:
    static constexpr int32_t SIZE = 200;
    static constexpr int32_t UNITS_PER_PIXEL = EU_PER_DEGREE / 100;

    TPresenterTestView() : TModelTestView(SIZE, SIZE)
    {
        UseModel("TCartesianPrj", 1.0L / UNITS_PER_PIXEL);
        PresenterStoreChanges.clear();
    }

    // The geographic point drawn at pixel (X, Y).
    static TPointLL At(int32_t X, int32_t Y)
    {
        return TPointLL{(X - SIZE / 2) * UNITS_PER_PIXEL, (SIZE / 2 - Y) * UNITS_PER_PIXEL, 0};
    }
    // Starts drawing on a white bitmap with the canvas's own tools.
    TEarthCanvas& BeginDrawing()
    {
        TEarthCanvas& canvas = Canvas();
        canvas.BeginBuffer();
        canvas.Bitmap().fill(Qt::white);
        canvas.ResetTools();
        return canvas;
    }
    // Ends drawing and answers the picture.
    QImage Picture()
    {
        if (Canvas().IsActive()) Canvas().EndBuffer();
        return Canvas().Bitmap().copy();
    }

    // A geographic object of Store with one chain per list of pixels.
    static TGeoDataObject& Object(TEarthObjectStore& Store, std::initializer_list<std::vector<TPoint>> Chains)
    {
        auto* object = new TGeoDataObject(&Store);  // the store owns it
        for (const std::vector<TPoint>& pixels : Chains) {
            TPointStore* chain = object->PointsGroups().NewGroup();
            for (const TPoint& p : pixels) chain->AddPoint(At(p.x, p.y));
        }
        object->Invalidate();
        return *object;
    }

    // The bounding box of the pixels that are not white, with Right and Bottom inclusive; empty when all are.
    struct TInk {
        int32_t Left = 0, Top = 0, Right = -1, Bottom = -1, Count = 0;
        int32_t Width() const { return Right - Left + 1; }
        int32_t Height() const { return Bottom - Top + 1; }
    };
    static TInk Ink(const QImage& Picture)
    {
        TInk ink;
        for (int32_t y = 0; y < Picture.height(); ++y)
            for (int32_t x = 0; x < Picture.width(); ++x) {
                if ((Picture.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
                if (ink.Count++ == 0) {
                    ink.Left = ink.Right = x;
                    ink.Top = ink.Bottom = y;
                }
                ink.Left = std::min(ink.Left, x);
                ink.Right = std::max(ink.Right, x);
                ink.Top = std::min(ink.Top, y);
                ink.Bottom = std::max(ink.Bottom, y);
            }
        return ink;
    }
    // A pixel as 0xRRGGBB.
    static QRgb Pixel(const QImage& Picture, int32_t X, int32_t Y) { return Picture.pixel(X, Y) & 0xFFFFFF; }

    std::vector<TEarthPresenterStore*> PresenterStoreChanges;
    int32_t MinTextHeightValue = 5;

    void DoPresenterStoreChange(TEarthPresenterStore* Store) override { PresenterStoreChanges.push_back(Store); }
    int32_t MinTextHeight() const override { return MinTextHeightValue; }
};
