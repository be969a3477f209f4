#include "model/PointStore.h"

#include <algorithm>

#include "foundation/PropertyAccessors.h"
#include "model/ModelProperties.h"

namespace {

TEarthRoot* CreatePointStore(TEarthRoot*) { return new TPointStore; }
TEarthRoot* CreateGroupsStore(TEarthRoot*) { return new TGroupsStore; }

int32_t ItemSizeFor(bool StoreHeight) { return StoreHeight ? 12 : 8; }

// Quadrant of a longitude in 90° steps, truncated toward zero: -2..2 for a normalised longitude.
int32_t Quadrant(int32_t Long) { return Long / EU_90_DEGREES; }

// An index a list can grow to hold (its count, index + 1, must still be an int32).
bool Growable(int32_t i) { return i >= 0 && i < INT32_MAX; }

}  // namespace

EARTH_CLASS_DEFINE(TPointStore, TEarthRoot, CreatePointStore)
EARTH_CLASS_DEFINE(TGroupsStore, TEarthRoot, CreateGroupsStore)

// ---------------------------------------------------------------------------------------------
// TPointStore

TPointStore::~TPointStore()
{
    Drop3DCache();
    DynArrayRelease(FPoints);
}

TEarthDynArray& TPointStore::PointsToChange()
{
    Drop3DCache();
    if (!FPoints) FPoints = DynArrayCreate(ItemSizeFor(StoreHeight()), 0);
    return FPoints;
}

void TPointStore::SetCount(int32_t NewCount) { DynArraySetLength(PointsToChange(), std::max(NewCount, 0)); }

void TPointStore::SetFlags(uint8_t Value)
{
    // The height flag decides the item size, so it goes through the rebuild; the others only describe coding.
    SetStoreHeight((Value & psStoreHeight) != 0);
    FFlags = static_cast<uint8_t>((FFlags & psStoreHeight) | (Value & ~psStoreHeight));
}

void TPointStore::SetStoreHeight(bool Value)
{
    if (Value == StoreHeight()) return;
    // The old block moves into a temporary store that still reads it with the old item size.
    TPointStore old;
    old.FPoints = FPoints;
    old.FFlags = FFlags;
    FPoints = nullptr;
    FFlags ^= psStoreHeight;
    const int32_t n = old.Count();
    SetCount(n);
    for (int32_t i = 0; i < n; ++i) SetPoint(i, old.GetPoint(i));
}

void TPointStore::SetPoint(int32_t i, const TPointLL& Point)
{
    Drop3DCache();
    int32_t* p = static_cast<int32_t*>(DynArrayItem(FPoints, i));
    p[0] = Point.Long;
    p[1] = Point.Lat;
    if (StoreHeight()) p[2] = Point.Height;
}

int32_t* TPointStore::PointsToFill(int32_t Points)
{
    DynArraySetLengthUnfilled(PointsToChange(), std::max(Points, 0));
    return Count() > 0 ? static_cast<int32_t*>(DynArrayItem(FPoints, 0)) : nullptr;
}

int32_t TPointStore::AddPoint(const TPointLL& Point)
{
    const int32_t i = Count();
    SetCount(i + 1);
    SetPoint(i, Point);
    return i;
}

void TPointStore::InsertPoint(int32_t i, const TPointLL& Point)
{
    if (i < 0 || i >= Count()) {
        AddPoint(Point);
        return;
    }
    Drop3DCache();
    DynArrayInsert(FPoints, i);
    SetPoint(i, Point);
}

void TPointStore::DeletePoint(int32_t i)
{
    if (i < 0 || i >= Count()) return;
    Drop3DCache();
    DynArrayDelete(FPoints, i);
}

void TPointStore::MovePoint(int32_t FromIndex, int32_t ToIndex)
{
    const int32_t n = Count();
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= n || ToIndex >= n) return;
    Drop3DCache();
    DynArrayMove(FPoints, FromIndex, ToIndex);
}

void TPointStore::Clear() { SetCount(0); }

