#include "projection/MercatorPrj.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "projection/DeviceCoords.h"
#include "projection/EarthProjection.h"
#include "projection/PointBuffer.h"
#include "projection/PointStoreLoop.h"

EARTH_CLASS_DEFINE(TMercatorPrj, TCartesianPrj, ProjectionModelFactory<TMercatorPrj>)

bool TMercatorPrj::Forward(const TPlane& Plane, const TPointLL& Point, TPoint& Device)
{
    const Extended sf = Plane.ScaleFactor;
    // One unit short of the poles, which lie at infinity.
    const int32_t lat = std::clamp(Point.Lat, -(EU_90_DEGREES - 1), EU_90_DEGREES - 1);
    const Extended ym = std::log(std::tan(lat * EU_TO_RADIANS / 2 + PI_EXT / 4)) * EU_PER_RADIAN;
    Device = TPoint{DeviceCoord(MeridianOffset(Plane, Point.Long) * sf, Plane.XOrigin), DeviceCoord(-ym * sf, Plane.YOrigin)};
    return InExtents(Plane, Point.Long, Point.Lat);
}

bool TMercatorPrj::PointLLToXY(const TPointLL& Point, int32_t Index) { return Forward(Plane(), Point, BufferSlot(Index)); }

int32_t TMercatorPrj::PointStoreToXY(TPointStore& Store, int32_t StartIndex, bool ProjectHidden)
{
    // A model derived from this one may project its own way: it goes through its PointLLToXY.
    if (typeid(*this) != typeid(TMercatorPrj)) return TProjectionModel::PointStoreToXY(Store, StartIndex, ProjectHidden);
    const TPlane plane = Plane();
    TDevicePointBuffer& buffer = PointBuffer();
    return ProjectPointStore(Store, StartIndex,
                             [&](const TPointLL& Point, int32_t Index) { return Forward(plane, Point, buffer[Index]); });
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
