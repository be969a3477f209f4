#include "view/EarthCanvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "foundation/EarthException.h"
#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"
#include "projection/EarthProjection.h"
#include "projection/PointBuffer.h"
#include "projection/PointStoreLoop.h"
#include "raster/TextureData.h"
#include "view/EarthCanvasClip.h"
#include "view/EarthCanvasOwner.h"
#include "view/EarthCanvasTexture.h"

namespace {

uint64_t NextCanvasSerial()
{
    static uint64_t serial = 0;
    return ++serial;
}

int32_t ScreenResolution()
{
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

int AdjustChannel(int Channel, int Target, int32_t Percent)
{
    const int64_t c = Round(Channel + (Extended(Target) - Channel) * Percent / 100);
    return static_cast<int>(std::clamp<int64_t>(c, 0, 255));
}

constexpr uint16_t ALL_CLIP_EDGES = TEarthObjectStateSet{osClipLeft, osClipTop, osClipRight, osClipBottom}.Bits();

}  // namespace

// ---------------------------------------------------------------------------------------------
// TCustomEarthCanvas

TCustomEarthCanvas::TCustomEarthCanvas() : FSerial(NextCanvasSerial())
{
    FScreenPPI = FDevicePPI = ScreenResolution();
    FRings.setFillRule(Qt::OddEvenFill);
}

TCustomEarthCanvas::~TCustomEarthCanvas() { AllocateBitmap(0, 0); }

void TCustomEarthCanvas::SetAdjustPercent(int32_t Value)
{
    if (Value == FAdjustPercent) return;
    FAdjustPercent = Value;
    ++FAdjustGeneration;
}

void TCustomEarthCanvas::SetAdjustTarget(TColor Value)
{
    if (Value == FAdjustTarget) return;
    FAdjustTarget = Value;
    ++FAdjustGeneration;
}

TColor TCustomEarthCanvas::AdjustColor(TColor Color) const
{
    const TColor target = ColorToRGB(FAdjustTarget);
    if (FAdjustPercent == 0 || Color == clNone || target == clNone) return Color;
    Color = ColorToRGB(Color);
    return RGBColor(AdjustChannel(ColorRed(Color), ColorRed(target), FAdjustPercent),
                    AdjustChannel(ColorGreen(Color), ColorGreen(target), FAdjustPercent),
                    AdjustChannel(ColorBlue(Color), ColorBlue(target), FAdjustPercent));
}

void TCustomEarthCanvas::AttachDevice(QPaintDevice* Device)
{
    if (FPainter.isActive()) FPainter.end();
    if (Device && FPainter.begin(Device)) ResetTools();
}

void TCustomEarthCanvas::BeginBuffer() { AttachDevice(FBitmap.isNull() ? nullptr : &FBitmap); }

void TCustomEarthCanvas::EndBuffer()
{
    if (FPainter.isActive()) FPainter.end();
}

void TCustomEarthCanvas::ResetTools()
{
    SetTextColor(Qt::black);
    FTextAlign = taLeft | taTop;
    FTextAngle = 0;
    if (!FPainter.isActive()) return;
    FPainter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform, false);
    FPainter.resetTransform();
    FPainter.setClipping(false);
    FPainter.setPen(QPen(Qt::black, 0, Qt::SolidLine, Qt::FlatCap));
    FPainter.setBrush(Qt::white);
    FPainter.setFont(QFont());
    FPainter.setBackgroundMode(Qt::TransparentMode);
    FPainter.setBackground(Qt::white);
}

bool TCustomEarthCanvas::AllocateBitmap(int32_t W, int32_t H)
{
    if (FPainter.isActive() && FPainter.device() == &FBitmap) FPainter.end();
    FWidth = FHeight = 0;
    if (W < 1 || H < 1) {
        FBitmap = QImage();
        return false;
    }
    // A bitmap of the same size is painted over rather than made again: a picture is megabytes.
    if (FBitmap.width() != W || FBitmap.height() != H || FBitmap.format() != QImage::Format_RGB32) {
        FBitmap = QImage();
        FBitmap = QImage(W, H, QImage::Format_RGB32);
    }
    if (FBitmap.isNull()) return false;
    FBitmap.fill(Qt::black);
    FWidth = W;
    FHeight = H;
    return true;
}

