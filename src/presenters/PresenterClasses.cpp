/*
 * Registers the base, point and poly presenter classes under their class names, once however often
 * it is called.
 */
#include "presenters/PresenterClasses.h"

#include "presenters/PointPresenter.h"
#include "presenters/PolyPresenter.h"

void RegisterPresenterClasses()
{
    // The static's initialiser runs the lambda on the first call only.
    static const bool registered = [] {
        RegisterEarthClasses({&TEarthPresenter::ClassInfoData, &TPointPresenter::ClassInfoData,
                              &TPolyPresenter::ClassInfoData, &TPolygonPresenter::ClassInfoData,
                              &TPolylinePresenter::ClassInfoData});
        return true;
    }();
    (void)registered;
}
