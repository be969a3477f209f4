#pragma once
// Zooming to a rectangle of the plane and centring on a point, as every owner of a projection does them.
#include <cstdint>

#include "foundation/EarthUnits.h"

class TEarthProjection;

// Fits Rect (left, top, width, height in plane units from the canvas corner; a negative width or height
// counts from the other side) to a W x H canvas, its centre at the canvas centre. A rectangle without area
// fits the whole model instead. Extent receives the canvas in plane units. True when the scale changed,
// so that the owner raises its zoom event; a value that does not fit abandons the rest of the change.
bool ZoomProjectionToRect(TEarthProjection& Projection, const TRect& Rect, int32_t W, int32_t H, TRect& Extent);

void CenterProjectionOn(TEarthProjection& Projection, int32_t Long, int32_t Lat);
