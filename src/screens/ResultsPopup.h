#pragma once

#include "data/Replay.h"

#include <string>

#include "platform/Coroutine.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/RewardedAds.h"
#include "ui/Popup.h"

namespace eng {
class GameObject;
class ObjectPool;
class Scene;
class Text;
}  // namespace eng

namespace tob {

// The popup that closes a run. When it is made it records the run in the profile once: the
// guests served and the points (best and total figures), the run's coins moved into the profile,
// and saves; on its first frame the pacing system is reset for the next run. It offers one
// rewarded advert worth m_adCoinAmount coins and the ways on: play again, watch the run again or
// back to the chefs. After a replay's playback it shows that run's figures and whether they
// came out as recorded, and changes nothing in the profile.
class ResultsPopup : public Popup {
public:
    static constexpr const char* kResourcePath = "PopUps/ResultsPopup";
    static constexpr const char* kAdPlacement = "rewardedVideo";
    static constexpr const char* kGameScreen = "Game";
    static constexpr const char* kChefScreen = "Hub";
    static constexpr const char* kCoinSound = "Coin";
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kAdFeedbackDelaySeconds = 0.5f;
    static constexpr float kAdCoinTextDelaySeconds = 0.5f;
    static constexpr float kCoinTextTweenSeconds = 0.3f;
    static constexpr float kCoinTextScale = 1.25f;
    // The advert's coin amount: this far right of the run's coin text, rising this far.
    static constexpr float kCoinPopupBeside = 90.0f;
    static constexpr float kCoinPopupRise = 60.0f;
    static constexpr int kDefaultAdCoinAmount = 20;
    static inline const eng::Color kCoinFlashColor{1.0f, 0.86f, 0.2f, 1.0f};

    eng::Ref<eng::GameObject> m_adButton;
    int m_adCoinAmount = kDefaultAdCoinAmount;
    eng::Ref<eng::ObjectPool> m_coinAmountAddPool;
    eng::Ref<eng::GameObject> m_newPointsObjects;
    eng::Ref<eng::Text> m_currentPointsField;
    eng::Ref<eng::Text> m_highestPointsField;
    eng::Ref<eng::Text> m_guestsServedField;
    eng::Ref<eng::Text> m_currentCoinsField;
    eng::Ref<eng::Text> m_totalCoinsField;
    eng::Ref<eng::Text> m_titleField;
    eng::Ref<eng::GameObject> m_watchButton;
    // The run's coins as shown; set when the popup is made.
    int m_currentCoin = 0;

    void ShowRewardedAd();
    // Play again: a new run of "Game".
    void PlayGame();
    // Back to the chef carousel, "Hub".
    void GoToMenu();
    // Plays the run that just ended again, from its replay.
    void WatchAgain();

    bool MarkedNewBest() const { return m_newBest; }

    static eng::GameObject* BuildTemplate(eng::Scene& scene);

protected:
    // The bookkeeping of the run, then the base creation step.
    void Awake() override;
    // onOpen, then the pacing system is reset for the next run.
    void Start() override;

private:
    void AdButtonSetup();
    void RecordRun();
    void CountDailyRun(const Replay& run);
    void HandleShowResult(eng::AdResult result);
    eng::Task AdSuccessFeedback();
    void CoinGivenPopup(eng::Vec3 position, int amount);
    void UpdateCoinText(eng::Text* coinText, int value, eng::Color color);
    void Leave(const std::string& screen);

    bool m_recorded = false;
    bool m_newBest = false;
    bool m_leaving = false;
};

}  // namespace tob
