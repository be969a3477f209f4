#pragma once
// What the maps of a sphere share: the extents check, the rounding onto the device, the chain loop without
// a virtual call per point, and the inverse's validity and longitude. A model derives from
// TSphereMapPrj<itself> and supplies PlaneRadians (a point to the plane, in radians east and north of the
// origin; false for the projection's centre itself, which goes to the origin; a position that is not a number
// shows nothing) and SphereRadians (a plane position back to radians east of the central meridian and of
// latitude; off the map it leaves its domain, and what is not a number is off the map).
#include <cmath>
#include <numbers>

#include "projection/CartesianPrj.h"
#include "projection/DeviceCoords.h"
#include "projection/EarthProjection.h"
#include "projection/PointBuffer.h"
#include "projection/PointStoreLoop.h"

inline Extended LatitudeRadians(const TPointLL& Point) { return Point.Lat * EU_TO_RADIANS; }
inline Extended DegreesToRadians(Extended Degrees) { return Degrees * std::numbers::pi_v<Extended> / 180; }

template <class TModel, class TBase = TCartesianPrj>
class TSphereMapPrj : public TBase {
public:
    using TBase::TBase;

    int32_t PointStoreToXY(TPointStore& Store, int32_t StartIndex, bool) override
    {
        const typename TBase::TPlane plane = this->Plane();
        TDevicePointBuffer& buffer = PointBuffer();
        return ProjectPointStore(Store, StartIndex,
                                 [&](const TPointLL& Point, int32_t Index) { return Forward(plane, Point, buffer[Index]); });
    }
    // Only points within the extents, whose plane position can be computed, show and are written.
    bool PointLLToXY(const TPointLL& Point, int32_t Index) override
    {
        return Forward(this->Plane(), Point, TBase::BufferSlot(Index));
    }
    bool XYToLL(int32_t X, int32_t Y, int32_t Index) override
    {
        const TEarthProjection& p = this->Projection();
        const Extended sf = p.ScaleFactor();
        const Extended xe = (Extended(X) - p.XOrigin()) / sf * EU_TO_RADIANS;
        const Extended yn = (Extended(p.YOrigin()) - Y) / sf * EU_TO_RADIANS;
        Extended lambda = 0, phi = 0;
        Model().SphereRadians(xe, yn, lambda, phi);
        constexpr Extended pi = std::numbers::pi_v<Extended>;
        if (!(std::fabs(lambda) < pi) || !(std::fabs(phi) < pi / 2)) return false;
        int32_t lon, lat;
        if (!TryRound32(lambda * EU_PER_RADIAN + p.CentralMeridian() * EU_PER_DEGREE, lon) ||
            !TryRound32(phi * EU_PER_RADIAN, lat))
            return false;
        TBase::BufferSlot(Index) = TPoint{NormalizeLong(lon), lat};
        return true;
    }

protected:
    using TPlane = typename TBase::TPlane;
    // Longitude east of the central meridian, in radians.
    static Extended DeltaLambda(const TPlane& Plane, const TPointLL& Point)
    {
        return NormalizeLong(Clamp32(int64_t(Point.Long) - Plane.CentralMeridian)) * EU_TO_RADIANS;
    }

private:
    const TModel& Model() const { return static_cast<const TModel&>(*this); }
    bool Forward(const TPlane& Plane, const TPointLL& Point, TPoint& Device) const
    {
        if (!TBase::InExtents(Plane, Point.Long, Point.Lat)) return false;
        Extended x = 0, y = 0;
        if (!Model().PlaneRadians(Plane, Point, x, y)) {
            Device = TPoint{Plane.XOrigin, Plane.YOrigin};
            return true;
        }
        // A position that cannot be computed shows nothing, rather than counting as shown unwritten.
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        Device = TPoint{DeviceCoord(x * EU_PER_RADIAN * Plane.ScaleFactor, Plane.XOrigin),
                        DeviceCoord(-y * EU_PER_RADIAN * Plane.ScaleFactor, Plane.YOrigin)};
        return true;
    }
};
