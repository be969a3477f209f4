#pragma once
// Presenters that draw every point of an object as a small figure of their own size: the bases with one
// size (width) and two sizes (width and height), each in any unit with an optional cap in screen pixels.
#include <cstdint>
#include <memory>

#include "presenters/EarthPresenter.h"

class TEarthBrush;
class TEarthCanvas;
class TEarthPen;

class TBaseOneSizePresenter : public TEarthPresenter {
    EARTH_CLASS(TBaseOneSizePresenter)
public:
    TBaseOneSizePresenter(TEarthViewOwner* Earth, int32_t PresenterID);
    ~TBaseOneSizePresenter() override;

    TEarthPen& ShapePen() const { return *FShapePen; }
    TEarthBrush& ShapeBrush() const { return *FShapeBrush; }
    TEarthUnitTypes ShapeUnit() const { return FShapeUnit; }
    void SetShapeUnit(TEarthUnitTypes Value) { FShapeUnit = Value; }
    int32_t ShapeSizeX() const { return FShapeSizeX; }
    void SetShapeSizeX(int32_t Value) { FShapeSizeX = Value; }
    // Cap of the drawn width in screen pixels; 0 = none.
    int32_t MaxShapeSizeX() const { return FMaxShapeSizeX; }
    void SetMaxShapeSizeX(int32_t Value) { FMaxShapeSizeX = Value; }

    void Render(TEarthViewOwner& Earth, TEarthObject& Object, TEarthObjectStateSet State) override;
    // Inside the figure's box around the object's location; the tolerance is not used.
    bool HitTest(TEarthViewOwner& Earth, const TPointLL& Position, int32_t Tolerance, TEarthObject& Object) override;
    // Unit, width with its cap, pen and brush.
    void SaveToStream(TEarthStreamWriter& Writer) const override;
    void LoadFromStream(TEarthStreamReader& Reader) override;
    void Assign(const TEarthRoot* Source) override;
    // Environment element.
    void LoadFromElement(const TGXML_Element* Element) override;
    std::unique_ptr<TGXML_Element> SaveToElement() const override;

protected:
    // Projects and sizes one figure, then draws it.
    virtual void DrawAt(const TPointLL& Position);
    // The figure at (FX, FY), FHalfX wide either side; nothing in the base.
    virtual void DrawShape() {}
    // Half the drawn size in device pixels of a size in ShapeUnit, capped by Max screen pixels.
    int32_t HalfPixels(int32_t Size, int32_t Max) const;
    // Half the size in Earth units around the location, for the hit test.
    int64_t HalfEarthUnits(TEarthViewOwner& Earth, int32_t Size, int32_t Max) const;
    // Projects Position into (FX, FY); false when it does not show.
    bool Place(const TPointLL& Position);
    virtual int64_t HalfHeightEarthUnits(TEarthViewOwner& Earth) const;

    // Set while Render runs.
    TEarthCanvas* FCanvas = nullptr;
    bool FHighlighted = false;
    bool FDrawn = false;
    int32_t FX = 0, FY = 0, FHalfX = 0;

private:
    std::unique_ptr<TEarthPen> FShapePen;
    std::unique_ptr<TEarthBrush> FShapeBrush;
    TEarthUnitTypes FShapeUnit = TEarthUnitTypes::Pixel;
    int32_t FShapeSizeX = 10;
    int32_t FMaxShapeSizeX = 0;
};

class TBaseTwoSizePresenter : public TBaseOneSizePresenter {
    EARTH_CLASS(TBaseTwoSizePresenter)
public:
    using TBaseOneSizePresenter::TBaseOneSizePresenter;

    int32_t ShapeSizeY() const { return FShapeSizeY; }
    void SetShapeSizeY(int32_t Value) { FShapeSizeY = Value; }
    // Cap of the drawn height in screen pixels; 0 = none.
    int32_t MaxShapeSizeY() const { return FMaxShapeSizeY; }
    void SetMaxShapeSizeY(int32_t Value) { FMaxShapeSizeY = Value; }

    // Also the height with its cap.
    void SaveToStream(TEarthStreamWriter& Writer) const override;
    void LoadFromStream(TEarthStreamReader& Reader) override;
    void Assign(const TEarthRoot* Source) override;
    // Environment element.
    void LoadFromElement(const TGXML_Element* Element) override;
    std::unique_ptr<TGXML_Element> SaveToElement() const override;

protected:
    void DrawAt(const TPointLL& Position) override { DrawAtXY(Position); }
    // DrawAt with the half height from the Y sizes too.
    virtual void DrawAtXY(const TPointLL& Position);
    int64_t HalfHeightEarthUnits(TEarthViewOwner& Earth) const override;

    int32_t FHalfY = 0;

private:
    int32_t FShapeSizeY = 10;
    int32_t FMaxShapeSizeY = 0;
};
