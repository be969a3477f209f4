/*
 * Keeps a view's projection settings and the model that projects with them. Float settings pass
 * through StoreFloat, which limits them and reports whether they changed; the model then hears of
 * each change, and the view updates unless FQuiet is raised. Scale changes go through
 * SetScaleFactor, which applies the zoom limits, fitting and a 32-bit cap before Rescale moves the
 * origins about the canvas centre. SetModel swaps the model, replays every property to it and
 * keeps the geographic centre. Conversions between pixels and points go through the model's buffer
 * slot 0.
 */
#include "projection/EarthProjection.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/EarthException.h"
#include "foundation/TextCompare.h"
#include "projection/CartesianPrj.h"
#include "projection/DeviceCoords.h"
#include "projection/PointBuffer.h"
#include "projection/SphericalPrj.h"

EARTH_CLASS_DEFINE(TEarthProjection, TEarthENVPersistent, nullptr)

TEarthProjection::TEarthProjection(TEarthProjectionOwner* Earth) : FEarth(Earth)
{
    // FEarth is used throughout with no further check, so a null owner is refused here.
    if (!Earth) throw EEarthException("TEarthProjection.Create passed nil parent");
    FFloat[piXRotation] = 23.5L;
    FFloat[piMaxLatitude] = 90;
    FFloat[piMinLatitude] = -90;
    FFloat[piMaxLongitude] = 180;
    FFloat[piMinLongitude] = -180;
    // The model must exist before FitScale, which reads its extents.
    FModel = std::make_unique<TSphericalPrj>(*this);
    // A zero-sized canvas makes FitScale 0, which becomes 1e-10; zero-width extents give an
    // infinite ratio, which becomes 3.
    FScaleFactor = std::clamp(FitScale(), 1e-10L, 3.0L);
    FXOrigin = FEarth->CanvasWidth() / 2;
    FYOrigin = FEarth->CanvasHeight() / 2;
    // The first model hears every property once, as a new model does in SetModel.
    ModelChangedAll();
}

TEarthProjection::~TEarthProjection() = default;

bool TEarthProjection::StoreFloat(int Index, Extended Value)
{
    // False means nothing changed, so a NaN or an infinity reaches neither the model nor the view.
    if (!std::isfinite(Value)) return false;
    switch (Index) {
    case piScaleFactor: case 10: case piXAxisChanges: case piYAxisChanges:
        return true;  // no field: the change is only announced
    case piYRotation: Value = NormalizeDegrees(Value); break;
    case piMaxLatitude: Value = std::min(90.0L, Value); break;
    case piMinLatitude: Value = std::max(-90.0L, Value); break;
    case piMaxLongitude: Value = std::min(180.0L, Value); break;
    case piMinLongitude: Value = std::max(-180.0L, Value); break;
    case piMaxZoom: case piMinZoom: Value = std::min(3.0L, Value); break;
    case piXRotation: case piZRotation: case piCentralMeridian: case piCentralParallel:
    case piFirstParallel: case piSecondParallel:
        break;
    default:
        throw std::out_of_range("TEarthProjection has no Extended property " + std::to_string(Index));
    }
    // Storing the same value again returns false, so it costs no notification or repaint.
    if (FFloat[Index] == Value) return false;
    FFloat[Index] = Value;
    return true;
}

void TEarthProjection::SetFloatProperty(int Index, Extended Value)
{
    if (!StoreFloat(Index, Value)) return;
    // The model hears of the change first, so the view repaints with the updated model.
    FModel->PropertyChanged(Index);
    if (FQuiet > 0) return;
    FEarth->UpdateScrollBars();
    FEarth->RequestRepaint();
}

void TEarthProjection::SetFloatPropertyQuietly(int Index, Extended Value)
{
    // A counter rather than a flag, so nested quiet calls keep the view silent until the outermost
    // returns; the catch undoes the increment before rethrowing.
    ++FQuiet;
    try {
        SetFloatProperty(Index, Value);
    } catch (...) {
        --FQuiet;
        throw;
    }
    --FQuiet;
}

