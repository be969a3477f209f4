#include "projection/MercatorPrj.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <typeinfo>

#include "projection/DeviceCoords.h"
#include "projection/EarthProjection.h"
#include "projection/PointBuffer.h"
#include "projection/PointStoreLoop.h"

EARTH_CLASS_DEFINE(TMercatorPrj, TCartesianPrj, ProjectionModelFactory<TMercatorPrj>)

namespace {

// Plane units north of the equator; one unit short of the poles, which lie at infinity.
Extended Northing(int32_t Lat)
{
    const int32_t lat = std::clamp(Lat, -(EU_90_DEGREES - 1), EU_90_DEGREES - 1);
    // tan(45 + lat / 2) as (1 + t) / (1 - t), t = tan(lat / 2): an angle within a quarter turn, which the
    // library takes without reducing it.
    const Extended t = std::tan(lat * EU_TO_RADIANS / 2);
    return std::log((1 + t) / (1 - t)) * EU_PER_RADIAN;
}

// A kept northing takes the ten bytes of the 80-bit value, not the sixteen of its padded type.
static_assert(std::numeric_limits<Extended>::digits == 64, "80-bit extended");
constexpr int32_t NORTHING_BYTES = 10;

// The chain's northings, which do not depend on the view, are kept for repaints. They start as zeros, not
// yet worked out: a first render works out only those of the points it draws (a northing of zero itself
// is merely worked out again).
void LeaveNorthingsToWorkOut(const TPointStore&, void*) {}

// The kept northing of point K at latitude Lat, worked out on first use; items are not aligned.
Extended NorthingAt(TEarthDynArray Northings, int32_t K, int32_t Lat)
{
    Extended northing = 0;
    void* item = DynArrayItem(Northings, K);
    std::memcpy(&northing, item, NORTHING_BYTES);
    if (northing == 0) {
        northing = Northing(Lat);
        std::memcpy(item, &northing, NORTHING_BYTES);
    }
    return northing;
}

// Northings grow with latitude by the secant: bounds[d] is at least the secant anywhere up to d degrees.
const std::array<double, 91>& SecantBounds()
{
    static const std::array<double, 91> bounds = [] {
        std::array<double, 91> b{};
        for (int d = 0; d < 90; ++d) b[size_t(d)] = (1 + 1e-9) / std::cos(d * PI_EXT / 180);
        b[90] = std::numeric_limits<double>::infinity();
        return b;
    }();
    return bounds;
}

// Whether every offset between Kept and Kept + Shift rounds to a device point at most one from Kept's. The
// margin covers the rounding of the values compared: doubles stand in for the projection's extended ones.
bool RoundsWithinPixel(double Kept, double Shift)
{
    constexpr double MARGIN = 1e-6;
    // Far out, where the device range clamps offsets, a shift below one pixel still does.
    if (!(std::fabs(Kept) < DEVICE_COORD_LIMIT)) return std::fabs(Shift) < 1 - MARGIN;
    return std::fabs(Kept + Shift - std::nearbyint(Kept)) < 1.5 - MARGIN;
}

// A chain's device row, known without the northing while a point's latitude stays near that of the last
// point worked out: the northing moves by at most the latitude difference times the steepest secant
// between, and the row stays while that move keeps the plane offset clear of a rounding edge.
class TKnownRow {
public:
    // The point at Lat, worked out: its plane offset (northing times scale, southward) and device row.
    void Anchor(int32_t Lat, Extended Offset, int32_t Row)
    {
        constexpr Extended MARGIN = 1e-6L;
        FLat = Lat;
        FRow = Row;
        // Far out, where the device range clamps offsets, nothing is told.
        FSlack = std::fabs(Offset) < DEVICE_COORD_LIMIT ? double(0.5L - std::fabs(Offset - std::nearbyint(Offset)) - MARGIN) : -1;
    }
    // Whether a point at Lat lies on the anchor's row, at Scale pixels per unit of northing.
    bool Holds(int32_t Lat, double Scale) const
    {
        if (!(FSlack > 0)) return false;
        const int64_t steepest = std::max(std::llabs(Lat), std::llabs(FLat));
        const int64_t degrees = std::min<int64_t>((steepest + EU_PER_DEGREE - 1) / EU_PER_DEGREE, 90);
        return std::fabs(double(Lat) - FLat) * SecantBounds()[size_t(degrees)] * Scale < FSlack;
    }
    int32_t Row() const { return FRow; }

private:
    int32_t FLat = 0, FRow = 0;
    double FSlack = -1;
};

}  // namespace

bool TMercatorPrj::Forward(const TPlane& Plane, const TPointLL& Point, Extended Northing, TPoint& Device)
{
    const Extended sf = Plane.ScaleFactor;
    Device = TPoint{DeviceCoord(MeridianOffset(Plane, Point.Long) * sf, Plane.XOrigin), DeviceCoord(-Northing * sf, Plane.YOrigin)};
    return InExtents(Plane, Point.Long, Point.Lat);
}

