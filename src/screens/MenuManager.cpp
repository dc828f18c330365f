/*
 * Drives the menu from stored settings and button calls. Awake fills in missing switch settings
 * and reads the first-start flag, which Start then acts on. The button handlers either change
 * screen, open a popup, or flip a setting and let UpdateSoundButtons carry it to the widgets and
 * the sound manager. The advert runs through a callback that pays the coins and, if the menu still
 * exists, updates its answer text.
 */
#include "screens/MenuManager.h"

#include <ctime>

#include "data/HeroRepository.h"
#include "game/rules/DailyKitchen.h"
#include "game/rules/RunSession.h"

#include "data/CoinManager.h"
#include "data/SettingsKeys.h"
#include "platform/Engine.h"
#include "platform/Switch.h"
#include "platform/Text.h"
#include "screens/ButtonColorChanger.h"
#include "screens/DailyPost.h"

namespace tob {

namespace {

// An advert that finishes after its menu has gone still pays: the coins go through the services
// of whatever screen is there now.
void AddLastRunCoins() {
    if (CoinManager* coins = CoinManager::Instance()) {
        // The amount is read when the advert ends, not when it was started.
        coins->ModifyUserCoins(coins->GetCoinsLastRound());
    }
}

}  // namespace

void MenuManager::Awake() {
    eng::Engine& engine = eng::Engine::Get();
    eng::SettingsStore& settings = engine.settings();
    // kAbsentInMenu has to stay negative: the tests below take a value under zero to mean that
    // nothing was stored, and switch the setting on.
    const int sound = settings.GetInt(SettingsKeys::kSoundEnabled, SettingsKeys::kAbsentInMenu);
    const int music = settings.GetInt(SettingsKeys::kMusicEnabled, SettingsKeys::kAbsentInMenu);
    m_firstTime = settings.GetInt(SettingsKeys::kFirstTime, SettingsKeys::kFirstTimeAbsent);
    if (sound < 0) {
        settings.SetInt(SettingsKeys::kSoundEnabled, SettingsKeys::kSwitchOn);
    }
    if (music < 0) {
        settings.SetInt(SettingsKeys::kMusicEnabled, SettingsKeys::kSwitchOn);
    }
    if (m_coinText) {
        if (auto* text = m_coinText->GetComponent<eng::Text>()) {
            // Instance() is used unchecked, so a CoinManager must exist before a menu with a coin
            // text wakes.
            CoinManager::Instance()->_coinText = TextBinding::For(*text);
        }
    }
    // Has to follow the defaults above, because it reads both settings from the store again.
    UpdateSoundButtons();
    // Music already playing under this name is left to run on instead of being started over.
    if (engine.sound().CurrentMusic() != kMusicName) {
        engine.sound().PlayMusic(kMusicName);
    }
}

void MenuManager::Start() {
    // A daily run whose post did not get through goes out again.
    daily::PostPendingRun();
    if (m_firstTime != SettingsKeys::kFirstTimeYes) {
        return;
    }
    eng::Engine& engine = eng::Engine::Get();
    // The flag is stored before the screen changes, so the next visit to the menu returns early
    // above. The player name is written only in this branch, which leaves a name stored later
    // untouched by further starts.
    m_firstTime = SettingsKeys::kFirstTimeNo;
    engine.settings().SetInt(SettingsKeys::kFirstTime, SettingsKeys::kFirstTimeNo);
    engine.settings().SetString(SettingsKeys::kPlayerName, engine.DeviceIdentifier());
    engine.screens().ChangeWithFade(kTutorialScreen, kSceneFadeSeconds, eng::Color::Black());
}

void MenuManager::Update() {
    if (!eng::Engine::Get().input().GetKeyDown(eng::Key::Escape)) {
        return;
    }
    // Back on the menu closes the top popup, or asks before the game closes.
    if (PopupCount() > 0) {
        CloseCurrentPopup();
    } else {
        OpenPopup(kQuitPopup, nullptr, true);
    }
}

void MenuManager::PlayGame() {
    // Leads to the hub, not to the game screen; PlayDaily is the one that skips the hub.
    eng::Engine::Get().screens().ChangeWithFade(kHubScreen, kSceneFadeSeconds, eng::Color::Black());
}

void MenuManager::PlayDaily() {
    const std::vector<std::string> chefs = daily::ChefsByPrecedence();
    // The clock is read once. Seed, chef and queued run all come from this one day string, so a
    // press around midnight cannot mix two days.
    const std::string day = daily::Day(std::time(nullptr));
    const std::string chef = daily::Chef(day, chefs);
    if (chef.empty()) {
        eng::Log::Error("MenuManager: no chefs, so no daily kitchen");
        return;
    }
    // The run is queued before the change because the screen call carries only a name, a fade time
    // and a colour.
    RunSession::Get().QueueFixedRun(daily::Seed(day), chef, daily::kLevel, day);
    eng::Engine::Get().screens().ChangeWithFade(kGameScreen, kSceneFadeSeconds, eng::Color::Black());
}

void MenuManager::GoToHeroSelect() {
    eng::Engine::Get().screens().Load(kHeroSelectScreen);
}

void MenuManager::GoToTutorial() {
    eng::Engine::Get().screens().Load(kTutorialScreen);
}

void MenuManager::GoToMenu() {
    eng::Engine::Get().screens().Load(kMenuScreen);
}

void MenuManager::CreditsPopup() {
    // Ignores the press while a popup is open, so repeated presses do not stack credits windows.
    if (PopupCount() > 0) {
        return;
    }
    OpenPopup(kCreditsPopup, nullptr, true);
}

void MenuManager::OnSoundButtonPressed() {
    // The stored setting is flipped, not the widget; UpdateSoundButtons then reads it back.
    SettingsKeys::ToggleSwitch(eng::Engine::Get().settings(), SettingsKeys::kSoundEnabled);
    UpdateSoundButtons();
}

void MenuManager::OnMusicButtonPressed() {
    SettingsKeys::ToggleSwitch(eng::Engine::Get().settings(), SettingsKeys::kMusicEnabled);
    UpdateSoundButtons();
}

// The settings are the truth: the switches, their glows and the sound manager follow them.
void MenuManager::UpdateSoundButtons() {
    eng::Engine& engine = eng::Engine::Get();
    const bool soundOn = SettingsKeys::IsSwitchOn(engine.settings(), SettingsKeys::kSoundEnabled);
    const bool musicOn = SettingsKeys::IsSwitchOn(engine.settings(), SettingsKeys::kMusicEnabled);
    // Each widget may be missing and is skipped then; the sound manager is updated regardless.
    if (m_soundButton) {
        m_soundButton->SetIsOn(soundOn, false);
    }
    if (m_musicButton) {
        m_musicButton->SetIsOn(musicOn, false);
    }
    if (m_soundGlow) {
        m_soundGlow->SetEnabled(soundOn);
    }
    if (m_musicGlow) {
        m_musicGlow->SetEnabled(musicOn);
    }
    engine.sound().SetSoundEnabled(soundOn);
    engine.sound().SetMusicEnabled(musicOn);
}

void MenuManager::InitiateCoinIncentiveAd() {
    eng::IRewardedAds& ads = eng::Engine::Get().ads();
    if (!ads.IsReady(kAdvertPlacement)) {
        return;
    }
    // The callback can come after the menu is gone, so it holds a Ref it can test instead of a
    // bare this.
    eng::Ref<MenuManager> self(this);
    ads.Show(kAdvertPlacement, [self](eng::AdResult result) {
        // Just one branch pays for a finished advert: HandleShowResult adds the coins itself, and
        // the other branch does so only without a menu.
        if (self) {
            self->HandleShowResult(result);
        } else if (result == eng::AdResult::Finished) {
            AddLastRunCoins();
        }
    });
}

void MenuManager::HandleShowResult(eng::AdResult result) {
    if (result != eng::AdResult::Finished) {
        return;
    }
    AddLastRunCoins();
    // The coins are already added here, so a missing label costs the player nothing.
    if (incentivizedAdText) {
        if (auto* text = incentivizedAdText->GetComponent<eng::Text>()) {
            text->text = kCoinsAddedText;
        }
    }
}

}  // namespace tob
