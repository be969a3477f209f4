/*
 * Decides when an attribute remakes its device object as canvases select it, and clones an
 * attribute through its class's factory.
 */
#include "model/EarthAttribute.h"

#include "view/EarthCanvas.h"

EARTH_CLASS_DEFINE(TEarthAttribute, TEarthENVPersistent, nullptr)

void TEarthAttribute::Select(TEarthCanvas& Canvas, bool)
{
    // A different canvas serial makes the old device object useless.
    if (Canvas.Serial() != FCanvasSerial) {
        ReleaseDevice();
        FCanvasSerial = Canvas.Serial();
    }
    // A changed colour adjustment also forces a remake; the generation is recorded even when
    // Realize made nothing.
    if (FRealized && Canvas.AdjustGeneration() != FGeneration) ReleaseDevice();
    if (!FRealized) Realize(Canvas);
    FGeneration = Canvas.AdjustGeneration();
}

std::unique_ptr<TEarthAttribute> TEarthAttribute::Clone() const
{
    // Makes a fresh instance of the same class with no owner, then copies this attribute's state
    // into it through Assign.
    std::unique_ptr<TEarthAttribute> copy(static_cast<TEarthAttribute*>(ClassInfo()->Create(nullptr)));
    copy->Assign(this);
    return copy;
}
