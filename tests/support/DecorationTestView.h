#pragma once
// A view without a window for the decoration tests: the model test view with a way to paint one
// decoration on a white bitmap and to find the pixels it left.
#include <QImage>
#include <functional>
#include <set>
#include <utility>

#include "support/ModelTestView.h"

class TDecorationTestView : public TModelTestView {
public:
    using TModelTestView::TModelTestView;

    // Runs Draw on a white bitmap with the canvas's own tools and answers the picture.
    QImage PaintWith(const std::function<void(TEarthCanvas&)>& Draw)
    {
        TEarthCanvas& canvas = Canvas();
        canvas.BeginBuffer();
        canvas.Painter().fillRect(0, 0, canvas.Width(), canvas.Height(), Qt::white);
        canvas.ResetTools();
        Draw(canvas);
        canvas.EndBuffer();
        return canvas.Bitmap().copy();
    }

    // The device pixel of a geographic point given in degrees.
    QPoint ToXY(Extended LongDegrees, Extended LatDegrees)
    {
        TPoint p;
        Projection().LLToXY(DegreesToEarthUnits(LongDegrees), DegreesToEarthUnits(LatDegrees), p);
        return QPoint(p.x, p.y);
    }
};

using TPixelSet = std::set<std::pair<int, int>>;  // (x, y)

// Every pixel of Image in exactly Color.
inline TPixelSet PixelsOf(const QImage& Image, const QColor& Color)
{
    TPixelSet pixels;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Image.pixel(x, y) == Color.rgb()) pixels.emplace(x, y);
    return pixels;
}
