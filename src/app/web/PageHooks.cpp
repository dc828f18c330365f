#include "app/web/PageHooks.h"

#include <emscripten.h>

#include <exception>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ScriptRunner.h"

namespace tob {

namespace {

ScriptRunner* g_runner = nullptr;

// The last answer handed to the page; valid until the next call.
std::string& Answer() {
    static std::string answer;
    return answer;
}

}  // namespace

void InstallPageHooks(ScriptRunner& runner) {
    g_runner = &runner;
}

}  // namespace tob

// The snapshot as one line of JSON, exactly as `dump` writes it (log lines since the previous
// snapshot included).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tobberly_snapshot() {
    if (!tob::g_runner) {
        return "";
    }
    try {
        tob::Answer() = tob::g_runner->DumpText("");
    } catch (const std::exception& e) {
        // Never an exception into the page's script: it cannot read one.
        tob::Answer() = nlohmann::json{{"error", std::string("no snapshot: ") + e.what()}}.dump();
    }
    return tob::Answer().c_str();
}

// Presses the named button through the runner's `press` (an empty answer when it was pressed,
// otherwise why not).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tobberly_press(const char* name) {
    if (!tob::g_runner) {
        return "the game is not running yet";
    }
    const std::string button = name ? name : "";
    if (button.empty() || button.find_first_of(" \t\r\n#") != std::string::npos) {
        tob::Answer() = "press takes one button name";
        return tob::Answer().c_str();
    }
    tob::ScriptResult result;
    try {
        result = tob::g_runner->RunText("press " + button);
    } catch (const std::exception& e) {
        result.failures.push_back(std::string("press failed: ") + e.what());
    }
    tob::Answer().clear();
    for (const std::string& failure : result.failures) {
        tob::Answer() += (tob::Answer().empty() ? "" : "\n") + failure;
    }
    return tob::Answer().c_str();
}

// Where a target (`button NAME`, `card ROW COL`) is on the canvas, as {"x":..,"y":..} in the
// canvas's pixels; an empty answer when there is none now.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tobberly_locate(const char* target) {
    tob::Answer().clear();
    if (tob::g_runner && target) {
        if (std::optional<eng::Vec2> point = tob::g_runner->Locate(target)) {
            tob::Answer() = nlohmann::json{{"x", point->x}, {"y", point->y}}.dump();
        }
    }
    return tob::Answer().c_str();
}
