#pragma once
// The drawing surface of a view: a 32-bit bitmap (the double buffer) or a foreign paint device,
// with unit-aware sizes, the layer colour adjustment, projected drawing of point chains with
// clipping and the antimeridian cut, and software texture mapping of the Earth's surface.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <memory>
#include <vector>

#include "foundation/EarthColor.h"
#include "foundation/EarthObjectState.h"
#include "foundation/EarthUnits.h"
#include "model/PointStore.h"
#include "view/EarthCanvasCut.h"

class TEarthCanvasOwner;
class TEarthProjection;
class TTextureData;
class TEarthPen;
class TEarthBrush;
class TEarthFont;

// The RGB value a colour draws with: system colours from the application's palette, clDefault as the
// window text; clNone has none and stays clNone.
TColor ColorToRGB(TColor Color);
// What QPainter draws with; clNone gives a transparent colour, which draws nothing.
QColor ToQColor(TColor Color);

// Where TextOut's point lies on the text: one horizontal and one vertical choice, or-ed.
enum TTextAlign : uint8_t { taLeft = 0, taRight = 2, taCenter = 6, taTop = 0, taBottom = 8, taBaseline = 24 };

// Line's first chain becomes the line from A to B in Segments steps, as DrawLine draws it; false, leaving
// Line alone, for more steps than can ever be drawn.
bool SampleLine(const TPointLL& A, const TPointLL& B, int32_t Segments, TGroupsStore& Line);

class TCustomEarthCanvas {
public:
    TCustomEarthCanvas();
    virtual ~TCustomEarthCanvas();
    TCustomEarthCanvas(const TCustomEarthCanvas&) = delete;
    TCustomEarthCanvas& operator=(const TCustomEarthCanvas&) = delete;

    // Tells canvases apart for the attributes realised on them; never reused within a run.
    uint64_t Serial() const { return FSerial; }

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
    // Black one-pixel pen, white brush, default font, transparent background, no clipping.
    void ResetTools();
    // A W x H bitmap of black pixels; false, with no bitmap and a size of 0 x 0, for an empty size.
    bool AllocateBitmap(int32_t W, int32_t H);
    bool SetSize(int32_t W, int32_t H, int32_t PPI);
    virtual bool ResizeView(int32_t W, int32_t H);

    // The text state the current font brings (the painter's pen stays the line pen).
    void SetTextColor(const QColor& Color)
    {
        if (Color != FTextColor) FTextPen = QPen(FTextColor = Color);
    }
    const QColor& TextColor() const { return FTextColor; }
    void SetTextAlign(uint8_t Align) { FTextAlign = Align; }
    uint8_t TextAlign() const { return FTextAlign; }
    // Tenths of a degree counter-clockwise about the text's reference point.
    void SetTextAngle(int32_t Angle) { FTextAngle = Angle; }
    int32_t TextAngle() const { return FTextAngle; }

    // Primitives with the pixel rules of the drawing context the engine was made for: no antialiasing,
    // rectangles and ellipses cover Left .. Right - 1 and Top .. Bottom - 1, a polyline leaves out its
    // last pixel, polygons fill odd-even.
    void Polygon(const TPoint* Points, int32_t Count);
    void Polyline(const TPoint* Points, int32_t Count);
    void Rectangle(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
    void Ellipse(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);
    // Corners rounded by an ellipse CornerWidth wide and CornerHeight high.
    void RoundRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t CornerWidth, int32_t CornerHeight);
    // The brush alone, no outline.
    void FillRect(const TRect& Rect);
    void TextOut(int32_t X, int32_t Y, const QString& Text);
    QSize TextExtent(const QString& Text) const;

    // Several rings filled as one odd-even area (holes stay open) and outlined ring by ring.
    void BeginRings()
    {
        FRings.clear();
        FRingCount = 0;
    }
    void AddRing(const TPoint* Points, int32_t Count);
    void EndRings();

private:
    uint64_t FSerial;
    QColor FTextColor = Qt::black;
    QPen FTextPen{Qt::black};  // made once per colour: text is drawn per object
    uint8_t FTextAlign = taLeft | taTop;
    int32_t FTextAngle = 0;
    QPainterPath FRings;  // reused: clearing keeps its memory
    // A lone ring is drawn as a polygon, without the path: its points wait here until the next ring or the end.
    int32_t FRingCount = 0;
    std::vector<QPoint> FRingPoints;
    std::vector<QPoint> FLinePoints;  // a thin line's points as the painter takes them
    // The painter's pen last seen by a thin line, and the pen that line is drawn with.
    QPen FThinLineSource, FThinLinePen;

    // Ring joins FRings as a closed subpath.
    void AddPathRing(const std::vector<QPoint>& Ring);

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
    // Clips PointBuffer[0 .. Count-1] in place on the flagged edges; answers the new count.
    int32_t ClipPoly(int32_t Count, TEarthObjectStateSet Flags, int32_t Margin);
    // Every chain of Groups; the chains of a closed object make one area, so holes stay open.
    void DrawGroups(TGroupsStore& Groups, TEarthObjectStateSet Flags, int32_t Margin);
    // The line from A to B sampled in longitude and latitude, the short way over the antimeridian.
    void DrawLine(const TPointLL& A, const TPointLL& B, int32_t Segments);
    // A line SampleLine made; one kept between paints keeps its projection caches too.
    void DrawSampledLine(TGroupsStore& Line);
    // Texture is written straight into the own bitmap, whatever device the painter is on; a view that
    // draws on a foreign device renders through the bitmap.
    void DrawTexturedTriangle(const TPointLL (&Triangle)[3], const TTextureData& Texture);
    // The whole texture between its corners, cut into cells below one degree.
    void PaintTexture(const TTextureData& Texture);

    bool ResizeView(int32_t W, int32_t H) override;
    void Assign(const TEarthCanvas& Source);
    std::unique_ptr<TEarthCanvas> Clone() const;

private:
    // The projected, clipped PointBuffer[0 .. Count-1] joins the area being built.
    void AddClippedRing(int32_t Count, TEarthObjectStateSet Flags, int32_t Margin);
    // Projects a piece of a cut chain into PointBuffer from Index on; answers the index after it.
    int32_t ProjectPart(std::span<const TPointLL> Part, int32_t Index);
    void DrawCutClosedChain(TPointStore& Chain, TEarthObjectStateSet Flags, int32_t Margin);
    // Cut part Part into PointBuffer from Index on, from FChainXY where Whole; answers the end index.
    int32_t ProjectCutPart(int32_t Part, bool Whole, int32_t Index);
    void DrawCutOpenChain(TPointStore& Chain, TEarthObjectStateSet Flags, int32_t Margin);
    void PaintTextureCell(const TTextureData& Texture, int32_t West, int32_t North, int32_t East, int32_t South);

    TEarthCanvasOwner* FEarth;
    std::unique_ptr<TEarthPen> FPen;
    std::unique_ptr<TEarthBrush> FBrush;
    std::unique_ptr<TEarthFont> FSymbolFont;
    std::unique_ptr<TEarthFont> FTextFont;
    // Scratch kept between calls so that drawing allocates nothing once warmed up.
    TAntimeridianCut FCut;
    // A whole open chain projected at once, where the model can.
    std::vector<TPoint> FChainXY;
    std::vector<uint8_t> FChainVisible;
    TPointStore FPart;
    TGroupsStore FLine;
};