bool TCustomEarthCanvas::SetSize(int32_t W, int32_t H, int32_t PPI)
{
    if (!ResizeView(W, H)) return false;
    FDevicePPI = PPI;
    return AllocateBitmap(W, H);
}

bool TCustomEarthCanvas::ResizeView(int32_t W, int32_t H)
{
    if (W < 1 || H < 1) return false;
    FWidth = W;
    FHeight = H;
    return true;
}

namespace {

// Points joins Out, each point that repeats the one before it left out, as a painter path's lineTo leaves
// it out: the painter then draws the same segments from the points as from the path.
void AppendDistinct(const TPoint* Points, int32_t Count, std::vector<QPoint>& Out)
{
    for (int32_t i = 0; i < Count; ++i) {
        const QPoint p(Points[i].x, Points[i].y);
        if (Out.empty() || Out.back() != p) Out.push_back(p);
    }
}

// Outlines that the painter draws alike from a polygon and from a path.
bool PlainOutline(const QPen& Pen) { return Pen.style() == Qt::NoPen || (Pen.style() == Qt::SolidLine && Pen.widthF() == 0); }

}  // namespace

void TCustomEarthCanvas::AddPathRing(const std::vector<QPoint>& Ring)
{
    if (Ring.empty()) return;
    FRings.moveTo(Ring[0]);
    for (size_t i = 1; i < Ring.size(); ++i) FRings.lineTo(Ring[i]);
    FRings.closeSubpath();
}

void TCustomEarthCanvas::AddRing(const TPoint* Points, int32_t Count)
{
    if (Count < 1) return;
    // A second ring: the area needs the path, and the first ring joins it.
    if (++FRingCount == 2) AddPathRing(FRingPoints);
    FRingPoints.clear();
    AppendDistinct(Points, Count, FRingPoints);
    if (FRingCount > 1) AddPathRing(FRingPoints);
}

void TCustomEarthCanvas::EndRings()
{
    if (FRingCount == 1 && PlainOutline(FPainter.pen())) {
        // The polygon closes itself: a last point back on the first adds nothing.
        size_t count = FRingPoints.size();
        if (count > 1 && FRingPoints.back() == FRingPoints.front()) --count;
        if (count > 1) FPainter.drawPolygon(FRingPoints.data(), int(count), Qt::OddEvenFill);
        return;
    }
    if (FRingCount == 1) AddPathRing(FRingPoints);
    FPainter.drawPath(FRings);
}

void TCustomEarthCanvas::Polygon(const TPoint* Points, int32_t Count)
{
    if (!FPainter.isActive() || Count < 2) return;
    BeginRings();
    AddRing(Points, Count);
    EndRings();
}

// The last point of an open line is left unpainted, whichever way the line runs. Qt's flat-capped
// thin lines leave out the right or lower end instead, so thin solid lines are drawn with both ends
// and stop one pixel short of the last point.
void TCustomEarthCanvas::Polyline(const TPoint* Points, int32_t Count)
{
    if (!FPainter.isActive() || Count < 2) return;
    const QPen& pen = FPainter.pen();
    if (!(pen.widthF() <= 1 && pen.style() == Qt::SolidLine)) {
        FRings.clear();
        FRings.moveTo(Points[0].x, Points[0].y);
        for (int32_t i = 1; i < Count; ++i) FRings.lineTo(Points[i].x, Points[i].y);
        FPainter.strokePath(FRings, pen);
        return;
    }
    TPoint last = Points[Count - 1];
    const TPoint& prev = Points[Count - 2];
    const int64_t dx = int64_t(last.x) - prev.x, dy = int64_t(last.y) - prev.y;
    const int64_t major = std::max(std::llabs(dx), std::llabs(dy));
    if (major > 0) {  // step back one pixel along the major axis, on the line to the previous point
        last.x = static_cast<int32_t>(prev.x + Round(static_cast<Extended>(dx) * (major - 1) / major));
        last.y = static_cast<int32_t>(prev.y + Round(static_cast<Extended>(dy) * (major - 1) / major));
    }
    // Lines come one after another in the same pen: the thin pen is made once for them.
    if (pen != FThinLineSource) {
        FThinLineSource = pen;
        FThinLinePen = pen;
        FThinLinePen.setWidth(0);
        FThinLinePen.setCapStyle(Qt::SquareCap);
    }
    FLinePoints.clear();
    AppendDistinct(Points, Count - 1, FLinePoints);
    AppendDistinct(&last, 1, FLinePoints);
    // A line one pixel long is its first pixel, which a line of no length does not paint.
    const bool onePixel = Count == 2 && last == Points[0] && Points[1] != Points[0];
    if (FLinePoints.size() < 2 && !onePixel) return;
    FPainter.setPen(FThinLinePen);
    if (FLinePoints.size() > 1) FPainter.drawPolyline(FLinePoints.data(), int(FLinePoints.size()));
    if (onePixel) FPainter.drawPoint(last.x, last.y);
    FPainter.setPen(FThinLineSource);
}

