#pragma once

#include <optional>
#include <string>

#include "platform/Coroutine.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "ui/BaseEngine.h"

namespace eng {
class Button;
class CanvasGroup;
class Text;
}  // namespace eng

namespace tob {

struct HeroData;

// Controller of the older chef screen "HeroSelect": one chef at a time, stepped through with
// previous and next, with its description, an upgrade (or, for a chef the profile does not list,
// an unlock) for coins, the choice of the chef for a run, and the leaderboard popup. While the
// shown chef changes, the stepping buttons and the chef's widgets take no presses.
class HeroSelectManager : public BaseEngine {
public:
    static constexpr float kFadeOutSeconds = 0.25f;
    static constexpr float kChangeWaitSeconds = 0.3f;
    static constexpr float kFadeInSeconds = 0.25f;
    static constexpr float kSettleSeconds = 0.25f;
    static constexpr float kSceneFadeSeconds = 1.0f;
    static constexpr const char* kLeaderboardPopup = "PopUps/LeaderboardManagerPopup";
    static constexpr const char* kGameScreen = "Game";
    static constexpr const char* kMenuScreen = "Menu";
    static constexpr const char* kNotEnoughCoinsSound = "NOGO";
    static constexpr const char* kPurchaseSound = "PurchaseItem";
    static constexpr const char* kMaxLevelText = "MAX";

    int _currentPrecedence = 0;
    eng::Ref<eng::Text> _heroDescription;
    eng::Ref<eng::Text> _heroName;
    eng::Ref<eng::Text> _heroHealth;
    int _upgradeCost = 0;
    eng::Ref<eng::Text> _upgradeCostText;
    eng::Ref<eng::Button> _leftButton;
    eng::Ref<eng::Button> _rightButton;
    // The widgets that fade while the chef changes.
    eng::Ref<eng::CanvasGroup> m_canvasGroup;
    // Screen widgets beyond the named ones: the shown chef's portrait, level and button caption.
    eng::Ref<eng::GameObject> m_portraitContainer;
    eng::Vec2 m_portraitSize{520, 520};
    eng::Ref<eng::Text> m_levelText;
    eng::Ref<eng::Text> m_upgradeLabel;
    eng::Ref<eng::GameObject> m_coinText;

    // Buttons of the screen.
    void Previous();
    void Next();
    void Select();
    void UpgradeHero();
    void OpenLeaderBoard();
    void GoToMenu();

    // Whether the shown chef is one the profile lists.
    bool ShownHeroOwned() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void InitHeroSelect(const std::optional<HeroData>& hero);
    void ShowCurrentPrecedence();
    eng::Task ChangeHeroCoroutine();
    void SetStepping(bool enabled);

    int m_shownLevel = 0;
    int m_levelCount = 0;
    bool m_changing = false;
    eng::Ref<eng::GameObject> m_portrait;
};

}  // namespace tob
