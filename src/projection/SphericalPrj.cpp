#include "projection/SphericalPrj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/EarthDynArray.h"
#include "model/PointStore.h"
#include "projection/DeviceCoords.h"
#include "projection/EarthProjection.h"
#include "projection/PointBuffer.h"

EARTH_CLASS_DEFINE(TSphericalPrj, TProjectionModel, ProjectionModelFactory<TSphericalPrj>)

TSphericalPrj::TSphericalPrj(TEarthProjection& Projection) : TProjectionModel(Projection)
{
    Projection.SetMeridianSteps(36);
    Projection.SetParallelSteps(72);
    Projection.SetModelFlags(MODEL_CONTINUOUS | MODEL_TEXTURE);
}

void TSphericalPrj::Assign(const TEarthRoot* Source)
{
    if (const auto* source = dynamic_cast<const TSphericalPrj*>(Source)) {
        FViewMatrix = source->FViewMatrix;
        FInverseMatrix = source->FInverseMatrix;
        FRScaled = source->FRScaled;
        FRScaled2 = source->FRScaled2;
    }
    TProjectionModel::Assign(Source);
}

void TSphericalPrj::PropertyChanged(int Index)
{
    TEarthProjection& p = Projection();
    switch (Index) {
    case piXRotation: p.SetXRotation(std::clamp(p.XRotation(), -90.0L, 90.0L)); break;
    case piYRotation: p.SetYRotation(ReduceDegrees(p.YRotation())); break;
    case piZRotation: p.SetZRotation(ReduceDegrees(p.ZRotation())); break;
    case piScaleFactor:
        FRScaled = p.ScaleFactor() * EARTH_RADIUS;
        FRScaled2 = FRScaled * FRScaled;
        break;
    default: return;
    }
    RebuildMatrices();
}

void TSphericalPrj::RebuildMatrices()
{
    const TEarthProjection& p = Projection();
    constexpr Extended toRadians = PI_EXT / 180;
    const Extended hx = (PI_EXT - p.XRotation() * toRadians) / 2, hy = p.YRotation() * toRadians / 2,
                   hz = p.ZRotation() * toRadians / 2;
    const Extended sx = std::sin(hx), cx = std::cos(hx), sy = std::sin(hy), cy = std::cos(hy), sz = std::sin(hz),
                   cz = std::cos(hz);
    const Extended qx = sx * cy * cz - cx * sy * sz;
    const Extended qy = cx * sy * cz + sx * cy * sz;
    const Extended qz = cx * cy * sz - sx * sy * cz;
    const Extended qw = cx * cy * cz + sx * sy * sz;
    const TMatrix r{{{1 - 2 * (qy * qy + qz * qz), 2 * (qx * qy + qz * qw), 2 * (qx * qz - qy * qw)},
                     {2 * (qx * qy - qz * qw), 1 - 2 * (qx * qx + qz * qz), 2 * (qy * qz + qx * qw)},
                     {2 * (qx * qz + qy * qw), 2 * (qy * qz - qx * qw), 1 - 2 * (qx * qx + qy * qy)}}};
    const Extended sf = p.ScaleFactor();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            FViewMatrix[i][j] = r[i][j] * sf;
            FInverseMatrix[i][j] = r[j][i] / sf;
        }
}

bool TSphericalPrj::ProjectPoint3D(const TPoint3D& G, int32_t Height, TPoint& Device) const
{
    const TMatrix& m = FViewMatrix;
    const Extended sx = m[0][0] * G.X + m[0][1] * G.Y + m[0][2] * G.Z;
    const Extended sy = m[1][0] * G.X + m[1][1] * G.Y + m[1][2] * G.Z;
    const Extended depth = m[2][0] * G.X + m[2][1] * G.Y + m[2][2] * G.Z;
    const TEarthProjection& p = Projection();
    Device = TPoint{DeviceCoord(sx, p.XOrigin()), DeviceCoord(sy, p.YOrigin())};
    // A raised point behind the globe still shows where it stands out beyond the rim.
    const bool visible = depth <= 0 || (Height > 0 && std::sqrt(sx * sx + sy * sy) > FRScaled);
    return visible != p.BackFacePass();
}

bool TSphericalPrj::PointLLToXY(const TPointLL& Point, int32_t Index)
{
    return ProjectPoint3D(PointLLToPoint3D(Point.Height, Point.Lat, Point.Long), Point.Height, BufferSlot(Index));
}

