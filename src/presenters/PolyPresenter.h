#pragma once
// Draws an object's point chains as lines and filled areas. The polygon and polyline presenters also
// settle whether the object is closed.
#include <memory>

#include "presenters/EarthPresenter.h"

class TEarthBrush;
class TEarthPen;

class TPolyPresenter : public TEarthPresenter {
    EARTH_CLASS(TPolyPresenter)
public:
    TPolyPresenter(TEarthViewOwner* Earth, int32_t PresenterID);
    ~TPolyPresenter() override;

    TEarthPen& PolyPen() const { return *FPolyPen; }
    TEarthBrush& PolyBrush() const { return *FPolyBrush; }

    // Objects other than geographic ones are not drawn.
    void Render(TEarthViewOwner& Earth, TEarthObject& Object, TEarthObjectStateSet State) override;
    void Assign(const TEarthRoot* Source) override;
    void LoadFromElement(const TGXML_Element* Element) override;
    std::unique_ptr<TGXML_Element> SaveToElement() const override;
    // Pen and brush.
    void SaveToStream(TEarthStreamWriter& Writer) const override;
    void LoadFromStream(TEarthStreamReader& Reader) override;

protected:
    std::unique_ptr<TEarthPresenter> CreateLike(TEarthViewOwner* Earth, int32_t PresenterID) const override;

private:
    std::unique_ptr<TEarthPen> FPolyPen;
    std::unique_ptr<TEarthBrush> FPolyBrush;
};

class TPolygonPresenter : public TPolyPresenter {
    EARTH_CLASS(TPolygonPresenter)
public:
    TPolygonPresenter(TEarthViewOwner* Earth, int32_t PresenterID);
    // Leaves the object closed.
    void Render(TEarthViewOwner& Earth, TEarthObject& Object, TEarthObjectStateSet State) override;

protected:
    std::unique_ptr<TEarthPresenter> CreateLike(TEarthViewOwner* Earth, int32_t PresenterID) const override;
};

class TPolylinePresenter : public TPolyPresenter {
    EARTH_CLASS(TPolylinePresenter)
public:
    TPolylinePresenter(TEarthViewOwner* Earth, int32_t PresenterID);
    // Leaves the object open.
    void Render(TEarthViewOwner& Earth, TEarthObject& Object, TEarthObjectStateSet State) override;
    // The pen only: lines have no fill.
    void SaveToStream(TEarthStreamWriter& Writer) const override;
    void LoadFromStream(TEarthStreamReader& Reader) override;

protected:
    std::unique_ptr<TEarthPresenter> CreateLike(TEarthViewOwner* Earth, int32_t PresenterID) const override;
};
