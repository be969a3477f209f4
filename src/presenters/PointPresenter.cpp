/*
 * Draws a geographic object's points as symbols chosen by the point type: a font glyph, a picture,
 * a one-pixel dot, or a figure drawn with the pen and brush. Render selects the pen and brush and
 * turns the size into a half width in device pixels. PrepareSymbol then gets the font, the
 * picture's aspect or the dot brush ready once per object, and DrawSymbol places each point of
 * each group. When no point was drawn, the symbol goes at the object's location instead. The glyph
 * text and its centring offset are cached between objects, and Assign copies settings through the
 * setters so the font and picture follow them.
 */
#include "presenters/PointPresenter.h"

#include <QImageReader>
#include <algorithm>
#include <cmath>

#include "foundation/EarthException.h"
#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"
#include "model/GeoDataObject.h"
#include "model/SymbolGlyphs.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PictureProperty.h"
#include "presenters/PresenterProperties.h"
#include "projection/DeviceCoords.h"
#include "projection/EarthProjection.h"
#include "view/EarthCanvas.h"
#include "view/EarthViewOwner.h"

EARTH_CLASS_DEFINE(TPointPresenter, TEarthPresenter, CreatePresenterForStore<TPointPresenter>)

TPointPresenter::TPointPresenter(TEarthViewOwner* Earth, int32_t PresenterID)
    : TEarthPresenter(Earth, PresenterID),
      FPointPen(std::make_unique<TEarthPen>()),
      FPointBrush(std::make_unique<TEarthBrush>()),
      FPointFont(std::make_unique<TEarthFont>())
{
    SetName("Point Presenter");
}

TPointPresenter::~TPointPresenter() = default;

// A fresh presenter of this same class with default settings; nothing of this one is carried over
// here.
std::unique_ptr<TEarthPresenter> TPointPresenter::CreateLike(TEarthViewOwner* Earth, int32_t PresenterID) const
{
    return std::make_unique<TPointPresenter>(Earth, PresenterID);
}

// The font follows even when the value stays: a presenter just turned into a glyph presenter gets its
// font sized by setting the size it already has.
void TPointPresenter::SetPointUnit(TEarthUnitTypes Value)
{
    FPointUnit = Value;
    if (FPointType == ppFontSymbol) FPointFont->SetFontUnit(Value);
}

void TPointPresenter::SetPointSize(int32_t Value)
{
    FPointSize = Value;
    if (FPointType == ppFontSymbol) FPointFont->SetFontSize(Value);
}