// A one-pixel outline of a QRect covers one pixel more than the rectangle on each axis.
void TCustomEarthCanvas::Rectangle(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom)
{
    if (!FPainter.isActive() || Right <= Left || Bottom <= Top) return;
    FPainter.drawRect(QRect(Left, Top, Right - Left - 1, Bottom - Top - 1));
}

void TCustomEarthCanvas::Ellipse(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom)
{
    if (!FPainter.isActive() || Right <= Left || Bottom <= Top) return;
    FPainter.drawEllipse(QRect(Left, Top, Right - Left - 1, Bottom - Top - 1));
}

void TCustomEarthCanvas::RoundRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t CornerWidth,
                                   int32_t CornerHeight)
{
    if (!FPainter.isActive() || Right <= Left || Bottom <= Top) return;
    // Qt takes the corner ellipse's half axes.
    FPainter.drawRoundedRect(QRect(Left, Top, Right - Left - 1, Bottom - Top - 1), CornerWidth / 2.0, CornerHeight / 2.0,
                             Qt::AbsoluteSize);
}

void TCustomEarthCanvas::FillRect(const TRect& Rect)
{
    if (!FPainter.isActive() || Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top) return;
    FPainter.fillRect(QRect(Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top), FPainter.brush());
}

void TCustomEarthCanvas::TextOut(int32_t X, int32_t Y, const QString& Text)
{
    if (!FPainter.isActive()) return;
    const QFontMetrics metrics(FPainter.font());
    int dx = 0, dy = metrics.ascent();
    if ((FTextAlign & taCenter) == taCenter)
        dx = -metrics.horizontalAdvance(Text) / 2;
    else if (FTextAlign & taRight)
        dx = -metrics.horizontalAdvance(Text);
    if ((FTextAlign & taBaseline) == taBaseline)
        dy = 0;
    else if (FTextAlign & taBottom)
        dy = -metrics.descent();
    // Text takes its own colour; the line pen is put back afterwards.
    const QPen linePen = FPainter.pen();
    FPainter.setPen(FTextPen);
    if (FTextAngle == 0) {
        FPainter.drawText(QPoint(X + dx, Y + dy), Text);
    } else {
        const QTransform saved = FPainter.worldTransform();
        FPainter.translate(X, Y);
        FPainter.rotate(-FTextAngle / 10.0);
        FPainter.drawText(QPoint(dx, dy), Text);
        FPainter.setWorldTransform(saved);
    }
    FPainter.setPen(linePen);
}

QSize TCustomEarthCanvas::TextExtent(const QString& Text) const
{
    const QFontMetrics metrics(FPainter.font());
    return QSize(metrics.horizontalAdvance(Text), metrics.height());
}

// ---------------------------------------------------------------------------------------------
// TEarthCanvas

