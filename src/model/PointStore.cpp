/*
 * Keeps an object's geometry: TPointStore holds one chain as a packed block of int32 points
 * (longitude, latitude and, with the height flag, height), and TGroupsStore owns a list of such
 * chains. Every change to a chain goes through Drop3DCache, so the 3D and per-point value blocks
 * cached beside the points never outlive the points they were made from. Rectangles and centroids
 * are worked out from the points on each call; the chain rectangle handles chains that cross ±180°
 * or wind around a pole, with an AVX2 path for chains without heights on x86-64.
 */
#include "model/PointStore.h"

#include <algorithm>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "foundation/PropertyAccessors.h"
#include "foundation/WideLanes.h"
#include "model/ModelProperties.h"

namespace {

// Factories the class registrations below use to create a store by class; the argument is ignored.
TEarthRoot* CreatePointStore(TEarthRoot*) { return new TPointStore; }
TEarthRoot* CreateGroupsStore(TEarthRoot*) { return new TGroupsStore; }

// Bytes a point takes: 12 for longitude, latitude and height as three int32, 8 for the first two
// alone.
int32_t ItemSizeFor(bool StoreHeight) { return StoreHeight ? 12 : 8; }

// What a chain's enclosing rectangle is made from.
struct TChainBounds {
    // Min and max start at the chain's first point; MinNonNegative and MaxNegative keep INT32_MAX
    // or INT32_MIN when no point lies on their side.
    int32_t MinLong, MaxLong, MinLat, MaxLat;
    int32_t MinNonNegative, MaxNegative;  // the westmost eastern and the eastmost western longitude
    int32_t Crossings;                    // steps from beyond 90° one way to beyond 90° the other
};

// Whether a step from one longitude to the next goes from beyond 90° east to beyond 90° west or back.
bool Crosses(int32_t From, int32_t To)
{
    // Example in degrees: 100° to -100° counts, as the step passes 180°; 80° to -80° does not. A
    // step that starts or ends inside ±90° never counts.
    return (From >= EU_90_DEGREES && To <= -EU_90_DEGREES) || (From <= -EU_90_DEGREES && To >= EU_90_DEGREES);
}

// Points From..To-1 (From at least 1) into Bounds, Stride ints a point.
void AddToBounds(const int32_t* Points, size_t From, size_t To, size_t Stride, TChainBounds& Bounds)
{
    // Each point is compared with the one before it for crossings, which is why From must be at
    // least 1; the caller seeds the first point and the closing step.
    for (size_t i = From; i < To; ++i) {
        const int32_t longitude = Points[i * Stride], latitude = Points[i * Stride + 1];
        Bounds.Crossings += Crosses(Points[(i - 1) * Stride], longitude);
        Bounds.MinLong = std::min(Bounds.MinLong, longitude);
        Bounds.MaxLong = std::max(Bounds.MaxLong, longitude);
        Bounds.MinLat = std::min(Bounds.MinLat, latitude);
        Bounds.MaxLat = std::max(Bounds.MaxLat, latitude);
        if (longitude >= 0)
            Bounds.MinNonNegative = std::min(Bounds.MinNonNegative, longitude);
        else
            Bounds.MaxNegative = std::max(Bounds.MaxNegative, longitude);
    }
}

#if defined(__x86_64__)
// AddToBounds for chains without heights, four points at a time: longitudes in the even lanes, latitudes
// in the odd ones. Answers where it stopped; the caller adds the rest.
[[gnu::target("avx2")]] size_t AddToBoundsInLanes(const int32_t* Points, size_t Count, TChainBounds& Bounds)
{
    // Crosses as strict compares: previous > 90° - 1 means previous >= 90°, and -90° + 1 > point
    // means point <= -90°.
    const __m256i east = _mm256_set1_epi32(EU_90_DEGREES - 1), west = _mm256_set1_epi32(-EU_90_DEGREES + 1);
    const __m256i highest = _mm256_set1_epi32(INT32_MAX), lowest = _mm256_set1_epi32(INT32_MIN);
    __m256i least = highest, most = lowest, nonNegative = highest, negative = lowest, crossings = _mm256_setzero_si256();
    // Point 0 is already in Bounds; each pass reads points i..i+3 and, one point back, i-1..i+2 as
    // their predecessors, never reading past Count.
    size_t i = 1;
    for (; i + 4 <= Count; i += 4) {
        const __m256i points = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Points + i * 2));
        const __m256i previous = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Points + i * 2 - 2));
        least = _mm256_min_epi32(least, points);
        most = _mm256_max_epi32(most, points);
        // Negative lanes are masked out of the non-negative minimum with INT32_MAX, and
        // non-negative ones out of the negative maximum with INT32_MIN, as AddToBounds' branch
        // does.
        const __m256i below = _mm256_cmpgt_epi32(_mm256_setzero_si256(), points);
        nonNegative = _mm256_min_epi32(nonNegative, _mm256_blendv_epi8(points, highest, below));
        negative = _mm256_max_epi32(negative, _mm256_blendv_epi8(lowest, points, below));
        const __m256i step = _mm256_or_si256(
            _mm256_and_si256(_mm256_cmpgt_epi32(previous, east), _mm256_cmpgt_epi32(west, points)),
            _mm256_and_si256(_mm256_cmpgt_epi32(west, previous), _mm256_cmpgt_epi32(points, east)));
        // A true compare is all ones, that is -1, so subtracting the mask adds one crossing to the
        // lane.
        crossings = _mm256_sub_epi32(crossings, step);  // the latitude lanes' are never summed
    }
    alignas(32) int32_t lanes[5][8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[0]), least);
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[1]), most);
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[2]), nonNegative);
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[3]), negative);
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes[4]), crossings);
    // Folds the eight lanes into Bounds: even k carry longitudes, k + 1 latitudes, which only the
    // min and max read.
    for (int k = 0; k < 8; k += 2) {
        Bounds.MinLong = std::min(Bounds.MinLong, lanes[0][k]);
        Bounds.MinLat = std::min(Bounds.MinLat, lanes[0][k + 1]);
        Bounds.MaxLong = std::max(Bounds.MaxLong, lanes[1][k]);
        Bounds.MaxLat = std::max(Bounds.MaxLat, lanes[1][k + 1]);
        Bounds.MinNonNegative = std::min(Bounds.MinNonNegative, lanes[2][k]);
        Bounds.MaxNegative = std::max(Bounds.MaxNegative, lanes[3][k]);
        Bounds.Crossings += lanes[4][k];
    }
    // Example: Count 11 runs passes at i = 1 and 5 and returns 9, leaving points 9 and 10 to
    // AddToBounds.
    return i;
}
#endif

