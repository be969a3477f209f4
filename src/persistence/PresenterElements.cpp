// The environment elements of presenters ("Presenter") and of presenter stores.
#include "foundation/EarthException.h"
#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"
#include "persistence/EnvironmentValues.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/ImagePresenter.h"
#include "presenters/PointPresenter.h"
#include "presenters/PolyPresenter.h"
#include "presenters/PolygonThematicPresenter.h"
#include "presenters/ShapePresenter.h"
#include "view/EarthViewOwner.h"

namespace {

// One past taBottomRight, the last alignment, passed to ReadOrdinalAttribute as the number of
// alignment values.
constexpr int32_t ALIGNMENT_COUNT = static_cast<int32_t>(TTitleAlignment::taBottomRight) + 1;
// Likewise one past ppTriangleRight, for the point types.
constexpr int32_t POINT_TYPE_COUNT = ppTriangleRight + 1;

}  // namespace

// Every presenter element starts with these attributes. The subclasses below call this first and
// append to the element, so Class always leads.
std::unique_ptr<TGXML_Element> TEarthPresenter::SaveToElement() const
{
    auto e = std::make_unique<TGXML_Element>();
    e->AddAttribute("Class", GetClassNameStr());
    e->AddAttribute("Name", FName);
    e->AddIntAttribute("PresenterID", FPresenterID);
    // The alignment is stored as its integer value and read back through ReadOrdinalAttribute with
    // ALIGNMENT_COUNT.
    e->AddIntAttribute("Alignment", static_cast<int32_t>(FTitleAlignment));
    e->AddIntAttribute("Offset", FTitleOffset);
    e->AddBoolAttribute("Hidden", FHidden);
    e->AddElement("TitleFont", FTitleFont->SaveToElement());
    return e;
}

// A null Element changes nothing. Each read uses the current field as its default, so a missing
// attribute keeps the current value.
void TEarthPresenter::LoadFromElement(const TGXML_Element* Element)
{
    if (!Element) return;
    SetName(ReadAttribute(Element, "Name", FName));
    SetPresenterID(ReadIntAttribute(Element, "PresenterID", FPresenterID));
    SetTitleAlignment(static_cast<TTitleAlignment>(ReadOrdinalAttribute(
        Element, "Presenter", "Alignment", static_cast<int32_t>(FTitleAlignment), ALIGNMENT_COUNT)));
    SetTitleOffset(ReadIntAttribute(Element, "Offset", FTitleOffset));
    SetHidden(ReadBoolAttribute(Element, "Hidden", FHidden));
    // A missing TitleFont child passes null on to the font's loader.
    FTitleFont->LoadFromElement(FindElement(Element, "TitleFont"));
}

std::unique_ptr<TGXML_Element> TPointPresenter::SaveToElement() const
{
    std::unique_ptr<TGXML_Element> e = TEarthPresenter::SaveToElement();
    e->AddIntAttribute("Type", FPointType);
    AddUnitAttribute(*e, "Unit", FPointUnit);
    e->AddIntAttribute("Size", FPointSize);
    e->AddIntAttribute("MaxSize", FMaxPointSize);
    e->AddIntAttribute("SymbolIndex", FSymbolIndex);
    // The image path goes through EnvironmentFileName with the data folder, as in TImagePresenter.
    e->AddAttribute("ImageName", EnvironmentFileName(FImageName, Earth().DataDirectory()));
    e->AddElement("Pen", FPointPen->SaveToElement());
    e->AddElement("Brush", FPointBrush->SaveToElement());
    e->AddElement("Font", FPointFont->SaveToElement());
    return e;
}