TPointStore* TPointStore::Clone() const
{
    auto* copy = static_cast<TPointStore*>(ClassInfo()->Create(nullptr));
    copy->FFlags = FFlags;
    copy->FPoints = DynArrayCopy(FPoints);
    return copy;
}

void TPointStore::Offset(int32_t dLong, int32_t dLat, int32_t dHeight)
{
    Drop3DCache();
    const int32_t n = Count();
    if (n == 0) return;
    const int32_t stride = FPoints->ItemSize / 4;
    const bool height = StoreHeight();
    // Saturating: a delta that would leave the 32-bit range cannot make a valid point either.
    for (int32_t* p = static_cast<int32_t*>(DynArrayItem(FPoints, 0)), *end = p + int64_t(n) * stride; p != end;
         p += stride) {
        p[0] = Clamp32(int64_t(p[0]) + dLong);
        p[1] = Clamp32(int64_t(p[1]) + dLat);
        if (height) p[2] = Clamp32(int64_t(p[2]) + dHeight);
    }
}

TPointLL TPointStore::Centroid() const
{
    const int32_t n = Count();
    Extended sumLong = 0, sumLat = 0, sumHeight = 0;
    for (int32_t i = 0; i < n; ++i) {
        const TPointLL p = GetPoint(i);
        sumLong += p.Long;
        sumLat += p.Lat;
        sumHeight += p.Height;
    }
    const Extended d = n > 0 ? n : 1;
    return TPointLL{NormalizeLong(RoundClamp32(sumLong / d)), RoundClamp32(sumLat / d), RoundClamp32(sumHeight / d)};
}

TMER TPointStore::GetMER() const
{
    const int32_t n = Count();
    if (n == 0) return TMER{};
    int32_t crossings = 0;
    int32_t previous = Quadrant(GetPoint(n - 1).Long);
    int32_t minLong = INT32_MAX, maxLong = INT32_MIN, minLat = INT32_MAX, maxLat = INT32_MIN;
    int32_t minNonNegative = INT32_MAX, maxNegative = INT32_MIN;
    for (int32_t i = 0; i < n; ++i) {
        const TPointLL p = GetPoint(i);
        const int32_t q = Quadrant(p.Long);
        if ((q < 0 && previous > 0) || (q > 0 && previous < 0)) ++crossings;
        previous = q;
        minLong = std::min(minLong, p.Long);
        maxLong = std::max(maxLong, p.Long);
        minLat = std::min(minLat, p.Lat);
        maxLat = std::max(maxLat, p.Lat);
        if (p.Long >= 0)
            minNonNegative = std::min(minNonNegative, p.Long);
        else
            maxNegative = std::max(maxNegative, p.Long);
    }
    TMER mer;
    mer.Lat = minLat;
    mer.Height = Clamp32(int64_t(maxLat) - minLat);
    if (crossings % 2 == 1) {  // winds around a pole
        mer.Long = -971999999;
        mer.Width = 1943999998;
    } else if (crossings == 0) {
        mer.Long = minLong;
        mer.Width = Clamp32(int64_t(maxLong) - minLong);
    } else {  // straddles ±180°: runs east from the westmost eastern point across the antimeridian
        mer.Long = minNonNegative;
        mer.Width = Clamp32(int64_t(EU_360_DEGREES) + maxNegative - minNonNegative);
    }
    return mer;
}

bool TPointStore::NearPolyline(int32_t Long, int32_t Lat, int32_t Tolerance) const
{
    const int32_t n = Count();
    for (int32_t i = 1; i < n; ++i) {
        const TPointLL a = GetPoint(i - 1), b = GetPoint(i);
        if (PointNearSegment(Long, Lat, a.Long, a.Lat, b.Long, b.Lat, Tolerance)) return true;
    }
    return false;
}

