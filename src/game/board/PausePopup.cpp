/*
 * Builds the pause window and handles its buttons. BuildTemplate creates the widgets, stores the
 * two switches in the popup and connects each button to a method; Start later sets the switches
 * from the saved settings. The switch handlers change the stored setting first, then bring the
 * sound engine and the picture in line with it. Restart and Menu both end in Leave, which shuts
 * the running game down once and fades to the chosen screen.
 */
#include "game/board/PausePopup.h"

#include "data/SettingsKeys.h"
#include "game/board/MapManager.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Switch.h"
#include "platform/Text.h"
#include "ui/WidgetKit.h"

namespace tob {

namespace {
constexpr eng::Vec2 kWindowSize{760, 1010};
constexpr eng::Vec2 kTitlePosition{0, 432};
constexpr eng::Vec2 kTitleSize{480, 80};
constexpr float kTitleFontSize = 58;
constexpr eng::Vec2 kCloseButtonPosition{330, 450};
constexpr eng::Vec2 kCloseButtonSize{130, 130};
constexpr eng::Vec2 kSwitchSize{170, 170};
constexpr float kSwitchY = 210;
// Used with both signs, so the switch centres are 260 apart: 90 stays free between the 170 wide
// switches and 40 between their 220 wide captions.
constexpr float kSwitchX = 130;
constexpr float kSwitchCaptionY = 90;
constexpr eng::Vec2 kSwitchCaptionSize{220, 50};
constexpr float kSwitchCaptionFontSize = 36;
constexpr eng::Vec2 kWideButtonSize{480, 160};
constexpr float kRestartY = -90;
// This is 200 below Restart, which leaves a gap of 40 between buttons 160 high.
constexpr float kMenuY = -290;
}  // namespace

void PausePopup::Start() {
    eng::SettingsStore& settings = eng::Engine::Get().settings();
    if (m_soundButton) {
        m_soundButton->SetIsOn(SettingsKeys::IsSwitchOn(settings, SettingsKeys::kSoundEnabled), false);
    }
    if (m_musicButton) {
        m_musicButton->SetIsOn(SettingsKeys::IsSwitchOn(settings, SettingsKeys::kMusicEnabled), false);
    }
    Popup::Start();
}

void PausePopup::SetGameMapManager(MapManager* manager) {
    m_mapManager = manager;
}

// Gives null when nothing was handed over and the parent scene is not a MapManager, so callers
// check the result.
MapManager* PausePopup::Manager() const {
    if (MapManager* handed = m_mapManager.Get()) {
        return handed;
    }
    return dynamic_cast<MapManager*>(parentScene.Get());
}

void PausePopup::PlayGame() {
    // On a tutorial screen Restart starts that lesson screen again rather than a run: the
    // tutorial never ends in a run's results.
    MapManager* manager = Manager();
    if (manager && manager->IsTutorial()) {
        Leave(eng::Engine::Get().screens().Current());
        return;
    }
    Leave(kGameScreen);
}

void PausePopup::GoToMenu() {
    Leave(kMenuScreen);
}

void PausePopup::Leave(const std::string& screen) {
    if (m_leaving) {
        return;
    }
    // Set before any other work, because Restart or Menu could be pressed again during the one
    // second fade, and a second pass would close the game twice and request another screen change.
    m_leaving = true;
    if (MapManager* manager = Manager()) {
        // Has to run while the controller still exists, so it comes before the screen change is
        // requested.
        manager->CloseGameProperly();
    }
    eng::Engine::Get().screens().ChangeWithFade(screen, kFadeSeconds, eng::Color::Black());
}

void PausePopup::OnSoundButtonPressed() {
    eng::Engine& engine = eng::Engine::Get();
    // The toggled value drives both the engine and the switch picture, so neither can disagree
    // with the stored setting.
    const int value = SettingsKeys::ToggleSwitch(engine.settings(), SettingsKeys::kSoundEnabled);
    engine.sound().SetSoundEnabled(value == SettingsKeys::kSwitchOn);
    if (m_soundButton) {
        m_soundButton->SetIsOn(value == SettingsKeys::kSwitchOn, false);
    }
}

void PausePopup::OnMusicButtonPressed() {
    eng::Engine& engine = eng::Engine::Get();
    const int value = SettingsKeys::ToggleSwitch(engine.settings(), SettingsKeys::kMusicEnabled);
    engine.sound().SetMusicEnabled(value == SettingsKeys::kSwitchOn);
    if (m_musicButton) {
        m_musicButton->SetIsOn(value == SettingsKeys::kSwitchOn, false);
    }
}

eng::GameObject* PausePopup::BuildTemplate(eng::Scene& scene) {
    using namespace popup_ui;
    // PopupRoot fills this in. The widgets are attached to the window, while the popup component
    // sits on the root.
    eng::GameObject* window = nullptr;
    eng::GameObject* root = PopupRoot(scene, "PausePopup", kWindowSize, "UI/PopupFrame", window);
    auto* popup = root->AddComponent<PausePopup>();
    AddOpenAndCloseStates(*popup, *window);
    // The listeners capture this reference instead of a bare pointer and test it first, so a click
    // arriving after the popup is gone does nothing.
    eng::Ref<PausePopup> self(popup);

    OutlinedLabel(scene, window, "Title", "Paused", kTitlePosition, kTitleSize, kTitleFontSize);

    eng::Button* close =
        PopupButton(scene, "CloseButton", window, kCloseButtonPosition, kCloseButtonSize, "UI/ButtonClose", "");
    close->onClick.AddListener([self]() {
        if (self) {
            self->Close();
        }
    });

    eng::Switch* sound =
        MakeSwitch(scene, window, "SoundButton", "UI/SoundOn", "UI/SoundOff", {-kSwitchX, kSwitchY}, kSwitchSize);
    Label(scene, window, "SoundCaption", "Sound", {-kSwitchX, kSwitchCaptionY}, kSwitchCaptionSize,
          kSwitchCaptionFontSize, kTitleInk);
    // Start and the press handler reach the switch through this field; if it stayed empty they
    // would skip it and the picture would not follow the setting.
    popup->m_soundButton = sound;
    sound->onClick.AddListener([self]() {
        if (self) {
            self->OnSoundButtonPressed();
        }
    });

    eng::Switch* music =
        MakeSwitch(scene, window, "MusicButton", "UI/MusicOn", "UI/MusicOff", {kSwitchX, kSwitchY}, kSwitchSize);
    Label(scene, window, "MusicCaption", "Music", {kSwitchX, kSwitchCaptionY}, kSwitchCaptionSize,
          kSwitchCaptionFontSize, kTitleInk);
    popup->m_musicButton = music;
    music->onClick.AddListener([self]() {
        if (self) {
            self->OnMusicButtonPressed();
        }
    });

    eng::Button* restart =
        PopupButton(scene, "RestartButton", window, {0, kRestartY}, kWideButtonSize, "UI/ButtonWide", "Restart");
    restart->onClick.AddListener([self]() {
        if (self) {
            self->PlayGame();
        }
    });
    eng::Button* menu = PopupButton(scene, "MenuButton", window, {0, kMenuY}, kWideButtonSize, "UI/ButtonWide", "Menu");
    menu->onClick.AddListener([self]() {
        if (self) {
            self->GoToMenu();
        }
    });
    return root;
}

}  // namespace tob
