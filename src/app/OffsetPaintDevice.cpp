/*
 * Gives the target device's measures as this device's own, so a painter opened here sizes and
 * scales its drawing as it would on the target.
 */
#include "app/OffsetPaintDevice.h"

#include <QtMath>

// The target's own measures, through its public accessors (its metric() is not reachable from here).
int TOffsetPaintDevice::metric(PaintDeviceMetric Metric) const
{
    switch (Metric) {
    case PdmWidth: return FTarget->width();
    case PdmHeight: return FTarget->height();
    case PdmWidthMM: return FTarget->widthMM();
    case PdmHeightMM: return FTarget->heightMM();
    case PdmNumColors: return FTarget->colorCount();
    case PdmDepth: return FTarget->depth();
    case PdmDpiX: return FTarget->logicalDpiX();
    case PdmDpiY: return FTarget->logicalDpiY();
    case PdmPhysicalDpiX: return FTarget->physicalDpiX();
    case PdmPhysicalDpiY: return FTarget->physicalDpiY();
    // The integer ratio rounds a fractional ratio up; the scaled one keeps the fraction by
    // multiplying by devicePixelRatioFScale before rounding.
    case PdmDevicePixelRatio: return qCeil(FTarget->devicePixelRatio());
    case PdmDevicePixelRatioScaled: return qRound(FTarget->devicePixelRatio() * devicePixelRatioFScale());
    }
    // Any metric not listed falls back to the base class.
    return QPaintDevice::metric(Metric);
}
