/*
 * Copies every summary field from another summary or object, and publishes the presenter number
 * and the value by name.
 */
#include "model/EarthObjectData.h"

#include "foundation/PropertyAccessors.h"
#include "model/ModelProperties.h"

EARTH_CLASS_DEFINE(TEarthObjectData, TEarthRoot, nullptr)

void TEarthObjectData::Assign(const TEarthRoot* Source)
{
    const auto* source = dynamic_cast<const TEarthObjectData*>(Source);
    if (!source) {
        // A source that is not a summary falls back to the root's copy.
        TEarthRoot::Assign(Source);
        return;
    }
    FIndex = source->FIndex;
    FPresenterID = source->FPresenterID;
    // GetMER is virtual, so an object source hands over its worked-out rectangle rather than its
    // stored one.
    FMER = source->GetMER();
    FValue = source->FValue;
    FTag = source->FTag;
    FState = source->FState;
    FRecordFlags = source->FRecordFlags;
}

namespace {

constexpr TPublishedProperty EARTH_OBJECT_DATA_PROPERTIES[] = {
    IntegerProperty<&TEarthObjectData::PresenterID, &TEarthObjectData::SetPresenterID>("PresenterID"),
    FloatProperty<&TEarthObjectData::Value, &TEarthObjectData::SetValue>("Value"),
};

}  // namespace

const std::span<const TPublishedProperty> EarthObjectDataProperties = EARTH_OBJECT_DATA_PROPERTIES;