void TPointPresenter::SetImage(const QImage& Value)
{
    // An empty name marks the picture as given directly, and Assign checks that to share the
    // picture rather than look a file up.
    FImageName.clear();
    // One conversion here spares one per symbol drawn.
    FImage = Value.isNull() ? QImage() : Value.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void TPointPresenter::SetImageName(const std::string& Value)
{
    // An empty value changes nothing, neither the picture nor the stored name; LoadFromStream
    // clears the name itself for an empty record.
    if (Value.empty()) return;
    const std::string file = Earth().FindFile(Value);
    // A name that FindFile cannot resolve clears the picture, yet the name is still stored below.
    if (file.empty()) {
        FImage = QImage();
    } else {
        QImageReader reader(QString::fromStdString(file));
        const QImage image = reader.read();
        // The throw comes before FImage or FImageName is touched, so an unreadable file leaves the
        // old picture and name in place.
        if (image.isNull())
            throw EEarthException(file + ": " + reader.errorString().toStdString());
        FImage = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    // The name as given, not as found: it is what an environment stores and finds again later.
    FImageName = Value;
}

int32_t TPointPresenter::SymbolPixels(TEarthCanvas& Canvas) const
{
    int32_t size = Canvas.SizeToPixels(FPointSize, FPointUnit);
    // The cap is in screen pixels, so it is scaled by device PPI over screen PPI. With a cap of 10
    // on a 300 PPI device and a 96 PPI screen, round(10 * 300 / 96) gives 31 device pixels. An
    // unknown screen PPI (0) skips the cap rather than divide by zero.
    if (FMaxPointSize != 0 && Canvas.ScreenPPI() > 0)
        size = std::min(size, RoundClamp32(static_cast<Extended>(FMaxPointSize) * Canvas.DevicePPI() / Canvas.ScreenPPI()));
    // A figure wider than the drawing range shows nothing more, and would overflow the coordinates;
    // a negative size only turns the figure over.
    return std::clamp(size, -DEVICE_COORD_LIMIT, DEVICE_COORD_LIMIT);
}

void TPointPresenter::PrepareGlyph(TEarthCanvas& Canvas)
{
    const QFont& font = FPointFont->DeviceFont();
    const int32_t angle = FPointFont->FontAngle();
    // A cache hit needs the same canvas serial, angle, symbol code and font; any difference
    // remakes both the text and the offset.
    if (FGlyph.CanvasSerial == Canvas.Serial() && FGlyph.Angle == angle && FGlyph.Code == FSymbolIndex &&
        FGlyph.Source == font)
        return;
    FGlyph.CanvasSerial = Canvas.Serial();
    FGlyph.Source = font;
    FGlyph.Angle = angle;
    FGlyph.Code = FSymbolIndex;
    FGlyph.Text = SymbolGlyphText(FPointFont->FontName(), FSymbolIndex);
    // The text turns about its top-left corner; that corner goes where the turned centre lands on the point.
    const QSize extent = Canvas.TextExtent(FGlyph.Text);
    const int32_t hx = extent.width() / 2, hy = extent.height() / 2;
    // The angle is in tenths of a degree, and the integer division drops the rest, so 455 turns by
    // 45 degrees.
    const Extended a = -(angle / 10) * PI_EXT / 180;
    // At angle 0, a 40 by 20 extent gives DX 20 and DY 10, so the text starts 20 left of and 10
    // above the point and is centred on it.
    FGlyph.DX = static_cast<int32_t>(Trunc(hx * std::cos(a) - hy * std::sin(a)));
    FGlyph.DY = static_cast<int32_t>(Trunc(hx * std::sin(a) + hy * std::cos(a)));
}

bool TPointPresenter::PrepareSymbol(TEarthCanvas& Canvas, int32_t Half, bool Highlighted, int32_t& HalfHeight)
{
    // Square by default; only ppImage sets a different half height.
    HalfHeight = Half;
    switch (FPointType) {
    case ppNone:
        return false;
    case ppFontSymbol:
        FPointFont->Select(Canvas, Highlighted);
        // When the font reports no device font, nothing of this object is drawn.
        if (!FPointFont->HasDevice()) return false;
        PrepareGlyph(Canvas);
        return true;
    case ppImage:
        // A picture without width has no aspect to keep.
        if (FImage.isNull() || FImage.width() <= 0) return false;
        // The height is scaled to keep the picture's aspect: a 200 by 100 picture with Half 15
        // gives round(100 * 15 / 200) = 8. The clamp to half the limit keeps 2 * HalfHeight in
        // range when DrawSymbol doubles it.
        HalfHeight = std::clamp(RoundClamp32(static_cast<Extended>(FImage.height()) * Half / FImage.width()),
                                -DEVICE_COORD_LIMIT / 2, DEVICE_COORD_LIMIT / 2);
        return true;
    case ppDot: {
        // The colour as stored: dots take neither the layer's adjustment nor the highlight.
        const QColor color = ToQColor(FPointPen->PenColor());
        // The brush is rebuilt only when its colour or style differ, so a run of dots of one
        // colour reuses it.
        if (FDotBrush.color() != color || FDotBrush.style() != Qt::SolidPattern) FDotBrush = QBrush(color);
        return true;
    }
    default:
        // Figures use the pen and brush that Render already selected and need nothing more.
        return true;
    }
}

void TPointPresenter::DrawSymbol(TEarthCanvas& Canvas, const TPointLL& Position, int32_t Half, int32_t HalfHeight)
{
    TPoint at;
    // A position the projection cannot place on the canvas is skipped.
    if (!Canvas.Projection().PointLLToXY(Position, at)) return;
    const int32_t x = at.x, y = at.y, q = Half;
    switch (FPointType) {
    case ppFontSymbol:
        Canvas.TextOut(x - FGlyph.DX, y - FGlyph.DY, FGlyph.Text);
        break;
    case ppImage:
        Canvas.Painter().drawImage(QRect(x - q, y - HalfHeight, 2 * q, 2 * HalfHeight), FImage);
        break;
    case ppDot:
        // A dot is one device pixel at the point, whatever the size.
        Canvas.Painter().fillRect(QRect(x, y, 1, 1), FDotBrush);
        break;
    case ppCircle:
        // Figures span x - q to x + q: with a size of 6, q is 3, and the box is 6 by 6, centred on
        // the point.
        Canvas.Ellipse(x - q, y - q, x + q, y + q);
        break;
    case ppSquare:
        Canvas.Rectangle(x - q, y - q, x + q, y + q);
        break;
    case ppDiamond: {
        const TPoint figure[] = {{x, y - q}, {x + q, y}, {x, y + q}, {x - q, y}};
        Canvas.Polygon(figure, 4);
        break;
    }
    case ppTriangleUp: {
        const TPoint figure[] = {{x + q, y + q}, {x, y - q}, {x - q, y + q}};
        Canvas.Polygon(figure, 3);
        break;
    }
    case ppTriangleDown: {
        const TPoint figure[] = {{x - q, y - q}, {x, y + q}, {x + q, y - q}};
        Canvas.Polygon(figure, 3);
        break;
    }
    case ppTriangleLeft: {
        const TPoint figure[] = {{x + q, y + q}, {x - q, y}, {x + q, y - q}};
        Canvas.Polygon(figure, 3);
        break;
    }
    case ppTriangleRight: {
        const TPoint figure[] = {{x - q, y - q}, {x + q, y}, {x - q, y + q}};
        Canvas.Polygon(figure, 3);
        break;
    }
    case ppNone:
        break;
    }
}

void TPointPresenter::Render(TEarthViewOwner& Earth, TEarthObject& Object, TEarthObjectStateSet)
{
    // Any other object is a caller's mistake; the cast reports it.
    auto& geo = dynamic_cast<TGeoDataObject&>(Object);
    TEarthCanvas& canvas = Earth.Canvas();
    // The highlight comes from the object's own Selected flag.
    const bool highlighted = Object.Selected();
    FPointPen->Select(canvas, highlighted);
    FPointBrush->Select(canvas, highlighted);
    // The integer division truncates: a size of 7 gives a half of 3, so figures come out 6 pixels
    // wide.
    const int32_t half = SymbolPixels(canvas) / 2;
    int32_t halfHeight;
    if (!PrepareSymbol(canvas, half, highlighted, halfHeight)) return;

    bool drawn = false;
    const TGroupsStore& groups = geo.PointsGroups();
    for (int32_t g = 0; g < groups.Count(); ++g) {
        const TPointStore* chain = groups.PeekGroup(g);
        // Empty group slots are skipped.
        if (!chain) continue;
        for (int32_t i = 0; i < chain->Count(); ++i) {
            DrawSymbol(canvas, chain->GetPoint(i), half, halfHeight);
            drawn = true;
        }
    }
    // An object without points in any group is still shown once, at its location.
    if (!drawn) DrawSymbol(canvas, Object.GetLocation(), half, halfHeight);
}

bool TPointPresenter::HitTest(TEarthViewOwner& Earth, const TPointLL& Position, int32_t, TEarthObject& Object)
{
    TEarthCanvas& canvas = Earth.Canvas();
    // Works in earth units, like the object's location, so the clicked position needs no
    // projection.
    int32_t size = canvas.SizeToEarthUnits(FPointUnit, FPointSize);
    if (FMaxPointSize != 0)
        size = std::min(size, RoundClamp32(FMaxPointSize / Earth.Projection().ScaleFactor()));
    // Kept in 64 bits so that the sums and doubling below cannot overflow before Clamp32 narrows
    // them.
    const int64_t a = size / 2;
    const TPointLL at = Object.GetLocation();
    // A box with its corner at the location minus a and sides of 2a: a size of 100 at (1000, 2000)
    // gives a corner at (950, 1950) and sides of 100.
    return PointInMER(Position, MakeMER(Clamp32(at.Long - a), Clamp32(at.Lat - a), Clamp32(2 * a), Clamp32(2 * a)));
}

void TPointPresenter::Assign(const TEarthRoot* Source)
{
    TEarthPresenter::Assign(Source);
    const auto* source = dynamic_cast<const TPointPresenter*>(Source);
    // A source of another class keeps only the common part copied above.
    if (!source) return;
    // The type is set before the unit and size, so their setters already see the copied type when
    // they decide whether to pass unit and size on to the font.
    SetPointType(source->FPointType);
    SetPointUnit(source->FPointUnit);
    SetPointSize(source->FPointSize);
    SetMaxPointSize(source->FMaxPointSize);
    SetSymbolIndex(source->FSymbolIndex);
    // A picture given without a file is shared as it is; one from a file is found again from this view.
    if (source->FImageName.empty())
        SetImage(source->FImage);
    else
        SetImageName(source->FImageName);
    // The settings are copied into this presenter's own pen, brush and font objects, which it
    // keeps owning.
    FPointPen->Assign(source->FPointPen.get());
    FPointBrush->Assign(source->FPointBrush.get());
    FPointFont->Assign(source->FPointFont.get());
}

namespace {

constexpr TPublishedProperty POINT_PRESENTER_PROPERTIES[] = {
    EnumerationProperty<&TPointPresenter::PointType, &TPointPresenter::SetPointType, PointPresenterTypeNames>("PointType"),
    EnumerationProperty<&TPointPresenter::PointUnit, &TPointPresenter::SetPointUnit, EarthUnitTypeNames>("PointUnit"),
    IntegerProperty<&TPointPresenter::PointSize, &TPointPresenter::SetPointSize>("PointSize"),
    IntegerProperty<&TPointPresenter::SymbolIndex, &TPointPresenter::SetSymbolIndex>("SymbolIndex"),
    PictureProperty<&TPointPresenter::Image, &TPointPresenter::SetImage>("Image"),
    StringProperty<&TPointPresenter::ImageName, &TPointPresenter::SetImageName>("ImageName"),
    IntegerProperty<&TPointPresenter::MaxPointSize, &TPointPresenter::SetMaxPointSize>("MaxPointSize"),
    OwnedObjectProperty<&TPointPresenter::PointPen>("PointPen"),
    OwnedObjectProperty<&TPointPresenter::PointBrush>("PointBrush"),
    OwnedObjectProperty<&TPointPresenter::PointFont>("PointFont"),
};

}  // namespace

const std::span<const TPublishedProperty> PointPresenterProperties = POINT_PRESENTER_PROPERTIES;