void TEarthProjection::SetIntProperty(int Index, int32_t Value)
{
    int32_t* field = Index == piXOrigin ? &FXOrigin : Index == piYOrigin ? &FYOrigin : nullptr;
    if (!field) throw std::out_of_range("TEarthProjection has no Integer property " + std::to_string(Index));
    if (*field == Value) return;
    *field = Value;
    FModel->PropertyChanged(Index);
    // Unlike the float setter, no scroll-bar update happens here.
    if (FQuiet == 0) FEarth->RequestRepaint();
}

Extended TEarthProjection::FitScale() const
{
    const TRect e = FModel->GetExtents();
    // The extents are subtracted as Extended, so a span wider than 32 bits cannot overflow. For a
    // 1000×400 canvas and extents W wide and W/2 tall, the ratios are 1000/W and 800/W; the
    // smaller one fits the height exactly.
    return std::min(FEarth->CanvasHeight() / std::fabs(Extended(e.Bottom) - e.Top),
                    FEarth->CanvasWidth() / std::fabs(Extended(e.Right) - e.Left));
}

void TEarthProjection::SetScaleFactor(Extended X)
{
    // A 0 passes this test and means fit the extents; a change under 1e-10 is ignored.
    if (std::isnan(X) || X < 0 || std::fabs(X - FScaleFactor) < 1e-10L) return;
    // Both limits are 0 by default, so there is no clamp until MaxZoom exceeds MinZoom.
    if (MaxZoom() > MinZoom()) X = std::clamp(X, MinZoom(), MaxZoom());
    const int32_t w = FEarth->CanvasWidth(), h = FEarth->CanvasHeight();
    if (X == 0) {
        SetIntProperty(piXOrigin, static_cast<int32_t>(Round(w / 2.0L)));
        SetIntProperty(piYOrigin, static_cast<int32_t>(Round(h / 2.0L)));
        X = FitScale();
    }
    if (X > 3) X = 3;
    // The whole view must stay addressable with 32-bit plane coordinates.
    const Extended longest = std::max(w, h);
    // For a 2000-pixel side at X = 1e-7, the view spans 2e10 units, beyond 2^31, so X becomes 2000
    // / 2147483647.
    if (longest / X > 2147483647.0L) X = longest / 2147483647.0L;
    // An unchanged scale skips Rescale, but the scroll bars are still updated.
    if (X != FScaleFactor) {
        // A scale change never raises: whatever fails abandons the rest, keeping what was assigned.
        try {
            Rescale(X);
        } catch (...) {
        }
    }
    FEarth->UpdateScrollBars();
}

void TEarthProjection::Rescale(Extended X)
{
    // A value that does not fit abandons the rest, keeping what was already assigned.
    const Extended w = FEarth->CanvasWidth(), h = FEarth->CanvasHeight();
    int32_t v, extentW, extentH;
    // Zooms about the canvas centre: with w = 800, XOrigin 500 and the scale going from 1 to 2,
    // the origin becomes 400 + 2 × 100 = 600.
    if (!TryRound32(w / 2 + X * (FXOrigin - w / 2) / FScaleFactor, v)) return;
    SetIntProperty(piXOrigin, v);  // zoom about the canvas centre
    if (!TryRound32(h / 2 + X * (FYOrigin - h / 2) / FScaleFactor, v)) return;
    SetIntProperty(piYOrigin, v);
    if (!TryRound32(1 / (X * TAN_50), v)) return;
    FAltitude = v;
    if (!TryRound32(w / X, extentW) || !TryRound32(h / X, extentH)) return;
    FEarth->SetViewExtent(TRect{0, 0, extentW, extentH});
    // Assigned only now, because the origin formulas above divide by the old scale.
    FScaleFactor = X;
    FModel->PropertyChanged(piScaleFactor);
    FEarth->RequestRepaint();
    // DoZoomed is not raised while loading.
    if (!FEarth->IsLoading()) FEarth->DoZoomed(this);
}

// An altitude of 0 passes scale 0, which asks SetScaleFactor to fit.
void TEarthProjection::SetAltitude(int32_t Value) { SetScaleFactor(Value != 0 ? 1 / (TAN_50 * Value) : 0); }

