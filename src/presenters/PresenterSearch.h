#pragma once
// Finding a presenter that already draws with given attributes, so that imported styles reuse it.
// An attribute given as null matches any.
#include <cstdint>
#include <string>

#include "foundation/EarthUnits.h"
#include "presenters/PointPresenter.h"

class TEarthBrush;
class TEarthFont;
class TEarthPen;
class TEarthPresenterStore;

// The number of the first point presenter in list order that matches, or 0.
int32_t FindPointPresenter(const TEarthPresenterStore& Store, const TEarthPen* Pen, const std::string& ImageName,
                           int32_t Size, TEarthUnitTypes Unit, TPointPresenterType Type, const TEarthFont* TitleFont,
                           const TEarthFont* PointFont, const TEarthBrush* Brush);
// The number of the first poly presenter (of any kind) in list order that matches, or 0.
int32_t FindPolyPresenter(const TEarthPresenterStore& Store, const TEarthPen* Pen, const TEarthFont* TitleFont,
                          const TEarthBrush* Brush);
