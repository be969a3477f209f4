#pragma once
// A view without a window for drawing tests: a projection and a canvas of a fixed size that the models
// paint their surface on, an optional surface texture, and helpers to paint and read pixels back.
#include <QImage>
#include <memory>
#include <string>

#include "foundation/EarthColor.h"
#include "projection/HeadlessEarthOwner.h"
#include "raster/TextureData.h"
#include "view/EarthCanvas.h"
#include "view/EarthCanvasOwner.h"

class TTestEarthView : public THeadlessEarthOwner, public TEarthCanvasOwner {
public:
    // A canvas of Width x Height pixels at 96 pixels per inch; the projection is the globe until told.
    TTestEarthView(int32_t Width, int32_t Height) : THeadlessEarthOwner(Width, Height), FCanvas(this)
    {
        FCanvas.SetDevicePPI(96);
        FCanvas.AllocateBitmap(Width, Height);
    }

    TEarthCanvas& Canvas() { return FCanvas; }
    TEarthProjection& Projection() override { return THeadlessEarthOwner::Projection(); }

    // A flat map of the whole world fitted to the canvas, or the globe filling its shorter side.
    void UseModel(const std::string& ProjectionClass, Extended ScaleFactor)
    {
        TEarthProjection& p = Projection();
        p.SetProjectionClass(ProjectionClass);
        p.SetCentralMeridian(0);
        p.SetScaleFactor(ScaleFactor);
        p.SetXOrigin(FCanvas.Width() / 2);
        p.SetYOrigin(FCanvas.Height() / 2);
    }

    // Starts a paint on the bitmap, cleared to Background, with the canvas's own tools.
    TEarthCanvas& BeginPaint(TColor Background = clWhite)
    {
        FCanvas.BeginBuffer();
        FCanvas.Bitmap().fill(ToQColor(Background));
        return FCanvas;
    }
    void EndPaint() { FCanvas.EndBuffer(); }
    // The colour of a pixel of the bitmap, as a TColor.
    TColor Pixel(int32_t X, int32_t Y) const
    {
        const QRgb p = FCanvas.Bitmap().pixel(X, Y);
        return RGBColor(qRed(p), qGreen(p), qBlue(p));
    }
    // Pixels of the bitmap in the colour, counted over the whole picture.
    int CountPixels(TColor Color) const
    {
        int n = 0;
        for (int32_t y = 0; y < FCanvas.Height(); ++y)
            for (int32_t x = 0; x < FCanvas.Width(); ++x) n += Pixel(x, y) == Color ? 1 : 0;
        return n;
    }
    // The device pixel of a geographic point.
    TPoint ToXY(int32_t Long, int32_t Lat)
    {
        TPoint p;
        Projection().LLToXY(Long, Lat, p);
        return p;
    }

    void SetOptions(TEarthOptionsSet Value) { FOptions = Value; }
    void SetSurface(const TTextureData* Texture) { FSurface = Texture; }
    void SetMinTextHeight(int32_t Value) { FMinTextHeight = Value; }
    void SetMaxTextHeight(int32_t Value) { FMaxTextHeight = Value; }

    // The projection's view of the canvas.
    int32_t CanvasWidth() const override { return FCanvas.Width(); }
    int32_t CanvasHeight() const override { return FCanvas.Height(); }
    int32_t CanvasDevicePPI() const override { return FCanvas.DevicePPI(); }
    int32_t CanvasScreenPPI() const override { return FCanvas.ScreenPPI(); }
    int32_t ClientWidth() const override { return FCanvas.Width(); }
    int32_t ClientHeight() const override { return FCanvas.Height(); }
    bool Cache3DPoints() const override { return (FOptions & goCache3DPoints) != 0; }
    bool HasSurfaceTexture() const override { return FSurface && FSurface->HasPicture(); }

    // The models paint the bare Earth through the canvas.
    void DrawPoly(int32_t Count, TEarthObjectStateSet Flags, int32_t Margin) override
    {
        FCanvas.DrawPoly(Count, Flags, Margin);
    }
    void DrawTexturedTriangle(const TPointLL (&Triangle)[3]) override
    {
        if (FSurface) FCanvas.DrawTexturedTriangle(Triangle, *FSurface);
    }
    void PaintTexture() override
    {
        if (FSurface) FCanvas.PaintTexture(*FSurface);
    }

    // What the canvas and the attributes need of the view.
    TEarthOptionsSet EarthOptions() const override { return FOptions; }
    const TTextureData* SurfaceTexture() const override { return FSurface; }
    int32_t MinTextHeight() const override { return FMinTextHeight; }
    int32_t MaxTextHeight() const override { return FMaxTextHeight; }
    const QPen& TransparentPen() const override { return FTransparentPen; }
    const QBrush& TransparentBrush() const override { return FTransparentBrush; }
    const QPen& SelectedPen() const override { return FSelectedPen; }
    const QBrush& SelectedBrush() const override { return FSelectedBrush; }

    static constexpr TColor TRANSPARENT_COLOR = clGray;
    static constexpr TColor SELECTED_COLOR = clFuchsia;

private:
    TEarthCanvas FCanvas;
    TEarthOptionsSet FOptions = goCache3DPoints;
    const TTextureData* FSurface = nullptr;
    int32_t FMinTextHeight = 0, FMaxTextHeight = 0;
    QPen FTransparentPen{ToQColor(TRANSPARENT_COLOR), 0};
    QBrush FTransparentBrush{ToQColor(TRANSPARENT_COLOR), Qt::Dense4Pattern};
    QPen FSelectedPen{ToQColor(SELECTED_COLOR), 0};
    QBrush FSelectedBrush{ToQColor(SELECTED_COLOR)};
};