const TUnitsSinCos& TSphericalPrj::TKeptSinCos::Of(int32_t AngleUnits)
{
    if (!Kept || AngleUnits != Units) {
        Value = UnitsSinCos(AngleUnits);
        Units = AngleUnits;
        Kept = true;
    }
    return Value;
}

bool TSphericalPrj::LLToXY(int32_t Long, int32_t Lat, int32_t Index)
{
    return ProjectPoint3D(SinCosToPoint3D(0, FLatSinCos.Of(Lat), FLongSinCos.Of(Long)), 0, BufferSlot(Index));
}

bool TSphericalPrj::ChainPointsToXY(TPointStore& Chain, std::vector<TPoint>& Out, std::vector<uint8_t>& Visible)
{
    TEarthDynArray block = Chain.Get3DPoints(Projection().Earth().Cache3DPoints());
    const int32_t count = Chain.Count();
    Out.resize(size_t(count));
    Visible.resize(size_t(count));
    const auto* points = count ? static_cast<const TPoint3D*>(DynArrayItem(block, 0)) : nullptr;
    for (int32_t k = 0; k < count; ++k)
        Visible[size_t(k)] = ProjectPoint3D(points[k], Chain.GetPoint(k).Height, Out[size_t(k)]);
    DynArrayRelease(block);
    return true;
}

namespace {

// How far a chain's next device point can lie from that of a point worked out, told from the positions
// alone: the geocentric point moves by at most the change of radius plus the radius times the angle turned
// (along the parallel, then the meridian), plus the rounding of both kept 3D points; the view moves it by
// at most the scale times that.
class TDeviceReach {
public:
    explicit TDeviceReach(Extended Scale)
        : FScale(std::fabs(double(Scale)) * (1 + 1e-9)),
          FUnitTurn(double(EARTH_RADIUS) * double(EU_TO_RADIANS)),
          FTurnPerSlack(1 / (FScale * FUnitTurn))
    {
    }
    // The point worked out, at G; Slack is how far its device point may move with the next point surely
    // dropped.
    void Set(const TPointLL& Point, const TPoint3D& G, double Slack)
    {
        FPoint = Point;
        FG = G;
        FRadius = std::llabs(int64_t(EARTH_RADIUS) + Point.Height);
        // Radii beyond 32 bits saturate the kept 3D points.
        FSlack = FRadius < INT32_MAX ? Slack : -1;
        // The turn (in Earth units) within reach at the same height.
        FLimit = Point.Height == 0 ? Slack * FTurnPerSlack - 2 / FUnitTurn
                                   : (Slack / FScale - 2) / (double(FRadius) * double(EU_TO_RADIANS));
        FParallel = -1;
    }
    bool SurelyWithin(const TPointLL& Point)
    {
        if (!(FSlack > 0)) return false;
        const int64_t dLong = std::llabs(int64_t(Point.Long) - FPoint.Long), dLat = std::llabs(int64_t(Point.Lat) - FPoint.Lat);
        // Along the parallel the turn is at most the change of longitude.
        if (Point.Height == FPoint.Height && double(dLong + dLat) < FLimit) return true;
        if (FParallel < 0) {
            // The parallel's radius from the rounded 3D point, rounded up.
            const double parallel = (std::sqrt(double(FG.X) * FG.X + double(FG.Z) * FG.Z) + 1) * (1 + 1e-9);
            FParallel = FRadius > 0 ? std::min(1.0, parallel / double(FRadius)) : 1;
        }
        const double turn = double(dLong) * FParallel + double(dLat);
        if (Point.Height == FPoint.Height) return turn < FLimit;
        if (std::llabs(int64_t(EARTH_RADIUS) + Point.Height) >= INT32_MAX) return false;
        const double move = double(std::llabs(int64_t(Point.Height) - FPoint.Height)) + double(FRadius) * turn * double(EU_TO_RADIANS) + 2;
        return move * FScale < FSlack;
    }

private:
    double FScale, FUnitTurn, FTurnPerSlack;
    TPointLL FPoint;
    TPoint3D FG;
    int64_t FRadius = 0;
    double FSlack = -1, FParallel = -1, FLimit = 0;
};

}  // namespace