TEarthCanvas::TEarthCanvas(TEarthCanvasOwner* Earth)
    : FEarth(Earth),
      FPen(std::make_unique<TEarthPen>()),
      FBrush(std::make_unique<TEarthBrush>()),
      FSymbolFont(std::make_unique<TEarthFont>()),
      FTextFont(std::make_unique<TEarthFont>())
{
    if (!Earth) throw EEarthException("TEarthCanvas.Create passed nil Parent");
    FPen->SetPen(clBlack, psSolid, TEarthUnitTypes::Pixel, 1);
    FBrush->SetBrush(clWhite, bsSolid);
    FSymbolFont->SetFont("WingDings", clBlack, 0, 0, TEarthUnitTypes::Pixel, 9);
    FTextFont->SetFont("Arial", clBlack, 0, 0, TEarthUnitTypes::Pixel, 9);
}

TEarthCanvas::~TEarthCanvas() = default;

TEarthProjection& TEarthCanvas::Projection() { return FEarth->Projection(); }

int32_t TEarthCanvas::SizeToEarthUnits(TEarthUnitTypes Unit, Extended Value)
{
    if (Unit != TEarthUnitTypes::Pixel) return UnitsToEarthUnits(Unit, Value);
    const Extended units = Value / Projection().ScaleFactor();
    return RoundClamp32(std::isfinite(units) ? units : Value);
}

int32_t TEarthCanvas::SizeToPixels(int32_t Size, TEarthUnitTypes Unit)
{
    if (Unit == TEarthUnitTypes::Pixel) return MulDiv(Size, FDevicePPI, FScreenPPI);
    return RoundClamp32(SizeToEarthUnits(Unit, Size) * Projection().ScaleFactor());
}

int32_t TEarthCanvas::FontSizeToPixels(int32_t Size, TEarthUnitTypes Unit)
{
    if (Unit == TEarthUnitTypes::Pixel) return MulDiv(Size, FDevicePPI, FScreenPPI);
    return RoundClamp32(Extended(Size) * SizeToEarthUnits(Unit, 1) * Projection().ScaleFactor());
}

int32_t TEarthCanvas::ClipPoly(int32_t Count, TEarthObjectStateSet Flags, int32_t Margin)
{
    return ClipPointBuffer(Count, Flags, Margin, FWidth, FHeight);
}

void TEarthCanvas::DrawPoly(int32_t Count, TEarthObjectStateSet Flags, int32_t Margin)
{
    if (Count <= 1 || !IsActive()) return;
    if (Flags.Bits() & ALL_CLIP_EDGES) Count = ClipPoly(Count, Flags, Margin);
    if (Flags.Has(osClosed))
        Polygon(PointBuffer().Data(), Count);
    else
        Polyline(PointBuffer().Data(), Count);
}

void TEarthCanvas::AddClippedRing(int32_t Count, TEarthObjectStateSet Flags, int32_t Margin)
{
    if (Count <= 1) return;
    if (Flags.Bits() & ALL_CLIP_EDGES) Count = ClipPoly(Count, Flags, Margin);
    AddRing(PointBuffer().Data(), Count);
}

void TEarthCanvas::DrawGroups(TGroupsStore& Groups, TEarthObjectStateSet Flags, int32_t Margin)
{
    if (!IsActive()) return;
    TEarthProjection& projection = Projection();
    if (projection.BackFacePass()) {
        FPainter.setPen(FEarth->TransparentPen());
        FPainter.setBrush(FEarth->TransparentBrush());
    }
    const bool closed = Flags.Has(osClosed);
    if (closed) BeginRings();
    if (closed && (projection.ModelFlags() & MODEL_CONTINUOUS)) {
        const TEarthObjectStateSet clipped(Flags.Bits() | ALL_CLIP_EDGES);
        for (int32_t i = 0; i < Groups.Count(); ++i)
            if (TPointStore* chain = Groups.PeekGroup(i))
                AddClippedRing(projection.Model().PointStoreToXY(*chain, 0, true), clipped, Margin);
    } else {
        const int32_t meridian = projection.CentralMeridianUnits();
        for (int32_t i = 0; i < Groups.Count(); ++i) {
            TPointStore* chain = Groups.PeekGroup(i);
            if (!chain || chain->Count() < 2) continue;
            if (closed && !TAntimeridianCut::Crosses(*chain, true, meridian)) {
                // One ring, projected straight from the chain as its single part would be.
                AddClippedRing(projection.Model().PointStoreToXY(*chain, 0, true), Flags, Margin);
                continue;
            }
            FPart.SetStoreHeight(chain->StoreHeight());
            FCut.Cut(*chain, closed, meridian);
            if (closed)
                DrawCutClosedChain(*chain, Flags, Margin);
            else
                DrawCutOpenChain(*chain, Flags, Margin);
        }
    }
    if (closed) EndRings();
}

