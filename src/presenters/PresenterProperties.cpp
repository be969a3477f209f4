/*
 * Attaches each presenter class's published-property table, defined beside that class, to the
 * class info of that class, with one call per table.
 */
#include "presenters/PresenterProperties.h"

#include "presenters/ImagePresenter.h"
#include "presenters/PointPresenter.h"
#include "presenters/PolyPresenter.h"
#include "presenters/PolygonThematicPresenter.h"
#include "presenters/ShapePresenter.h"

void RegisterPresenterProperties()
{
    RegisterPublishedProperties(TEarthPresenter::ClassInfoData, EarthPresenterProperties);
    RegisterPublishedProperties(TPointPresenter::ClassInfoData, PointPresenterProperties);
    RegisterPublishedProperties(TPolyPresenter::ClassInfoData, PolyPresenterProperties);
    RegisterPublishedProperties(TBaseOneSizePresenter::ClassInfoData, BaseOneSizePresenterProperties);
    RegisterPublishedProperties(TBaseTwoSizePresenter::ClassInfoData, BaseTwoSizePresenterProperties);
    RegisterPublishedProperties(TImagePresenter::ClassInfoData, ImagePresenterProperties);
    // TThematicBreak is not a presenter, but its table is attached here so that breaks publish
    // their bound and brush.
    RegisterPublishedProperties(TThematicBreak::ClassInfoData, ThematicBreakProperties);
    RegisterPublishedProperties(TPolygonThematicPresenter::ClassInfoData, PolygonThematicPresenterProperties);
}