// An index a list can grow to hold (its count, index + 1, must still be an int32).
bool Growable(int32_t i) { return i >= 0 && i < INT32_MAX; }

}  // namespace

// Registers both classes under TEarthRoot with the factories above, which Clone reaches through
// ClassInfo()->Create.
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
    // Every writer comes through here or drops the caches itself, so derived blocks are discarded
    // before the points change.
    Drop3DCache();
    // A store without a block gets one here, its item size fixed by the height flag at this
    // moment; SetStoreHeight relies on that.
    if (!FPoints) FPoints = DynArrayCreate(ItemSizeFor(StoreHeight()), 0);
    return FPoints;
}

// A negative count is taken as 0.
void TPointStore::SetCount(int32_t NewCount) { DynArraySetLength(PointsToChange(), std::max(NewCount, 0)); }

void TPointStore::SetFlags(uint8_t Value)
{
    // The height flag decides the item size, so it goes through the rebuild; the others only describe coding.
    SetStoreHeight((Value & psStoreHeight) != 0);
    // The height bit stays as SetStoreHeight left it; every other bit is taken from Value.
    FFlags = static_cast<uint8_t>((FFlags & psStoreHeight) | (Value & ~psStoreHeight));
}

void TPointStore::SetStoreHeight(bool Value)
{
    if (Value == StoreHeight()) return;
    // The old block moves into a temporary store that still reads it with the old item size.
    TPointStore old;
    old.FPoints = FPoints;
    old.FFlags = FFlags;
    // With FPoints null and the bit toggled, SetCount creates a fresh block at the new item size
    // through PointsToChange.
    FPoints = nullptr;
    FFlags ^= psStoreHeight;
    const int32_t n = old.Count();
    SetCount(n);
    // Each point goes through GetPoint and SetPoint, which read and write height only when their
    // store has it, so dropping heights loses them; old releases the old block as it goes out of
    // scope.
    for (int32_t i = 0; i < n; ++i) SetPoint(i, old.GetPoint(i));
}

