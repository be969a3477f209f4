/*
 * Publishes five properties of TEatrhOnlyGeneralProperties as a span. Each entry binds a getter
 * and a setter that forward to the wrapped TEarth5 view.
 */
#include "app/EatrhOnlyGeneralProperties.h"

#include "app/AppProperties.h"
#include "foundation/PropertyAccessors.h"
#include "presenters/PictureProperty.h"

EARTH_CLASS_DEFINE(TEatrhOnlyGeneralProperties, TEarthRoot, nullptr)

namespace {

using G = TEatrhOnlyGeneralProperties;

// Options is edited as a set named by EarthOptionNames, SurfaceTextureName as a file name, and
// BackgroundImage as a bitmap.
constexpr TPublishedProperty EATRH_ONLY_GENERAL_PROPERTIES[] = {
    SetProperty<&G::Options, &G::SetOptions, EarthOptionNames>("Options"),
    ColorProperty<&G::SurfaceColor, &G::SetSurfaceColor>("SurfaceColor"),
    StringProperty<&G::SurfaceTextureName, &G::SetSurfaceTextureName>("SurfaceTextureName", TPropertyType::FileName),
    ColorProperty<&G::BackroundColor, &G::SetBackroundColor>("BackroundColor"),
    PictureProperty<&G::BackgroundImage, &G::SetBackgroundImage>("BackgroundImage", TPropertyType::Bitmap),
};

}  // namespace

const std::span<const TPublishedProperty> EatrhOnlyGeneralPropertiesProperties = EATRH_ONLY_GENERAL_PROPERTIES;
