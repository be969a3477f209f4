#pragma once
// A view's projection: the viewing parameters, kept consistent with each other, and the model that
// turns geographic points into device pixels and back.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/EarthRoot.h"
#include "foundation/EarthUnits.h"
#include "persistence/EarthENVPersistent.h"
#include "projection/EarthProjectionOwner.h"
#include "projection/ProjectionEnums.h"
#include "projection/ProjectionModel.h"

// The index of each property as the model hears of it. 10 has no property; it only notifies.
enum TProjectionPropertyIndex : int {
    piXRotation = 0, piYRotation = 1, piZRotation = 2, piScaleFactor = 3, piXOrigin = 4, piYOrigin = 5,
    piCentralMeridian = 6, piCentralParallel = 7, piFirstParallel = 8, piSecondParallel = 9,
    piXAxisChanges = 11, piYAxisChanges = 12, piMaxLatitude = 13, piMinLatitude = 14,
    piMaxLongitude = 15, piMinLongitude = 16, piMaxZoom = 17, piMinZoom = 18
};
constexpr int PROJECTION_PROPERTY_COUNT = 19;

// An angle brought into [-180, 180] in one step, however many turns it holds.
inline Extended ReduceDegrees(Extended X) { return NormalizeDegrees(std::fmod(X, 360.0L)); }

class TEarthProjection : public TEarthENVPersistent {
    EARTH_CLASS(TEarthProjection)
public:
    explicit TEarthProjection(TEarthProjectionOwner* Earth);
    ~TEarthProjection() override;
    TEarthProjection(const TEarthProjection&) = delete;
    TEarthProjection& operator=(const TEarthProjection&) = delete;

    TEarthProjectionOwner& Earth() const { return *FEarth; }
    TCustomProjectionModel& Model() const { return *FModel; }

    // Extended properties by index. The value is limited as the property requires; when the stored value
    // changes, the model hears of it, then the view updates its scroll bars and repaints. Indices without
    // a field (3, 10, 11, 12) only notify. Values that are not finite are ignored.
    void SetFloatProperty(int Index, Extended Value);
    // As SetFloatProperty, for changes made while the view paints: the model hears of them, the view does not.
    void SetFloatPropertyQuietly(int Index, Extended Value);
    // XOrigin / YOrigin: a change reaches the model and asks for a repaint (no scroll-bar update).
    void SetIntProperty(int Index, int32_t Value);

    Extended XRotation() const { return FFloat[piXRotation]; }
    Extended YRotation() const { return FFloat[piYRotation]; }
    Extended ZRotation() const { return FFloat[piZRotation]; }
    Extended CentralMeridian() const { return FFloat[piCentralMeridian]; }
    Extended CentralParallel() const { return FFloat[piCentralParallel]; }
    Extended FirstParallel() const { return FFloat[piFirstParallel]; }
    Extended SecondParallel() const { return FFloat[piSecondParallel]; }
    Extended MaxLatitude() const { return FFloat[piMaxLatitude]; }
    Extended MinLatitude() const { return FFloat[piMinLatitude]; }
    Extended MaxLongitude() const { return FFloat[piMaxLongitude]; }
    Extended MinLongitude() const { return FFloat[piMinLongitude]; }
    Extended MaxZoom() const { return FFloat[piMaxZoom]; }
    Extended MinZoom() const { return FFloat[piMinZoom]; }
    void SetXRotation(Extended Value) { SetFloatProperty(piXRotation, Value); }
    void SetYRotation(Extended Value) { SetFloatProperty(piYRotation, Value); }
    void SetZRotation(Extended Value) { SetFloatProperty(piZRotation, Value); }
    void SetCentralMeridian(Extended Value) { SetFloatProperty(piCentralMeridian, Value); }
    void SetCentralParallel(Extended Value) { SetFloatProperty(piCentralParallel, Value); }
    void SetFirstParallel(Extended Value) { SetFloatProperty(piFirstParallel, Value); }
    void SetSecondParallel(Extended Value) { SetFloatProperty(piSecondParallel, Value); }
    void SetMaxLatitude(Extended Value) { SetFloatProperty(piMaxLatitude, Value); }
    void SetMinLatitude(Extended Value) { SetFloatProperty(piMinLatitude, Value); }
    void SetMaxLongitude(Extended Value) { SetFloatProperty(piMaxLongitude, Value); }
    void SetMinLongitude(Extended Value) { SetFloatProperty(piMinLongitude, Value); }
    void SetMaxZoom(Extended Value) { SetFloatProperty(piMaxZoom, Value); }
    void SetMinZoom(Extended Value) { SetFloatProperty(piMinZoom, Value); }
    // The central meridian in Earth units, as the flat models use it.
    int32_t CentralMeridianUnits() const { return RoundClamp32(CentralMeridian() * EU_PER_DEGREE); }

