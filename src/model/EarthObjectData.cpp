#include "model/EarthObjectData.h"

EARTH_CLASS_DEFINE(TEarthObjectData, TEarthRoot, nullptr)

void TEarthObjectData::Assign(const TEarthRoot* Source)
{
    const auto* source = dynamic_cast<const TEarthObjectData*>(Source);
    if (!source) {
        TEarthRoot::Assign(Source);
        return;
    }
    FIndex = source->FIndex;
    FPresenterID = source->FPresenterID;
    FMER = source->GetMER();
    FValue = source->FValue;
    FTag = source->FTag;
    FState = source->FState;
    FRecordFlags = source->FRecordFlags;
}
