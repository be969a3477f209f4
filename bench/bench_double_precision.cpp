// What the projections' per-point work would gain in double precision, and whether the device pixels
// would stay: every point of the bundled world (countries, coastline, places) through the globe's 3D
// point and Mercator's northing, in 80-bit extended arithmetic as the engine works them out and in double
// precision (the library's sincos, tan and log). The globe's 3D points are whole Earth units, so where
// they agree every picture drawn from them agrees; Mercator's rows are compared at a range of scales. The
// counters say how many differ.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "../tests/support/ModelTestView.h"
#include "model/EarthLayer.h"
#include "model/EarthLayerStore.h"
#include "model/GeoDataObject.h"
#include "readers/AddLayerFromFile.h"

namespace {

// The bundled world's points, read once.
const std::vector<TPointLL>& WorldPoints()
{
    static const std::vector<TPointLL> points = [] {
        std::vector<TPointLL> all;
        TModelTestView view;
        const std::string data = (std::filesystem::path(__FILE__).parent_path() / "../data/").string();
        for (const char* file : {"countries_50m.shp", "coastline_50m.shp", "places.shp"}) {
            const int32_t index = AddLayerFromFile(view, data + file);
            if (index < 0) continue;
            TEarthObjectStore& store = view.LayerStore()->GetLayer(index)->ObjectStore();
            for (int32_t i = 0; i < store.Count(); ++i) {
                auto* object = dynamic_cast<TGeoDataObject*>(store.GetObject(i));
                if (!object) continue;
                TGroupsStore& groups = object->PointsGroups();
                for (int32_t g = 0; g < groups.Count(); ++g)
                    for (int32_t k = 0; k < groups.GetGroup(g)->Count(); ++k) all.push_back(groups.GetGroup(g)->GetPoint(k));
            }
        }
        return all;
    }();
    return points;
}

// The globe's 3D point as the engine works it out (PointLLToPoint3D), in double precision.
TPoint3D DoublePoint3D(const TPointLL& P)
{
    constexpr double toRadians = double(EU_TO_RADIANS);
    double sinLat, cosLat, sinLong, cosLong;
    ::sincos(P.Lat * toRadians, &sinLat, &cosLat);
    ::sincos(P.Long * toRadians, &sinLong, &cosLong);
    const double r = double(EARTH_RADIUS) + P.Height, c = r * cosLat;
    return TPoint3D{int32_t(std::nearbyint(c * sinLong)), int32_t(std::nearbyint(r * sinLat)), int32_t(std::nearbyint(c * cosLong))};
}

// Mercator's northing in the float type T, by the engine's formula (its own is not reachable from here).
template <class T>
T Northing(int32_t Lat)
{
    const int32_t lat = std::clamp(Lat, -(EU_90_DEGREES - 1), EU_90_DEGREES - 1);
    const T t = std::tan(lat * (T(PI_EXT) / T(EU_180_DEGREES)) / 2);
    return std::log((1 + t) / (1 - t)) * T(EU_PER_RADIAN);
}

void Globe3DPoints(benchmark::State& State, bool Double)
{
    const std::vector<TPointLL>& points = WorldPoints();
    int64_t differing = 0;
    for (const TPointLL& p : points) differing += !(PointLLToPoint3D(p.Height, p.Lat, p.Long) == DoublePoint3D(p));
    for (auto _ : State)
        for (const TPointLL& p : points) benchmark::DoNotOptimize(Double ? DoublePoint3D(p) : PointLLToPoint3D(p.Height, p.Lat, p.Long));
    State.counters["points"] = double(points.size());
    State.counters["differing"] = double(differing);
    State.counters["points/s"] = benchmark::Counter(double(State.iterations()) * double(points.size()), benchmark::Counter::kIsRate);
}

void MercatorNorthings(benchmark::State& State, bool Double)
{
    const std::vector<TPointLL>& points = WorldPoints();
    // Rows at the whole world on 1080 pixels and 10, 100, 1000 and 10000 times closer.
    const Extended world = 1080 / (2 * Northing<Extended>(85 * EU_PER_DEGREE));
    int64_t differing = 0;
    for (const Extended scale : {world, world * 10, world * 100, world * 1000, world * 10000})
        for (const TPointLL& p : points)
            differing += std::llrint(-Northing<Extended>(p.Lat) * scale) != std::llrint(-Extended(Northing<double>(p.Lat)) * scale);
    for (auto _ : State)
        for (const TPointLL& p : points) benchmark::DoNotOptimize(Double ? Extended(Northing<double>(p.Lat)) : Northing<Extended>(p.Lat));
    State.counters["rows compared"] = 5.0 * double(points.size());
    State.counters["differing"] = double(differing);
    State.counters["points/s"] = benchmark::Counter(double(State.iterations()) * double(points.size()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(Globe3DPoints, Extended, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Globe3DPoints, Double, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MercatorNorthings, Extended, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MercatorNorthings, Double, true)->Unit(benchmark::kMillisecond);

}  // namespace
