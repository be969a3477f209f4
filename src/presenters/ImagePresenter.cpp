/*
 * Holds its own picture, converted to premultiplied ARGB, along with the kind of format it came
 * from. That kind decides whether the transparency settings stick. Render stores the view's canvas
 * in fields, and DrawAt projects each point and draws the picture centred in a box sized from
 * MaxSizeX and MaxSizeY. DrawHighlight frames the last position drawn. DrawnImage caches a copy of
 * a transparent bitmap with its key colour removed, and each setter that changes the result drops
 * that cache. HitTest uses the same sizes converted to earth units.
 */
#include "presenters/ImagePresenter.h"

#include <QImageReader>
#include <algorithm>
#include <filesystem>

#include "foundation/EarthException.h"
#include "model/BitmapObject.h"
#include "model/GeoDataObject.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PictureProperty.h"
#include "presenters/PresenterProperties.h"
#include "projection/DeviceCoords.h"
#include "projection/EarthProjection.h"
#include "view/EarthCanvas.h"
#include "view/EarthViewOwner.h"

EARTH_CLASS_DEFINE(TImagePresenter, TEarthPresenter, CreatePresenterForStore<TImagePresenter>)

namespace {

TPictureKind KindOfFormat(const QByteArray& Format)
{
    // These are format names as QImageReader reports them. Any name not listed becomes pkOther,
    // which has no transparency.
    if (Format == "bmp" || Format == "png" || Format == "gif" || Format == "ppm" || Format == "pgm" || Format == "pbm" ||
        Format == "tga" || Format == "tiff" || Format == "xpm")
        return pkBitmap;
    if (Format == "ico") return pkIcon;
    if (Format == "svg") return pkMetafile;
    if (Format == "jpeg" || Format == "jpg") return pkJpeg;
    return pkOther;
}

}  // namespace

TImagePresenter::TImagePresenter(TEarthViewOwner* Earth, int32_t PresenterID) : TEarthPresenter(Earth, PresenterID)
{
    // This replaces the class name the base constructor put in FName.
    SetName("TImagePresenter");
}

std::unique_ptr<TEarthPresenter> TImagePresenter::CreateLike(TEarthViewOwner* Earth, int32_t PresenterID) const
{
    return std::make_unique<TImagePresenter>(Earth, PresenterID);
}

void TImagePresenter::SetImageOfKind(const QImage& Value, TPictureKind Kind)
{
    FImageName.clear();
    // With the premultiplied ARGB32 format, DrawnImage can read every pixel as a single QRgb
    // through scanLine. A null picture gets kind pkNone whatever Kind says, and the stale cache is
    // dropped.
    FImage = Value.isNull() ? QImage() : Value.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    FImageKind = FImage.isNull() ? pkNone : Kind;
    FDrawnImage = QImage();
}

void TImagePresenter::SetImageName(const std::string& Value)
{
    FImageName.clear();
    // The name is cleared first, so a missing file keeps the current picture but leaves it without
    // a name.
    if (Value.empty() || !std::filesystem::is_regular_file(Value)) return;
    QImageReader reader(QString::fromStdString(Value));
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    // On a read failure the picture is left as it was and the name stays empty.
    if (image.isNull()) throw EEarthException(Value + ": " + reader.errorString().toStdString());
    SetImageOfKind(image, KindOfFormat(format));
    // SetImageOfKind clears the name, so the name is set after it, and only the file part is kept.
    FImageName = std::filesystem::path(Value).filename().string();
}

bool TImagePresenter::KnowsTransparency() const
{
    return FImageKind == pkBitmap || FImageKind == pkIcon || FImageKind == pkMetafile || FImageKind == pkJpeg;
}

bool TImagePresenter::Transparent()
{
    // Reading writes back: for a kind without transparency the stored flag is cleared and stays
    // cleared. For example, pkOther with the flag true reads false from then on.
    FTransparent = KnowsTransparency() && FTransparent;
    return FTransparent;
}

