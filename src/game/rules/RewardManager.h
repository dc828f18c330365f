#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "data/Singleton.h"
#include "game/rules/FoodTypeGoal.h"

namespace tob {

struct HeroData;
class Hero;

// Prices every reward of a run: a served guest's points (with the combo and time bonuses) and
// coins, a fortune cookie's kind and size, the chef's multipliers; and keeps the run's totals for
// the results. It computes and stores only: the serve rule and the tray show and pay. All
// multiplier arithmetic is single precision, every result truncated toward zero. One per game
// screen; a fresh service starts from zero.
class RewardManager : public Singleton<RewardManager> {
public:
    static constexpr const char* kTuningSection = "RewardManager";

    static constexpr float kComboStep = 0.1f;
    static constexpr float kComboBase = 1.0f;
    static constexpr int kCookieRollMin = 1;
    static constexpr int kCookieRollMax = 100;

    // Names of a fortune cookie's reward kinds.
    static constexpr const char* kHeartReward = "Heart";
    static constexpr const char* kPointsReward = "Points";
    static constexpr const char* kCoinReward = "Coin";

    // Configured values from a tuning section (keys: the field names without "m_").
    void Configure(const nlohmann::json& section);

    void ResetScore();
    void InitializeHeroRewardManagerBuffs(const HeroData& heroDat);
    // The four chef values at the chef's upgrade level.
    void SetHeroBuffs(float pointsBuff, float coinsBuff, int cookieHeartSpawnBuff, int cookiePointSpawnBuff);

    // Points of a successful serve into AddedScoreValue: `timerpercentage` is the guest timer's
    // remaining fraction, the counts the units of the three order lines (0 for missing lines).
    void CalculateAddedPoints(float timerpercentage, int food1Count, int food2Count, int food3Count);
    // Coins of the same serve into AddedCoins, with the combo multiplier CalculateAddedPoints
    // stored.
    void CalculateCoinsGained(int food1Count, int food2Count, int food3Count);
    void IncreaseCombo();
    void ResetCombo();

    // "Heart", "Points" or "Coin". The chef is not consulted.
    std::string CalculateFortuneCookieDrop(const Hero* heroData = nullptr);
    // The reward kind a cookie roll of 1 to 100 gives: hearts [1, h], points [h, h + p] (the
    // earlier window wins a shared bound), coins for the rest.
    std::string CookieDropForRoll(int roll) const;
    int CalculateFortuneCoinAmount(int level);
    int CalculateFortunePointAmount(int level);

    float PointsBuff() const {
        return m_pointsBuff;
    }
    void SetPointsBuff(float value) {
        m_pointsBuff = value;
    }
    int AddedScoreValue() const {
        return m_scoreToAdd;
    }
    void SetAddedScoreValue(int value) {
        m_scoreToAdd = value;
    }
    int AddedCoins() const {
        return m_coinsToAdd;
    }
    void SetAddedCoins(int value) {
        m_coinsToAdd = value;
    }
    void SetScoreMultiplierValue(float value) {
        m_scoreMultiplierValue = value;
    }
    int Player1CurrentScore() const {
        return m_currentP1Score;
    }
    void SetPlayer1CurrentScore(int value) {
        m_currentP1Score = value;
    }
    int Player1ServedGuests() const {
        return m_currentP1GuestsServed;
    }
    void SetPlayer1ServedGuests(int value) {
        m_currentP1GuestsServed = value;
    }

    int CurrentComboCount() const {
        return m_currentComboCount;
    }
    float ComboMultiplierValue() const {
        return m_comboMultiplierValue;
    }
    IntPair CurrentCoinRewardRange() const {
        return m_currentCoinRewardRange;
    }
    IntPair CurrentPointsRewardRange() const {
        return m_currentPointsRewardRange;
    }
    float CoinsBuff() const {
        return m_coinsBuff;
    }
    // The state snapshot's "reward" part: combo, score, guests served, the latest reward.
    nlohmann::json Snapshot() const;

    // Configured values (public for screens and tests; not written during a run).
    float m_scoreMultiplierValue = 1.0f;
    int m_foodPointValue = 10;
    int m_heartCookieSpawnPercent = 5;
    int m_pointCookieSpawnPercent = 35;
    int m_coinCookieSpawnPercent = 60;
    IntPair m_baseCoinRewardRange{5, 7};
    IntPair m_basePointsRewardRange{10, 12};
    IntPair m_baseHeartRewardRange{1, 1};

protected:
    // Registers the service and resets the score.
    void OnCreate() override;

private:
    int m_currentComboCount = 0;
    float m_comboMultiplierValue = kComboBase;
    int m_currentP1Score = 0;
    int m_currentP1GuestsServed = 0;
    int m_scoreToAdd = 0;
    int m_coinsToAdd = 0;
    int m_heartToAdd = 0;
    IntPair m_currentCoinRewardRange;
    IntPair m_currentPointsRewardRange;
    IntPair m_currentHeartRewardRange;
    float m_pointsBuff = 1.0f;
    float m_coinsBuff = 1.0f;
    int m_cookiePointSpawnBuff = 0;
    int m_cookieHeartSpawnBuff = 0;
};

}  // namespace tob