void TPointStore::SetPoint(int32_t i, const TPointLL& Point)
{
    Drop3DCache();
    // No bounds check: i must lie in 0..Count()-1, so the block already exists.
    int32_t* p = static_cast<int32_t*>(DynArrayItem(FPoints, i));
    p[0] = Point.Long;
    p[1] = Point.Lat;
    if (StoreHeight()) p[2] = Point.Height;
}

int32_t* TPointStore::PointsToFill(int32_t Points)
{
    // A new chain's block is made at its size at once, rather than grown from empty.
    if (!FPoints) {
        Drop3DCache();
        // Unfilled: the caller must write all Points points through the returned pointer before
        // anything reads them.
        FPoints = DynArrayCreateUnfilled(ItemSizeFor(StoreHeight()), std::max(Points, 0));
    } else
        DynArraySetLengthUnfilled(PointsToChange(), std::max(Points, 0));
    // Null when the chain is left empty, as there is no first item to point at.
    return Count() > 0 ? static_cast<int32_t*>(DynArrayItem(FPoints, 0)) : nullptr;
}

int32_t TPointStore::AddPoint(const TPointLL& Point)
{
    const int32_t i = Count();
    SetCount(i + 1);
    SetPoint(i, Point);
    // The new point's index is the old count.
    return i;
}

void TPointStore::InsertPoint(int32_t i, const TPointLL& Point)
{
    // An index out of range, Count() itself included, appends instead.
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
    // Out-of-range indexes are ignored.
    if (i < 0 || i >= Count()) return;
    Drop3DCache();
    DynArrayDelete(FPoints, i);
}

void TPointStore::MovePoint(int32_t FromIndex, int32_t ToIndex)
{
    const int32_t n = Count();
    // Equal, negative or out-of-range indexes leave the chain untouched.
    if (FromIndex == ToIndex || FromIndex < 0 || ToIndex < 0 || FromIndex >= n || ToIndex >= n) return;
    Drop3DCache();
    DynArrayMove(FPoints, FromIndex, ToIndex);
}

void TPointStore::Clear() { SetCount(0); }

TPointStore* TPointStore::Clone() const
{
    // Created through the class info so a descendant's copy keeps its type; the caches are not
    // copied and are worked out again on demand.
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
    // ItemSize / 4 is 2 or 3 ints a point, so the loop walks the block directly.
    const int32_t stride = FPoints->ItemSize / 4;
    const bool height = StoreHeight();
    // Saturating: a delta that would leave the 32-bit range cannot make a valid point either.
    for (int32_t* p = static_cast<int32_t*>(DynArrayItem(FPoints, 0)), *end = p + int64_t(n) * stride; p != end;
         p += stride) {
        // Example: longitude INT32_MAX - 5 moved by 10 stays at INT32_MAX.
        p[0] = Clamp32(int64_t(p[0]) + dLong);
        p[1] = Clamp32(int64_t(p[1]) + dLat);
        if (height) p[2] = Clamp32(int64_t(p[2]) + dHeight);
    }
}

TPointLL TPointStore::Centroid() const
{
    const int32_t n = Count();
    // Extended sums keep a long chain of large coordinates from overflowing before the division.
    Extended sumLong = 0, sumLat = 0, sumHeight = 0;
    for (int32_t i = 0; i < n; ++i) {
        const TPointLL p = GetPoint(i);
        sumLong += p.Long;
        sumLat += p.Lat;
        sumHeight += p.Height;
    }
    // An empty chain divides zero sums by 1 and gives (0, 0, 0). Example: longitudes 10 and 20
    // average to 15 before NormalizeLong.
    const Extended d = n > 0 ? n : 1;
    return TPointLL{NormalizeLong(RoundClamp32(sumLong / d)), RoundClamp32(sumLat / d), RoundClamp32(sumHeight / d)};
}

