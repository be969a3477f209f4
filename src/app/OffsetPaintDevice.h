#pragma once
// A paint device that passes all painting on to another device, moved by an offset. The painter keeps
// the offset beneath its own transformations, so a drawing that resets its transformation still lands
// in the right place.
#include <QPaintDevice>
#include <QPoint>

class TOffsetPaintDevice : public QPaintDevice {
public:
    TOffsetPaintDevice(QPaintDevice* Target, const QPoint& Offset) : FTarget(Target), FOffset(Offset) {}

    QPaintEngine* paintEngine() const override { return FTarget->paintEngine(); }

protected:
    int metric(PaintDeviceMetric Metric) const override;
    QPaintDevice* redirected(QPoint* Offset) const override
    {
        *Offset = -FOffset;
        return FTarget;
    }

private:
    QPaintDevice* FTarget;
    QPoint FOffset;
};
