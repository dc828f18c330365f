/*
 * Runs the chef selection screen. _currentPrecedence picks the chef; ShowCurrentPrecedence fetches
 * it and InitHeroSelect copies it into the widgets and the cached level, cost and level count.
 * Buying and selecting then work from those cached values and the name on show. Stepping changes
 * the precedence first and swaps the display later, between two fades, while m_changing holds off
 * further steps, purchases and selection. Update maps keys to the same methods.
 */
#include "screens/HeroSelectManager.h"

#include "data/CoinManager.h"
#include "data/HeroData.h"
#include "data/HeroRepository.h"
#include "data/UserSettingsRepository.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "screens/MetaWidgets.h"

namespace tob {

namespace {

// Levels are stored from 0 but shown from 1, so a stored 2 reads "Level 3".
constexpr int kShownLevelOffset = 1;

void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
    if (text) {
        text->text = value;
    }
}

}  // namespace

void HeroSelectManager::Awake() {
    if (m_coinText) {
        if (auto* text = m_coinText->GetComponent<eng::Text>()) {
            // Hands this screen's coin text to the coin manager.
            CoinManager::Instance()->_coinText = TextBinding::For(*text);
        }
    }
    ShowCurrentPrecedence();
}

void HeroSelectManager::ShowCurrentPrecedence() {
    HeroRepository* heroes = HeroRepository::Instance();
    // A missing repository is treated like a missing chef: both clear the display.
    InitHeroSelect(heroes ? heroes->GetHeroWithUpgradesByPrecedence(_currentPrecedence) : std::nullopt);
}

void HeroSelectManager::InitHeroSelect(const std::optional<HeroData>& hero) {
    // The old portrait goes first in either case, so an empty result leaves none behind and a
    // refresh does not stack two.
    if (m_portrait) {
        scene().Destroy(m_portrait.Get());
        m_portrait.Reset();
    }
    if (!hero) {
        SetText(_heroName, "");
        SetText(_heroHealth, "");
        SetText(_heroDescription, "");
        SetText(_upgradeCostText, "");
        SetText(m_levelText, "");
        _upgradeCost = 0;
        m_shownLevel = HeroUpgrades::kLockedLevel;
        // A level count of 0 marks that no chef is shown; UpgradeHero and Select both refuse on
        // it.
        m_levelCount = 0;
        return;
    }
    SetText(_heroDescription, hero->description);
    SetText(_heroName, hero->name);
    SetText(_heroHealth, std::to_string(hero->health));
    _upgradeCost = hero->nextUpgradeCost;
    m_shownLevel = hero->heroLevel;
    m_levelCount = static_cast<int>(hero->upgradeCosts.size());
    const bool locked = m_shownLevel < HeroUpgrades::kOwnedLevel;
    // Levels run from 0 to the count less 1: with three upgrade costs, level 2 gives 2 + 1 >= 3
    // and is the top. A locked chef is never at the top, so its price is still shown.
    const bool maxed = !locked && m_shownLevel + 1 >= m_levelCount;
    SetText(_upgradeCostText, maxed ? std::string(kMaxLevelText) : std::to_string(_upgradeCost));
    SetText(m_levelText, locked ? std::string("Locked") : "Level " + std::to_string(m_shownLevel + kShownLevelOffset));
    SetText(m_upgradeLabel, locked ? "Unlock" : (maxed ? "Top level" : "Upgrade"));
    if (m_portraitContainer) {
        // A locked chef shows the locked silhouette (a portrait path of nothing).
        eng::GameObject* portrait = meta_ui::MakePortrait(scene(), locked ? std::string() : hero->sprite,
                                                          &m_portraitContainer->transform(), m_portraitSize);
        portrait->transform().localPosition = {0, 0, 0};
        m_portrait = portrait;
    }
}

bool HeroSelectManager::ShownHeroOwned() const {
    return m_shownLevel >= HeroUpgrades::kOwnedLevel;
}

void HeroSelectManager::Next() {
    HeroRepository* heroes = HeroRepository::Instance();
    // Steps stop at the last chef instead of wrapping round, and one asked for during a change is
    // dropped, not queued.
    if (m_changing || !heroes || _currentPrecedence >= heroes->GetMaxPrecedence()) {
        return;
    }
    ++_currentPrecedence;
    StartCoroutine(ChangeHeroCoroutine());
}

void HeroSelectManager::Previous() {
    if (m_changing || _currentPrecedence <= 0) {
        return;
    }
    --_currentPrecedence;
    StartCoroutine(ChangeHeroCoroutine());
}

