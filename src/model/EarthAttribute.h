#pragma once
// The common part of pens, brushes and fonts: each realises its device object (a QPen, QBrush or QFont
// value) lazily for the canvas that selects it, and makes it again when the canvas, the canvas's colour
// adjustment or, for sizes in ground units, the scale changes.
#include <cstdint>
#include <memory>

#include "persistence/EarthENVPersistent.h"

class TEarthCanvas;
class TEarthStreamReader;
class TEarthStreamWriter;

class TEarthAttribute : public TEarthENVPersistent {
    EARTH_CLASS(TEarthAttribute)
public:
    bool HasDevice() const { return FRealized; }
    // Forgets the device object; the next Select makes it again.
    void ReleaseDevice() { FRealized = false; }
    // Same class and equal published properties.
    virtual bool Equals(const TEarthAttribute& Other) const = 0;
    // Makes this attribute the current one of its kind on the canvas; Highlighted selects the view's
    // selection pen or brush instead.
    virtual void Select(TEarthCanvas& Canvas, bool Highlighted);
    std::unique_ptr<TEarthAttribute> Clone() const;
    // The layer-file record; reading follows the file version in force and refuses bytes out of range.
    virtual void SaveToStream(TEarthStreamWriter& Writer) const = 0;
    virtual void LoadFromStream(TEarthStreamReader& Reader) = 0;

protected:
    // Makes the device object for Canvas; calls SetRealized when one was made.
    virtual void Realize(TEarthCanvas& Canvas) = 0;
    void SetRealized() { FRealized = true; }

private:
    int32_t FGeneration = 0;
    // The canvas is known by its serial number, never by address: a canvas cloned for printing is gone
    // by the time its attributes are selected again, and a new one may sit at the same address.
    uint64_t FCanvasSerial = 0;
    bool FRealized = false;
};
