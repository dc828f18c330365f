#pragma once
// The real game's screens headless, each brought to a state a player sees: the menu, the chef
// carousel (hub), a game mid-run with every kind of card out, and the results popup after a run.
// Shared by the screens benchmark and the frame probe that callgrind and the floor programs use.

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameWiring.h"
#include "app/ScriptRunner.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace bench {

inline const std::vector<std::string>& ScreenStates() {
    static const std::vector<std::string> names{"menu", "hub", "game", "results"};
    return names;
}

// The script that brings a fresh engine to a state (empty for an unknown name).
inline std::string ScreenScript(const std::string& state) {
    if (state == "menu") {
        return "screen Menu\nwait 2\n";
    }
    if (state == "hub") {
        return "screen Hub\nwait 2\n";
    }
    const std::string game =
        "screen Game\nwait 3\n"
        "set card 0 0 guest HaGow:1,SiewMai:2 timer 5 max 8\n"
        "set card 0 2 hazard timer 3\n"
        "set card 2 0 cookie\n"
        "set card 2 2 reward Coin 5\n"
        "set hero food HaGow 2\n"
        "set hero food SiewMai 1\n"
        "tap 1 2\nwait 2\ntap 0 2\nwait 2\n";
    if (state == "game") {
        return game;
    }
    if (state == "results") {
        // The chef stands at 0 2: the last heart goes on the hazard below it.
        return game +
               "set hero health 1\nset card 1 2 hazard timer 4\ntap 1 2\nwait 6\n"
               "expect /popups == [\"PopUps/ResultsPopup\"]\n";
    }
    return {};
}

struct ScreenFixture {
    std::unique_ptr<eng::Engine> engine;
    std::ostringstream dumps;
    std::ostringstream errors;
    std::unique_ptr<tob::ScriptRunner> runner;

    // False (with the reason in `errors`) when the state cannot be reached.
    bool Start(const std::string& state, int width, int height, const std::string& assetsDir) {
        eng::Log::SetEcho(false);
        eng::EngineOptions options;
        options.headless = true;
        options.headlessWidth = width;
        options.headlessHeight = height;
        options.assetsDir = assetsDir;
        options.dataDir = (std::filesystem::temp_directory_path() / ("tobberly-bench-" + state)).string();
        std::filesystem::remove_all(options.dataDir);
        eng::Random::Seed(7);
        engine = eng::Engine::Create(options);
        if (!engine) {
            errors << "no engine";
            return false;
        }
        runner = std::make_unique<tob::ScriptRunner>(*engine, dumps, errors);
        tob::RegisterGame(*engine, runner.get());
        engine->settings().SetInt("firstTime", 0);  // no tutorial on the way
        std::string script = ScreenScript(state);
        if (script.empty()) {
            errors << "unknown state " << state;
            return false;
        }
        return runner->RunText(script).exitStatus == 0;
    }
};

}  // namespace bench