void TImagePresenter::SetTransparent(bool Value)
{
    FTransparent = Value;
    FDrawnImage = QImage();
}

TColor TImagePresenter::TransparentColor()
{
    // Reading likewise resets the stored colour to white for any kind other than bitmap.
    if (FImageKind != pkBitmap) FTransparentColor = clWhite;
    return FTransparentColor;
}

void TImagePresenter::SetTransparentColor(TColor Value)
{
    FTransparentColor = Value;
    FDrawnImage = QImage();
}

const QImage& TImagePresenter::DrawnImage()
{
    // Only a bitmap with the flag set gets the keyed copy. Every other case draws FImage as it is.
    if (!(FImageKind == pkBitmap && FTransparent)) return FImage;
    if (FDrawnImage.isNull()) {
        FDrawnImage = FImage;
        // Only the RGB bits are compared, and only fully opaque matching pixels become 0, which is
        // fully transparent in premultiplied form.
        const QRgb key = ToQColor(FTransparentColor).rgb() & 0xFFFFFF;
        for (int y = 0; y < FDrawnImage.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(FDrawnImage.scanLine(y));
            for (int x = 0; x < FDrawnImage.width(); ++x)
                if ((line[x] & 0xFFFFFF) == key && qAlpha(line[x]) == 255) line[x] = 0;
        }
    }
    return FDrawnImage;
}

int32_t TImagePresenter::HalfPixels(int32_t Size) const
{
    // The unit conversion is capped by Size scaled from screen to device resolution, then clamped
    // to the device range and halved. For example, Size 40 at 96 screen PPI and 192 device PPI
    // caps at 80 pixels, so the half is 40. Size 0 is not capped.
    int32_t pixels = FCanvas->SizeToPixels(Size, FShapeUnit);
    if (Size != 0 && FCanvas->ScreenPPI() > 0)
        pixels = std::min(pixels, RoundClamp32(static_cast<Extended>(Size) * FCanvas->DevicePPI() / FCanvas->ScreenPPI()));
    return std::clamp(pixels, -DEVICE_COORD_LIMIT, DEVICE_COORD_LIMIT) / 2;
}

void TImagePresenter::DrawAt(const TPointLL& Position)
{
    // FDrawn is set before projecting, so a chain point that fails to project still stops Render
    // from falling back to the location. FShown is set only when a point actually projects.
    FDrawn = true;
    TPoint at;
    if (!FCanvas->Projection().PointLLToXY(Position, at)) return;
    FX = at.x;
    FY = at.y;
    FHalfX = HalfPixels(FMaxSizeX);
    FHalfY = HalfPixels(FMaxSizeY);
    FShown = true;
    // The box is 2*half wide, so an odd size loses one pixel.
    if (!FImage.isNull()) FCanvas->Painter().drawImage(QRect(FX - FHalfX, FY - FHalfY, 2 * FHalfX, 2 * FHalfY), DrawnImage());
}

void TImagePresenter::DrawHighlight()
{
    QPainter& painter = FCanvas->Painter();
    painter.setPen(FCanvas->Earth().SelectedPen());
    // The frame lies one pixel outside the picture, and the first point is repeated to close it.
    const TPoint frame[] = {{FX - FHalfX - 1, FY - FHalfY - 1},
                            {FX + FHalfX + 1, FY - FHalfY - 1},
                            {FX + FHalfX + 1, FY + FHalfY + 1},
                            {FX - FHalfX - 1, FY + FHalfY + 1},
                            {FX - FHalfX - 1, FY - FHalfY - 1}};
    FCanvas->Polyline(frame, 5);
}