int32_t TEarthCanvas::ProjectPart(std::span<const TPointLL> Part, int32_t Index)
{
    FPart.SetCount(static_cast<int32_t>(Part.size()));
    for (size_t i = 0; i < Part.size(); ++i) FPart.SetPoint(static_cast<int32_t>(i), Part[i]);
    PointBuffer().Ensure(int64_t(Index) + FPart.Count());
    return Projection().Model().PointStoreToXY(FPart, Index, true);
}

int32_t TEarthCanvas::ProjectCutPart(int32_t Part, bool Whole, int32_t Index)
{
    const std::span<const TPointLL> part = FCut.Part(Part);
    if (!Whole) return ProjectPart(part, Index);
    // As PointStoreToXY would project the part, but the chain's own points come from the whole chain.
    const std::span<const int32_t> sources = FCut.PartSources(Part);
    TCustomProjectionModel& model = Projection().Model();
    TDevicePointBuffer& buffer = PointBuffer();
    return ProjectPoints(static_cast<int32_t>(part.size()), Index, [&](int32_t k, int32_t Slot) {
        const int32_t source = sources[size_t(k)];
        if (source < 0) return model.PointLLToXY(part[size_t(k)], Slot);
        buffer[Slot] = FChainXY[size_t(source)];
        return FChainVisible[size_t(source)] != 0;
    });
}

// The parts on the chain's first side make one ring and those on the other side another; a chain round
// a pole is one ring through the detour instead.
void TEarthCanvas::DrawCutClosedChain(TPointStore& Chain, TEarthObjectStateSet Flags, int32_t Margin)
{
    const bool whole = Projection().Model().ChainPointsToXY(Chain, FChainXY, FChainVisible);
    const int32_t parts = FCut.PartCount();
    int32_t count = 0;
    for (int32_t p = 0; p < parts; p += 2) count = ProjectCutPart(p, whole, count);
    if (FCut.WindsRoundPole()) {
        count = ProjectPart(FCut.PoleDetour(), count);
    } else {
        AddClippedRing(count, Flags, Margin);
        count = 0;
    }
    for (int32_t p = 1; p < parts; p += 2) count = ProjectCutPart(p, whole, count);
    AddClippedRing(count, Flags, Margin);
}

// Each run of visible points is one polyline.
void TEarthCanvas::DrawCutOpenChain(TPointStore& Chain, TEarthObjectStateSet Flags, int32_t Margin)
{
    TCustomProjectionModel& model = Projection().Model();
    // The chain's own points come from the whole chain projected at once where the model can; only the
    // points the cut adds go one by one.
    const bool whole = model.ChainPointsToXY(Chain, FChainXY, FChainVisible);
    TDevicePointBuffer& buffer = PointBuffer();
    for (int32_t p = 0; p < FCut.PartCount(); ++p) {
        const std::span<const TPointLL> part = FCut.Part(p);
        const std::span<const int32_t> sources = FCut.PartSources(p);
        buffer.Ensure(static_cast<int64_t>(part.size()));
        int32_t run = 0;
        for (size_t i = 0; i < part.size(); ++i) {
            const int32_t source = sources[i];
            bool visible;
            if (whole && source >= 0) {
                buffer[run] = FChainXY[size_t(source)];
                visible = FChainVisible[size_t(source)] != 0;
            } else {
                visible = model.PointLLToXY(part[i], run);
            }
            if (visible) {
                ++run;
                continue;
            }
            DrawPoly(run, Flags, Margin);
            run = 0;
        }
        DrawPoly(run, Flags, Margin);
    }
}

