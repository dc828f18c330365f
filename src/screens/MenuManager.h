#pragma once

#include "platform/Object.h"
#include "platform/RewardedAds.h"
#include "ui/BaseEngine.h"

namespace eng {
class Switch;
}

namespace tob {

class ButtonColorChanger;

// Controller of the main menu, where the game starts. On the very first start it records that
// the first start has happened, gives the player the device's identifier as the leaderboard name
// and sends the player to the tutorial; otherwise it offers play, the chef screen, the tutorial,
// the credits, the sound and music switches and a rewarded advert that adds the last run's coins
// to the player's coins once more for every advert watched to the end.
class MenuManager : public BaseEngine {
public:
    static constexpr float kSceneFadeSeconds = 1.0f;
    static constexpr const char* kHubScreen = "Hub";
    static constexpr const char* kGameScreen = "Game";
    static constexpr const char* kHeroSelectScreen = "HeroSelect";
    static constexpr const char* kTutorialScreen = "Tutorial";
    static constexpr const char* kMenuScreen = "Menu";
    static constexpr const char* kCreditsPopup = "PopUps/CreditsPopup";
    static constexpr const char* kAdvertPlacement = "rewardedVideo";
    static constexpr const char* kCoinsAddedText = "Coins added to your account!";
    static constexpr const char* kQuitPopup = "PopUps/QuitPopup";
    static constexpr const char* kMusicName = "music";

    eng::Ref<eng::Switch> m_musicButton;
    eng::Ref<eng::Switch> m_soundButton;
    // The object whose text answers the advert.
    eng::Ref<eng::GameObject> incentivizedAdText;
    int m_firstTime = 1;
    // Screen widgets beyond the named ones: the coin display and the switches' glows.
    eng::Ref<eng::GameObject> m_coinText;
    eng::Ref<ButtonColorChanger> m_soundGlow;
    eng::Ref<ButtonColorChanger> m_musicGlow;

    // Buttons of the menu.
    void PlayGame();
    // Today's daily kitchen: the day's seed and chef, straight onto the game screen.
    void PlayDaily();
    void GoToHeroSelect();
    void GoToTutorial();
    void GoToMenu();
    void CreditsPopup();
    void OnSoundButtonPressed();
    void OnMusicButtonPressed();
    void InitiateCoinIncentiveAd();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void UpdateSoundButtons();
    void HandleShowResult(eng::AdResult result);
};

}  // namespace tob