// A first render works out only the 3D points it needs; the next, a repaint, works out the rest, so that
// from then on every repaint takes the kept points as they are, without a test per point.
int32_t TSphericalPrj::PointStoreToXY(TPointStore& Store, int32_t StartIndex, bool ProjectHidden)
{
    const bool keep = Projection().Earth().Cache3DPoints();
    const bool lazy = !(keep && Store.Keeps3DPoints());
    TEarthDynArray block = lazy ? Store.Get3DPointsToWorkOut(keep) : Store.Get3DPoints(true);
    const int32_t end = lazy ? ChainToXY<true>(Store, block, StartIndex, ProjectHidden) : ChainToXY<false>(Store, block, StartIndex, ProjectHidden);
    DynArrayRelease(block);
    return end;
}

template <bool Lazy>
int32_t TSphericalPrj::ChainToXY(TPointStore& Store, TEarthDynArray Block, int32_t StartIndex, bool ProjectHidden)
{
    const TEarthProjection& p = Projection();
    const int32_t count = Block ? Block->Count : 0;
    TDevicePointBuffer& buffer = PointBuffer();
    buffer.Ensure(int64_t(StartIndex) + count);

    const Extended m00 = FViewMatrix[0][0], m01 = FViewMatrix[0][1], m02 = FViewMatrix[0][2];
    const Extended m10 = FViewMatrix[1][0], m11 = FViewMatrix[1][1], m12 = FViewMatrix[1][2];
    const Extended m20 = FViewMatrix[2][0], m21 = FViewMatrix[2][1], m22 = FViewMatrix[2][2];
    const Extended radius = FRScaled;
    const int32_t x0 = p.XOrigin(), y0 = p.YOrigin();
    const bool backPass = p.BackFacePass();
    const TPoint3D* points = count ? static_cast<const TPoint3D*>(DynArrayItem(Block, 0)) : nullptr;
    // The view of a 3D point: its place on the disc, hidden points onto the rim when asked; Distance is a
    // hidden point's distance from the centre before it went there. False for a hidden point not asked for.
    const auto view = [&](const TPoint3D& g, Extended& X, Extended& Y, Extended& Depth, Extended& Distance, bool& Hidden) {
        X = m00 * g.X + m01 * g.Y + m02 * g.Z;
        Y = m10 * g.X + m11 * g.Y + m12 * g.Z;
        Depth = m20 * g.X + m21 * g.Y + m22 * g.Z;
        Hidden = (Depth > 0) != backPass;
        if (!Hidden) return true;
        if (!ProjectHidden) return false;
        // Onto the rim along the point's direction; the disc centre has none, so it goes east.
        Distance = std::sqrt(X * X + Y * Y);
        if (Distance > 0) {
            X *= radius / Distance;
            Y *= radius / Distance;
        } else {
            X = radius;
            Y = 0;
        }
        return true;
    };
    TPoint* out = buffer.Data() + StartIndex;
    int32_t written = 0;
    Extended lastX = 0, lastY = 0, sx, sy, depth, distance;
    bool hidden;
    // A dense chain has many points to a pixel: the 3D points of those surely dropped are not worked out.
    // They are told from the point last worked out, whose reach is made only when a point needs it.
    TDeviceReach reach(p.ScaleFactor());
    int32_t anchor = -1, viewed = -1;
    bool reachMade = false;
    const auto makeReach = [&] {
        constexpr double MARGIN = 1e-6;
        reachMade = true;
        const TPoint3D& g = points[anchor];
        if (viewed != anchor) view(g, sx, sy, depth, distance, hidden);
        viewed = anchor;
        // A point that moves less than the room left to the last kept one's pixel, and stays on its side of
        // the rim, is dropped too; on the rim it moves by at most twice its move times the radius over its
        // distance from the centre.
        Extended slack = std::min(1 - std::fabs(sx - lastX), 1 - std::fabs(sy - lastY));
        if (hidden) slack = std::min(slack * distance / (2 * radius), distance / 2);
        reach.Set(Store.GetPoint(anchor), g, double(std::min(slack, std::fabs(depth))) - MARGIN);
    };
    for (int32_t k = 0; k < count; ++k) {
        if constexpr (Lazy) {
            const TPoint3D& kept = points[k];
            if (kept.X == 0 && kept.Y == 0 && kept.Z == 0 && written > 0 && anchor >= 0) {  // not yet worked out
                if (!reachMade) makeReach();
                if (reach.SurelyWithin(Store.GetPoint(k))) continue;
            }
            viewed = k;
            if (!view(Store.Point3DAt(Block, k), sx, sy, depth, distance, hidden)) continue;
            anchor = k;
            reachMade = false;
        } else {
            if (!view(points[k], sx, sy, depth, distance, hidden)) continue;
        }
        if (written > 0 && std::fabs(sx - lastX) <= 1 && std::fabs(sy - lastY) <= 1) continue;
        lastX = sx;
        lastY = sy;
        out[written++] = TPoint{DeviceCoord(sx, x0), DeviceCoord(sy, y0)};
    }
    return StartIndex + written;
}