bool TPointStore::ContainsPoint(int32_t Long, int32_t Lat) const
{
    const int32_t n = Count();
    if (n < 3) return false;  // fewer than three vertices enclose nothing
    // Only the vertices on the test position's side of longitude 0 take part (0 belongs to both).
    const bool west = Long < 0;
    auto onTestSide = [west](int32_t x) { return west ? x < 0 : x > 0; };
    auto onOtherSide = [west](int32_t x) { return west ? x > 0 : x < 0; };

    int32_t seed = n - 1;
    while (seed > 0 && !onTestSide(GetPoint(seed).Long)) --seed;
    TPointLL prev = GetPoint(seed);
    bool inside = false;
    for (int32_t i = 0; i < n; ++i) {
        const TPointLL cur = GetPoint(i);
        if (onOtherSide(cur.Long)) continue;
        if ((prev.Lat <= Lat && Lat < cur.Lat) || (cur.Lat <= Lat && Lat < prev.Lat)) {
            // Differences of valid coordinates fit 32 bits; clamping only keeps corrupt ones defined.
            const int64_t edgeLong = int64_t(cur.Long) + MulDiv(Clamp32(int64_t(prev.Long) - cur.Long),
                                                                 Clamp32(int64_t(Lat) - cur.Lat),
                                                                 Clamp32(int64_t(prev.Lat) - cur.Lat));
            if (edgeLong > Long) inside = !inside;
        }
        prev = cur;
    }
    return inside;
}

TEarthDynArray TPointStore::Get3DPoints(bool Keep)
{
    const bool complete = Keep && F3DCache && F3DComplete;
    TEarthDynArray block = Get3DPointsToWorkOut(Keep);
    if (complete) return block;
    for (int32_t i = 0; i < Count(); ++i) Point3DAt(block, i);
    if (Keep) F3DComplete = true;
    return block;
}

TEarthDynArray TPointStore::Get3DPointsToWorkOut(bool Keep)
{
    if (!Keep) Drop3DCache();
    if (Keep && F3DCache) {
        DynArrayAddHolder(F3DCache);
        return F3DCache;
    }
    TEarthDynArray block = DynArrayCreate(sizeof(TPoint3D), Count());
    if (Keep) {
        F3DCache = block;
        F3DComplete = false;
        DynArrayAddHolder(F3DCache);
    }
    return block;
}

TEarthDynArray TPointStore::GetPointValues(TPointValuesFill Fill, int32_t ItemSize, bool Keep)
{
    if (FValuesCache && (!Keep || FValuesFill != Fill)) {
        DynArrayRelease(FValuesCache);
        FValuesFill = nullptr;
    }
    if (Keep && FValuesCache) {
        DynArrayAddHolder(FValuesCache);
        return FValuesCache;
    }
    TEarthDynArray block = DynArrayCreate(ItemSize, Count());
    if (Count() > 0) Fill(*this, DynArrayItem(block, 0));
    if (Keep) {
        FValuesCache = block;
        FValuesFill = Fill;
        DynArrayAddHolder(FValuesCache);
    }
    return block;
}

void TPointStore::Drop3DCache()
{
    DynArrayRelease(F3DCache);
    DynArrayRelease(FValuesCache);
}

int64_t TPointStore::MemorySize() const
{
    int64_t size = sizeof(TPointStore) + int64_t(4) * Count() * (StoreHeight() ? 3 : 2);
    if (F3DCache) size += int64_t(sizeof(TPoint3D)) * F3DCache->Count;
    if (FValuesCache) size += int64_t(FValuesCache->ItemSize) * FValuesCache->Count;
    return size;
}

// ---------------------------------------------------------------------------------------------
// TGroupsStore

TGroupsStore::TGroupsStore() : FGroups(DynArrayCreate(DYN_ARRAY_POINTER_SIZE, 0)) {}

TGroupsStore::~TGroupsStore()
{
    SetCount(0);
    DynArrayRelease(FGroups);
}

void TGroupsStore::SetCount(int32_t NewCount)
{
    NewCount = std::max(NewCount, 0);
    for (int32_t i = Count() - 1; i >= NewCount; --i) delete PeekGroup(i);
    DynArraySetLength(FGroups, NewCount);
}

void TGroupsStore::SetStoreHeight(bool Value)
{
    if (Value == FStoreHeight) return;
    FStoreHeight = Value;
    for (int32_t i = 0, n = Count(); i < n; ++i) GetGroup(i)->SetStoreHeight(Value);
}

