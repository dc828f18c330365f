// The longest frames a player sees when a screen comes up, rendered as the window renders them
// (every frame drawn, paced at 60 frames a second, pictures rasterised on worker threads),
// headless into the software renderer:
//   tobberly_hitch_probe first SCREEN WxH [--sync]          a fresh start straight into SCREEN
//   tobberly_hitch_probe change STATE SCREEN WxH [--sync]   from a settled STATE, the fade to SCREEN
// Prints the worst frame, the frames over 33 ms (with where their time went), and how long the
// new screen's first frame was held back while its pictures were rasterised. --sync rasterises
// in the frame instead, as headless runs do. With TOBBERLY_RASTER_CACHE=FOLDER the big rasters
// are kept there as the window keeps them in its data folder (run twice to see both).
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ScreenFixture.h"
#include "platform/Renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

// CPU time of the calling thread: what the main thread itself spent, whatever else the shared
// machine runs meanwhile.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct FrameTime {
    double ms = 0;
    double cpuMs = 0;
    std::string steps;  // where the time went, by frame step (see Engine::Frame)
    bool held = false;  // the new screen's first frame was held back
    uint64_t rasters = 0;
    uint64_t texts = 0;
};

FrameTime TimedFrame(eng::Engine& engine) {
    FrameTime frame;
    const eng::RendererStats before = engine.backend().GetRenderer().Stats();
    auto started = Clock::now();
    const double cpuStarted = ThreadCpuMs();
    auto last = started;
    std::string lastName = "begin";
    engine.stepObserver = [&](const char* name) {
        auto now = Clock::now();
        double ms = std::chrono::duration<double, std::milli>(now - last).count();
        if (ms >= 1) {
            frame.steps += " " + lastName + "=" + std::to_string(static_cast<int>(ms));
        }
        last = now;
        lastName = name;
    };
    engine.Frame(1.0f / 60.0f, true);
    frame.cpuMs = ThreadCpuMs() - cpuStarted;
    engine.stepObserver = nullptr;
    auto now = Clock::now();
    double ms = std::chrono::duration<double, std::milli>(now - last).count();
    if (ms >= 1) {
        frame.steps += " " + lastName + "=" + std::to_string(static_cast<int>(ms));
    }
    frame.ms = std::chrono::duration<double, std::milli>(now - started).count();
    frame.held = engine.HoldingForPictures();
    const eng::RendererStats& after = engine.backend().GetRenderer().Stats();
    frame.rasters = after.svgRasterisations - before.svgRasterisations;
    frame.texts = after.textRenders - before.textRenders;
    // The window loop's pace: a frame is at least a 60th of a second.
    auto rest = std::chrono::microseconds(16667) - (Clock::now() - started);
    if (rest.count() > 0) {
        std::this_thread::sleep_for(rest);
    }
    return frame;
}

// With HITCH_SHOTS=FOLDER, the first frame shown after a held one is saved there as a PNG (to
// see that a screen's first visible frame is whole).
void ShotOfFirstShownFrame(eng::Engine& engine, const std::vector<FrameTime>& frames, const std::string& name) {
    const char* folder = std::getenv("HITCH_SHOTS");
    if (!folder || frames.empty() || frames.back().held || engine.HoldingForPictures()) {
        return;
    }
    if (frames.size() >= 2 && !frames[frames.size() - 2].held) {
        return;
    }
    engine.backend().GetRenderer().SavePng(std::string(folder) + "/" + name + ".png");
}