TMER TPointStore::GetMER() const
{
    const size_t n = static_cast<size_t>(Count());
    // An empty chain has the default rectangle.
    if (n == 0) return TMER{};
    const int32_t* points = static_cast<const int32_t*>(DynArrayItem(FPoints, 0));
    const size_t stride = StoreHeight() ? 3 : 2;
    // The first point, and the closing step from the last to it.
    const int32_t first = points[0];
    // Crossings begins with the closing step from the last point to the first, so every chain is
    // counted as closed.
    TChainBounds bounds{first, first, points[1], points[1], first >= 0 ? first : INT32_MAX, first < 0 ? first : INT32_MIN,
                        Crosses(points[(n - 1) * stride], first)};
    size_t from = 1;
#if defined(__x86_64__)
    // The lanes path needs two ints a point, so chains with heights always take the plain loop;
    // AddToBounds finishes from wherever it stopped.
    if (stride == 2 && HasWideLanes()) from = AddToBoundsInLanes(points, n, bounds);
#endif
    AddToBounds(points, from, n, stride, bounds);
    TMER mer;
    mer.Lat = bounds.MinLat;
    // Clamp32 keeps extreme latitudes from wrapping the height.
    mer.Height = Clamp32(int64_t(bounds.MaxLat) - bounds.MinLat);
    if (bounds.Crossings % 2 == 1) {  // winds around a pole
        mer.Long = -971999999;
        mer.Width = 1943999998;
    } else if (bounds.Crossings == 0) {
        // No crossing: the plain span between the extremes.
        mer.Long = bounds.MinLong;
        mer.Width = Clamp32(int64_t(bounds.MaxLong) - bounds.MinLong);
    } else {  // straddles ±180°: runs east from the westmost eastern point across the antimeridian
        mer.Long = bounds.MinNonNegative;
        // Example in degrees: points at 170° and -170° give two crossings (the step and the
        // closing step), MinNonNegative 170 and MaxNegative -170, so the rectangle starts at 170°
        // and is 360 - 170 - 170 = 20° wide.
        mer.Width = Clamp32(int64_t(EU_360_DEGREES) + bounds.MaxNegative - bounds.MinNonNegative);
    }
    return mer;
}

bool TPointStore::NearPolyline(int32_t Long, int32_t Lat, int32_t Tolerance) const
{
    const int32_t n = Count();
    // Segments join consecutive points only, with no closing segment; a chain of fewer than two
    // points is never near.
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
    // Strict compares: a vertex on longitude 0 is on neither side, so it is never skipped.
    auto onOtherSide = [west](int32_t x) { return west ? x > 0 : x < 0; };

    // prev starts at the last vertex on the test side, searched from the end; if none lies above
    // index 0, vertex 0 seeds it whatever its side.
    int32_t seed = n - 1;
    while (seed > 0 && !onTestSide(GetPoint(seed).Long)) --seed;
    TPointLL prev = GetPoint(seed);
    bool inside = false;
    for (int32_t i = 0; i < n; ++i) {
        const TPointLL cur = GetPoint(i);
        if (onOtherSide(cur.Long)) continue;
        // Half-open latitude test: an edge counts only when Lat lies in [lower, upper) of its
        // ends, so a vertex exactly at Lat is counted once, flat edges never count, and the MulDiv
        // divisor is never zero.
        if ((prev.Lat <= Lat && Lat < cur.Lat) || (cur.Lat <= Lat && Lat < prev.Lat)) {
            // Differences of valid coordinates fit 32 bits; clamping only keeps corrupt ones defined.
            const int64_t edgeLong = int64_t(cur.Long) + MulDiv(Clamp32(int64_t(prev.Long) - cur.Long),
                                                                 Clamp32(int64_t(Lat) - cur.Lat),
                                                                 Clamp32(int64_t(prev.Lat) - cur.Lat));
            // Ray cast eastward: each edge crossed east of the point flips inside. Example: a
            // square from longitude 1 to 5 and latitude 0 to 10, tested at (3, 5), crosses only
            // the edge at longitude 5, once, so the point is inside.
            if (edgeLong > Long) inside = !inside;
        }
        prev = cur;
    }
    return inside;
}

TEarthDynArray TPointStore::Get3DPoints(bool Keep)
{
    // Read before Get3DPointsToWorkOut, which may create a new cache that is not yet complete.
    const bool complete = Keep && F3DCache && F3DComplete;
    TEarthDynArray block = Get3DPointsToWorkOut(Keep);
    if (complete) return block;
    // Point3DAt runs for every point unless a kept cache was already complete.
    for (int32_t i = 0; i < Count(); ++i) Point3DAt(block, i);
    // Only a kept block is marked complete; an unkept one belongs to the caller alone.
    if (Keep) F3DComplete = true;
    return block;
}