void TEarthProjection::SetScaleQuietly(Extended X)
{
    if (!std::isfinite(X) || X <= 0) return;
    // No zoom limits, 32-bit cap or repaint apply here; only non-positive and non-finite values
    // are refused.
    FScaleFactor = X;
    FAltitude = RoundClamp32(1 / (X * TAN_50));
    FModel->PropertyChanged(piScaleFactor);
}

Extended TEarthProjection::CenterLatitude() const
{
    TPointLL p;
    // The sentinel is the largest 32-bit value, which no latitude in degrees reaches.
    if (!XYToLL(FEarth->CanvasWidth() / 2, FEarth->CanvasHeight() / 2, p)) return 2147483647.0L;
    return p.Lat / Extended(EU_PER_DEGREE);
}

Extended TEarthProjection::CenterLongitude() const
{
    TPointLL p;
    if (!XYToLL(FEarth->CanvasWidth() / 2, FEarth->CanvasHeight() / 2, p)) return 2147483647.0L;
    return p.Long / Extended(EU_PER_DEGREE);
}

// The rotation is turned by what separates the point at the origin from the wanted centre; on flat maps
// the model turns that into a pan or a new central meridian. Off the Earth the failure point is used.
void TEarthProjection::SetCenterLatitude(Extended Value)
{
    // The origin is moved to the canvas centre first, so the point read at the origin is the one
    // shown at the centre.
    SetIntProperty(piYOrigin, FEarth->CanvasHeight() / 2);
    TPointLL p;
    XYToLL(FXOrigin, FYOrigin, p);
    // If the centre shows latitude 10 and 30 is wanted, XRotation grows by 20.
    SetXRotation(XRotation() - (p.Lat / Extended(EU_PER_DEGREE) - Value));
}

void TEarthProjection::SetCenterLongitude(Extended Value)
{
    SetIntProperty(piXOrigin, FEarth->CanvasWidth() / 2);
    TPointLL p;
    XYToLL(FXOrigin, FYOrigin, p);
    SetYRotation(YRotation() - (p.Long / Extended(EU_PER_DEGREE) - Value));
}

void TEarthProjection::SetProjectionClass(const std::string& Name)
{
    if (SameText(Name, ProjectionClass())) return;
    const TEarthClassInfo* cls = FindEarthClass(Name);
    // Only a projection model class may be installed; any other class throws before the model
    // changes.
    if (!cls->InheritsFrom(&TCustomProjectionModel::ClassInfoData))
        throw EEarthException(FormatMessage("Class %s does not inherit from TProjectionModel", Name));
    SetModel(NewProjectionModel(*cls, *this));
}

void TEarthProjection::ModelChangedAll()
{
    for (int i = 0; i < PROJECTION_PROPERTY_COUNT; ++i) FModel->PropertyChanged(i);
}

void TEarthProjection::SetModel(std::unique_ptr<TCustomProjectionModel> NewModel)
{
    if (!NewModel) NewModel = std::make_unique<TSphericalPrj>(*this);
    const int32_t cx = FEarth->ClientWidth() / 2, cy = FEarth->ClientHeight() / 2;
    TPointLL centre;
    // The old centre must be read before the swap; it is kept only when the class differs and the
    // centre shows Earth.
    const bool keepCentre = NewModel->ClassInfo() != FModel->ClassInfo() && XYToLL(cx, cy, centre);
    FModel = std::move(NewModel);
    // The new model hears every property, as in the constructor.
    ModelChangedAll();
    // The limits belong to the plain longitude/latitude map: they stay on with it and go with any other.
    if (FUseMinMaxLimits && FModel->ClassInfo() != &TCartesianPrj::ClassInfoData) FUseMinMaxLimits = false;
    if (keepCentre) {
        // Refit, then put the origin at the client centre, then turn the saved point to it.
        FEarth->ZoomToRect(FEarth->ViewExtent());
        SetXYOrigin(TPoint{cx, cy});
        FEarth->CenterOn(centre.Long, centre.Lat);
    }
    FEarth->RequestRepaint();
}

void TEarthProjection::SetXAxisChanges(TXAxisChanges Value)
{
    if (Value == FXAxisChanges) return;
    FXAxisChanges = Value;
    FModel->PropertyChanged(piXAxisChanges);
}

