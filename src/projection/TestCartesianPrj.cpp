#include "projection/TestCartesianPrj.h"

#include <cmath>

#include "projection/DeviceCoords.h"
#include "projection/EarthProjection.h"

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
    const Extended z = Projection().ZRotation() * (PI_EXT / 180);
    FSinZ = std::sin(z);
    FCosZ = std::cos(z);
}

bool TTestCartesianPrj::PointLLToXY(const TPointLL& Point, int32_t Index)
{
    const TEarthProjection& p = Projection();
    const Extended sf = p.ScaleFactor();
    const Extended d = MeridianOffset(Point.Long), lat = Point.Lat;
    BufferSlot(Index) = TPoint{DeviceCoord((FCosZ * d - FSinZ * lat) * sf, p.XOrigin()),
                               DeviceCoord(-(FSinZ * d + FCosZ * lat) * sf, p.YOrigin())};
    return InExtents(Point.Long, Point.Lat);
}

bool TTestCartesianPrj::XYToLL(int32_t X, int32_t Y, int32_t Index)
{
    const TEarthProjection& p = Projection();
    const Extended sf = p.ScaleFactor();
    const Extended dx = (Extended(X) - p.XOrigin()) / sf, dy = -(Extended(Y) - p.YOrigin()) / sf;
    int32_t lon, lat;
    if (!InverseLong(FCosZ * dx + FSinZ * dy, lon) || !TryRound32(-FSinZ * dx + FCosZ * dy, lat) || !ShowsOnMap(lon, lat))
        return false;
    BufferSlot(Index) = TPoint{lon, lat};
    return true;
}