void TImagePresenter::Render(TEarthViewOwner& Earth, TEarthObject& Object, TEarthObjectStateSet)
{
    // DrawAt and DrawHighlight take the canvas from this field rather than as a parameter.
    FCanvas = &Earth.Canvas();
    FDrawn = FShown = false;
    if (auto* geo = dynamic_cast<TGeoDataObject*>(&Object)) {
        const TGroupsStore& groups = geo->PointsGroups();
        for (int32_t g = 0; g < groups.Count(); ++g)
            if (const TPointStore* chain = groups.PeekGroup(g))
                for (int32_t i = 0; i < chain->Count(); ++i) DrawAt(chain->GetPoint(i));
        // A geographic object that has no points is drawn once at its location.
        if (!FDrawn) DrawAt(Object.GetLocation());
    } else if (dynamic_cast<TBitmapObject*>(&Object)) {
        DrawAt(Object.GetLocation());
    } else {
        // Other object types draw nothing and get no highlight.
        return;
    }
    // Once, round the last picture drawn.
    if (Object.Selected() && FShown) DrawHighlight();
}

int64_t TImagePresenter::HalfEarthUnits(TEarthViewOwner& Earth, int32_t Size) const
{
    int32_t units = Earth.Canvas().SizeToEarthUnits(FShapeUnit, Size);
    // The cap converts Size, read as device pixels, into earth units at the current scale. Size 0
    // is not capped.
    if (Size != 0) units = std::min(units, RoundClamp32(Size / Earth.Projection().ScaleFactor()));
    return units / 2;
}

bool TImagePresenter::HitTest(TEarthViewOwner& Earth, const TPointLL& Position, int32_t, TEarthObject& Object)
{
    const int64_t ax = HalfEarthUnits(Earth, FMaxSizeX), ay = HalfEarthUnits(Earth, FMaxSizeY);
    const TPointLL at = Object.GetLocation();
    // The box is centred on the location. Its corners and sizes are computed in 64 bits and then
    // clamped, so sums near the edge of the int32 range do not wrap.
    return PointInMER(Position, MakeMER(Clamp32(at.Long - ax), Clamp32(at.Lat - ay), Clamp32(2 * ax), Clamp32(2 * ay)));
}

void TImagePresenter::Assign(const TEarthRoot* Source)
{
    TEarthPresenter::Assign(Source);
    // The const_cast is needed because Transparent and TransparentColor write back to the source
    // when read.
    auto* source = const_cast<TImagePresenter*>(dynamic_cast<const TImagePresenter*>(Source));
    if (!source) return;
    SetImageOfKind(source->FImage, source->FImageKind);
    FShapeUnit = source->FShapeUnit;
    FMaxSizeY = source->FMaxSizeY;
    FMaxSizeX = source->FMaxSizeX;
    // The picture was copied: the name follows as it stands rather than by reading the file again.
    FImageName = source->FImageName;
    // The picture and its kind are copied first, so the source's kind-gated readings match this
    // presenter. Both setters then drop the cached drawn image.
    SetTransparent(source->Transparent());
    SetTransparentColor(source->TransparentColor());
}

namespace {

// ImageName is typed as a file name, and Transparent and TransparentColor are read through their
// normalising getters.
constexpr TPublishedProperty IMAGE_PRESENTER_PROPERTIES[] = {
    EnumerationProperty<&TImagePresenter::ShapeUnit, &TImagePresenter::SetShapeUnit, EarthUnitTypeNames>("ShapeUnit"),
    IntegerProperty<&TImagePresenter::MaxSizeX, &TImagePresenter::SetMaxSizeX>("MaxSizeX"),
    IntegerProperty<&TImagePresenter::MaxSizeY, &TImagePresenter::SetMaxSizeY>("MaxSizeY"),
    PictureProperty<&TImagePresenter::Image, &TImagePresenter::SetImage>("Image"),
    StringProperty<&TImagePresenter::ImageName, &TImagePresenter::SetImageName>("ImageName", TPropertyType::FileName),
    BooleanProperty<&TImagePresenter::Transparent, &TImagePresenter::SetTransparent>("Transparent"),
    ColorProperty<&TImagePresenter::TransparentColor, &TImagePresenter::SetTransparentColor>("TransparentColor"),
};

}  // namespace

const std::span<const TPublishedProperty> ImagePresenterProperties = IMAGE_PRESENTER_PROPERTIES;
