#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/CoinManager.h"
#include "game/rules/RewardManager.h"
#include "game/tray/FoodTrayController.h"
#include "game/tray/FoodTrayTemplates.h"
#include "game/tray/FoodTrayUI.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/Text.h"
#include "support/TempDir.h"
#include "support/TrayShown.h"
#include "ui/FloatingText.h"

namespace tob::testing_tray {

// A headless engine on a 1080×1920 screen with the game screen's camera and the tray built on
// its canvas as the game builds it, counters revealed. The chef's health label stands apart.
class TrayFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kCameraHalfHeight = 9.6f;
    static constexpr float kCameraMinHalfWidth = 5.4f;

    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::EngineOptions options;
        options.headless = true;
        options.assetsDir = TOBBERLY_TEST_ASSETS;
        options.dataDir = testing_support::TestTempDir("tray");
        engine = eng::Engine::Create(options);
        ASSERT_TRUE(engine);
        engine->screens().Register("Tray", [this](eng::Scene& scene, const eng::ScreenTuning&) {
            eng::GameObject* cameraObject = scene.CreateObject("Main Camera");
            cameraObject->tag = "MainCamera";
            cameraObject->transform().localPosition = {0, 0, -10};
            camera = cameraObject->AddComponent<eng::Camera>();
            camera->orthographicSize = kCameraHalfHeight;
            camera->minHalfWidth = kCameraMinHalfWidth;
            eng::GameObject* canvas = scene.CreateObject("Canvas");
            canvas->AddComponent<eng::Canvas>();
            hud = BuildFoodTrayHud(scene, *canvas);
            tray = hud.tray;
            for (const auto& slot : hud.foodSlots) {
                slot->SetActive(true);
            }
            health = scene.CreateObject("Health")->AddComponent<eng::Text>("3");
        });
        engine->screens().LoadNow("Tray");
        Frames(1);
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
    // Whole frames, rounded to the nearest.
    void Wait(float seconds) {
        Frames(static_cast<int>(seconds / kFrame + 0.5f));
    }

    std::vector<std::string> Sounds() {
        return engine->sound().TakeRecentPlays();
    }
    int Count(const std::vector<std::string>& sounds, const std::string& name) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }

    // The tray's shown pooled objects of one template (by the name its root carries: "AmountText",
    // "Coin", "Heart", "HaGow", ...) whose text reads `text` (any text when empty).
    std::vector<eng::GameObject*> Shown(const std::string& name, const std::string& text = "") {
        return testing_support::ShownOnTray(*tray, name, text);
    }

    // Runs frames for `seconds` and counts how many objects of that template were lent out
    // (an object counts again each time it is lent again).
    int CountLent(const std::string& name, float seconds) {
        std::vector<eng::GameObject*> before = Shown(name);
        int lent = static_cast<int>(before.size());
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5f); ++frame) {
            Frames(1);
            std::vector<eng::GameObject*> now = Shown(name);
            for (eng::GameObject* object : now) {
                if (std::find(before.begin(), before.end(), object) == before.end()) {
                    ++lent;
                }
            }
            before = now;
        }
        return lent;
    }

    // A floating object starts rising in the frame it is placed: check where it started.
    static void ExpectRisingFrom(const eng::GameObject& object, eng::Vec3 start) {
        EXPECT_EQ(object.transform().localPosition.x, start.x);
        EXPECT_GE(object.transform().localPosition.y, start.y);
        EXPECT_LT(object.transform().localPosition.y, start.y + 2.0f);
    }

    // An amount about a display of the tray starts under the bar and sinks.
    static void ExpectSinkingFrom(const eng::GameObject& object, eng::Vec3 start) {
        EXPECT_EQ(object.transform().localPosition.x, start.x);
        EXPECT_LE(object.transform().localPosition.y, start.y);
        EXPECT_GT(object.transform().localPosition.y, start.y - 2.0f);
    }

    eng::Vec3 CounterPosition(const eng::Ref<FoodTrayUI>& counter) {
        return counter->transform().Position();
    }

    std::unique_ptr<eng::Engine> engine;
    eng::Camera* camera = nullptr;
    FoodTrayHud hud;
    FoodTrayController* tray = nullptr;
    eng::Text* health = nullptr;
};

}  // namespace tob::testing_tray