void TEarthProjection::SetYAxisChanges(TYAxisChanges Value)
{
    if (Value == FYAxisChanges) return;
    FYAxisChanges = Value;
    FModel->PropertyChanged(piYAxisChanges);
}

void TEarthProjection::SetUseMinMaxLimits(bool Value)
{
    // Only a change from off to on applies the presets; turning off, or setting on again, just
    // stores the value.
    const bool turnedOn = Value && !FUseMinMaxLimits;
    FUseMinMaxLimits = Value;
    if (!turnedOn) return;
    SetYAxisChanges(yaXOrigin);
    SetXAxisChanges(xaYOrigin);
    SetCentralMeridian(0);
    SetCentralParallel(0);
    // Set last, so SetModel finds the limits on with the plain map and leaves them on.
    SetProjectionClass(TCartesianPrj::ClassInfoData.Name);
}

bool TEarthProjection::XYToLL(int32_t X, int32_t Y, TPointLL& Point) const
{
    if (FModel->XYToLL(X, Y, 0)) {
        const TPoint p = PointBuffer()[0];
        Point = PointLL(p.x, p.y);
        return true;
    }
    // On failure the point is (180, 180) degrees, as the header describes.
    Point = TPointLL{EU_180_DEGREES, EU_180_DEGREES, 0};
    return false;
}

bool TEarthProjection::LLToXY(int32_t Long, int32_t Lat, TPoint& Point) const
{
    const bool visible = FModel->LLToXY(Long, Lat, 0);
    // Slot 0 is copied even when the point is not visible, so callers get a position in either
    // case.
    Point = PointBuffer()[0];
    return visible;
}

bool TEarthProjection::PointLLToXY(const TPointLL& Point, TPoint& Device) const
{
    const bool visible = FModel->PointLLToXY(Point, 0);
    Device = PointBuffer()[0];
    return visible;
}

bool TEarthProjection::SamePixel(const TPointLL& A, const TPointLL& B) const
{
    TPoint a, b;
    LLToXY(A.Long, A.Lat, a);
    LLToXY(B.Long, B.Lat, b);
    // Compares device positions whether or not either point is visible.
    return a == b;
}

int32_t TEarthProjection::UnitsPerInch() const { return RoundClamp32(FEarth->CanvasDevicePPI() / FScaleFactor); }

void TEarthProjection::SetXYOrigin(const TPoint& Point)
{
    // DoPanned fires only on a real move (and not while loading); the scroll bars and repaint
    // always follow.
    if (Point != GetXYOrigin()) {
        SetIntProperty(piXOrigin, Point.x);
        SetIntProperty(piYOrigin, Point.y);
        if (!FEarth->IsLoading()) FEarth->DoPanned(this);
    }
    FEarth->UpdateScrollBars();
    FEarth->RequestRepaint();
}

void TEarthProjection::Assign(const TEarthRoot* Source)
{
    const auto* source = dynamic_cast<const TEarthProjection*>(Source);
    // Any source other than a projection is left to the base class.
    if (!source) {
        TEarthRoot::Assign(Source);
        return;
    }
    FXOrigin = source->FXOrigin;
    FYOrigin = source->FYOrigin;
    FAltitude = source->FAltitude;
    FFloat = source->FFloat;
    FScaleFactor = source->FScaleFactor;
    FSpheroid = source->FSpheroid;
    FXAxisChanges = source->FXAxisChanges;
    FYAxisChanges = source->FYAxisChanges;
    FBackFacePass = source->FBackFacePass;
    // The clone is bound to this projection, and the previous model is released when it is
    // replaced.
    FModel = source->FModel->Clone(*this);
    FMeridianSteps = source->FMeridianSteps;
    FParallelSteps = source->FParallelSteps;
    FModelFlags = source->FModelFlags;
}

std::unique_ptr<TEarthProjection> TEarthProjection::Clone() const
{
    // Built with the same owner, which runs the constructor defaults, then overwritten by Assign.
    auto copy = std::make_unique<TEarthProjection>(FEarth);
    copy->Assign(this);
    return copy;
}
