#pragma once
// Sutherland-Hodgman clipping of the shared point buffer against the edges of the view.
#include <cstdint>

#include "foundation/EarthObjectState.h"

// Clips PointBuffer[0 .. Count-1] against the edges flagged in Flags (osClipTop, osClipRight,
// osClipBottom, osClipLeft, in that order) of a Width x Height view. A point is outside when it lies
// beyond the view; the cut is made on a line Margin pixels further out, so that the pieces of outline
// the clipping adds stay out of sight. osClosed closes the chain. The result is in PointBuffer again,
// which grows as needed; answers its count.
int32_t ClipPointBuffer(int32_t Count, TEarthObjectStateSet Flags, int32_t Margin, int32_t Width, int32_t Height);
