// The frame loop at scale (bench/ScaleScene.h): N objects with a component each, N/5 running
// tweens and N/10 running sequences, advanced with fixed 1/60 s frames, for N = 1k, 4k and 16k
// (the fitted complexity is printed: the cost should grow linearly). Also making and destroying
// objects, and many sequences that finish in one frame. `tobberly_frame_probe scale` runs the
// same loads for callgrind's instruction counts.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ScaleScene.h"
#include "platform/Log.h"

using namespace eng;

namespace {

void BM_FrameLoop(benchmark::State& state) {
    Log::SetEcho(false);
    Scene scene;
    bench::FillScene(scene, static_cast<int>(state.range(0)));
    bench::Frame(scene);
    for (auto _ : state) {
        bench::Frame(scene);
    }
    state.counters["tweens"] = static_cast<double>(scene.Tweens().Count());
    state.counters["sequences"] = static_cast<double>(scene.Coroutines().Count());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond)->Arg(1000)->Arg(4000)->Arg(16000)->Complexity();

// Making and destroying N/100 cards' worth of objects each frame among N: deferred destruction.
void BM_CreateDestroy(benchmark::State& state) {
    Log::SetEcho(false);
    Scene scene;
    const int count = static_cast<int>(state.range(0));
    bench::FillScene(scene, count);
    for (auto _ : state) {
        bench::CreateDestroyFrame(scene, count);
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_CreateDestroy)->Unit(benchmark::kMicrosecond)->Arg(1000)->Arg(4000)->Arg(16000)->Complexity();

// N sequences started together that all finish in one frame, then their objects destroyed.
void BM_SequencesFinishTogether(benchmark::State& state) {
    Log::SetEcho(false);
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        std::vector<GameObject*> objects = bench::FillOneShots(*scene, count);
        state.ResumeTiming();
        bench::FinishOneShots(*scene, objects);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_SequencesFinishTogether)->Unit(benchmark::kMicrosecond)->Arg(1000)->Arg(4000)->Arg(16000)->Complexity();

}  // namespace
