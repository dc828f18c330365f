#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/GameWiring.h"
#include "app/ScriptRunner.h"
#include "game/board/MapManager.h"
#include "game/cards/Card.h"
#include "game/cards/CardRepository.h"
#include "game/cards/Hero.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "support/TempDir.h"

namespace tob::testing_board {

// A headless engine with the game's screens registered and the script runner in-process. Scripts
// run through Script(), which fails the test with the runner's messages when a line fails.
class BoardFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = ScriptRunner::kFrameSeconds;
    static constexpr uint64_t kSeed = 7;

    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::EngineOptions options;
        options.headless = true;
        options.assetsDir = TOBBERLY_TEST_ASSETS;
        options.dataDir = testing_support::TestTempDir("board");
        engine = eng::Engine::Create(options);
        ASSERT_TRUE(engine);
        runner = std::make_unique<ScriptRunner>(*engine, dumps, errors);
        RegisterGame(*engine, runner.get());
        eng::Random::Seed(kSeed);
    }

    void TearDown() override {
        // Leave the screen first so every object runs OnDestroy and takes itself off the static
        // events, as a screen change in the game does.
        engine->screens().Register("TestEnd", [](eng::Scene&, const eng::ScreenTuning&) {});
        engine->screens().LoadNow("TestEnd");
        runner.reset();
        engine.reset();
        eng::Log::SetEcho(true);
    }

    // Runs script lines; every line must succeed and every expect hold.
    void Script(const std::string& text) {
        ScriptResult result = runner->RunText(text);
        std::string messages;
        for (const std::string& failure : result.failures) {
            messages += failure + "\n";
        }
        ASSERT_EQ(result.exitStatus, 0) << messages << errors.str();
    }

    // The game screen, dealt and idle.
    void StartGame() {
        Script("screen Game\nwait 3\nexpect /busy == 0\n");
    }

    nlohmann::json Snap() {
        return runner->Snapshot("");
    }
    void Frames(int count) {
        runner->Frames(count);
    }
    void Wait(float seconds) {
        Frames(static_cast<int>(seconds / kFrame + 0.999f));
    }

    MapManager* Manager() {
        return engine->scene().FindObjectOfType<MapManager>();
    }
    tob::Hero* Chef() {
        return Manager()->Hero.Get();
    }
    CardRepository* Registry() {
        return engine->scene().FindObjectOfType<CardRepository>();
    }
    Card* CardAt(int row, int col) {
        return Registry()->GetCardAtPoint({static_cast<float>(row), static_cast<float>(col)});
    }
    // The snapshot entry of the card at a position (null json when there is none).
    nlohmann::json CardJson(int row, int col) {
        const nlohmann::json snapshot = Snap();
        for (const nlohmann::json& card : snapshot["cards"]) {
            if (card["row"] == row && card["col"] == col) {
                return card;
            }
        }
        return nullptr;
    }

    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<ScriptRunner> runner;
    std::ostringstream dumps;
    std::ostringstream errors;
};

}  // namespace tob::testing_board
