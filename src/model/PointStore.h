#pragma once
// One chain of geographic points, and the list of chains that forms an object's geometry.
#include <cstdint>

#include "foundation/EarthDynArray.h"
#include "foundation/EarthRoot.h"
#include "foundation/EarthUnits.h"

// How a chain is coded on disk; only the layer-file stream reads the first three.
enum TPointStoreFlag : uint8_t { psLongCount = 1, psMinuteGrid = 2, psDeltaCoded = 4, psStoreHeight = 8 };

class TPointStore : public TEarthRoot {
    EARTH_CLASS(TPointStore)
public:
    TPointStore() = default;
    ~TPointStore() override;
    TPointStore(const TPointStore&) = delete;
    TPointStore& operator=(const TPointStore&) = delete;

    int32_t Count() const { return FPoints ? FPoints->Count : 0; }
    void SetCount(int32_t NewCount);
    bool StoreHeight() const { return (FFlags & psStoreHeight) != 0; }
    void SetStoreHeight(bool Value);
    uint8_t Flags() const { return FFlags; }
    // The height bit rebuilds the points block as SetStoreHeight does.
    void SetFlags(uint8_t Value);

    // No range check: callers keep 0 <= i < Count.
    TPointLL GetPoint(int32_t i) const
    {
        const int32_t* p = static_cast<const int32_t*>(DynArrayItem(FPoints, i));
        return TPointLL{p[0], p[1], StoreHeight() ? p[2] : 0};
    }
    void SetPoint(int32_t i, const TPointLL& Point);
    // For readers that fill a whole chain: Points points, whose longitude, latitude (and height when the
    // chain stores heights) the caller writes in turn, as they are not cleared first. The kept 3D points
    // and point values are dropped.
    int32_t* PointsToFill(int32_t Points);
    int32_t AddPoint(const TPointLL& Point);
    void InsertPoint(int32_t i, const TPointLL& Point);
    void DeletePoint(int32_t i);
    void MovePoint(int32_t FromIndex, int32_t ToIndex);
    void Clear();
    TPointStore* Clone() const;
    void Offset(int32_t dLong, int32_t dLat, int32_t dHeight);

    TPointLL Centroid() const;
    TMER GetMER() const;
    bool NearPolyline(int32_t Long, int32_t Lat, int32_t Tolerance) const;
    bool ContainsPoint(int32_t Long, int32_t Lat) const;

    // The chain as geocentric points. Keep: share and keep the cache (its Holders is raised for the
    // caller); otherwise a fresh block the caller owns. Either way the caller calls DynArrayRelease.
    TEarthDynArray Get3DPoints(bool Keep);
    // The same block with the points not yet worked out left as zeros, for a caller that works out only
    // the points it uses, through Point3DAt.
    TEarthDynArray Get3DPointsToWorkOut(bool Keep);
    // Whether 3D points are kept, all worked out or not.
    bool Keeps3DPoints() const { return F3DCache != nullptr; }
    // Point K of a block from Get3DPointsToWorkOut, worked out on first use (a point at the Earth's centre,
    // all zeros, is merely worked out again).
    TPoint3D Point3DAt(TEarthDynArray Block, int32_t K) const
    {
        auto* item = static_cast<TPoint3D*>(DynArrayItem(Block, K));
        if (item->X == 0 && item->Y == 0 && item->Z == 0) {
            const TPointLL p = GetPoint(K);
            *item = PointLLToPoint3D(p.Height, p.Lat, p.Long);
        }
        return *item;
    }
    // Values a flat map works out from each point alone (Mercator's northings), kept as the 3D points are:
    // Fill writes Count() items of ItemSize bytes. A kept block that another Fill made is replaced.
    using TPointValuesFill = void (*)(const TPointStore& Chain, void* Items);
    TEarthDynArray GetPointValues(TPointValuesFill Fill, int32_t ItemSize, bool Keep);
    // Drops the kept 3D points and point values alike: they follow the points.
    void Drop3DCache();
    int64_t MemorySize() const;

private:
    // The points block about to change, made where there is none; the kept values are dropped.
    TEarthDynArray& PointsToChange();

    TEarthDynArray FPoints = nullptr;
    TEarthDynArray F3DCache = nullptr;
    bool F3DComplete = false;  // every point of F3DCache worked out
    TEarthDynArray FValuesCache = nullptr;
    TPointValuesFill FValuesFill = nullptr;  // what made FValuesCache
    uint8_t FFlags = 0;
};

class TGroupsStore : public TEarthRoot {
    EARTH_CLASS(TGroupsStore)
public:
    TGroupsStore();
    ~TGroupsStore() override;
    TGroupsStore(const TGroupsStore&) = delete;
    TGroupsStore& operator=(const TGroupsStore&) = delete;

    int32_t Count() const { return FGroups->Count; }
    void SetCount(int32_t NewCount);
    bool StoreHeight() const { return FStoreHeight; }
    void SetStoreHeight(bool Value);

    // Grows the list for an index past the end; an empty slot receives a new chain. Null for i < 0
    // (and for INT32_MAX, which no list can hold).
    TPointStore* GetGroup(int32_t i);
    // The chain at i as it stands (null for an empty slot or an index out of range).
    TPointStore* PeekGroup(int32_t i) const;
    // Takes ownership of Group and frees the chain it replaces; grows the list for an index past the end,
    // and frees Group at once for an index GetGroup answers null for.
    void SetGroup(int32_t i, TPointStore* Group);
    void AddGroup(TPointStore* Group);
    TPointStore* NewGroup();
    void InsertGroup(int32_t i, TPointStore* Group);
    void DeleteGroup(int32_t i);
    void Clear();
    void MoveGroup(int32_t FromIndex, int32_t ToIndex);

    TPointLL Centroid() const;
    TMER GetMER() const;

private:
    TEarthDynArray FGroups;
    bool FStoreHeight = false;
};