bool SampleLine(const TPointLL& A, const TPointLL& B, int32_t Segments, TGroupsStore& Line)
{
    Segments = std::max(Segments, 1);
    // More points than the shared buffer can ever take cannot be drawn; the count must also fit 32 bits.
    if (Segments >= TDevicePointBuffer::MAX_CAPACITY) return false;
    const int32_t dLat = Clamp32(int64_t(B.Lat) - A.Lat);
    int32_t dLong = Clamp32(int64_t(B.Long) - A.Long);
    const int32_t qa = A.Long / EU_90_DEGREES, qb = B.Long / EU_90_DEGREES;
    // Both ends beyond 90 degrees on opposite sides: the short way is over the antimeridian.
    if (qa != 0 && qb == -qa) dLong = Clamp32((EU_360_DEGREES - std::abs(int64_t(B.Long) - A.Long)) * qa);

    TPointStore& chain = *Line.GetGroup(0);
    chain.SetStoreHeight(A.Height != 0 || B.Height != 0);
    chain.SetCount(Segments + 1);
    for (int32_t i = 0; i <= Segments; ++i)
        chain.SetPoint(i, PointLL(Clamp32(int64_t(A.Long) + MulDiv(dLong, i, Segments)),
                                  Clamp32(int64_t(A.Lat) + MulDiv(dLat, i, Segments))));
    return true;
}

void TEarthCanvas::DrawLine(const TPointLL& A, const TPointLL& B, int32_t Segments)
{
    if (SampleLine(A, B, Segments, FLine)) DrawSampledLine(FLine);
}

void TEarthCanvas::DrawSampledLine(TGroupsStore& Line)
{
    TEarthObjectStateSet state{osBackFace, osFace};
    if (Projection().Model().MERVisible(Line.GetMER(), state))
        DrawGroups(Line, state, std::max(1, qRound(FPainter.pen().widthF())));
}

void TEarthCanvas::DrawTexturedTriangle(const TPointLL (&Triangle)[3], const TTextureData& Texture)
{
    if (!Texture.HasPicture() || FBitmap.isNull()) return;
    TEarthProjection& projection = Projection();
    if (!(projection.ModelFlags() & MODEL_CONTINUOUS)) {
        // A flat map shows no triangle that straddles its edge, the meridian opposite its centre: seen
        // from the centre, such a triangle's corners lie more than half the world apart.
        const int32_t meridian = Clamp32(Trunc(projection.CentralMeridian() * EU_PER_DEGREE));
        int32_t west = INT32_MAX, east = INT32_MIN;
        for (const TPointLL& corner : Triangle) {
            const int32_t offset = NormalizeLong(Clamp32(int64_t(corner.Long) - meridian));
            west = std::min(west, offset);
            east = std::max(east, offset);
        }
        if (int64_t(east) - west > EU_180_DEGREES) return;
    }
    TPoint texel[3], device[3];
    TCustomProjectionModel& model = projection.Model();
    for (int i = 0; i < 3; ++i) {
        texel[i] = Texture.PixelOfPoint(Triangle[i]);
        if (!model.PointLLToXY(Triangle[i], i)) return;
        device[i] = PointBuffer()[i];
    }
    const TRect bounds = PointsBoundsRect(device, 3);
    if (bounds.Right < 0 || bounds.Bottom < 0 || bounds.Left > FBitmap.width() || bounds.Top > FBitmap.height()) return;
    MapTextureTriangle(FBitmap, device, texel, Texture);
}

void TEarthCanvas::PaintTexture(const TTextureData& Texture)
{
    if (!Texture.HasPicture()) return;
    // The corners themselves, so that the last column and row of texels are painted too.
    const TPointLL northWest = Texture.Corner(0), southEast = Texture.Corner(1);
    PaintTextureCell(Texture, northWest.Long, northWest.Lat, southEast.Long, southEast.Lat);
}

