#pragma once
// The drawing surface of a view: a 32-bit bitmap (the double buffer) or a foreign paint device,
// with unit-aware sizes, the layer colour adjustment, projected drawing of point chains with
// clipping and the antimeridian cut, and software texture mapping of the Earth's surface.
#include <QImage>
#include <QPainter>
#include <memory>

#include "foundation/EarthColor.h"
#include "foundation/EarthObjectState.h"
#include "foundation/EarthUnits.h"

class TEarthCanvasOwner;
class TEarthProjection;
class TGroupsStore;
class TTextureData;
class TEarthPen;
class TEarthBrush;
class TEarthFont;

class TCustomEarthCanvas {
public:
    TCustomEarthCanvas();
    virtual ~TCustomEarthCanvas();
    TCustomEarthCanvas(const TCustomEarthCanvas&) = delete;
    TCustomEarthCanvas& operator=(const TCustomEarthCanvas&) = delete;

    // The drawing context; valid between BeginBuffer/AttachDevice and EndBuffer.
    QPainter& Painter() { return FPainter; }
    bool IsActive() const { return FPainter.isActive(); }
    // The own bitmap: the double buffer the view copies to the window.
    const QImage& Bitmap() const { return FBitmap; }
    QImage& Bitmap() { return FBitmap; }

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    int32_t DevicePPI() const { return FDevicePPI; }
    void SetDevicePPI(int32_t Value) { FDevicePPI = Value; }
    int32_t ScreenPPI() const { return FScreenPPI; }

    int32_t AdjustPercent() const { return FAdjustPercent; }
    void SetAdjustPercent(int32_t Value);
    TColor AdjustTarget() const { return FAdjustTarget; }
    void SetAdjustTarget(TColor Value);
    int32_t AdjustGeneration() const { return FAdjustGeneration; }
    TColor AdjustColor(TColor Color) const;

    // Draw straight on another device (a printer, a picture); the own bitmap is left alone.
    void AttachDevice(QPaintDevice* Device);
    // Start drawing into the own bitmap.
    void BeginBuffer();
    // Stop drawing into the bitmap; the caller copies it where it belongs.
    void EndBuffer();
    void ResetTools();
    bool AllocateBitmap(int32_t W, int32_t H);
    bool SetSize(int32_t W, int32_t H, int32_t PPI);
    virtual bool ResizeView(int32_t W, int32_t H);

protected:
    QPainter FPainter;
    QImage FBitmap;
    int32_t FWidth = 150, FHeight = 150;
    int32_t FDevicePPI = 96, FScreenPPI = 96;
    int32_t FAdjustPercent = 0;
    TColor FAdjustTarget = clSilver;
    int32_t FAdjustGeneration = 0;
};

class TEarthCanvas : public TCustomEarthCanvas {
public:
    explicit TEarthCanvas(TEarthCanvasOwner* Earth);
    ~TEarthCanvas() override;

    TEarthCanvasOwner& Earth() { return *FEarth; }
    TEarthProjection& Projection();
    TEarthPen& Pen() { return *FPen; }
    TEarthBrush& Brush() { return *FBrush; }
    TEarthFont& SymbolFont() { return *FSymbolFont; }
    TEarthFont& TextFont() { return *FTextFont; }

    int32_t SizeToEarthUnits(TEarthUnitTypes Unit, Extended Value);
    int32_t SizeToPixels(int32_t Size, TEarthUnitTypes Unit);
    int32_t FontSizeToPixels(int32_t Size, TEarthUnitTypes Unit);

    // PointBuffer[0 .. Count-1] as a polygon (osClosed) or polyline, clipped on the flagged edges.
    void DrawPoly(int32_t Count, TEarthObjectStateSet Flags, int32_t Margin);
    int32_t ClipPoly(int32_t Count, TEarthObjectStateSet Flags, int32_t Margin);
    void DrawGroups(TGroupsStore& Groups, TEarthObjectStateSet Flags, int32_t Margin);
    void DrawLine(const TPointLL& A, const TPointLL& B, int32_t Segments);
    void DrawTexturedTriangle(const TPointLL (&Triangle)[3], const TTextureData& Texture);
    void PaintTexture(const TTextureData& Texture);

    bool ResizeView(int32_t W, int32_t H) override;
    void Assign(const TEarthCanvas& Source);
    std::unique_ptr<TEarthCanvas> Clone() const;

private:
    TEarthCanvasOwner* FEarth;
    std::unique_ptr<TEarthPen> FPen;
    std::unique_ptr<TEarthBrush> FBrush;
    std::unique_ptr<TEarthFont> FSymbolFont;
    std::unique_ptr<TEarthFont> FTextFont;
};
