/*
 * Puts a TEarth5 view into the globe setup that is used in more than one place: a spherical
 * projection rotated 23.5 degrees about X and centred at latitude 23.5, placed by the given scale
 * and origin, with set pens and brushes for selected and transparent objects, the grid and the
 * scale bar.
 */
#include "app/GlobeViewSettings.h"

#include "app/Earth5.h"
#include "projection/EarthProjection.h"
#include "view/EarthGrid.h"
#include "view/EarthScaleShower.h"
#include "view/EarthTransparent.h"

void ApplyGlobeViewSettings(TEarth5& Earth, Extended ScaleFactor, int32_t XOrigin, int32_t YOrigin)
{
    Earth.SetCacheCapacity(10240);
    Earth.SetMaxTextHeight(0);
    TEarthProjection& projection = Earth.Projection();
    projection.SetProjectionClass("TSphericalPrj");
    projection.SetScaleFactor(ScaleFactor);
    projection.SetXRotation(23.5L);
    projection.SetUseMinMaxLimits(false);
    projection.SetXOrigin(XOrigin);
    projection.SetYOrigin(YOrigin);
    projection.SetXAxisChanges(xaYOrigin);
    projection.SetYAxisChanges(yaCentralMeridian);
    projection.SetCenterLatitude(23.5L);
    Earth.SelectedOjectOptions().SetPen(QPen(Qt::red));
    Earth.SelectedOjectOptions().SetBrush(QBrush(Qt::yellow));
    Earth.TransparentOptions().SetPen(QPen(Qt::gray));
    Earth.TransparentOptions().SetBrush(QBrush(QColor(192, 192, 192)));
    Earth.Grid().SetPen(QPen(QColor(192, 192, 192)));
    Earth.ScaleShower().SetPen(QPen(Qt::red));
    Earth.ScaleShower().SetUnits(TEarthUnitTypes::NauticalMile);
    // Meta-data locations are discarded, so the view writes no meta-data files.
    Earth.SetSaveMetaDataLocation(smdDiscard);
}