void Report(const std::string& what, const std::vector<FrameTime>& frames) {
    size_t worst = 0;
    size_t worstCpu = 0;
    int over = 0;
    int held = 0;
    double heldMs = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        worst = frames[i].ms > frames[worst].ms ? i : worst;
        worstCpu = frames[i].cpuMs > frames[worstCpu].cpuMs ? i : worstCpu;
        over += frames[i].ms > 33.0 ? 1 : 0;
        if (frames[i].held) {
            ++held;
            heldMs += std::max(frames[i].ms, 1000.0 / 60.0);
        }
    }
    // The settled screen's own frame, for scale: the median of the last third.
    std::vector<double> settled;
    for (size_t i = frames.size() * 2 / 3; i < frames.size(); ++i) {
        settled.push_back(frames[i].ms);
    }
    std::sort(settled.begin(), settled.end());
    std::printf(
        "%s: worst frame %.1f ms (frame %zu of %zu; main thread CPU %.1f ms), worst main thread CPU "
        "%.1f ms (frame %zu); settled frame %.1f ms; %d frames over 33 ms; first frame held %d frames "
        "(%.0f ms)\n",
        what.c_str(), frames[worst].ms, worst + 1, frames.size(), frames[worst].cpuMs, frames[worstCpu].cpuMs,
        worstCpu + 1, settled[settled.size() / 2], over, held, heldMs);
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].ms > 33.0 && (getenv("HITCH_VERBOSE") || i == worst)) {
            std::printf("  frame %zu: %.1f ms (CPU %.1f), %llu rasters, %llu texts; ms by step:%s\n", i + 1,
                        frames[i].ms, frames[i].cpuMs, static_cast<unsigned long long>(frames[i].rasters),
                        static_cast<unsigned long long>(frames[i].texts), frames[i].steps.c_str());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    const bool sync = argc > 1 && std::strcmp(argv[argc - 1], "--sync") == 0;
    int width = 0;
    int height = 0;
    if (mode == "first" && argc >= 4 && std::sscanf(argv[3], "%dx%d", &width, &height) == 2) {
        bench::ScreenFixture fixture;
        if (!fixture.Start("menu", width, height, TOBBERLY_BENCH_ASSETS)) {
            return 1;
        }
        // A fresh engine of its own: nothing cached yet.
        eng::EngineOptions options;
        options.headless = true;
        options.headlessWidth = width;
        options.headlessHeight = height;
        options.assetsDir = TOBBERLY_BENCH_ASSETS;
        options.dataDir = fixture.engine->DataDirectory();
        options.backgroundRasters = !sync;
        fixture.runner.reset();
        fixture.engine.reset();
        auto engine = eng::Engine::Create(options);
        std::ostringstream dumps;
        std::ostringstream errors;
        tob::ScriptRunner runner(*engine, dumps, errors);
        tob::RegisterGame(*engine, &runner);
        if (const char* folder = std::getenv("TOBBERLY_RASTER_CACHE")) {
            engine->backend().GetRenderer().SetRasterCacheFolder(folder);  // as the window does
        }
        engine->screens().LoadNow(argv[2]);
        std::vector<FrameTime> frames;
        for (int i = 0; i < 60; ++i) {
            frames.push_back(TimedFrame(*engine));
            ShotOfFirstShownFrame(*engine, frames, std::string("first-") + argv[2] + "-" + argv[3]);
        }
        Report(std::string("first frames of ") + argv[2] + " at " + argv[3], frames);
        const eng::RendererStats& stats = engine->backend().GetRenderer().Stats();
        std::printf("  cached: %zu picture textures (%.1f MB), %zu text textures\n", stats.cachedPictureTextures,
                    static_cast<double>(stats.cachedPictureBytes) / 1e6, stats.cachedTextTextures);
        return 0;
    }
    if (mode == "change" && argc >= 5 && std::sscanf(argv[4], "%dx%d", &width, &height) == 2) {
        bench::ScreenFixture fixture;
        if (!fixture.Start(argv[2], width, height, TOBBERLY_BENCH_ASSETS)) {
            std::cerr << fixture.errors.str() << "\n";
            return 1;
        }
        eng::Engine& engine = *fixture.engine;
        eng::Renderer& renderer = engine.backend().GetRenderer();
        if (const char* folder = std::getenv("TOBBERLY_RASTER_CACHE")) {
            renderer.SetRasterCacheFolder(folder);  // as the window does
        }
        renderer.SetBackgroundRasters(!sync);
        for (int i = 0; i < 30; ++i) {
            TimedFrame(engine);
        }
        engine.screens().ChangeWithFade(argv[3], 0.5f, eng::Color::Black());
        std::vector<FrameTime> frames;
        for (int i = 0; i < 90; ++i) {
            frames.push_back(TimedFrame(engine));
            if (engine.screens().Current() == argv[3]) {
                ShotOfFirstShownFrame(engine, frames, std::string(argv[2]) + "-" + argv[3] + "-" + argv[4]);
            }
        }
        Report(std::string(argv[2]) + " to " + argv[3] + " at " + argv[4], frames);
        return 0;
    }
    std::cerr << "usage: tobberly_hitch_probe first SCREEN WxH [--sync] | change STATE SCREEN WxH [--sync]\n";
    return 2;
}
