#pragma once

#include "data/Singleton.h"
#include "data/TextBinding.h"
#include "platform/Math.h"
#include "platform/Tween.h"

namespace tob {

class UserSettingsRepository;

// Counts the coins earned in the current run, moves them into the profile at the end of the run
// and pays for unlocks and upgrades. A coin text of the screen, when one is bound, shows the
// changes with a short colour flash and a bounce.
class CoinManager : public Singleton<CoinManager> {
public:
    static constexpr float kFlashSeconds = 0.1f;
    static constexpr float kFlashScale = 1.25f;
    static inline const eng::Color kGainColor{1.0f, 0.86f, 0.2f, 1.0f};
    static inline const eng::Color kSpendColor{0.92f, 0.18f, 0.16f, 1.0f};

    // Coins earned in the current run; 0 when the service is created.
    int Coins = 0;
    // The coin text of this screen (set in the screen); may be unbound. The food tray reads it as
    // the point thrown coins fly to.
    TextBinding _coinText;

    // Coins += value, then shows Coins flashing the gain colour.
    void AddCoins(int value);
    // The profile's coins += coinValue (negative to pay), saved at once, then shown flashing the
    // spend colour when coinValue < 0 and the gain colour otherwise.
    void ModifyUserCoins(int coinValue);
    // Moves the run's coins into the profile (coinsLastRound and coins) without writing the file;
    // a run without coins leaves coinsLastRound as it was. The caller saves.
    void SaveCoins();

    int GetUserDataCoins() const;
    int GetCurrentCoins() const;
    int GetCoinsLastRound() const;
    eng::GameObject* GetCoinsUITextObject() const;

protected:
    // Its own on-creation step: nothing to do (it becomes registered through Instance).
    void OnCreate() override;

private:
    void UpdateCoinText(int value, eng::Color color);
    static UserSettingsRepository* Profile();

    // The widget's own colour and scale while a flash runs, so that a flash started during
    // another returns to them rather than to the colour in between.
    eng::Color m_restingColor;
    float m_restingScale = 1.0f;
    eng::TweenHandle m_colorFlash;
    eng::TweenHandle m_scaleFlash;
};

}  // namespace tob