bool TSphericalPrj::XYToLL(int32_t X, int32_t Y, int32_t Index)
{
    const TEarthProjection& p = Projection();
    const Extended dx = Extended(X) - p.XOrigin(), dy = Extended(Y) - p.YOrigin();
    const Extended c = FRScaled2 - dx * dx - dy * dy;
    if (c < 0) return false;  // off the disc, even where the rim's own pixels were rounded to
    const Extended dz = -std::sqrt(c);  // the near side
    const TMatrix& m = FInverseMatrix;
    const Extended qx = m[0][0] * dx + m[0][1] * dy + m[0][2] * dz;
    const Extended qy = m[1][0] * dx + m[1][1] * dy + m[1][2] * dz;
    const Extended qz = m[2][0] * dx + m[2][1] * dy + m[2][2] * dz;
    // Rounding can carry the sine a hair past 1 at the poles.
    const Extended sinLat = std::clamp(qy / EARTH_RADIUS, -1.0L, 1.0L);
    BufferSlot(Index) = TPoint{static_cast<int32_t>(Round(std::atan2(qx, qz) * EU_PER_RADIAN)),
                               static_cast<int32_t>(Round(std::asin(sinLat) * EU_PER_RADIAN))};
    return true;
}

TRect TSphericalPrj::GetExtents() const { return TRect{-EARTH_RADIUS, -EARTH_RADIUS, EARTH_RADIUS, EARTH_RADIUS}; }

void TSphericalPrj::PaintSurface()
{
    TEarthProjection& p = Projection();
    if (p.Earth().HasSurfaceTexture() && (p.ModelFlags() & MODEL_TEXTURE)) {
        PaintTexture();
        return;
    }
    PaintDisc(FRScaled);
}

void TSphericalPrj::PaintTexture()
{
    // The octahedron's faces; the first four form the eastern group.
    static constexpr TUnitVector faces[8][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}},  {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 1, 0}, {-1, 0, 0}, {0, 0, -1}}, {{0, 1, 0}, {0, 0, 1}, {-1, 0, 0}},
        {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}}};
    const Extended sf = Projection().ScaleFactor();
    const int depth = sf <= 2e-7L ? 3 : sf <= 2e-6L ? 4 : 5;
    for (int f = 0; f < 8; ++f) Subdivide(faces[f][0], faces[f][1], faces[f][2], depth, f >= 4);
}

void TSphericalPrj::Subdivide(const TUnitVector& A, const TUnitVector& B, const TUnitVector& C, int Depth, bool Western)
{
    // The seam at 180 degrees falls on the western side.
    auto toLL = [Western](const TUnitVector& v) {
        int32_t lon = static_cast<int32_t>(Round(std::atan2(v.X, v.Z) * EU_PER_RADIAN)) - 1;
        if (Western) lon = -std::abs(lon);
        return PointLL(lon, static_cast<int32_t>(Round(std::asin(std::clamp(v.Y, -1.0L, 1.0L)) * EU_PER_RADIAN)));
    };
    const TPointLL corners[3] = {toLL(A), toLL(B), toLL(C)};
    if (Depth == 0) {
        Projection().Earth().DrawTexturedTriangle(corners);
        return;
    }
    bool anyVisible = false;
    for (int i = 0; i < 3; ++i) anyVisible = PointLLToXY(corners[i], i) || anyVisible;
    if (!anyVisible) return;  // a face wholly behind the horizon
    auto midpoint = [](const TUnitVector& a, const TUnitVector& b) {
        const TUnitVector sum{a.X + b.X, a.Y + b.Y, a.Z + b.Z};
        const Extended length = std::sqrt(sum.X * sum.X + sum.Y * sum.Y + sum.Z * sum.Z);
        return length == 0 ? sum : TUnitVector{sum.X / length, sum.Y / length, sum.Z / length};
    };
    const TUnitVector ab = midpoint(A, B), ac = midpoint(A, C), bc = midpoint(B, C);
    Subdivide(A, ac, ab, Depth - 1, Western);
    Subdivide(B, ab, bc, Depth - 1, Western);
    Subdivide(C, bc, ac, Depth - 1, Western);
    Subdivide(ab, ac, bc, Depth - 1, Western);
}