void TPointPresenter::LoadFromElement(const TGXML_Element* Element)
{
    TEarthPresenter::LoadFromElement(Element);
    // The base returns on null only for itself, so each subclass checks again.
    if (!Element) return;
    SetPointType(static_cast<TPointPresenterType>(
        ReadOrdinalAttribute(Element, "Presenter", "Type", FPointType, POINT_TYPE_COUNT)));
    SetPointUnit(ReadUnitAttribute(Element, "Unit", FPointUnit));
    SetPointSize(ReadIntAttribute(Element, "Size", FPointSize));
    SetMaxPointSize(ReadIntAttribute(Element, "MaxSize", FMaxPointSize));
    // The value is read as 32 bits and narrowed only after the range check. For example, 40000
    // throws "Invalid SymbolIndex 40000 in element Presenter", and the attributes set above keep
    // their new values.
    const int32_t symbol = ReadIntAttribute(Element, "SymbolIndex", FSymbolIndex);
    if (symbol < INT16_MIN || symbol > INT16_MAX)
        throw EEarthException("Invalid SymbolIndex " + std::to_string(symbol) + " in element Presenter");
    SetSymbolIndex(static_cast<int16_t>(symbol));
    SetImageName(ReadAttribute(Element, "ImageName", FImageName));
    FPointPen->LoadFromElement(FindElement(Element, "Pen"));
    FPointBrush->LoadFromElement(FindElement(Element, "Brush"));
    FPointFont->LoadFromElement(FindElement(Element, "Font"));
}

std::unique_ptr<TGXML_Element> TPolyPresenter::SaveToElement() const
{
    std::unique_ptr<TGXML_Element> e = TEarthPresenter::SaveToElement();
    e->AddElement("Pen", FPolyPen->SaveToElement());
    e->AddElement("Brush", FPolyBrush->SaveToElement());
    return e;
}

void TPolyPresenter::LoadFromElement(const TGXML_Element* Element)
{
    TEarthPresenter::LoadFromElement(Element);
    if (!Element) return;
    FPolyPen->LoadFromElement(FindElement(Element, "Pen"));
    FPolyBrush->LoadFromElement(FindElement(Element, "Brush"));
}

std::unique_ptr<TGXML_Element> TBaseOneSizePresenter::SaveToElement() const
{
    std::unique_ptr<TGXML_Element> e = TEarthPresenter::SaveToElement();
    AddUnitAttribute(*e, "Unit", FShapeUnit);
    e->AddIntAttribute("SizeX", FShapeSizeX);
    e->AddIntAttribute("MaxSizeX", FMaxShapeSizeX);
    e->AddElement("Pen", FShapePen->SaveToElement());
    e->AddElement("Brush", FShapeBrush->SaveToElement());
    return e;
}

void TBaseOneSizePresenter::LoadFromElement(const TGXML_Element* Element)
{
    TEarthPresenter::LoadFromElement(Element);
    if (!Element) return;
    // Assigned to the fields directly, so no setter runs for these three.
    FShapeUnit = ReadUnitAttribute(Element, "Unit", FShapeUnit);
    FShapeSizeX = ReadIntAttribute(Element, "SizeX", FShapeSizeX);
    FMaxShapeSizeX = ReadIntAttribute(Element, "MaxSizeX", FMaxShapeSizeX);
    FShapePen->LoadFromElement(FindElement(Element, "Pen"));
    FShapeBrush->LoadFromElement(FindElement(Element, "Brush"));
}

std::unique_ptr<TGXML_Element> TBaseTwoSizePresenter::SaveToElement() const
{
    std::unique_ptr<TGXML_Element> e = TBaseOneSizePresenter::SaveToElement();
    e->AddIntAttribute("SizeY", FShapeSizeY);
    e->AddIntAttribute("MaxSizeY", FMaxShapeSizeY);
    return e;
}

void TBaseTwoSizePresenter::LoadFromElement(const TGXML_Element* Element)
{
    // Loading walks the chain one-size, then base, the same way saving builds the element.
    TBaseOneSizePresenter::LoadFromElement(Element);
    if (!Element) return;
    FShapeSizeY = ReadIntAttribute(Element, "SizeY", FShapeSizeY);
    FMaxShapeSizeY = ReadIntAttribute(Element, "MaxSizeY", FMaxShapeSizeY);
}

// The picture itself stays out of the environment: its file, relative to the data folder, brings it back.
std::unique_ptr<TGXML_Element> TImagePresenter::SaveToElement() const
{
    std::unique_ptr<TGXML_Element> e = TEarthPresenter::SaveToElement();
    e->AddAttribute("ImageName", EnvironmentFileName(FImageName, Earth().DataDirectory()));
    return e;
}

