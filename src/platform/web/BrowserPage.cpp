#include "platform/web/BrowserPage.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Files.h"

namespace eng {

namespace {

// Enough recent frames to cover a few seconds of play.
constexpr size_t kKeptFrames = 600;

struct FrameRecord {
    std::vector<double> workMs;
    std::vector<double> intervalMs;
    size_t next = 0;
    long long frames = 0;
    double lastStartMs = 0;

    void Add(double work, double interval) {
        if (workMs.size() < kKeptFrames) {
            workMs.push_back(work);
            intervalMs.push_back(interval);
        } else {
            workMs[next] = work;
            intervalMs[next] = interval;
        }
        next = (next + 1) % kKeptFrames;
    }
};

struct BrowserLoop {
    Engine* engine = nullptr;
    bool dataChanged = false;
    FrameRecord record;
};

BrowserLoop& Loop() {
    static BrowserLoop loop;
    return loop;
}

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void OneFrame(void* user) {
    auto* loop = static_cast<BrowserLoop*>(user);
    const double start = NowMs();
    const double interval = loop->record.frames > 0 ? start - loop->record.lastStartMs : 0;
    loop->record.lastStartMs = start;
    if (!loop->engine->WindowFrame()) {
        emscripten_cancel_main_loop();
    }
    if (loop->dataChanged) {
        loop->dataChanged = false;
        // The page's storage helper (web/pre.js) coalesces overlapping copies.
        EM_ASM({
            if (Module.tobberlySyncData) Module.tobberlySyncData();
        });
    }
    if (loop->record.frames == 0) {
        // The page takes its loading screen away once the first frame is on the canvas.
        EM_ASM({
            Module.tobberlyFirstFrameMs = performance.now();
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    }
    ++loop->record.frames;
    if (loop->record.frames > 1) {
        loop->record.Add(NowMs() - start, interval);
    }
}

nlohmann::json Summary(std::vector<double> values) {
    if (values.empty()) {
        return nlohmann::json::object();
    }
    std::sort(values.begin(), values.end());
    auto at = [&values](double fraction) {
        return values[std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())))];
    };
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    return {{"mean", mean}, {"median", at(0.5)}, {"p95", at(0.95)}, {"max", values.back()}};
}

}  // namespace

void RunBrowserLoop(Engine& engine) {
    BrowserLoop& loop = Loop();
    loop.engine = &engine;
    const std::string dataDir = engine.DataDirectory();
    files::SetChangeObserver([dataDir](const std::string& path) {
        if (path.rfind(dataDir, 0) == 0) {
            Loop().dataChanged = true;
        }
    });
    // The page's animation frames set the pace (0); the call does not come back (1).
    emscripten_set_main_loop_arg(&OneFrame, &loop, 0, 1);
}

void BrowserTextInput(bool active) {
    EM_ASM({
        if (Module.tobberlyTextInput) Module.tobberlyTextInput(!!$0);
    }, active ? 1 : 0);
}

void ResetBrowserFrameStats() {
    FrameRecord& record = Loop().record;
    record.workMs.clear();
    record.intervalMs.clear();
    record.next = 0;
}

const char* BrowserFrameStatsJson() {
    static std::string text;
    const FrameRecord& record = Loop().record;
    nlohmann::json stats = {{"frames", record.frames},
                            {"sampled", record.workMs.size()},
                            {"workMs", Summary(record.workMs)},
                            {"intervalMs", Summary(record.intervalMs)}};
    text = stats.dump();
    return text.c_str();
}

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE const char* tobberly_frame_stats() {
    return eng::BrowserFrameStatsJson();
}

extern "C" EMSCRIPTEN_KEEPALIVE void tobberly_reset_frame_stats() {
    eng::ResetBrowserFrameStats();
}

// What the page's text field received, for the focused text field of the game.
extern "C" EMSCRIPTEN_KEEPALIVE void tobberly_type(const char* text) {
    if (eng::Engine* engine = eng::Engine::TryGet(); engine && text) {
        engine->input().QueueText(text);
    }
}

// A key the page's text field handles itself: 0 Backspace, 1 Return (down and up in one frame).
extern "C" EMSCRIPTEN_KEEPALIVE void tobberly_key(int which) {
    eng::Engine* engine = eng::Engine::TryGet();
    if (!engine || (which != 0 && which != 1)) {
        return;
    }
    const eng::Key key = which == 0 ? eng::Key::Backspace : eng::Key::Return;
    engine->input().QueueKey(key, true);
    engine->input().QueueKey(key, false);
}

// One frame now, outside the page's animation frames: a page being hidden gets no more of those,
// and the game should still see itself going to the background before it stops.
extern "C" EMSCRIPTEN_KEEPALIVE void tobberly_frame_now() {
    if (eng::Loop().engine) {
        eng::OneFrame(&eng::Loop());
    }
}
