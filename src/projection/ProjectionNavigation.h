#pragma once
// Zooming to a rectangle of the plane and centring on a point, as every owner of a projection does them.
#include <cstdint>
#include <functional>

#include "foundation/EarthUnits.h"

class TEarthProjection;

// Fits Rect (left, top, width, height in plane units from the canvas corner; a negative width or height
// counts from the other side) to a W x H canvas, its centre at the canvas centre. A rectangle without area
// fits the whole model instead. Extent receives the canvas in plane units. Zoomed (the owner's zoom event)
// runs once the new scale and origin are in place. Never raises: a value that does not fit, or a failure of
// Zoomed or of the projection's own handlers, abandons the rest of the change.
void ZoomProjectionToRect(TEarthProjection& Projection, const TRect& Rect, int32_t W, int32_t H, TRect& Extent,
                          const std::function<void()>& Zoomed);

void CenterProjectionOn(TEarthProjection& Projection, int32_t Long, int32_t Lat);
