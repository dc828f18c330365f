/*
 * Starts a fresh engine before a test and drops it afterwards, and steps time for the test in
 * fixed frames rather than by the real clock. A fixture built on this one must run this SetUp
 * before its own, since the scene and the service pointers are not there until then.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/DataSources.h"
#include "game/rules/PacingSystem.h"
#include "game/rules/RewardManager.h"
#include "game/tray/FoodTrayController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "support/HeadlessEngine.h"

namespace tob::testing_progression {

// A headless engine with the game's assets, an empty screen and the progression services: the
// pacing system (counting moves of an event of its own), the reward manager and a food tray.
class ProgressionFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::EngineOptions options = testing_support::HeadlessOptions("tobberly-prog", 270, 480);
        engine = eng::Engine::Create(options);
        ASSERT_TRUE(engine);
        engine->screens().Register("Empty", [](eng::Scene&, const eng::ScreenTuning&) {});
        engine->screens().LoadNow("Empty");
        // A fixed seed makes the random draws the same on each run.
        eng::Random::Seed(2024);
        pacing = PacingSystem::Instance();
        pacing->SetMoveEvent(&moves);
        rewards = RewardManager::Instance();
        tray = scene().CreateObject("FoodTray")->AddComponent<FoodTrayController>();
        Frames(1);
        // Drops the sounds of the setup, so the first read in a test starts clean.
        engine->sound().TakeRecentPlays();
    }

    void TearDown() override {
        engine.reset();
        eng::Log::SetEcho(true);
    }

    eng::Scene& scene() {
        return engine->scene();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->Frame(kFrame);
        }
    }
    void Wait(float seconds) {
        // The cast cuts off part of a frame and the extra frame makes up for it. Wait(0.01f) is
        // 0.6 of a frame, cut to 0, and still runs one.
        Frames(static_cast<int>(seconds / kFrame) + 1);
    }
    std::vector<std::string> Sounds() {
        return engine->sound().TakeRecentPlays();
    }

    std::unique_ptr<eng::Engine> engine;
    eng::Event<> moves{"test moves"};
    PacingSystem* pacing = nullptr;
    RewardManager* rewards = nullptr;
    FoodTrayController* tray = nullptr;
};

}  // namespace tob::testing_progression
