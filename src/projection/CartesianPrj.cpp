/*
 * Projects points onto the flat longitude/latitude plane and back: the east offset from the
 * central meridian and the latitude are each scaled by ScaleFactor and added to the device origin,
 * with latitude negated so that north is up. Plane reads the projection once, so PointStoreToXY
 * can run the static Forward over a whole chain. PropertyChanged turns each rotation change into a
 * pan or a new central meridian or parallel, measured from the rotation it last saw.
 */
#include "projection/CartesianPrj.h"

#include <algorithm>
#include <numbers>
#include <typeinfo>

#include "projection/DeviceCoords.h"
#include "projection/EarthProjection.h"
#include "projection/PointBuffer.h"
#include "projection/PointStoreLoop.h"

EARTH_CLASS_DEFINE(TCartesianPrj, TProjectionModel, ProjectionModelFactory<TCartesianPrj>)

TCartesianPrj::TCartesianPrj(TEarthProjection& Projection) : TProjectionModel(Projection)
{
    // PaintSurface paints the Earth's texture only while this flag is set on the projection.
    Projection.SetModelFlags(MODEL_TEXTURE);
}

void TCartesianPrj::Assign(const TEarthRoot* Source)
{
    // A clone must not take its projection's present rotations for a change still to be applied.
    if (const auto* source = dynamic_cast<const TCartesianPrj*>(Source)) {
        FPrevXRotation = source->FPrevXRotation;
        FPrevYRotation = source->FPrevYRotation;
    }
    TProjectionModel::Assign(Source);
}

bool TCartesianPrj::InExtents(int32_t Long, int32_t Lat) const
{
    const TRect e = GetExtents();
    return e.Left <= Long && Long <= e.Right && e.Top <= Lat && Lat <= e.Bottom;
}

bool TCartesianPrj::ShowsOnMap(int32_t Long, int32_t Lat) const
{
    const TRect e = GetExtents();
    return Long >= e.Left && Long <= e.Right && Lat >= e.Top && Lat <= e.Bottom;
}

int32_t TCartesianPrj::MeridianOffset(int32_t Long) const
{
    return NormalizeLong(Clamp32(int64_t(Long) - Projection().CentralMeridianUnits()));
}

bool TCartesianPrj::InverseLong(Extended Dx, int32_t& Long) const
{
    int32_t v;
    // Dx is in Earth units east of the central meridian, so the meridian is added back before
    // wrapping; a sum beyond 32 bits fails the inverse.
    if (!TryRound32(Dx + Projection().CentralMeridian() * EU_PER_DEGREE, v)) return false;
    Long = NormalizeLong(v);
    return true;
}

TCartesianPrj::TPlane TCartesianPrj::Plane() const
{
    const TEarthProjection& p = Projection();
    return TPlane{p.ScaleFactor(), p.XOrigin(), p.YOrigin(), p.CentralMeridianUnits(), GetExtents()};
}

bool TCartesianPrj::Forward(const TPlane& Plane, const TPointLL& Point, TPoint& Device)
{
    const Extended sf = Plane.ScaleFactor;
    // The latitude is negated after widening: a damaged -2^31 has no 32-bit opposite.
    Device = TPoint{DeviceCoord(MeridianOffset(Plane, Point.Long) * sf, Plane.XOrigin),
                    DeviceCoord(-(Point.Lat * sf), Plane.YOrigin)};
    // The device point is written even when the point lies outside the extents; only the result
    // reports it.
    return InExtents(Plane, Point.Long, Point.Lat);
}

bool TCartesianPrj::PointLLToXY(const TPointLL& Point, int32_t Index) { return Forward(Plane(), Point, BufferSlot(Index)); }

int32_t TCartesianPrj::PointStoreToXY(TPointStore& Store, int32_t StartIndex, bool ProjectHidden)
{
    // A model derived from this one may project its own way: it goes through its PointLLToXY.
    if (typeid(*this) != typeid(TCartesianPrj)) return TProjectionModel::PointStoreToXY(Store, StartIndex, ProjectHidden);
    // Taken once for the chain, so no projection property is read per point.
    const TPlane plane = Plane();
    TDevicePointBuffer& buffer = PointBuffer();
    return ProjectPointStore(Store, StartIndex,
                             [&](const TPointLL& Point, int32_t Index) { return Forward(plane, Point, buffer[Index]); });
}

bool TCartesianPrj::XYToLL(int32_t X, int32_t Y, int32_t Index)
{
    const TEarthProjection& p = Projection();
    const Extended sf = p.ScaleFactor();
    int32_t lon, lat;
    // Inverse of Forward: X = XOrigin + 10 at scale 0.01 gives 1000 units east, and a Y above
    // YOrigin gives a northern latitude. A result outside the extents leaves the buffer slot as it
    // was.
    if (!InverseLong((Extended(X) - p.XOrigin()) / sf, lon) || !TryRound32(-(Extended(Y) - p.YOrigin()) / sf, lat) ||
        !ShowsOnMap(lon, lat))
        return false;
    BufferSlot(Index) = TPoint{lon, lat};
    return true;
}

void TCartesianPrj::PropertyChanged(int Index)
{
    TEarthProjection& p = Projection();
    if (Index == piXRotation) {
        // Only the part since the last change moves the map, not the whole rotation.
        const Extended delta = p.XRotation() - FPrevXRotation;
        switch (p.XAxisChanges()) {
        case xaYOrigin:  // the map moves by delta degrees of latitude
            // The device y of latitude -delta, read back from slot 0, becomes the new origin, so
            // the map shifts by delta degrees' worth of pixels.
            LLToXY(RoundClamp32(p.YRotation() * EU_PER_DEGREE), RoundClamp32(-delta * EU_PER_DEGREE), 0);
            p.SetYOrigin(PointBuffer()[0].y);
            break;
        case xaCentralParallel: p.SetCentralParallel(NormalizeDegrees(p.CentralParallel() + delta)); break;
        case xaNoAction: break;
        }
        // Kept after every change, whatever the mode, so the next delta starts from here.
        FPrevXRotation = p.XRotation();
    } else if (Index == piYRotation) {
        const Extended delta = p.YRotation() - FPrevYRotation;
        switch (p.YAxisChanges()) {
        case yaXOrigin:
            LLToXY(RoundClamp32(-delta * EU_PER_DEGREE), RoundClamp32(-p.XRotation() * EU_PER_DEGREE), 0);
            p.SetXOrigin(PointBuffer()[0].x);
            break;
        case yaCentralMeridian:  // dragging sideways scrolls the map around the world
            p.SetCentralMeridian(NormalizeDegrees(p.CentralMeridian() + delta));
            break;
        case yaNoAction: break;
        }
        FPrevYRotation = p.YRotation();
    }
}

// The radius is half a great circle, pi × EARTH_RADIUS, turned into pixels.
void TCartesianPrj::PaintAntipodeDisc() { PaintDisc(PI_EXT * EARTH_RADIUS * Projection().ScaleFactor()); }

void TCartesianPrj::PaintSurface()
{
    TEarthProjection& p = Projection();
    if (p.Earth().HasSurfaceTexture() && (p.ModelFlags() & MODEL_TEXTURE))
        p.Earth().PaintTexture();
    else
        TProjectionModel::PaintSurface();
}
