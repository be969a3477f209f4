/*
 * Walks a view's layer store to find the layer, object or chain that goes with an object, splits
 * an object into one object per chain, and computes headings and ellipsoid distances between
 * points held in Earth units. The searches go layer by layer and object by object in store order,
 * so the first match wins, and a view without a layer store yields null. Angles become radians by
 * division by EU_PER_RADIAN, and distances come out in the units of the ellipsoid's semi-major
 * axis.
 */
#include "readers/EarthUtilities.h"

#include <array>
#include <cmath>

#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/GeoDataObject.h"
#include "model/PointStore.h"
#include "view/EarthViewOwner.h"

namespace {

constexpr std::array<TEllipsoid, 17> ELLIPSOIDS{{
    {309924787, 299.3249646},   {309953780, 298.25},  {309916708, 299.1528128}, {309956035, 294.9786982},
    {309958112, 293.465},       {309910838, 300.8017}, {309953780, 298.247167427}, {309952662, 298.257222101},
    {309955724, 298.3},         {309959125, 297.0},    {309964860, 297.0},         {309957910, 298.3},
    {309953780, 298.25},        {309954023, 298.3},    {309953051, 298.25},        {309952565, 298.26},
    {309952662, 298.257223563},
}};

Extended Radians(int32_t Units) { return Units / EU_PER_RADIAN; }

// Calls Visit for every geographic object of the view, layer by layer in store order, until it answers true.
template <class TVisit>
TGeoDataObject* FindGeoObject(TEarthViewOwner& View, TVisit Visit)
{
    TEarthLayerStore* layers = View.LayerStore();
    if (!layers) return nullptr;
    for (int32_t l = 0; l < layers->Count(); ++l) {
        TEarthObjectStore& store = layers->GetLayer(l)->ObjectStore();
        for (int32_t i = 0; i < store.Count(); ++i)
            if (auto* object = dynamic_cast<TGeoDataObject*>(store.GetObject(i)); object && Visit(*object)) return object;
    }
    return nullptr;
}

}  // namespace

// The ordinal wraps around the 17 entries: ordinal 18 gives entry 1.
const TEllipsoid& Ellipsoid(TSpheroid Spheroid) { return ELLIPSOIDS[static_cast<size_t>(Spheroid) % ELLIPSOIDS.size()]; }

TEarthLayer* FindLayerOfObject(TEarthViewOwner& View, const TEarthObject* Object)
{
    TEarthLayerStore* layers = View.LayerStore();
    if (!layers || !Object) return nullptr;
    for (int32_t l = 0; l < layers->Count(); ++l)
        if (TEarthLayer* layer = layers->GetLayer(l); &layer->ObjectStore() == Object->Store()) return layer;
    return nullptr;
}

TEarthObject* FindObjectByTitleInView(TEarthViewOwner& View, const std::string& Title, TEarthObjectPosition After)
{
    TEarthLayerStore* layers = View.LayerStore();
    return layers ? layers->FindObjectByTitle(Title, After) : nullptr;
}

TGeoDataObject* FindObjectOfGroups(TEarthViewOwner& View, const TGroupsStore* Groups)
{
    // Compares addresses, so only the object whose own groups store is Groups matches.
    return FindGeoObject(View, [Groups](TGeoDataObject& Object) { return &Object.PointsGroups() == Groups; });
}

TGeoDataObject* FindObjectOfChain(TEarthViewOwner& View, const TPointStore* Chain)
{
    return FindGeoObject(View, [Chain](TGeoDataObject& Object) {
        const TGroupsStore& groups = Object.PointsGroups();
        for (int32_t i = 0; i < groups.Count(); ++i)
            if (groups.PeekGroup(i) == Chain) return true;
        return false;
    });
}

int32_t ExplodeObject(TGeoDataObject& Object, TEarthLayer& Layer)
{
    TGroupsStore& groups = Object.PointsGroups();
    const int32_t n = groups.Count();
    TEarthObjectStore& store = Layer.ObjectStore();
    // New objects may unload others as they are counted: the one being split must stay.
    TEarthObjectHold hold(&Object);
    // Room for every new part is reserved once, before any is added.
    store.SetCapacity(std::max(store.Capacity(), store.Count() + n));
    for (int32_t i = 0; i < n; ++i) {
        auto* part = new TGeoDataObject(&store);
        part->SetTitle(Object.Title());
        // A null chain still yields a part, titled but without chains, and it is counted in the
        // result.
        if (const TPointStore* chain = groups.PeekGroup(i)) part->PointsGroups().AddGroup(chain->Clone());
        groups.SetGroup(i, nullptr);
        part->Invalidate();
    }
    // Every slot was cleared in the loop; the count then drops to 0 so Object keeps no chains.
    groups.SetCount(0);
    Object.Invalidate();
    return n;
}

