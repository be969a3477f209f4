// The environment element of the projection, "Projection", with its model's "ProjectionModel".
#include "persistence/EnvironmentValues.h"
#include "projection/EarthProjection.h"
#include "projection/ProjectionModel.h"

namespace {

// Pairs an attribute name with the index into FFloat that it is saved from and loaded into.
struct TFloatAttribute {
    const char* Name;
    int Index;  // property index; ScaleFactor has none
};
// Marks the one entry that goes to FScaleFactor instead of FFloat.
constexpr int SCALE_FACTOR = -1;

// In the order written.
constexpr TFloatAttribute SavedFloats[] = {
    {"ScaleFactor", SCALE_FACTOR}, {"CentralMeridian", piCentralMeridian}, {"CentralParallel", piCentralParallel},
    {"FirstParallel", piFirstParallel}, {"SecondParallel", piSecondParallel}, {"MaxLatitude", piMaxLatitude},
    {"MaxLongitude", piMaxLongitude}, {"MaxZoom", piMaxZoom}, {"MinLatitude", piMinLatitude},
    {"MinLongitude", piMinLongitude}, {"MinZoom", piMinZoom},
};
// Written after Spheroid and before the origins.
constexpr TFloatAttribute SavedRotations[] = {{"XRotation", piXRotation}, {"YRotation", piYRotation}, {"ZRotation", piZRotation}};
// In the order read, after the spheroid and the axis changes; the origins come between the two groups.
constexpr TFloatAttribute LoadedFloats[] = {
    {"ScaleFactor", SCALE_FACTOR}, {"MaxLatitude", piMaxLatitude}, {"MaxLongitude", piMaxLongitude},
    {"MaxZoom", piMaxZoom}, {"MinLatitude", piMinLatitude}, {"MinLongitude", piMinLongitude},
    {"MinZoom", piMinZoom}, {"XRotation", piXRotation}, {"YRotation", piYRotation}, {"ZRotation", piZRotation},
};
// Loaded only after XOrigin and YOrigin are set.
constexpr TFloatAttribute LoadedAfterOrigins[] = {
    {"CentralMeridian", piCentralMeridian}, {"CentralParallel", piCentralParallel},
    {"FirstParallel", piFirstParallel}, {"SecondParallel", piSecondParallel},
};
// One past WGS84, the bound for the spheroid read.
constexpr int32_t SPHEROID_COUNT = static_cast<int32_t>(TSpheroid::WGS84) + 1;
constexpr int32_t AXIS_CHANGES_COUNT = 3;

}  // namespace

// The model element carries only its class; the projection's own values sit in the enclosing
// Projection element.
std::unique_ptr<TGXML_Element> TCustomProjectionModel::SaveToElement() const
{
    auto e = std::make_unique<TGXML_Element>();
    e->AddAttribute("Class", GetClassNameStr());
    return e;
}

void TCustomProjectionModel::LoadFromElement(const TGXML_Element*) {}

std::unique_ptr<TGXML_Element> TEarthProjection::SaveToElement() const
{
    auto e = std::make_unique<TGXML_Element>();
    // Picks FScaleFactor for the SCALE_FACTOR entry and FFloat[Index] for all others.
    const auto value = [this](const TFloatAttribute& a) { return a.Index == SCALE_FACTOR ? FScaleFactor : FFloat[a.Index]; };
    for (const TFloatAttribute& a : SavedFloats) e->AddFloatAttribute(a.Name, value(a));
    e->AddIntAttribute("Spheroid", static_cast<int32_t>(FSpheroid));
    for (const TFloatAttribute& a : SavedRotations) e->AddFloatAttribute(a.Name, value(a));
    e->AddIntAttribute("XOrigin", FXOrigin);
    e->AddIntAttribute("YOrigin", FYOrigin);
    e->AddIntAttribute("XAxisChanges", FXAxisChanges);
    e->AddIntAttribute("YAxisChanges", FYAxisChanges);
    e->AddElement("ProjectionModel", FModel->SaveToElement());
    return e;
}

void TEarthProjection::LoadFromElement(const TGXML_Element* Element)
{
    if (!Element) return;
    // The model comes first, before any value. With no ProjectionModel child the current model
    // stays, and a missing Class falls back to ProjectionClass().
    if (const TGXML_Element* m = FindElement(Element, "ProjectionModel")) {
        const TEarthClassInfo& c =
            FindElementClass(ReadAttribute(m, "Class", ProjectionClass()), TCustomProjectionModel::ClassInfoData);
        std::unique_ptr<TCustomProjectionModel> model = NewProjectionModel(c, *this);
        model->LoadFromElement(m);
        SetModel(std::move(model));
    }
    // Spheroid and axis changes are set before the floats, with Y before X, the reverse of the
    // order in which they are written.
    SetSpheroid(static_cast<TSpheroid>(
        ReadOrdinalAttribute(Element, "Projection", "Spheroid", static_cast<int32_t>(FSpheroid), SPHEROID_COUNT)));
    SetYAxisChanges(static_cast<TYAxisChanges>(
        ReadOrdinalAttribute(Element, "Projection", "YAxisChanges", FYAxisChanges, AXIS_CHANGES_COUNT)));
    SetXAxisChanges(static_cast<TXAxisChanges>(
        ReadOrdinalAttribute(Element, "Projection", "XAxisChanges", FXAxisChanges, AXIS_CHANGES_COUNT)));
    // Each read defaults to the current value, so a missing attribute leaves its property as it
    // was.
    const auto load = [&](const TFloatAttribute& a) {
        if (a.Index == SCALE_FACTOR)
            SetScaleFactor(ReadFloatAttribute(Element, a.Name, FScaleFactor));
        else
            SetFloatProperty(a.Index, ReadFloatAttribute(Element, a.Name, FFloat[a.Index]));
    };
    // Scale, limits, zooms and rotations are set here, in LoadedFloats order.
    for (const TFloatAttribute& a : LoadedFloats) load(a);
    SetXOrigin(ReadIntAttribute(Element, "XOrigin", FXOrigin));
    SetYOrigin(ReadIntAttribute(Element, "YOrigin", FYOrigin));
    // Central meridian and parallels are set last, after the origins.
    for (const TFloatAttribute& a : LoadedAfterOrigins) load(a);
}
