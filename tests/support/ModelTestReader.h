#pragma once
// A file-backed object store for the model tests: its "file" is a list of point chains, one object
// each (objects past the list have none), and it counts what it loads. Objects can be given a fixed memory size for cache arithmetic.
#include <istream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/EarthFileReader.h"
#include "model/GeoDataObject.h"

// A geographic object whose memory size the test decides.
class TSizedObject : public TGeoDataObject {
public:
    TSizedObject(TEarthObjectStore* Store, int64_t Size) : TGeoDataObject(Store), FSize(Size) {}
    int64_t MemorySize() const override { return FSize > 0 ? FSize : TGeoDataObject::MemorySize(); }

private:
    int64_t FSize;
};

class TModelTestReader : public TEarthFileReader {
public:
    TModelTestReader(TEarthViewOwner* View, std::vector<std::vector<TPointLL>> Chains, int64_t ObjectSize = 0)
        : TEarthFileReader(View), FChains(std::move(Chains)), FObjectSize(ObjectSize)
    {
    }

    // Entries whose summaries carry the chains' rectangles, as a meta-data file would give them.
    void LoadSummaries()
    {
        SetCount(static_cast<int32_t>(FChains.size()));
        for (int32_t i = 0; i < Count(); ++i) {
            SetObjectMER(i, ChainMER(i));
            SetObjectState(i, TEarthObjectStateSet{osValidMER});
        }
    }
    TMER ChainMER(int32_t i) const
    {
        TPointStore chain;
        for (const TPointLL& p : FChains[static_cast<size_t>(i)]) chain.AddPoint(p);
        return chain.GetMER();
    }

    std::map<int32_t, int> Loads;  // object index -> times loaded
    int TotalLoads() const
    {
        int n = 0;
        for (const auto& entry : Loads) n += entry.second;
        return n;
    }
    bool LoadedAsNew = false;
    int32_t SourcePresenterID = 0;
    bool ReturnNothing = false;

    // The scan over a text stream: a header line "LAYER", then one line per object.
    using TEarthFileReader::BuildIndex;
    std::vector<std::streamoff> Positions;

protected:
    std::unique_ptr<TEarthObject> LoadObject(int32_t i, bool IsNew) override
    {
        ++Loads[i];
        LoadedAsNew = IsNew;
        if (ReturnNothing) return nullptr;
        auto object = std::make_unique<TSizedObject>(this, FObjectSize);
        if (static_cast<size_t>(i) < FChains.size()) {
            TPointStore* chain = object->PointsGroups().NewGroup();
            for (const TPointLL& p : FChains[static_cast<size_t>(i)]) chain->AddPoint(p);
        }
        object->SetTitle("Object" + std::to_string(i));
        object->SetID(100 + i);
        object->TEarthObjectData::SetPresenterID(SourcePresenterID);
        return object;
    }
    bool ReadHeader(std::istream& Stream) override
    {
        std::string line;
        return std::getline(Stream, line) && line == "LAYER";
    }
    bool IndexObject(std::istream& Stream, int32_t Index) override
    {
        const std::streamoff at = Stream.tellg();
        std::string line;
        if (!std::getline(Stream, line) || line.empty()) return false;
        Positions.resize(static_cast<size_t>(Index) + 1);
        Positions[static_cast<size_t>(Index)] = at;
        return true;
    }

private:
    std::vector<std::vector<TPointLL>> FChains;
    int64_t FObjectSize;
};