void TImagePresenter::LoadFromElement(const TGXML_Element* Element)
{
    TEarthPresenter::LoadFromElement(Element);
    if (!Element) return;
    // With an empty default, a missing or empty ImageName leaves the current image. A present one
    // is resolved through Earth().FindFile rather than taken as written.
    const std::string name = ReadAttribute(Element, "ImageName", "");
    if (!name.empty()) SetImageName(Earth().FindFile(name));
}

std::unique_ptr<TGXML_Element> TThematicBreak::SaveToElement() const
{
    auto e = std::make_unique<TGXML_Element>();
    e->AddFloatAttribute("BreakValue", FBreakValue);
    e->AddElement("BreakBrush", FBreakBrush->SaveToElement());
    return e;
}

void TThematicBreak::LoadFromElement(const TGXML_Element* Element)
{
    if (!Element) return;
    // ReadFloatAttribute answers Extended while the field is double, hence the cast.
    FBreakValue = static_cast<double>(ReadFloatAttribute(Element, "BreakValue", FBreakValue));
    FBreakBrush->LoadFromElement(FindElement(Element, "BreakBrush"));
}

std::unique_ptr<TGXML_Element> TPolygonThematicPresenter::SaveToElement() const
{
    std::unique_ptr<TGXML_Element> e = TEarthPresenter::SaveToElement();
    e->AddFloatAttribute("NoDataValue", FNoDataValue);
    e->AddElement("NoDataBrush", FNoDataBrush->SaveToElement());
    // Breaks are written in list order and read back by index, so their order is kept.
    for (const auto& b : FBreaks) e->AddElement("Break", b->SaveToElement());
    // The outline has no other home: without it a reloaded map is outlined with a default pen.
    e->AddElement("PolygonPen", FPolygonPen->SaveToElement());
    return e;
}

void TPolygonThematicPresenter::LoadFromElement(const TGXML_Element* Element)
{
    // Runs before the null check, so even a null Element has SetBreakCount(0) applied.
    SetBreakCount(0);
    TEarthPresenter::LoadFromElement(Element);
    if (!Element) return;
    FNoDataValue = static_cast<double>(ReadFloatAttribute(Element, "NoDataValue", FNoDataValue));
    FNoDataBrush->LoadFromElement(FindElement(Element, "NoDataBrush"));
    // Read before the breaks although written after them. FindElement looks children up by name,
    // so their order in the text does not matter.
    FPolygonPen->LoadFromElement(FindElement(Element, "PolygonPen"));
    // Collects Break children by index until FindElement answers null; each one loads into a newly
    // made break.
    for (int32_t i = 0;; ++i) {
        const TGXML_Element* b = FindElement(Element, "Break", i);
        if (!b) break;
        FBreaks.push_back(std::make_unique<TThematicBreak>());
        FBreaks.back()->LoadFromElement(b);
    }
}

std::unique_ptr<TGXML_Element> TEarthPresenterStore::SaveToElement() const
{
    auto e = std::make_unique<TGXML_Element>();
    // Presenters are written in index order, which the loader's by-index walk keeps.
    for (int32_t i = 0; i < Count(); ++i) e->AddElement("Presenter", GetPresenter(i)->SaveToElement());
    return e;
}

void TEarthPresenterStore::LoadFromElement(const TGXML_Element* Element)
{
    // Clear comes first, so a null Element leaves an empty store.
    Clear();
    if (!Element) return;
    for (int n = 0; const TGXML_Element* p = FindElement(Element, "Presenter", n); ++n) {
        // The Class attribute picks the presenter class to create; an empty string is passed when
        // it is missing.
        const TEarthClassInfo& c = FindElementClass(ReadAttribute(p, "Class", ""), TEarthPresenter::ClassInfoData);
        // The presenter is held by unique_ptr until Add, so a LoadFromElement that throws, such as
        // for a SymbolIndex out of range, frees it.
        std::unique_ptr<TEarthPresenter> presenter(static_cast<TEarthPresenter*>(c.Create(this)));
        presenter->LoadFromElement(p);
        Add(std::move(presenter));
    }
}
