// The game screen headless with fixed 1/60 s frames: how long start-up takes to reach an idle
// dealt board, and how many full moves (input → slides → refill → idle again) run per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/GameWiring.h"
#include "app/Simulation.h"
#include "game/board/MapManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFramesPerStep = 60 * 30;

std::unique_ptr<Engine> MakeGameEngine() {
    Log::SetEcho(false);
    EngineOptions options;
    options.headless = true;
    options.assetsDir = TOBBERLY_BENCH_ASSETS;
    options.dataDir = (std::filesystem::temp_directory_path() / "tobberly-game-bench").string();
    std::filesystem::remove_all(options.dataDir);
    auto engine = Engine::Create(options);
    if (engine) {
        tob::RegisterGame(*engine, nullptr);
    }
    return engine;
}

tob::MapManager* Manager(Engine& engine) {
    return engine.scene().FindObjectOfType<tob::MapManager>();
}

// Runs frames until the board takes input again (or the chef is dead). Returns frames run.
int RunUntilIdle(Engine& engine) {
    int frames = 0;
    while (frames < kMaxFramesPerStep) {
        tob::MapManager* manager = Manager(engine);
        if (manager && (manager->IsDead() || (manager->BusyCount() == 0 && frames > 0))) {
            break;
        }
        engine.Frame(kFrame);
        ++frames;
    }
    return frames;
}

void BM_StartToIdleDealtBoard(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        Random::Seed(7);
        auto engine = MakeGameEngine();
        engine->screens().LoadNow("Game");
        frames = RunUntilIdle(*engine);
    }
    state.counters["gameFrames"] = frames;
    state.counters["gameSeconds"] = frames * kFrame;
}
BENCHMARK(BM_StartToIdleDealtBoard)->Unit(benchmark::kMillisecond)->Iterations(5);

// Moves per second with 1/60 s frames (argument 1) and with the simulation's fast frames
// (argument 4: frames of 4/60 s, which end in the same state).
void BM_FullMoves(benchmark::State& state) {
    Random::Seed(11);
    auto engine = MakeGameEngine();
    engine->screens().LoadNow("Game");
    tob::Simulation simulation(*engine, static_cast<float>(state.range(0)) / 60.0f);
    simulation.RunUntilIdle();
    const Key keys[] = {Key::Left, Key::Up, Key::Right, Key::Down};
    int next = 0;
    int64_t moves = 0;
    long framesBefore = simulation.Frames();
    for (auto _ : state) {
        tob::MapManager* manager = simulation.Manager();
        if (!manager || manager->IsDead()) {
            state.PauseTiming();
            engine->screens().LoadNow("Game");
            simulation.RunUntilIdle();
            state.ResumeTiming();
            continue;
        }
        // A key whose neighbour is off the board does nothing; try the next one.
        for (int attempt = 0; attempt < 4 && !simulation.Move(keys[next]); ++attempt) {
            next = (next + 1) % 4;
        }
        next = (next + 1) % 4;
        ++moves;
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.counters["framesPerMove"] =
        moves ? static_cast<double>(simulation.Frames() - framesBefore) / static_cast<double>(moves) : 0;
}
BENCHMARK(BM_FullMoves)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(4);

}  // namespace
