// One measured stretch of the real game, for callgrind and for the floor comparison:
//   tobberly_frame_probe render STATE WxH FRAMES [DRAWS.txt]  renders a settled screen FRAMES times
//   tobberly_frame_probe step STATE FRAMES                    runs headless frames without rendering
//   tobberly_frame_probe moves SEED MOVES FRAMES_PER_STEP     plays key moves on the game screen
//   tobberly_frame_probe scale LOAD N REPS                    REPS frames (or waves) of a bare
//       scene at N objects (bench/ScaleScene.h); LOAD is frameloop, createdestroy or sequences
// Only the measured stretch is collected under `valgrind --tool=callgrind --collect-atstart=no`;
// the wall time per frame is printed as well. DRAWS.txt receives the frame's draws (kind, x, y,
// w, h, blended per line), which the floor program replays with plain SDL.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>

#include "ScaleScene.h"
#include "ScreenFixture.h"
#include "game/board/MapManager.h"
#include "platform/Renderer.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

int Usage() {
    std::cerr << "usage: tobberly_frame_probe render STATE WxH FRAMES [DRAWS.txt] | step STATE FRAMES | moves SEED "
                 "MOVES FRAMES_PER_STEP | scale frameloop|createdestroy|sequences N REPS\n";
    return 2;
}

template <typename Body>
double Measure(int frames, Body body) {
    auto started = std::chrono::steady_clock::now();
    CALLGRIND_TOGGLE_COLLECT;
    for (int i = 0; i < frames; ++i) {
        body();
    }
    CALLGRIND_TOGGLE_COLLECT;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        return Usage();
    }
    std::string mode = argv[1];
    std::string state = argv[2];
    if (mode == "scale" && argc >= 5) {
        // Only the measured stretch of each rep is collected: the filling is left out.
        eng::Log::SetEcho(false);
        const int count = std::atoi(argv[3]);
        const int reps = std::atoi(argv[4]);
        double seconds = 0;
        if (state == "frameloop" || state == "createdestroy") {
            eng::Scene scene;
            bench::FillScene(scene, count);
            bench::Frame(scene);
            seconds = state == "frameloop" ? Measure(reps, [&] { bench::Frame(scene); })
                                           : Measure(reps, [&] { bench::CreateDestroyFrame(scene, count); });
        } else if (state == "sequences") {
            for (int i = 0; i < reps; ++i) {
                auto scene = std::make_unique<eng::Scene>();
                std::vector<eng::GameObject*> objects = bench::FillOneShots(*scene, count);
                seconds += Measure(1, [&] { bench::FinishOneShots(*scene, objects); }) / reps;
            }
        } else {
            return Usage();
        }
        std::printf("%s at %d: %.2f us per rep\n", state.c_str(), count, seconds * 1e6);
        return 0;
    }
    bench::ScreenFixture fixture;
    if (mode == "render" && argc >= 5) {
        int width = 0;
        int height = 0;
        if (std::sscanf(argv[3], "%dx%d", &width, &height) != 2) {
            return Usage();
        }
        int frames = std::atoi(argv[4]);
        if (!fixture.Start(state, width, height, TOBBERLY_BENCH_ASSETS)) {
            std::cerr << "cannot reach " << state << ": " << fixture.errors.str() << "\n";
            return 1;
        }
        eng::Engine& engine = *fixture.engine;
        eng::Renderer& renderer = engine.backend().GetRenderer();
        engine.RenderNow();
        engine.RenderNow();
        std::vector<eng::DrawRecord> draws;
        renderer.RecordDraws(&draws);
        engine.RenderNow();
        renderer.RecordDraws(nullptr);
        if (argc >= 6) {
            std::ofstream out(argv[5]);
            for (const eng::DrawRecord& d : draws) {
                const char* kind = d.kind == eng::DrawRecord::Kind::Text
                                       ? "text"
                                       : (d.kind == eng::DrawRecord::Kind::Rect ? "rect" : "picture");
                out << kind << ' ' << d.x << ' ' << d.y << ' ' << d.w << ' ' << d.h << ' ' << d.blended << '\n';
            }
        }
        double seconds = Measure(frames, [&] { engine.RenderNow(); });
        std::printf("%s %dx%d: %.3f ms per frame, %zu draws, %zu KB of tinted copies\n", state.c_str(), width, height,
                    seconds * 1e3, draws.size(), renderer.Stats().tintedCopyBytes / 1024);
        return 0;
    }
    if (mode == "step") {
        int frames = std::atoi(argv[3]);
        if (!fixture.Start(state, 540, 960, TOBBERLY_BENCH_ASSETS)) {
            std::cerr << "cannot reach " << state << ": " << fixture.errors.str() << "\n";
            return 1;
        }
        eng::Engine& engine = *fixture.engine;
        double seconds = Measure(frames, [&] { engine.Frame(1.0f / 60.0f, false); });
        std::printf("%s headless: %.2f us per frame\n", state.c_str(), seconds * 1e6);
        return 0;
    }
    if (mode == "moves" && argc >= 5) {
        // moves SEED MOVES FRAMES_PER_STEP: a run of key moves, each frame FRAMES_PER_STEP/60 s.
        int moves = std::atoi(argv[3]);
        float dt = static_cast<float>(std::atoi(argv[4])) / 60.0f;
        if (!fixture.Start("menu", 540, 960, TOBBERLY_BENCH_ASSETS)) {
            return 1;
        }
        eng::Engine& engine = *fixture.engine;
        eng::Random::Seed(static_cast<uint64_t>(std::atoll(state.c_str())));
        engine.screens().LoadNow("Game");
        auto manager = [&engine] { return engine.scene().FindObjectOfType<tob::MapManager>(); };
        auto idle = [&] {
            for (int i = 0; i < 2000; ++i) {
                auto* m = manager();
                if (m && (m->IsDead() || (m->BusyCount() == 0 && i > 0))) {
                    return;
                }
                engine.Frame(dt);
            }
        };
        idle();
        const eng::Key keys[] = {eng::Key::Left, eng::Key::Up, eng::Key::Right, eng::Key::Down};
        int next = 0;
        int done = 0;
        auto started = std::chrono::steady_clock::now();
        std::clock_t cpuStarted = std::clock();
        CALLGRIND_TOGGLE_COLLECT;
        while (done < moves && manager() && !manager()->IsDead()) {
            engine.input().QueueKey(keys[next], true);
            engine.Frame(dt);
            engine.input().QueueKey(keys[next], false);
            next = (next + 1) % 4;
            idle();
            ++done;
            if (std::getenv("PROBE_TRACE")) {
                nlohmann::json step = fixture.runner->Snapshot("step");
                for (const char* key : {"frame", "time", "log", "label"}) {
                    step.erase(key);
                }
                std::fprintf(stderr, "move %d %s\n", done, step.dump().c_str());
            }
        }
        CALLGRIND_TOGGLE_COLLECT;
        double cpu = static_cast<double>(std::clock() - cpuStarted) / CLOCKS_PER_SEC;
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        nlohmann::json snapshot = fixture.runner->Snapshot("end");
        for (const char* key : {"frame", "time", "log", "label"}) {
            snapshot.erase(key);
        }
        std::printf("%s\n%d moves, %.0f moves/s (wall), %.0f moves/s (cpu)\n", snapshot.dump().c_str(), done,
                    done / seconds, done / cpu);
        return 0;
    }
    return Usage();
}
