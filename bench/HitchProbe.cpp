// The longest frames a player sees when a screen comes up, rendered as the window renders them
// (every frame drawn), headless into the software renderer:
//   tobberly_hitch_probe first SCREEN WxH          a fresh start straight into SCREEN
//   tobberly_hitch_probe change STATE SCREEN WxH   from a settled STATE, the game's fade to SCREEN
// Prints the worst frame and the frames over 33 ms. With TOBBERLY_RASTER_CACHE=FOLDER the big
// rasters are kept there as the window keeps them in its data folder (run twice to see both).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "platform/Renderer.h"

namespace {

// Where the worst frame's time went, by frame step (see Engine::Frame).
std::string g_steps;
std::string g_worstSteps;
double g_worst = 0;

double TimedFrame(eng::Engine& engine) {
    auto started = std::chrono::steady_clock::now();
    auto last = started;
    std::string lastName = "begin";
    g_steps.clear();
    engine.stepObserver = [&](const char* name) {
        auto now = std::chrono::steady_clock::now();
        double ms = std::chrono::duration<double, std::milli>(now - last).count();
        if (ms >= 1) {
            g_steps += " " + lastName + "=" + std::to_string(static_cast<int>(ms));
        }
        last = now;
        lastName = name;
    };
    engine.Frame(1.0f / 60.0f, true);
    engine.stepObserver = nullptr;
    auto now = std::chrono::steady_clock::now();
    double ms = std::chrono::duration<double, std::milli>(now - last).count();
    if (ms >= 1) {
        g_steps += " " + lastName + "=" + std::to_string(static_cast<int>(ms));
    }
    double total = std::chrono::duration<double, std::milli>(now - started).count();
    if (total > g_worst) {
        g_worst = total;
        g_worstSteps = g_steps;
    }
    return total;
}

void Report(const std::string& what, const std::vector<double>& frames) {
    size_t worst = 0;
    int over = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        worst = frames[i] > frames[worst] ? i : worst;
        over += frames[i] > 33.0 ? 1 : 0;
    }
    std::printf("%s: worst frame %.1f ms (frame %zu of %zu; ms by step:%s), %d frames over 33 ms\n", what.c_str(),
                frames[worst], worst + 1, frames.size(), g_worstSteps.c_str(), over);
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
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
        std::vector<double> frames;
        for (int i = 0; i < 60; ++i) {
            frames.push_back(TimedFrame(*engine));
        }
        Report(std::string("first frames of ") + argv[2], frames);
        return 0;
    }
    if (mode == "change" && argc >= 5 && std::sscanf(argv[4], "%dx%d", &width, &height) == 2) {
        bench::ScreenFixture fixture;
        if (!fixture.Start(argv[2], width, height, TOBBERLY_BENCH_ASSETS)) {
            std::cerr << fixture.errors.str() << "\n";
            return 1;
        }
        eng::Engine& engine = *fixture.engine;
        if (const char* folder = std::getenv("TOBBERLY_RASTER_CACHE")) {
            engine.backend().GetRenderer().SetRasterCacheFolder(folder);  // as the window does
        }
        for (int i = 0; i < 30; ++i) {
            TimedFrame(engine);
        }
        engine.screens().ChangeWithFade(argv[3], 0.5f, eng::Color::Black());
        std::vector<double> frames;
        for (int i = 0; i < 90; ++i) {
            frames.push_back(TimedFrame(engine));
        }
        Report(std::string(argv[2]) + " to " + argv[3], frames);
        return 0;
    }
    std::cerr << "usage: tobberly_hitch_probe first SCREEN WxH | change STATE SCREEN WxH\n";
    return 2;
}