// Halves the cell until it is below a degree on one side, so that the affine mapping of each triangle
// stays close to the projection.
void TEarthCanvas::PaintTextureCell(const TTextureData& Texture, int32_t West, int32_t North, int32_t East, int32_t South)
{
    const int64_t span = East > West ? int64_t(East) - West : int64_t(East) - West + EU_360_DEGREES;
    const int64_t hw = span / 2, hh = std::abs(int64_t(North) - South) / 2;
    if (hw <= 0 || hh <= 0) return;
    if (hw < EU_PER_DEGREE || hh < EU_PER_DEGREE) {
        const TPointLL upper[3] = {PointLL(West, North), PointLL(East, North), PointLL(East, South)};
        const TPointLL lower[3] = {PointLL(West, North), PointLL(West, South), PointLL(East, South)};
        DrawTexturedTriangle(upper, Texture);
        DrawTexturedTriangle(lower, Texture);
        return;
    }
    auto longitude = [](int64_t Long) { return NormalizeLong(Clamp32(Long)); };
    const int64_t middleLong = West + hw, eastEnd = West + 2 * hw - 1;
    const int32_t middleLat = Clamp32(int64_t(North) - hh - 1), southEnd = Clamp32(int64_t(North) - 2 * hh - 1);
    PaintTextureCell(Texture, West, North, longitude(middleLong - 1), middleLat);
    PaintTextureCell(Texture, longitude(middleLong), North, longitude(eastEnd), middleLat);
    PaintTextureCell(Texture, longitude(middleLong), middleLat, longitude(eastEnd), southEnd);
    PaintTextureCell(Texture, West, Clamp32(int64_t(North) - hh), longitude(middleLong - 1), southEnd);
}

bool TEarthCanvas::ResizeView(int32_t W, int32_t H)
{
    if (W < 1 || H < 1) return false;
    const int32_t oldW = FWidth, oldH = FHeight;
    // Without a previous size there is nothing to keep in proportion.
    if (oldW < 1 || oldH < 1) return TCustomEarthCanvas::ResizeView(W, H);
    TEarthProjection& projection = Projection();
    TPointLL centre;
    const bool hasCentre = projection.XYToLL(oldW / 2, oldH / 2, centre);
    int32_t x = MulDiv(projection.XOrigin(), W, oldW), y = MulDiv(projection.YOrigin(), H, oldH);
    const TEarthOptionsSet options = FEarth->EarthOptions();

    const Extended scale = projection.ScaleFactor();
    if (!(options & goConstantScaleOnResize) && scale > 0) {
        // The scale follows the diagonal, about the canvas centre.
        Extended e = scale * std::sqrt(Extended(W) * W + Extended(H) * H) / std::sqrt(Extended(oldW) * oldW + Extended(oldH) * oldH);
        e = std::min<Extended>(e, 3);
        const Extended longest = std::max(W, H);
        if (longest / e > 2147483647.0L) e = longest / 2147483647.0L;
        projection.SetXOrigin(RoundClamp32(e * (projection.XOrigin() - oldW / 2.0L) / scale + W / 2.0L));
        projection.SetYOrigin(RoundClamp32(e * (projection.YOrigin() - oldH / 2.0L) / scale + H / 2.0L));
        projection.Earth().SetViewExtent(TRect{0, 0, RoundClamp32(W / e), RoundClamp32(H / e)});
        projection.SetScaleQuietly(e);
    }
    if (!(options & goFixedCenterXYOnResize)) {
        TPoint p;
        if (hasCentre) {
            // The old centre point goes to the new centre.
            projection.PointLLToXY(centre, p);
            x = Clamp32(int64_t(W / 2) + projection.XOrigin() - p.x);
            y = Clamp32(int64_t(H / 2) + projection.YOrigin() - p.y);
        }
        projection.SetXOrigin(x);
        projection.SetYOrigin(y);
    }
    return TCustomEarthCanvas::ResizeView(W, H);
}

void TEarthCanvas::Assign(const TEarthCanvas& Source)
{
    if (&Source == this) return;
    FWidth = Source.FWidth;
    FHeight = Source.FHeight;
    FPen->Assign(Source.FPen.get());
    FBrush->Assign(Source.FBrush.get());
    FSymbolFont->Assign(Source.FSymbolFont.get());
    FTextFont->Assign(Source.FTextFont.get());
    FDevicePPI = Source.FDevicePPI;
    SetSize(Source.FWidth, Source.FHeight, Source.FScreenPPI);
}

std::unique_ptr<TEarthCanvas> TEarthCanvas::Clone() const
{
    auto canvas = std::make_unique<TEarthCanvas>(FEarth);
    canvas->Assign(*this);
    return canvas;
}
