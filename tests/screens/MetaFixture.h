#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ScriptRunner.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "screens/MetaScreens.h"
#include "support/TempDir.h"

namespace meta_test {

// A headless engine with the menu and chef screens registered, a fresh data directory and the
// script runner. "Game" and "Tutorial" are blank stand-ins when nobody else has registered them,
// so the scene changes have somewhere to go.
class MetaFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = testing_support::TestTempDir("meta");
        eng::Log::SetEcho(false);
    }

    void TearDown() override {
        runner.reset();
        engine.reset();
        std::filesystem::remove_all(dataDir);
        eng::Log::SetEcho(true);
    }

    // Starts the engine; files written into dataDir before this are what the game finds.
    void Start(int width = 1080, int height = 1920) {
        eng::EngineOptions options;
        options.headless = true;
        options.headlessWidth = width;
        options.headlessHeight = height;
        options.assetsDir = TOBBERLY_TEST_ASSETS;
        options.dataDir = dataDir;
        engine = eng::Engine::Create(options);
        ASSERT_TRUE(engine);
        tob::RegisterMetaScreens(*engine);
        for (const char* blank : {"Game", "Tutorial"}) {
            if (!engine->screens().Has(blank)) {
                engine->screens().Register(blank, [](eng::Scene&, const eng::ScreenTuning&) {});
            }
        }
        runner = std::make_unique<tob::ScriptRunner>(*engine, dumps, errors);
    }

    // Runs script lines; every expect must hold.
    void Run(const std::string& script) {
        tob::ScriptResult result = runner->RunText(script);
        std::string failures;
        for (const std::string& failure : result.failures) {
            failures += failure + "\n";
        }
        ASSERT_EQ(result.exitStatus, 0) << failures << errors.str();
    }

    std::string Text(const std::string& key) {
        nlohmann::json snapshot = runner->Snapshot("");
        if (!snapshot.contains("texts") || !snapshot["texts"].contains(key)) {
            return "(absent)";
        }
        return snapshot["texts"][key].get<std::string>();
    }

    std::string ProfilePath() const {
        return eng::files::Join(dataDir, "userData.json");
    }
    std::string ProfileText() const {
        return eng::files::ReadText(ProfilePath()).value_or("");
    }
    nlohmann::json Profile() const {
        return nlohmann::json::parse(ProfileText());
    }
    // A profile as the game writes it, with these chefs owned at these levels.
    void WriteProfile(int coins, const std::vector<std::pair<std::string, int>>& owned, int coinsLastRound = 0) {
        nlohmann::ordered_json upgrades = nlohmann::ordered_json::array();
        for (const auto& [name, level] : owned) {
            upgrades.push_back({{"heroName", name}, {"upgradeLevel", level}});
        }
        nlohmann::ordered_json profile = {
            {"currentHero", "Pavok"}, {"coins", coins},          {"coinsLastRound", coinsLastRound},
            {"highestScore", 0},      {"totalScore", 0},         {"highestGuest", 0},
            {"totalGuest", 0},        {"heroUpgrades", upgrades}};
        ASSERT_TRUE(eng::files::WriteTextAtomic(ProfilePath(), profile.dump()));
    }

    std::vector<std::string> Sounds() {
        return engine->sound().TakeRecentPlays();
    }
    static bool Has(const std::vector<std::string>& sounds, const std::string& name) {
        return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
    }

    std::string dataDir;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<tob::ScriptRunner> runner;
    std::ostringstream dumps;
    std::ostringstream errors;
};

}  // namespace meta_test
