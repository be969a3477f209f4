#pragma once
// The summary of an object: what drawing decisions and rectangle hit tests need. Object stores keep one
// for every object that is not loaded; a loaded object is a summary too.
#include <cstdint>

#include "foundation/EarthObjectState.h"
#include "foundation/EarthRoot.h"
#include "foundation/EarthUnits.h"

class TEarthObjectStore;

class TEarthObjectData : public TEarthRoot {
    EARTH_CLASS(TEarthObjectData)
public:
    TEarthObjectData() = default;
    TEarthObjectData(const TEarthObjectData&) = delete;
    TEarthObjectData& operator=(const TEarthObjectData&) = delete;

    // Position in the owning store; -1 when not in a store.
    int32_t Index() const { return FIndex; }
    int32_t PresenterID() const { return FPresenterID; }
    // A summary only stores the number; an object also redraws.
    virtual void SetPresenterID(int32_t Value) { FPresenterID = Value; }
    // A summary answers its stored rectangle; objects work theirs out.
    virtual TMER GetMER() const { return FMER; }
    void SetMER(const TMER& Value) { FMER = Value; }
    double Value() const { return FValue; }
    void SetValue(double Value) { FValue = Value; }
    TEarthObjectStateSet State() const { return FState; }
    void SetState(TEarthObjectStateSet Value) { FState = Value; }
    // An integer the store keeps with the entry.
    int32_t Tag() const { return FTag; }
    void SetTag(int32_t Value) { FTag = Value; }
    // Presence and coding bits of the object's layer-file record, as last written or read.
    uint16_t RecordFlags() const { return FRecordFlags; }
    void SetRecordFlags(uint16_t Value) { FRecordFlags = Value; }
    // Loaded objects are TEarthObject; stores tell them from summaries without a virtual call.
    bool IsObject() const { return FIsObject; }

    // Bytes held, for the view's object cache.
    virtual int64_t MemorySize() const { return InstanceSize(); }
    // From any summary or object: index, presenter, rectangle, tag, value, state and record flags.
    void Assign(const TEarthRoot* Source) override;

protected:
    explicit TEarthObjectData(bool IsObject) : FIsObject(IsObject) {}
    virtual int64_t InstanceSize() const { return sizeof(*this); }

    friend class TEarthObjectStore;

    int32_t FIndex = -1;
    int32_t FPresenterID = 0;
    // Objects work out their rectangle and location on demand and mark it valid in the state word.
    mutable TMER FMER;
    double FValue = 0;
    int32_t FTag = 0;
    mutable TEarthObjectStateSet FState;
    uint16_t FRecordFlags = 0;

private:
    bool FIsObject = false;
};