TPointStore* TGroupsStore::GetGroup(int32_t i)
{
    if (!Growable(i)) return nullptr;
    if (i >= Count()) SetCount(i + 1);
    auto* group = static_cast<TPointStore*>(DynArrayGetPtr(FGroups, i));
    if (!group) {
        group = new TPointStore;
        group->SetStoreHeight(FStoreHeight);
        DynArraySetPtr(FGroups, i, group);
    }
    return group;
}

TPointStore* TGroupsStore::PeekGroup(int32_t i) const
{
    return i >= 0 && i < Count() ? static_cast<TPointStore*>(DynArrayGetPtr(FGroups, i)) : nullptr;
}

void TGroupsStore::SetGroup(int32_t i, TPointStore* Group)
{
    if (!Growable(i)) {  // no slot to put it in, but the store was handed its ownership
        delete Group;
        return;
    }
    if (i >= Count()) SetCount(i + 1);
    auto* old = static_cast<TPointStore*>(DynArraySetPtr(FGroups, i, Group));
    if (old != Group) delete old;
}

void TGroupsStore::AddGroup(TPointStore* Group)
{
    const int32_t n = Count();
    DynArraySetLength(FGroups, n + 1);
    DynArraySetPtr(FGroups, n, Group);
}

TPointStore* TGroupsStore::NewGroup()
{
    auto* group = new TPointStore;
    AddGroup(group);
    return group;
}

void TGroupsStore::InsertGroup(int32_t i, TPointStore* Group)
{
    if (i < 0 || i >= Count()) {
        AddGroup(Group);
        return;
    }
    DynArrayInsert(FGroups, i);
    DynArraySetPtr(FGroups, i, Group);
}

void TGroupsStore::DeleteGroup(int32_t i)
{
    if (i < 0 || i >= Count()) return;
    delete PeekGroup(i);
    DynArrayDelete(FGroups, i);
}

void TGroupsStore::Clear() { SetCount(0); }

void TGroupsStore::MoveGroup(int32_t FromIndex, int32_t ToIndex)
{
    const int32_t n = Count();
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= n || ToIndex >= n) return;
    DynArrayMove(FGroups, FromIndex, ToIndex);
}

TPointLL TGroupsStore::Centroid() const
{
    const int32_t n = Count();
    int64_t sumLong = 0, sumLat = 0, sumHeight = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (const TPointStore* group = PeekGroup(i)) {
            const TPointLL c = group->Centroid();
            sumLong += c.Long;
            sumLat += c.Lat;
            sumHeight += c.Height;
        }
    }
    const Extended d = n > 0 ? n : 1;
    return TPointLL{RoundClamp32(sumLong / d), RoundClamp32(sumLat / d), RoundClamp32(sumHeight / d)};
}

TMER TGroupsStore::GetMER() const
{
    const int32_t n = Count();
    if (n == 0) return TMER{};
    const TPointStore* first = PeekGroup(0);
    TMER mer = first ? first->GetMER() : TMER{};
    for (int32_t i = 1; i < n; ++i) {
        const TPointStore* group = PeekGroup(i);
        if (group && group->Count() > 0) mer = MERUnion(mer, group->GetMER());
    }
    return mer;
}

namespace {

constexpr TPublishedProperty POINT_STORE_PROPERTIES[] = {
    IntegerProperty<&TPointStore::Count, &TPointStore::SetCount>("Count"),
    BooleanProperty<&TPointStore::StoreHeight, &TPointStore::SetStoreHeight>("StoreHeight"),
};

constexpr TPublishedProperty GROUPS_STORE_PROPERTIES[] = {
    IntegerProperty<&TGroupsStore::Count, &TGroupsStore::SetCount>("Count"),
    BooleanProperty<&TGroupsStore::StoreHeight, &TGroupsStore::SetStoreHeight>("StoreHeight"),
};

}  // namespace

const std::span<const TPublishedProperty> PointStoreProperties = POINT_STORE_PROPERTIES;
const std::span<const TPublishedProperty> GroupsStoreProperties = GROUPS_STORE_PROPERTIES;
