#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "data/UserSettingsRepository.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UiInput.h"
#include "screens/GamePopups.h"
#include "support/TempDir.h"
#include "ui/BaseEngine.h"

namespace tob::testing_popups {

// A headless engine with the game's assets, the game's popup templates and a bare screen: a
// canvas and a BaseEngine controller that opens popups on it. "Game", "Hub" and "Menu" are empty
// screens, so the popups' ways out can be followed.
class PopupFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::EngineOptions options;
        options.headless = true;
        options.headlessWidth = 270;
        options.headlessHeight = 480;
        options.assetsDir = TOBBERLY_TEST_ASSETS;
        options.dataDir = testing_support::TestTempDir("popups");
        engine = eng::Engine::Create(options);
        ASSERT_TRUE(engine);
        RegisterGamePopups(*engine);
        engine->screens().Register("Popups", [this](eng::Scene& scene, const eng::ScreenTuning&) {
            eng::GameObject* canvasObject = scene.CreateObject("Canvas");
            canvasObject->AddComponent<eng::Canvas>();
            controller = scene.CreateObject("Controller")->AddComponent<BaseEngine>();
            controller->canvas = canvasObject;
        });
        for (const char* name : {"Game", "Hub", "Menu"}) {
            engine->screens().Register(name, [](eng::Scene&, const eng::ScreenTuning&) {});
        }
        engine->screens().LoadNow("Popups");
        Frames(1);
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
        Frames(static_cast<int>(seconds / kFrame + 0.5f));
    }

    // Opens a popup through the stack and waits until it is placed.
    template <typename T>
    T* Open(const std::string& path, bool darken = true) {
        controller->OpenPopup(path, nullptr, darken);
        for (int i = 0; i < 10 && !FindPopup<T>(); ++i) {
            Frames(1);
        }
        return FindPopup<T>();
    }

    template <typename T>
    T* FindPopup() const {
        eng::GameObject* top = controller ? controller->GetCurrentPopup() : nullptr;
        return top ? top->GetComponent<T>() : nullptr;
    }

    // Presses a button by object name and lets its click fire.
    void Press(const std::string& name) {
        eng::Button* button = eng::FindTopmostButton(scene(), name);
        ASSERT_NE(button, nullptr) << "no active button " << name;
        button->Press();
        Wait(eng::Button::kClickDelay + 2 * kFrame);
    }

    bool ButtonShown(const std::string& name) const {
        return eng::FindTopmostButton(engine->scene(), name);
    }

    // The profile as the file on disk holds it.
    nlohmann::json ProfileFile() const {
        std::ifstream in(UserSettingsRepository::Instance()->ProfilePath());
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    }

    std::unique_ptr<eng::Engine> engine;
    BaseEngine* controller = nullptr;
};

}  // namespace tob::testing_popups