TEarthDynArray TPointStore::Get3DPointsToWorkOut(bool Keep)
{
    // Without Keep, both cached blocks are dropped.
    if (!Keep) Drop3DCache();
    if (Keep && F3DCache) {
        // The caller gets its own holder on the shared block and must release it like a new one.
        DynArrayAddHolder(F3DCache);
        return F3DCache;
    }
    TEarthDynArray block = DynArrayCreate(sizeof(TPoint3D), Count());
    if (Keep) {
        F3DCache = block;
        F3DComplete = false;
        // Extra holder: the store keeps one, and the caller releases the one it receives.
        DynArrayAddHolder(F3DCache);
    }
    return block;
}

TEarthDynArray TPointStore::GetPointValues(TPointValuesFill Fill, int32_t ItemSize, bool Keep)
{
    // The values cache belongs to the Fill function that made it: another Fill, or a call without
    // Keep, discards it.
    if (FValuesCache && (!Keep || FValuesFill != Fill)) {
        DynArrayRelease(FValuesCache);
        FValuesFill = nullptr;
    }
    if (Keep && FValuesCache) {
        DynArrayAddHolder(FValuesCache);
        return FValuesCache;
    }
    TEarthDynArray block = DynArrayCreate(ItemSize, Count());
    // Fill writes Count items from the first one on; it is not called for an empty chain, which
    // has no first item.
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
    // 4 bytes an int, 2 or 3 ints a point, plus whichever cached blocks exist.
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
    // Deletes every owned group before the list itself is released.
    SetCount(0);
    DynArrayRelease(FGroups);
}

void TGroupsStore::SetCount(int32_t NewCount)
{
    NewCount = std::max(NewCount, 0);
    // Groups past the new count are deleted from the end before the list shrinks; slots added by
    // growing are filled later by GetGroup.
    for (int32_t i = Count() - 1; i >= NewCount; --i) delete PeekGroup(i);
    DynArraySetLength(FGroups, NewCount);
}

void TGroupsStore::SetStoreHeight(bool Value)
{
    if (Value == FStoreHeight) return;
    FStoreHeight = Value;
    // Goes through GetGroup, so empty slots get a new group with the new flag too.
    for (int32_t i = 0, n = Count(); i < n; ++i) GetGroup(i)->SetStoreHeight(Value);
}

TPointStore* TGroupsStore::GetGroup(int32_t i)
{
    // Negative indexes and INT32_MAX answer null, as the count i + 1 would not fit.
    if (!Growable(i)) return nullptr;
    // Asking past the end grows the list, and an empty slot gets a new group carrying the list's
    // height flag.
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
    // Never grows or creates: null for an index out of range or an empty slot.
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
    // The list owns its groups, so the replaced one is deleted, except when the same group is set
    // again, which would otherwise be deleted while still listed.
    if (old != Group) delete old;
}

void TGroupsStore::AddGroup(TPointStore* Group)
{
    const int32_t n = Count();
    DynArraySetLength(FGroups, n + 1);
    // Takes ownership of Group as given.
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
    // An index out of range appends, as with points.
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
    // The group is deleted before its slot is removed.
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
        // Each group counts once whatever its point count: groups of 1 and 99 points centred at
        // longitudes 0 and 100 average to 50.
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
    // The first group's rectangle starts the union even when it is missing or empty; later groups
    // join only when they hold points.
    TMER mer = first ? first->GetMER() : TMER{};
    for (int32_t i = 1; i < n; ++i) {
        const TPointStore* group = PeekGroup(i);
        if (group && group->Count() > 0) mer = MERUnion(mer, group->GetMER());
    }
    return mer;
}

namespace {

// The rows read and write through the store's own methods, so setting StoreHeight rebuilds the
// points and setting Count resizes.
constexpr TPublishedProperty POINT_STORE_PROPERTIES[] = {
    IntegerProperty<&TPointStore::Count, &TPointStore::SetCount>("Count"),
    BooleanProperty<&TPointStore::StoreHeight, &TPointStore::SetStoreHeight>("StoreHeight"),
};

constexpr TPublishedProperty GROUPS_STORE_PROPERTIES[] = {
    IntegerProperty<&TGroupsStore::Count, &TGroupsStore::SetCount>("Count"),
    BooleanProperty<&TGroupsStore::StoreHeight, &TGroupsStore::SetStoreHeight>("StoreHeight"),
};

}  // namespace

// Exposed as spans for RegisterModelProperties.
const std::span<const TPublishedProperty> PointStoreProperties = POINT_STORE_PROPERTIES;
const std::span<const TPublishedProperty> GroupsStoreProperties = GROUPS_STORE_PROPERTIES;
