#pragma once
// What the canvas, the drawing attributes and the objects need of the view that owns them.
// The view implements it; tests and the command-line renderer use a view without a window.
#include <QBrush>
#include <QPen>
#include <cstdint>
#include <string>

#include "view/EarthOptions.h"

class TEarthProjection;
class TTextureData;

class TEarthCanvasOwner {
public:
    virtual ~TEarthCanvasOwner() = default;

    virtual TEarthProjection& Projection() = 0;
    virtual TEarthOptionsSet EarthOptions() const = 0;
    // Null when the view has no surface picture.
    virtual const TTextureData* SurfaceTexture() const = 0;
    // Text heights in device pixels (already scaled for printing).
    virtual int32_t MinTextHeight() const = 0;
    virtual int32_t MaxTextHeight() const = 0;
    // The far-side pass and the selection highlight.
    virtual const QPen& TransparentPen() const = 0;
    virtual const QBrush& TransparentBrush() const = 0;
    virtual const QPen& SelectedPen() const = 0;
    virtual const QBrush& SelectedBrush() const = 0;
};
