/*
 * Projects longitude and latitude onto a flat map turned by the view's ZRotation, and back again.
 * PropertyChanged keeps the sine and cosine of that angle, and both Forward and XYToLL use them.
 * Forward turns a point's offset from the meridian and its latitude by the angle, then scales it.
 * XYToLL removes the scale and turns by the opposite angle.
 */
#include "projection/TestCartesianPrj.h"

#include <cmath>
#include <typeinfo>

#include "projection/DeviceCoords.h"
#include "projection/EarthProjection.h"
#include "projection/PointBuffer.h"
#include "projection/PointStoreLoop.h"

EARTH_CLASS_DEFINE(TTestCartesianPrj, TCartesianPrj, ProjectionModelFactory<TTestCartesianPrj>)

void TTestCartesianPrj::Assign(const TEarthRoot* Source)
{
    if (const auto* source = dynamic_cast<const TTestCartesianPrj*>(Source)) {
        FSinZ = source->FSinZ;
        FCosZ = source->FCosZ;
    }
    TCartesianPrj::Assign(Source);
}

void TTestCartesianPrj::PropertyChanged(int Index)
{
    TCartesianPrj::PropertyChanged(Index);
    // ZRotation is in degrees. With 90, sin is 1 and cos 0, so a point 10 units east of the
    // meridian lands at x = XOrigin, 10 scaled units above YOrigin.
    const Extended z = Projection().ZRotation() * (PI_EXT / 180);
    FSinZ = std::sin(z);
    FCosZ = std::cos(z);
}

bool TTestCartesianPrj::Forward(const TPlane& Plane, const TPointLL& Point, TPoint& Device) const
{
    const Extended sf = Plane.ScaleFactor;
    const Extended d = MeridianOffset(Plane, Point.Long), lat = Point.Lat;
    Device = TPoint{DeviceCoord((FCosZ * d - FSinZ * lat) * sf, Plane.XOrigin),
                    DeviceCoord(-(FSinZ * d + FCosZ * lat) * sf, Plane.YOrigin)};
    // The device point is written even when the result is false; only the extents decide
    // visibility.
    return InExtents(Plane, Point.Long, Point.Lat);
}

bool TTestCartesianPrj::PointLLToXY(const TPointLL& Point, int32_t Index) { return Forward(Plane(), Point, BufferSlot(Index)); }

int32_t TTestCartesianPrj::PointStoreToXY(TPointStore& Store, int32_t StartIndex, bool ProjectHidden)
{
    // A model derived from this one may project its own way: it goes through its PointLLToXY.
    if (typeid(*this) != typeid(TTestCartesianPrj))
        return TProjectionModel::PointStoreToXY(Store, StartIndex, ProjectHidden);
    // Taken once, so every point of the store uses the same plane.
    const TPlane plane = Plane();
    TDevicePointBuffer& buffer = PointBuffer();
    return ProjectPointStore(Store, StartIndex,
                             [&](const TPointLL& Point, int32_t Index) { return Forward(plane, Point, buffer[Index]); });
}

bool TTestCartesianPrj::XYToLL(int32_t X, int32_t Y, int32_t Index)
{
    const TEarthProjection& p = Projection();
    const Extended sf = p.ScaleFactor();
    const Extended dx = (Extended(X) - p.XOrigin()) / sf, dy = -(Extended(Y) - p.YOrigin()) / sf;
    int32_t lon, lat;
    // The transposed rotation. A longitude or latitude that cannot be had, or that is off the map,
    // leaves the slot untouched.
    if (!InverseLong(FCosZ * dx + FSinZ * dy, lon) || !TryRound32(-FSinZ * dx + FCosZ * dy, lat) || !ShowsOnMap(lon, lat))
        return false;
    BufferSlot(Index) = TPoint{lon, lat};
    return true;
}
