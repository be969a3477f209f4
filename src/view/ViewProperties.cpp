/*
 * Registers the published-property tables of the view's grid, scale shower and pen-and-brush
 * options, and of the platform pen, brush and font, each under its class's ClassInfoData.
 */
#include "view/ViewProperties.h"

#include "view/EarthGrid.h"
#include "view/EarthScaleShower.h"
#include "view/EarthTransparent.h"
#include "view/PlatformGraphics.h"

void RegisterViewProperties()
{
    RegisterPublishedProperties(TEarthGrid::ClassInfoData, EarthGridProperties);
    RegisterPublishedProperties(TEarthScaleShower::ClassInfoData, EarthScaleShowerProperties);
    RegisterPublishedProperties(TEarthPenBrushOptions::ClassInfoData, EarthPenBrushOptionsProperties);
    RegisterPublishedProperties(TPlatformPen::ClassInfoData, PlatformPenProperties);
    RegisterPublishedProperties(TPlatformBrush::ClassInfoData, PlatformBrushProperties);
    RegisterPublishedProperties(TPlatformFont::ClassInfoData, PlatformFontProperties);
}
