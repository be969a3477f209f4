/*
 * A geometric object made of point chains held in FPointsGroups. Its location, rectangle and
 * memory size come from those chains. Location and rectangle are cached, and Invalidate marks both
 * for recomputation. SetLocation moves every chain by the same offset. Render draws a small dot at
 * the location, or the chains with the canvas pen and brush. HitTest checks the rectangle first,
 * then tests inside or near each chain, depending on Closed().
 */
#include "model/GeoDataObject.h"

#include "foundation/EarthException.h"
#include "model/EarthObjectStore.h"
#include "model/EarthBrush.h"
#include "model/EarthPen.h"
#include "projection/EarthProjection.h"
#include "view/EarthCanvas.h"
#include "view/EarthViewOwner.h"

// Created by name through CreateEarthObject, which passes a null store for an owner that is not a
// store; RequireStore then throws.
EARTH_CLASS_DEFINE(TGeoDataObject, TEarthObject, CreateEarthObject<TGeoDataObject>)

namespace {

// Runs before the base constructor, so a null store is refused before the base ever sees it.
TEarthObjectStore* RequireStore(TEarthObjectStore* Store)
{
    if (!Store) throw EEarthException("TGeoDataObject.Create passed nil Parent");
    return Store;
}

// Moves a chain; the longitudes are brought back into range afterwards.
void OffsetChain(TPointStore& Chain, int32_t dLong, int32_t dLat, int32_t dHeight)
{
    // Only points whose longitude changed after normalisation are written back.
    Chain.Offset(dLong, dLat, dHeight);
    for (int32_t i = 0; i < Chain.Count(); ++i) {
        TPointLL p = Chain.GetPoint(i);
        if (const int32_t normal = NormalizeLong(p.Long); normal != p.Long) {
            p.Long = normal;
            Chain.SetPoint(i, p);
        }
    }
}

}  // namespace

TGeoDataObject::TGeoDataObject(TEarthObjectStore* Store) : TEarthObject(RequireStore(Store))
{
    // Appended already unless the store is loading this object.
    const int32_t before = Index() >= 0 ? Index() : Store->Count();
    SetTitle("NewObject" + std::to_string(before));
}

TPointLL TGeoDataObject::GetLocation() const
{
    // A Height of LOCATION_RECOMPUTE marks the cached location as stale; the centroid replaces it
    // on first read.
    if (FLocation.Height == LOCATION_RECOMPUTE) FLocation = FPointsGroups.Centroid();
    return FLocation;
}

void TGeoDataObject::SetLocation(const TPointLL& Point)
{
    // An object without chains takes the point as the first point of group 0.
    if (FPointsGroups.Count() == 0) {
        FPointsGroups.GetGroup(0)->AddPoint(Point);
    } else {
        const TPointLL from = GetLocation();
        // The short way round: a move across 180 degrees is a small step, not most of a turn.
        const int32_t dLong = NormalizeLong(Clamp32(int64_t(Point.Long) - from.Long));
        const int32_t dLat = Clamp32(int64_t(Point.Lat) - from.Lat);
        const int32_t dHeight = Clamp32(int64_t(Point.Height) - from.Height);
        for (int32_t i = 0; i < FPointsGroups.Count(); ++i) {
            TPointStore& chain = *FPointsGroups.GetGroup(i);
            // An empty chain receives the target point itself instead of an offset.
            if (chain.Count() == 0)
                chain.AddPoint(Point);
            else
                OffsetChain(chain, dLong, dLat, dHeight);
        }
    }
    TEarthObject::SetLocation(Point);
}

TMER TGeoDataObject::GetMER() const
{
    // The rectangle is computed lazily and kept until osValidMER is cleared. Without chains, it is
    // NO_MER.
    if (!FState.Has(osValidMER)) {
        FState.Include(osValidMER);
        FMER = FPointsGroups.Count() > 0 ? FPointsGroups.GetMER() : NO_MER;
    }
    return FMER;
}

int64_t TGeoDataObject::MemorySize() const
{
    int64_t size = TEarthObject::MemorySize();
    for (int32_t i = 0; i < FPointsGroups.Count(); ++i)
        if (const TPointStore* chain = FPointsGroups.PeekGroup(i)) size += chain->MemorySize();
    return size;
}

void TGeoDataObject::Invalidate()
{
    TEarthObject::Invalidate();
    FState.Exclude(osValidMER);
    for (int32_t i = 0; i < FPointsGroups.Count(); ++i)
        if (TPointStore* chain = FPointsGroups.PeekGroup(i)) chain->Drop3DCache();
    // Without chains, FLocation keeps its last value instead of being marked for recomputation.
    if (FPointsGroups.Count() > 0) FLocation.Height = LOCATION_RECOMPUTE;
}

bool TGeoDataObject::HasLines() const
{
    for (int32_t i = 0; i < FPointsGroups.Count(); ++i)
        if (const TPointStore* chain = FPointsGroups.PeekGroup(i); chain && chain->Count() >= 2) return true;
    return false;
}

void TGeoDataObject::Render(TEarthViewOwner& View, TEarthObjectStateSet State)
{
    TEarthCanvas& canvas = View.Canvas();
    const bool highlighted = State.Has(osSelected);
    // The pen and brush are selected even when nothing is drawn afterwards.
    canvas.Pen().Select(canvas, highlighted);
    if (Closed()) canvas.Brush().Select(canvas, highlighted);
    if (FPointsGroups.Count() == 0) return;  // no geometry, nothing to draw
    if (!HasLines()) {
        TPoint at;
        // Without lines, the object is drawn as a small ellipse four pixels across, and nothing is
        // drawn when the location does not project.
        if (View.Projection().PointLLToXY(GetLocation(), at)) canvas.Ellipse(at.x - 2, at.y - 2, at.x + 2, at.y + 2);
        return;
    }
    const TEarthPen& pen = canvas.Pen();
    // The line width is passed in pixels, converted from the pen's own unit.
    canvas.DrawGroups(FPointsGroups, State, canvas.SizeToPixels(pen.PenWidth(), pen.PenUnit()));
}

bool TGeoDataObject::HitTest(const TPointLL& Point, int32_t Tolerance)
{
    // A miss on the rectangle rejects the point before any chain is examined.
    if (FPointsGroups.Count() == 0 || MERHitTest(Point, Tolerance) == 0) return false;
    const bool closed = Closed();
    for (int32_t i = 0; i < FPointsGroups.Count(); ++i) {
        const TPointStore* chain = FPointsGroups.PeekGroup(i);
        if (!chain) continue;
        // A closed object hits when the point lies inside a chain; an open one hits when the point
        // lies within Tolerance of a polyline.
        if (closed ? chain->ContainsPoint(Point.Long, Point.Lat) : chain->NearPolyline(Point.Long, Point.Lat, Tolerance))
            return true;
    }
    return false;
}

void TGeoDataObject::Assign(const TEarthRoot* Source)
{
    TEarthObject::Assign(Source);
    const auto* source = dynamic_cast<const TGeoDataObject*>(Source);
    // Assigning to itself stops here, after the base part, so its own chains are not cleared.
    if (!source || source == this) return;
    FPointsGroups.Clear();
    for (int32_t i = 0; i < source->FPointsGroups.Count(); ++i) {
        const TPointStore* chain = source->FPointsGroups.PeekGroup(i);
        // Null source groups become empty chains, so the group count matches the source.
        FPointsGroups.AddGroup(chain ? chain->Clone() : new TPointStore);
    }
    FState.Exclude(osValidMER);
}
