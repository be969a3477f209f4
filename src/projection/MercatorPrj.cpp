#include "projection/MercatorPrj.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <typeinfo>

#include "foundation/ExtendedTrig.h"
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
    return std::log(Tan(lat * EU_TO_RADIANS / 2 + PI_EXT / 4)) * EU_PER_RADIAN;
}

// A kept northing takes the ten bytes of the 80-bit value, not the sixteen of its padded type.
static_assert(std::numeric_limits<Extended>::digits == 64, "80-bit extended");
constexpr int32_t NORTHING_BYTES = 10;

// The chain's northings, which do not depend on the view: a repaint reuses them.
void FillNorthings(const TPointStore& Chain, void* Items)
{
    auto* out = static_cast<char*>(Items);
    for (int32_t i = 0; i < Chain.Count(); ++i) {
        const Extended northing = Northing(Chain.GetPoint(i).Lat);
        std::memcpy(out + int64_t(i) * NORTHING_BYTES, &northing, NORTHING_BYTES);  // items are not aligned
    }
}

// The kept northing of point K; items are not aligned.
Extended NorthingAt(TEarthDynArray Northings, int32_t K)
{
    Extended northing = 0;
    std::memcpy(&northing, DynArrayItem(Northings, K), NORTHING_BYTES);
    return northing;
}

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

int32_t TMercatorPrj::PointStoreToXY(TPointStore& Store, int32_t StartIndex, bool ProjectHidden)
{
    // A model derived from this one may project its own way: it goes through its PointLLToXY.
    if (typeid(*this) != typeid(TMercatorPrj)) return TProjectionModel::PointStoreToXY(Store, StartIndex, ProjectHidden);
    const TPlane plane = Plane();
    TDevicePointBuffer& buffer = PointBuffer();
    TEarthDynArray northings = Store.GetPointValues(FillNorthings, NORTHING_BYTES, Projection().Earth().Cache3DPoints());
    const int32_t written = ProjectPointStore(Store, StartIndex, [&, k = int32_t(0)](const TPointLL& Point, int32_t Index) mutable {
        return Forward(plane, Point, NorthingAt(northings, k++), buffer[Index]);  // every point, in order
    });
    DynArrayRelease(northings);
    return written;
}

bool TMercatorPrj::ChainPointsToXY(TPointStore& Chain, std::vector<TPoint>& Out, std::vector<uint8_t>& Visible)
{
    if (typeid(*this) != typeid(TMercatorPrj)) return false;
    const TPlane plane = Plane();
    TEarthDynArray northings = Chain.GetPointValues(FillNorthings, NORTHING_BYTES, Projection().Earth().Cache3DPoints());
    const int32_t count = Chain.Count();
    Out.resize(size_t(count));
    Visible.resize(size_t(count));
    for (int32_t k = 0; k < count; ++k)
        Visible[size_t(k)] = Forward(plane, Chain.GetPoint(k), NorthingAt(northings, k), Out[size_t(k)]);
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
