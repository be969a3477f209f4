/*
 * A table that publishes TEarth5's settings by name. Each entry pairs a name with the view's
 * getter and, where one exists, its setter; enumeration and set entries also carry the table of
 * value names, and some string entries mark their value as a file name. Projection, Grid,
 * ScaleShower, TransparentOptions and SelectedOjectOptions have only a getter: the caller edits
 * the part the view returns. Writing EnvironmentFile through its entry calls SetEnvironmentFile,
 * so the view is cleared and the file is loaded at once.
 */
#include "app/AppProperties.h"
#include "app/Earth5.h"
#include "foundation/PropertyAccessors.h"
#include "presenters/PictureProperty.h"
#include "projection/EarthProjection.h"
#include "view/EarthGrid.h"
#include "view/EarthScaleShower.h"
#include "view/EarthTransparent.h"

namespace {

// The view's parts are edited in place; the view keeps its own.
constexpr TPublishedProperty EARTH5_PROPERTIES[] = {
    ObjectProperty<&TEarth5::Projection>("Projection"),
    ObjectProperty<&TEarth5::Grid>("Grid"),
    ObjectProperty<&TEarth5::ScaleShower>("ScaleShower"),
    ObjectProperty<&TEarth5::TransparentOptions>("TransparentOptions"),
    ObjectProperty<&TEarth5::SelectedOjectOptions>("SelectedOjectOptions"),
    ColorProperty<&TEarth5::Color, &TEarth5::SetColor>("Color"),
    PictureProperty<&TEarth5::BackgroundImage, &TEarth5::SetBackgroundImage>("BackgroundImage", TPropertyType::Bitmap),
    ColorProperty<&TEarth5::SurfaceColor, &TEarth5::SetSurfaceColor>("SurfaceColor"),
    StringProperty<&TEarth5::SurfaceTextureName, &TEarth5::SetSurfaceTextureName>("SurfaceTextureName",
                                                                                  TPropertyType::FileName),
    SetProperty<&TEarth5::EarthOptions, &TEarth5::SetEarthOptions, EarthOptionNames>("EarthOptions"),
    IntegerProperty<&TEarth5::CacheCapacity, &TEarth5::SetCacheCapacity>("CacheCapacity"),
    IntegerProperty<&TEarth5::PeriodicUpdateTime, &TEarth5::SetPeriodicUpdateTime>("PeriodicUpdateTime"),
    IntegerProperty<&TEarth5::MinTextHeight, &TEarth5::SetMinTextHeight>("MinTextHeight"),
    IntegerProperty<&TEarth5::MaxTextHeight, &TEarth5::SetMaxTextHeight>("MaxTextHeight"),
    StringProperty<&TEarth5::DataDirectory, &TEarth5::SetDataDirectory>("DataDirectory"),
    StringProperty<&TEarth5::EnvironmentFile, &TEarth5::SetEnvironmentFile>("EnvironmentFile", TPropertyType::FileName),
    EnumerationProperty<&TEarth5::SaveMetaDataLocation, &TEarth5::SetSaveMetaDataLocation, SaveMetaDataLocationNames>(
        "SaveMetaDataLocation"),
    EnumerationProperty<&TEarth5::MouseZoomButton, &TEarth5::SetMouseZoomButton, EarthMouseButtonNames>("MouseZoomButton"),
    EnumerationProperty<&TEarth5::MouseSelectButton, &TEarth5::SetMouseSelectButton, EarthMouseButtonNames>(
        "MouseSelectButton"),
    EnumerationProperty<&TEarth5::MouseRotateButton, &TEarth5::SetMouseRotateButton, EarthMouseButtonNames>(
        "MouseRotateButton"),
    EnumerationProperty<&TEarth5::ScrollBars, &TEarth5::SetScrollBars, ScrollStyleNames>("ScrollBars"),
};

}  // namespace

// The span takes its length from the array, so an entry added to EARTH5_PROPERTIES is published
// with no count to change.
const std::span<const TPublishedProperty> Earth5Properties = EARTH5_PROPERTIES;