Extended HeadingRadians(const TPointLL& P1, const TPointLL& P2)
{
    const Extended phi1 = Radians(P1.Lat), phi2 = Radians(P2.Lat);
    // The difference is taken P1 minus P2, the reverse of the usual bearing formula, which flips
    // the sign of the atan2 numerator and so of the heading.
    const Extended dLambda = Radians(P1.Long) - Radians(P2.Long);
    return NormalizeRadians(std::atan2(std::cos(phi2) * std::sin(dLambda),
                                       std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda)));
}

int32_t GreatCircleHeading(const TPointLL& P1, const TPointLL& P2) { return RoundClamp32(HeadingRadians(P1, P2) * EU_PER_RADIAN); }

Extended SpheroidDistanceUnits(const TPointLL& P1, const TPointLL& P2, TSpheroid Spheroid)
{
    // Identical points give 0 straight away.
    if (P1.Long == P2.Long && P1.Lat == P2.Lat) return 0;
    const TEllipsoid& e = Ellipsoid(Spheroid);
    const Extended a = Extended(e.SemiMajorAxis), f = 1 / Extended(e.InverseFlattening);
    const Extended L = Radians(P2.Long) - Radians(P1.Long);
    // Reduced latitudes, tan U = (1 - f) tan(latitude); cos U and sin U then follow as 1/sqrt(1 +
    // tan²U) and tan U times cos U.
    const Extended tanU1 = (1 - f) * std::tan(Radians(P1.Lat)), tanU2 = (1 - f) * std::tan(Radians(P2.Lat));
    const Extended cosU1 = 1 / std::sqrt(1 + tanU1 * tanU1), sinU1 = tanU1 * cosU1;
    const Extended cosU2 = 1 / std::sqrt(1 + tanU2 * tanU2), sinU2 = tanU2 * cosU2;

    // One pass leaves long distances kilometres off: iterate until lambda settles, within a bound, since
    // the series does not converge for nearly antipodal points (the last pass then stands).
    Extended lambda = L, sinSigma = 0, cosSigma = 1, sigma = 0, cos2Alpha = 1, cos2SigmaM = 0;
    for (int pass = 0; pass < 200; ++pass) {
        const Extended sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
        const Extended t = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
        sinSigma = std::sqrt(cosU2 * sinLambda * cosU2 * sinLambda + t * t);
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        sigma = std::atan2(sinSigma, cosSigma);
        // Coincident or antipodal points on the same meridian: no direction, and the angle is all there is.
        const Extended sinAlpha = sinSigma == 0 ? 0 : cosU1 * cosU2 * sinLambda / sinSigma;
        cos2Alpha = 1 - sinAlpha * sinAlpha;
        // A cos2Alpha of 0, for a line along the equator, takes the other branch, so there is no
        // division by zero.
        cos2SigmaM = cos2Alpha > 0 ? cosSigma - 2 * sinU1 * sinU2 / cos2Alpha : 2 * sinU1 * sinU2;
        const Extended C = f / 16 * cos2Alpha * (4 + f * (4 - 3 * cos2Alpha));
        const Extended next =
            L + (1 - C) * f * sinAlpha * (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (2 * cos2SigmaM * cos2SigmaM - 1)));
        // The change is measured before lambda moves, so the value of the pass that settles is
        // kept.
        const bool settled = std::fabs(next - lambda) < 1e-12L;
        lambda = next;
        if (settled) break;
    }
    // From the last pass's cos2Alpha, u², A and B give the series correction deltaSigma; the
    // distance is the semi-minor axis (1 - f)·a times A times the corrected angle.
    const Extended u2 = cos2Alpha * (1 / ((1 - f) * (1 - f)) - 1);
    const Extended root = std::sqrt(1 + u2);
    const Extended k1 = (root - 1) / (root + 1);
    const Extended A = (1 + k1 * k1 / 4) / (1 - k1), B = k1 * (1 - 3 * k1 * k1 / 8);
    const Extended deltaSigma =
        B * sinSigma *
        (cos2SigmaM + B / 4 * (cosSigma * (2 * cos2SigmaM * cos2SigmaM - 1) -
                               B / 6 * cos2SigmaM * (4 * sinSigma * sinSigma - 3) * (4 * cos2SigmaM * cos2SigmaM - 3)));
    const Extended distance = (1 - f) * a * A * (sigma - deltaSigma);
    // A NaN or infinite result is answered as 0, the same as for identical points.
    return std::isfinite(distance) ? distance : 0;
}

int32_t SpheroidDistance(const TPointLL& P1, const TPointLL& P2, TSpheroid Spheroid)
{
    return RoundClamp32(SpheroidDistanceUnits(P1, P2, Spheroid));
}

Extended InitialBearingDegrees(const TPointLL& P1, const TPointLL& P2)
{
    // The heading is positive toward the west; a bearing runs clockwise from north.
    Extended bearing = -HeadingRadians(P1, P2) * 180 / PI_EXT;
    if (bearing <= 0) bearing += 360;  // also turns -0 into 0 below
    // A tiny negative bearing plus 360 can round to exactly 360; subtracting brings it back to 0,
    // so the result stays below 360.
    if (bearing >= 360) bearing -= 360;
    return bearing;
}
