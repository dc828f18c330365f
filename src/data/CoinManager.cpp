/*
 * Keeps two balances: the run's counter in Coins and the lasting total in the profile. AddCoins
 * touches only the counter, ModifyUserCoins only the profile, and SaveCoins moves the first into
 * the second. Both changing paths that show a result end in UpdateCoinText, which restarts one
 * shared pair of flash tweens.
 */
#include "data/CoinManager.h"

#include <string>

#include "data/UserSettingsRepository.h"
#include "platform/Log.h"
#include "platform/Math.h"

namespace tob {

void CoinManager::OnCreate() {
}

UserSettingsRepository* CoinManager::Profile() {
    return UserSettingsRepository::Instance();
}

void CoinManager::AddCoins(int value) {
    Coins = eng::SaturatingAdd(Coins, value);
    UpdateCoinText(Coins, kGainColor);
}

void CoinManager::ModifyUserCoins(int coinValue) {
    UserSettingsRepository* profile = Profile();
    if (!profile) {
        eng::Log::Error("coins not changed by " + std::to_string(coinValue) + ": no profile service");
        return;
    }
    profile->UserData.coins = eng::SaturatingAdd(profile->UserData.coins, coinValue);
    profile->Save();
    UpdateCoinText(profile->UserData.coins, coinValue < 0 ? kSpendColor : kGainColor);
}

void CoinManager::SaveCoins() {
    if (Coins == 0) {
        return;
    }
    UserSettingsRepository* profile = Profile();
    // Returns before Coins is cleared, so the run's coins stay in the counter and a later call can
    // still move them.
    if (!profile) {
        eng::Log::Error("the run's " + std::to_string(Coins) + " coins not kept: no profile service");
        return;
    }
    // With Coins 30 and a profile of 100, this leaves coinsLastRound 30, coins 130 and Coins 0.
    // Clearing comes last because both lines above read it; a second call then stops at the zero
    // test and adds nothing twice.
    profile->UserData.coinsLastRound = Coins;
    profile->UserData.coins = eng::SaturatingAdd(profile->UserData.coins, Coins);
    Coins = 0;
}

int CoinManager::GetUserDataCoins() const {
    UserSettingsRepository* profile = Profile();
    return profile ? profile->UserData.coins : 0;
}

int CoinManager::GetCurrentCoins() const {
    return Coins;
}

int CoinManager::GetCoinsLastRound() const {
    UserSettingsRepository* profile = Profile();
    return profile ? profile->UserData.coinsLastRound : 0;
}

eng::GameObject* CoinManager::GetCoinsUITextObject() const {
    return _coinText.Object.Get();
}

void CoinManager::UpdateCoinText(int value, eng::Color color) {
    if (!_coinText.IsSet()) {
        return;
    }
    eng::GameObject* object = _coinText.Object.Get();
    eng::Transform& widget = object->transform();
    // Captured only while no flash runs; mid-flash the widget holds an in-between look that would
    // otherwise become its resting one.
    if (!m_colorFlash.IsActive() && !m_scaleFlash.IsActive()) {
        m_restingColor = _coinText.GetColor();
        m_restingScale = widget.localScale.x;
    }
    _coinText.SetText(std::to_string(value));

    const TextBinding text = _coinText;
    const eng::Color resting = m_restingColor;
    const float restingScale = m_restingScale;
    const eng::Ref<eng::GameObject> target = object;
    auto getColor = [text]() { return text.GetColor(); };
    auto setColor = [text](eng::Color c) { text.SetColor(c); };

    m_colorFlash.Kill();
    m_scaleFlash.Kill();
    m_colorFlash = eng::tween::To(object->scene(), object->LifeToken(), getColor, setColor, color, kFlashSeconds);
    m_colorFlash.SetLink(*this).OnComplete([this, target, getColor, setColor, resting]() {
        if (target) {
            // Stored in the same handle as the outward half, so IsActive covers the way back too.
            m_colorFlash =
                eng::tween::To(target->scene(), target->LifeToken(), getColor, setColor, resting, kFlashSeconds);
            m_colorFlash.SetLink(*this);
        }
    });
    // From a resting scale of 1.0 this grows to 1.25, then returns. A restart at 1.1 still aims
    // for 1.25, since the target comes from the resting scale.
    m_scaleFlash = eng::tween::Scale(widget, restingScale * kFlashScale, kFlashSeconds);
    m_scaleFlash.SetLink(*this).OnComplete([this, target, restingScale]() {
        if (target) {
            m_scaleFlash = eng::tween::Scale(target->transform(), restingScale, kFlashSeconds);
            m_scaleFlash.SetLink(*this);
        }
    });
}

}  // namespace tob
