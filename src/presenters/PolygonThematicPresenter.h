#pragma once
// A choropleth: polygons filled by their object's Value, classed by an ordered list of upper bounds, each
// with its own brush, and a brush for objects without data.
#include <cstdint>
#include <memory>
#include <vector>

#include "presenters/EarthPresenter.h"

class TEarthBrush;
class TEarthPen;
class TGXML_Element;

// One class of values: those up to BreakValue (inclusive) take BreakBrush.
class TThematicBreak : public TEarthRoot {
    EARTH_CLASS(TThematicBreak)
public:
    TThematicBreak();
    ~TThematicBreak() override;

    TEarthBrush& BreakBrush() const { return *FBreakBrush; }
    double BreakValue() const { return FBreakValue; }
    void SetBreakValue(double Value) { FBreakValue = Value; }

    // Attribute "BreakValue" and child "BreakBrush".
    void LoadFromElement(const TGXML_Element* Element);
    std::unique_ptr<TGXML_Element> SaveToElement() const;

private:
    std::unique_ptr<TEarthBrush> FBreakBrush;
    double FBreakValue = 0;
};

class TPolygonThematicPresenter : public TEarthPresenter {
    EARTH_CLASS(TPolygonThematicPresenter)
public:
    TPolygonThematicPresenter(TEarthViewOwner* Earth, int32_t PresenterID);
    ~TPolygonThematicPresenter() override;

    TEarthPen& PolygonPen() const { return *FPolygonPen; }
    TEarthBrush& NoDataBrush() const { return *FNoDataBrush; }
    double NoDataValue() const { return FNoDataValue; }
    void SetNoDataValue(double Value) { FNoDataValue = Value; }

    int32_t BreakCount() const { return static_cast<int32_t>(FBreaks.size()); }
    // Frees breaks from the end, or appends default ones (bound 0, black), until there are Value.
    void SetBreakCount(int32_t Value);
    // 0 <= i < BreakCount.
    TThematicBreak& Break(int32_t i) const;

    // The brush of the first break, in list order, whose bound v does not exceed; the no-data brush for
    // the no-data value, a value that is not a number, or one above every bound.
    TEarthBrush& BrushFor(double Value) const;

    // Closes the object and fills its chains with the brush for its value.
    void Render(TEarthViewOwner& Earth, TEarthObject& Object, TEarthObjectStateSet State) override;
    // The breaks, the no-data value and brush, and the outline pen, which nothing else stores.
    void Assign(const TEarthRoot* Source) override;
    // The common part, "NoDataValue", "NoDataBrush", one "Break" per break and "PolygonPen"; layer files
    // keep only the common part (the presenter's own record has no more).
    void LoadFromElement(const TGXML_Element* Element) override;
    std::unique_ptr<TGXML_Element> SaveToElement() const override;

protected:
    std::unique_ptr<TEarthPresenter> CreateLike(TEarthViewOwner* Earth, int32_t PresenterID) const override;

private:
    std::unique_ptr<TEarthPen> FPolygonPen;
    std::unique_ptr<TEarthBrush> FNoDataBrush;
    double FNoDataValue = -1.0;
    std::vector<std::unique_ptr<TThematicBreak>> FBreaks;
};