bool TMercatorPrj::PointLLToXY(const TPointLL& Point, int32_t Index)
{
    return Forward(Plane(), Point, Northing(Point.Lat), BufferSlot(Index));
}

bool TMercatorPrj::SurelyWithinPixel(const TPlane& Plane, const TPointLL& A, const TPointLL& Kept, Extended KeptNorthing)
{
    const double sf = static_cast<double>(Plane.ScaleFactor);
    const double keptX = MeridianOffset(Plane, Kept.Long) * sf;
    if (!RoundsWithinPixel(keptX, MeridianOffset(Plane, A.Long) * sf - keptX)) return false;
    // Northward the northing grows, by at most the latitude difference times the steepest secant between.
    const int64_t steepest = std::max(std::llabs(A.Lat), std::llabs(Kept.Lat));
    const int64_t degrees = std::min<int64_t>((steepest + EU_PER_DEGREE - 1) / EU_PER_DEGREE, 90);
    const double northward = (double(A.Lat) - Kept.Lat) * SecantBounds()[size_t(degrees)];
    return RoundsWithinPixel(static_cast<double>(-KeptNorthing * Plane.ScaleFactor), -northward * sf);
}

int32_t TMercatorPrj::PointStoreToXY(TPointStore& Store, int32_t StartIndex, bool ProjectHidden)
{
    // A model derived from this one may project its own way: it goes through its PointLLToXY.
    if (typeid(*this) != typeid(TMercatorPrj)) return TProjectionModel::PointStoreToXY(Store, StartIndex, ProjectHidden);
    const TPlane plane = Plane();
    TDevicePointBuffer& buffer = PointBuffer();
    TEarthDynArray northings = Store.GetPointValues(LeaveNorthingsToWorkOut, NORTHING_BYTES, Projection().Earth().Cache3DPoints());
    // A dense chain has many points to a pixel: those are dropped without working out their northings.
    const int32_t written = ProjectPoints(
        Store.Count(), StartIndex,
        [&](int32_t k, int32_t Index) {
            const TPointLL point = Store.GetPoint(k);
            return Forward(plane, point, NorthingAt(northings, k, point.Lat), buffer[Index]);
        },
        [&](int32_t k, int32_t Kept) {
            const TPointLL kept = Store.GetPoint(Kept);
            return SurelyWithinPixel(plane, Store.GetPoint(k), kept, NorthingAt(northings, Kept, kept.Lat));
        });
    DynArrayRelease(northings);
    return written;
}

bool TMercatorPrj::ChainPointsToXY(TPointStore& Chain, std::vector<TPoint>& Out, std::vector<uint8_t>& Visible)
{
    if (typeid(*this) != typeid(TMercatorPrj)) return false;
    const TPlane plane = Plane();
    const double scale = static_cast<double>(plane.ScaleFactor);
    TEarthDynArray northings = Chain.GetPointValues(LeaveNorthingsToWorkOut, NORTHING_BYTES, Projection().Earth().Cache3DPoints());
    const int32_t count = Chain.Count();
    Out.resize(size_t(count));
    Visible.resize(size_t(count));
    // Every point is drawn, but a dense chain has many to a row: their northings are not worked out.
    TKnownRow row;
    for (int32_t k = 0; k < count; ++k) {
        const TPointLL point = Chain.GetPoint(k);
        TPoint& device = Out[size_t(k)];
        if (row.Holds(point.Lat, scale)) {
            device = TPoint{DeviceCoord(MeridianOffset(plane, point.Long) * plane.ScaleFactor, plane.XOrigin), row.Row()};
            Visible[size_t(k)] = InExtents(plane, point.Long, point.Lat);
            continue;
        }
        const Extended northing = NorthingAt(northings, k, point.Lat);
        Visible[size_t(k)] = Forward(plane, point, northing, device);
        row.Anchor(point.Lat, -northing * plane.ScaleFactor, device.y);
    }
    DynArrayRelease(northings);
    return true;
}

bool TMercatorPrj::XYToLL(int32_t X, int32_t Y, int32_t Index)
{
    const TEarthProjection& p = Projection();
    const Extended sf = p.ScaleFactor();
    int32_t lon;
    if (!InverseLong((Extended(X) - p.XOrigin()) / sf, lon)) return false;
    const Extended yp = (Extended(Y) - p.YOrigin()) / sf;
    auto lat = static_cast<int32_t>(Round((2 * std::atan(std::exp(-yp * EU_TO_RADIANS)) - PI_EXT / 2) * EU_PER_RADIAN));
    if (!ShowsOnMap(lon, lat)) return false;
    BufferSlot(Index) = TPoint{lon, lat};
    return true;
}
