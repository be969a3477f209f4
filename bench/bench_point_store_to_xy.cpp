// Projecting a whole point chain into the shared point buffer: the globe (with and without the kept
// 3D points), the flat longitude/latitude map and Mercator, on a chain of a million points winding round
// the Earth.
#include <benchmark/benchmark.h>

#include <cmath>

#include "model/PointStore.h"
#include "projection/EarthProjection.h"
#include "projection/HeadlessEarthOwner.h"

namespace {

constexpr int32_t CHAIN_POINTS = 1000000;

// A coastline-like chain: small steps east with a slow swing in latitude, round the Earth three times.
void FillChain(TPointStore& Chain)
{
    Chain.SetCount(CHAIN_POINTS);
    const int64_t step = 3 * int64_t(EU_360_DEGREES) / CHAIN_POINTS;
    for (int32_t i = 0; i < CHAIN_POINTS; ++i) {
        const int32_t lat = static_cast<int32_t>(70.0 * EU_PER_DEGREE * std::sin(i * 0.0007));
        Chain.SetPoint(i, PointLL(static_cast<int32_t>((i * step) % EU_360_DEGREES - EU_180_DEGREES), lat));
    }
}

void BM_PointStoreToXY(benchmark::State& State, const char* ProjectionClass, bool Cache3DPoints)
{
    THeadlessEarthOwner view(1024, 768);
    view.SetCache3DPoints(Cache3DPoints);
    TEarthProjection& projection = view.Projection();
    projection.SetProjectionClass(ProjectionClass);
    projection.SetScaleFactor(0);  // the whole model fitted to the view
    TPointStore chain;
    FillChain(chain);
    // The first pass makes the kept 3D points when the cache is on; the loop measures what follows.
    int32_t written = projection.Model().PointStoreToXY(chain, 0, true);
    for (auto _ : State) {
        written = projection.Model().PointStoreToXY(chain, 0, true);
        benchmark::DoNotOptimize(written);
    }
    State.counters["points/s"] = benchmark::Counter(double(State.iterations()) * CHAIN_POINTS, benchmark::Counter::kIsRate);
    State.counters["written"] = written;
}

BENCHMARK_CAPTURE(BM_PointStoreToXY, Globe_Cache3D, "TSphericalPrj", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PointStoreToXY, Globe_NoCache, "TSphericalPrj", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PointStoreToXY, Cartesian, "TCartesianPrj", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PointStoreToXY, Mercator_Cache3D, "TMercatorPrj", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PointStoreToXY, Mercator_NoCache, "TMercatorPrj", false)->Unit(benchmark::kMillisecond);

}  // namespace
