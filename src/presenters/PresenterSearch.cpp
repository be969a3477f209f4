/*
 * Looks up existing presenters by attribute. Each search walks the store from index 0 and uses
 * dynamic_cast to keep only presenters of the wanted kind. It returns the PresenterID of the first
 * one whose attributes all match, or 0. Matches turns a null pen, brush or font into a wildcard,
 * while the point search also compares type, unit, size and image name exactly.
 */
#include "presenters/PresenterSearch.h"

#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PolyPresenter.h"

namespace {

// True when Wanted is null or Equals the presenter's attribute.
bool Matches(const TEarthAttribute* Wanted, const TEarthAttribute& Have)
{
    return !Wanted || Wanted->Equals(Have);
}

}  // namespace

int32_t FindPointPresenter(const TEarthPresenterStore& Store, const TEarthPen* Pen, const std::string& ImageName,
                           int32_t Size, TEarthUnitTypes Unit, TPointPresenterType Type, const TEarthFont* TitleFont,
                           const TEarthFont* PointFont, const TEarthBrush* Brush)
{
    for (int32_t i = 0; i < Store.Count(); ++i) {
        const auto* p = dynamic_cast<const TPointPresenter*>(Store.GetPresenter(i));
        if (p && Matches(Pen, p->PointPen()) && Matches(Brush, p->PointBrush()) &&
            Matches(PointFont, p->PointFont()) && Matches(TitleFont, p->TitleFont()) && p->PointType() == Type &&
            p->PointUnit() == Unit && p->PointSize() == Size && p->ImageName() == ImageName)
            return p->PresenterID();
    }
    // Reached when the store is empty or nothing matched.
    return 0;
}

int32_t FindPolyPresenter(const TEarthPresenterStore& Store, const TEarthPen* Pen, const TEarthFont* TitleFont,
                          const TEarthBrush* Brush)
{
    for (int32_t i = 0; i < Store.Count(); ++i) {
        const auto* p = dynamic_cast<const TPolyPresenter*>(Store.GetPresenter(i));
        if (p && Matches(Pen, p->PolyPen()) && Matches(Brush, p->PolyBrush()) && Matches(TitleFont, p->TitleFont()))
            return p->PresenterID();
    }
    return 0;
}
