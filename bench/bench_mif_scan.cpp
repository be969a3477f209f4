// Opening the bundled 1:110m countries as a MIF file (scan, every object read with its MID line and styles)
// against the same countries as a shapefile, then loading every object again from the index.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "../tests/support/ModelTestView.h"
#include "model/GeoDataObject.h"
#include "readers/EarthMIFReader.h"
#include "readers/EarthSHPReader.h"

namespace {

const std::string DATA = (std::filesystem::path(__FILE__).parent_path() / "../data/").string();

template <class Reader>
void OpenAndLoad(benchmark::State& State, const char* File)
{
    TModelTestView view;
    int64_t points = 0;
    for (auto _ : State) {
        auto* layer = new TEarthLayer(&view);
        auto* store = new Reader(&view);
        layer->SetObjectStore(store);
        store->SetFileName(DATA + File);
        store->SetTitleColumn(0);
        store->Activate();
        store->DiscardObjects();
        for (int32_t i = 0; i < store->Count(); ++i) {
            const TGroupsStore& groups = dynamic_cast<TGeoDataObject&>(*store->GetObject(i)).PointsGroups();
            for (int32_t c = 0; c < groups.Count(); ++c) points += groups.PeekGroup(c)->Count();
        }
        delete layer;
    }
    benchmark::DoNotOptimize(points);
    State.counters["points"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
}

void MIF(benchmark::State& State) { OpenAndLoad<TEarthMIFReader>(State, "countries_110m.mif"); }
void SHP(benchmark::State& State) { OpenAndLoad<TEarthSHPReader>(State, "countries_110m.shp"); }
BENCHMARK(MIF)->Unit(benchmark::kMillisecond);
BENCHMARK(SHP)->Unit(benchmark::kMillisecond);

}  // namespace