    int32_t XOrigin() const { return FXOrigin; }
    int32_t YOrigin() const { return FYOrigin; }
    void SetXOrigin(int32_t Value) { SetIntProperty(piXOrigin, Value); }
    void SetYOrigin(int32_t Value) { SetIntProperty(piYOrigin, Value); }

    // Pixels per Earth unit on the model plane. 0 fits the model's extents to the canvas.
    Extended ScaleFactor() const { return FScaleFactor; }
    void SetScaleFactor(Extended Value);
    // Round(1 / (ScaleFactor * tan 50)); 0 fits.
    int32_t Altitude() const { return FAltitude; }
    void SetAltitude(int32_t Value);
    // How a resize of the canvas sets the scale: no zoom limits, events or repaint; the altitude follows
    // and the model hears of it.
    void SetScaleQuietly(Extended X);

    // Degrees at the canvas centre; 2,147,483,647 when the centre shows no Earth.
    Extended CenterLatitude() const;
    Extended CenterLongitude() const;
    void SetCenterLatitude(Extended Value);
    void SetCenterLongitude(Extended Value);

    std::string ProjectionClass() const { return FModel->GetClassNameStr(); }
    // Installs a new model of the named class unless it is the current one.
    void SetProjectionClass(const std::string& Name);
    // Null installs the globe. Keeps the geographic centre when the class changes.
    void SetModel(std::unique_ptr<TCustomProjectionModel> NewModel);

    TSpheroid Spheroid() const { return FSpheroid; }
    void SetSpheroid(TSpheroid Value) { FSpheroid = Value; }
    TXAxisChanges XAxisChanges() const { return FXAxisChanges; }
    void SetXAxisChanges(TXAxisChanges Value);
    TYAxisChanges YAxisChanges() const { return FYAxisChanges; }
    void SetYAxisChanges(TYAxisChanges Value);
    bool UseMinMaxLimits() const { return FUseMinMaxLimits; }
    // Turning the limits on puts up the plain longitude/latitude map they are meant for.
    void SetUseMinMaxLimits(bool Value);

    // Set by the model.
    int32_t MeridianSteps() const { return FMeridianSteps; }
    void SetMeridianSteps(int32_t Value) { FMeridianSteps = Value; }
    int32_t ParallelSteps() const { return FParallelSteps; }
    void SetParallelSteps(int32_t Value) { FParallelSteps = Value; }
    uint8_t ModelFlags() const { return FModelFlags; }
    void SetModelFlags(uint8_t Value) { FModelFlags = Value; }
    // True while the view draws the far side of a transparent globe.
    bool BackFacePass() const { return FBackFacePass; }
    void SetBackFacePass(bool Value) { FBackFacePass = Value; }

    // Through PointBuffer[0]. Off the Earth: false and the point (180, 180) degrees.
    bool XYToLL(int32_t X, int32_t Y, TPointLL& Point) const;
    bool LLToXY(int32_t Long, int32_t Lat, TPoint& Point) const;
    bool PointLLToXY(const TPointLL& Point, TPoint& Device) const;
    bool SamePixel(const TPointLL& A, const TPointLL& B) const;
    TRect GetExtents() const { return FModel->GetExtents(); }
    // Earth units that one inch of the canvas shows.
    int32_t UnitsPerInch() const;
    // Pans: fires OnPanned when the origin moves; always updates the scroll bars and repaints.
    void SetXYOrigin(const TPoint& Point);
    TPoint GetXYOrigin() const { return TPoint{FXOrigin, FYOrigin}; }

    // Copies every setting except UseMinMaxLimits, and a clone of the model; tells nobody.
    void Assign(const TEarthRoot* Source) override;
    std::unique_ptr<TEarthProjection> Clone() const;
    // The "Projection" element: the settings through their setters, and a new model of the class it names.
    void LoadFromElement(const TGXML_Element* Element) override;
    std::unique_ptr<TGXML_Element> SaveToElement() const override;

private:
    // Stores the limited value; true when the model and the view are to hear of it.
    bool StoreFloat(int Index, Extended Value);
    // The guarded part of a scale change.
    void Rescale(Extended X);
    void ModelChangedAll();
    // The scale at which the model's extents fill the canvas.
    Extended FitScale() const;

    TEarthProjectionOwner* FEarth;
    std::unique_ptr<TCustomProjectionModel> FModel;
    int32_t FXOrigin = 0, FYOrigin = 0;
    int32_t FAltitude = 0;
    // The Extended properties, at their property index; ScaleFactor has a field of its own.
    std::array<Extended, PROJECTION_PROPERTY_COUNT> FFloat{};
    Extended FScaleFactor = 0;
    TSpheroid FSpheroid = TSpheroid::WGS84;
    TXAxisChanges FXAxisChanges = xaYOrigin;
    TYAxisChanges FYAxisChanges = yaCentralMeridian;
    int32_t FMeridianSteps = 72, FParallelSteps = 144;
    uint8_t FModelFlags = 0;
    bool FBackFacePass = false;
    bool FUseMinMaxLimits = false;
    int FQuiet = 0;  // > 0 while changes are kept from the view
};
