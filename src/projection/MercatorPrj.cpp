#include "projection/MercatorPrj.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
    return std::log(std::tan(lat * EU_TO_RADIANS / 2 + PI_EXT / 4)) * EU_PER_RADIAN;
}

// The chain's northings, which do not depend on the view: a repaint reuses them.
void FillNorthings(const TPointStore& Chain, void* Items)
{
    auto* out = static_cast<char*>(Items);
    for (int32_t i = 0; i < Chain.Count(); ++i) {
        const Extended northing = Northing(Chain.GetPoint(i).Lat);
        std::memcpy(out + int64_t(i) * sizeof(Extended), &northing, sizeof(Extended));  // items are not aligned
    }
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
    TEarthDynArray northings = Store.GetPointValues(FillNorthings, sizeof(Extended), Projection().Earth().Cache3DPoints());
    const char* next = Store.Count() > 0 ? static_cast<const char*>(DynArrayItem(northings, 0)) : nullptr;
    const int32_t written = ProjectPointStore(Store, StartIndex, [&](const TPointLL& Point, int32_t Index) {
        Extended northing;  // the loop takes every point in order
        std::memcpy(&northing, next, sizeof(Extended));
        next += sizeof(Extended);
        return Forward(plane, Point, northing, buffer[Index]);
    });
    DynArrayRelease(northings);
    return written;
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
