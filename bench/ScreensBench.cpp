// Rendering the real screens headless at 1080×1920 into the software renderer: what one frame
// of each screen costs to draw once its pictures and texts are cached.
#include <benchmark/benchmark.h>

#include "ScreenFixture.h"
#include "platform/Renderer.h"

namespace {

void BM_RenderScreen(benchmark::State& state, const std::string& screen) {
    bench::ScreenFixture fixture;
    if (!fixture.Start(screen, 1080, 1920, TOBBERLY_BENCH_ASSETS)) {
        state.SkipWithError(fixture.errors.str().c_str());
        return;
    }
    eng::Engine& engine = *fixture.engine;
    eng::Renderer& renderer = engine.backend().GetRenderer();
    engine.RenderNow();  // warm the caches
    engine.RenderNow();
    std::vector<eng::DrawRecord> draws;
    renderer.RecordDraws(&draws);
    engine.RenderNow();
    renderer.RecordDraws(nullptr);
    uint64_t rasterisations = renderer.Stats().svgRasterisations;
    for (auto _ : state) {
        engine.RenderNow();
    }
    int pictures = 0;
    int texts = 0;
    for (const eng::DrawRecord& d : draws) {
        pictures += d.kind != eng::DrawRecord::Kind::Text;
        texts += d.kind == eng::DrawRecord::Kind::Text;
    }
    state.counters["pictures"] = pictures;
    state.counters["texts"] = texts;
    state.counters["rasterisedWhileTimed"] = static_cast<double>(renderer.Stats().svgRasterisations - rasterisations);
}

const bool registered = [] {
    for (const std::string& screen : bench::ScreenStates()) {
        benchmark::RegisterBenchmark(("BM_RenderScreen/" + screen).c_str(), BM_RenderScreen, screen)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
