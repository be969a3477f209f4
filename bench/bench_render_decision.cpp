// The per-object decision of the layer render loop (zoom band, visibility of the rectangle, size) over
// a million object summaries, none of them loaded, on the globe and on a Mercator map.
#include <benchmark/benchmark.h>

#include <random>

#include "../tests/support/ModelTestView.h"

namespace {

constexpr int32_t OBJECT_COUNT = 1000000;

// A view of 800 x 600 pixels showing the whole Earth, with one layer of summaries spread over it:
// most objects well below a pixel, some a few degrees across.
class TDecisionScene {
public:
    explicit TDecisionScene(const char* ProjectionClass) : FView(800, 600)
    {
        FView.UseModel(ProjectionClass, 0);
        FLayer = FView.LayerStore()->NewLayer();
        auto* store = new TEarthObjectStore(&FView);
        FLayer->SetObjectStore(store);
        store->SetCount(OBJECT_COUNT);
        std::mt19937 random(20240611);
        std::uniform_int_distribution<int32_t> longitude(-EU_180_DEGREES, EU_180_DEGREES - 1);
        std::uniform_int_distribution<int32_t> latitude(-80 * EU_PER_DEGREE, 80 * EU_PER_DEGREE);
        std::uniform_int_distribution<int32_t> small(1, EU_PER_DEGREE / 10);
        std::uniform_int_distribution<int32_t> large(EU_PER_DEGREE / 10, 5 * EU_PER_DEGREE);
        std::uniform_int_distribution<int> kind(0, 9);
        for (int32_t i = 0; i < OBJECT_COUNT; ++i) {
            auto& size = kind(random) < 7 ? small : large;
            store->SetObjectMER(i, TMER{longitude(random), latitude(random), size(random), size(random)});
            store->SetObjectState(i, TEarthObjectStateSet{osValidMER});
        }
    }

    // The decision for every object; answers how many would be loaded and drawn.
    int32_t Decide()
    {
        if (!FLayer->IsVisibleAtZoom()) return 0;
        const TEarthObjectState face = FView.Projection().BackFacePass() ? osBackFace : osFace;
        const TLayerRenderContext context = FLayer->RenderContext();
        int32_t drawn = 0;
        for (int32_t i = 0; i < OBJECT_COUNT; ++i) {
            const TEarthObjectStateSet s = FLayer->RenderState(i, context);
            drawn += s.Has(osVisible) && s.Has(face) && !s.Has(osTiny);
        }
        return drawn;
    }

private:
    TModelTestView FView;
    TEarthLayer* FLayer;
};

void Decide(benchmark::State& State, const char* ProjectionClass)
{
    TDecisionScene scene(ProjectionClass);
    int32_t drawn = 0;
    for (auto _ : State) {
        drawn = scene.Decide();
        benchmark::DoNotOptimize(drawn);
    }
    State.SetItemsProcessed(State.iterations() * OBJECT_COUNT);
    State.counters["drawn"] = drawn;
}

BENCHMARK_CAPTURE(Decide, Globe, "TSphericalPrj")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decide, Mercator, "TMercatorPrj")->Unit(benchmark::kMillisecond);

}  // namespace