void HeroSelectManager::SetStepping(bool enabled) {
    if (_leftButton) {
        _leftButton->interactable = enabled;
    }
    if (_rightButton) {
        _rightButton->interactable = enabled;
    }
    // Switching off the whole group also covers controls inside it other than the two arrows.
    if (m_canvasGroup) {
        m_canvasGroup->interactable = enabled;
    }
}

eng::Task HeroSelectManager::ChangeHeroCoroutine() {
    m_changing = true;
    SetStepping(false);
    // A copy of the reference for the tween callbacks, which test it each time because the group
    // may go during a fade.
    eng::Ref<eng::CanvasGroup> group = m_canvasGroup;
    auto getAlpha = [group] { return group ? group->alpha : 0.0f; };
    auto setAlpha = [group](float alpha) {
        if (group) {
            group->alpha = alpha;
        }
    };
    if (group) {
        eng::tween::To(group->LifeToken(), getAlpha, setAlpha, 0.0f, kFadeOutSeconds);
    }
    // The swap follows this wait, so the wait must not be shorter than the fade-out or the old
    // chef would be seen changing.
    co_await eng::WaitSeconds{kChangeWaitSeconds};
    ShowCurrentPrecedence();
    if (group) {
        eng::tween::To(group->LifeToken(), getAlpha, setAlpha, 1.0f, kFadeInSeconds);
    }
    co_await eng::WaitSeconds{kSettleSeconds};
    SetStepping(true);
    // Cleared last, once the new chef is shown and settled, so what is bought or selected matches
    // the name on screen.
    m_changing = false;
}

void HeroSelectManager::UpgradeHero() {
    if (m_changing || m_levelCount == 0 || !_heroName) {
        return;
    }
    const bool locked = !ShownHeroOwned();
    // The top level has no further upgrade to buy, so nothing is charged and no sound plays.
    if (!locked && m_shownLevel + 1 >= m_levelCount) {
        return;
    }
    CoinManager* coins = CoinManager::Instance();
    // Having exactly the price is enough: 100 coins buy an upgrade that costs 100.
    if (coins->GetUserDataCoins() < _upgradeCost) {
        eng::Engine::Get().sound().Play(kNotEnoughCoinsSound);
        return;
    }
    eng::Engine::Get().sound().Play(kPurchaseSound);
    coins->ModifyUserCoins(-_upgradeCost);
    // A chef the profile does not list is bought at its unlock price and starts at level 0.
    if (locked) {
        UserSettingsRepository::Instance()->Unlock(_heroName->text);
    } else {
        UserSettingsRepository::Instance()->Upgrade(_heroName->text);
    }
    // Reads the chef again, so the texts and the cached level and cost are those after the
    // purchase; the next press is judged by the new price.
    ShowCurrentPrecedence();
}

void HeroSelectManager::Select() {
    if (m_changing || m_levelCount == 0 || !_heroName) {
        return;
    }
    // A locked chef cannot be taken into a game; the refusal uses the same sound as too few coins.
    if (!ShownHeroOwned()) {
        eng::Engine::Get().sound().Play(kNotEnoughCoinsSound);
        return;
    }
    UserSettingsRepository* profile = UserSettingsRepository::Instance();
    profile->UserData.currentHero = _heroName->text;
    // The choice is stored in the profile and saved before the screen change is requested.
    profile->Save();
    eng::Engine::Get().screens().ChangeWithFade(kGameScreen, kSceneFadeSeconds, eng::Color::Black());
}

void HeroSelectManager::OpenLeaderBoard() {
    // Keeps a second press from stacking another leaderboard over an open popup.
    if (PopupCount() > 0) {
        return;
    }
    OpenPopup(kLeaderboardPopup, nullptr, true);
}

void HeroSelectManager::GoToMenu() {
    eng::Engine::Get().screens().ChangeWithFade(kMenuScreen, kSceneFadeSeconds, eng::Color::Black());
}

void HeroSelectManager::Update() {
    eng::Engine& engine = eng::Engine::Get();
    // Keys are ignored during a screen fade, so one cannot start a second change.
    if (engine.screens().IsFading()) {
        return;
    }
    eng::Input& input = engine.input();
    if (PopupCount() > 0) {
        if (input.GetKeyDown(eng::Key::Escape)) {
            CloseCurrentPopup();
        }
        // Returns whether or not Escape was pressed, so an open popup keeps the arrows and Return
        // from acting on the screen beneath.
        return;
    }
    // One chain, so at most one action runs a frame; with Left and Right pressed together, Left
    // wins.
    if (input.GetKeyDown(eng::Key::Left)) {
        Previous();
    } else if (input.GetKeyDown(eng::Key::Right)) {
        Next();
    } else if (input.GetKeyDown(eng::Key::Return)) {
        Select();
    } else if (input.GetKeyDown(eng::Key::Escape)) {
        GoToMenu();
    }
}

}  // namespace tob
