#pragma once
// The pen a decoration starts with: one device pixel wide at any resolution, leaving out a line's last
// pixel as the canvas's own one-pixel pens do.
#include <QPen>

#include "view/EarthCanvas.h"

inline QPen ThinPen(TColor Color) { return QPen(ToQColor(Color), 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin); }
