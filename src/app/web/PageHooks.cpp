#include "app/web/PageHooks.h"

#include <emscripten.h>

#include <exception>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ScriptRunner.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"

namespace tob {

namespace {

ScriptRunner* g_runner = nullptr;

// The last answer handed to the page; valid until the next call.
std::string& Answer() {
    static std::string answer;
    return answer;
}

std::map<int, std::string>& HttpProbes() {
    static std::map<int, std::string> probes;
    return probes;
}

int& NextHttpProbe() {
    static int next = 1;
    return next;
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
        tob::Answer() = tob::g_runner->SnapshotLine("");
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

// Fetches a URL through the game's own HTTP client (the one the leaderboards use) and returns a
// number for tobberly_http_result; the answer arrives on a later frame, like the game's.
extern "C" EMSCRIPTEN_KEEPALIVE int tobberly_http_get(const char* url) {
    const int id = tob::NextHttpProbe()++;
    tob::HttpProbes()[id] = "";
    eng::Engine::Get().http().Get(url ? url : "", [id](const eng::HttpResult& result) {
        tob::HttpProbes()[id] = nlohmann::json{
            {"networkError", result.networkError},
            {"status", result.status},
            {"body", result.body},
            {"error", result.error}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    });
    return id;
}

// The answer to a tobberly_http_get as JSON (networkError, status, body, error); empty while it
// is on its way. An answer is handed out once.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tobberly_http_result(int id) {
    tob::Answer().clear();
    auto found = tob::HttpProbes().find(id);
    if (found != tob::HttpProbes().end() && !found->second.empty()) {
        tob::Answer() = std::move(found->second);
        tob::HttpProbes().erase(found);
    }
    return tob::Answer().c_str();
}
