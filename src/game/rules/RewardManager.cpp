/*
 * Turns serves and fortune cookies into whole-number rewards and holds the run's totals until
 * other code reads them. Tuning sets the base values, the chef's record sets the buffs, and both
 * feed the calculations that follow. For a serve, points must be computed before coins, because
 * the coin step reuses the combo multiplier that the points step stores. Cookie rewards ignore the
 * combo: one roll picks the kind, then a random draw from a range widened by the level gives the
 * size.
 */
#include "game/rules/RewardManager.h"

#include <nlohmann/json.hpp>

#include "data/HeroData.h"
#include "game/rules/TuningReads.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace tob {

void RewardManager::OnCreate() {
    Singleton<RewardManager>::OnCreate();
    ResetScore();
}

void RewardManager::Configure(const nlohmann::json& section) {
    if (!section.is_object()) {
        if (!section.is_null()) {
            eng::Log::Error("tuning RewardManager: the section should be an object; using the defaults");
        }
        return;
    }
    const char* name = kTuningSection;
    tuning::Read(section, name, "scoreMultiplierValue", m_scoreMultiplierValue);
    tuning::Read(section, name, "foodPointValue", m_foodPointValue);
    tuning::Read(section, name, "heartCookieSpawnPercent", m_heartCookieSpawnPercent);
    tuning::Read(section, name, "pointCookieSpawnPercent", m_pointCookieSpawnPercent);
    tuning::Read(section, name, "coinCookieSpawnPercent", m_coinCookieSpawnPercent);
    tuning::Read(section, name, "baseCoinRewardRange", m_baseCoinRewardRange);
    tuning::Read(section, name, "basePointsRewardRange", m_basePointsRewardRange);
    tuning::Read(section, name, "baseHeartRewardRange", m_baseHeartRewardRange);
    // The current ranges are copies of the base ranges, so they must be taken again after tuning
    // changes them. This also clears the combo and the run's totals.
    ResetScore();
}

nlohmann::json RewardManager::Snapshot() const {
    return {
        {"combo", m_currentComboCount}, {"score", m_currentP1Score},  {"guestsServed", m_currentP1GuestsServed},
        {"scoreToAdd", m_scoreToAdd},   {"coinsToAdd", m_coinsToAdd},
    };
}

void RewardManager::ResetScore() {
    m_currentComboCount = 0;
    m_currentP1Score = 0;
    m_currentP1GuestsServed = 0;
    m_scoreToAdd = 0;
    m_coinsToAdd = 0;
    m_currentCoinRewardRange = m_baseCoinRewardRange;
    m_currentPointsRewardRange = m_basePointsRewardRange;
    m_currentHeartRewardRange = m_baseHeartRewardRange;
}

void RewardManager::InitializeHeroRewardManagerBuffs(const HeroData& heroDat) {
    // The level indexes all four buff tables directly, so it must be a valid index in each.
    const int level = heroDat.heroLevel;
    SetHeroBuffs(heroDat.pointsEarnedBuff[level], heroDat.coinsEarnedBuff[level], heroDat.cookieHeartSpawnBuff[level],
                 heroDat.cookiePointSpawnBuff[level]);
}

void RewardManager::SetHeroBuffs(float pointsBuff, float coinsBuff, int cookieHeartSpawnBuff,
                                 int cookiePointSpawnBuff) {
    m_pointsBuff = pointsBuff;
    m_coinsBuff = coinsBuff;
    m_cookieHeartSpawnBuff = cookieHeartSpawnBuff;
    m_cookiePointSpawnBuff = cookiePointSpawnBuff;
}

void RewardManager::CalculateAddedPoints(float timerpercentage, int food1Count, int food2Count, int food3Count) {
    // With a combo of 3, one food point step of 10, counts 2, 1 and 0, half the timer left and
    // neutral buffs, this gives 1.3 * 30 * 0.5 = 19.5, stored as 19.
    const float m = static_cast<float>(m_currentComboCount) * kComboStep + kComboBase;
    m_comboMultiplierValue = m;
    const float s = m_scoreMultiplierValue;
    const int v = m_foodPointValue;
    const float a = s * static_cast<float>(v * food1Count);
    const float b = s * static_cast<float>(v * food2Count);
    const float c = s * static_cast<float>(v * food3Count);
    const float total = c + (a + b);
    m_scoreToAdd = static_cast<int>(m_pointsBuff * ((m * total) * timerpercentage));
}

void RewardManager::CalculateCoinsGained(int food1Count, int food2Count, int food3Count) {
    const int units = food1Count + food2Count + food3Count;
    m_coinsToAdd = static_cast<int>((m_comboMultiplierValue * static_cast<float>(units)) * m_coinsBuff);
}

void RewardManager::IncreaseCombo() {
    // The stored multiplier does not change here; the new count takes effect at the next
    // CalculateAddedPoints.
    ++m_currentComboCount;
}

void RewardManager::ResetCombo() {
    m_currentComboCount = 0;
}

std::string RewardManager::CalculateFortuneCookieDrop(const Hero*) {
    return CookieDropForRoll(eng::Random::RangeInclusive(kCookieRollMin, kCookieRollMax));
}

std::string RewardManager::CookieDropForRoll(int roll) const {
    // With the default 5 and 35 and no buffs, rolls 1 to 5 give hearts, 6 to 40 points and 41 to
    // 100 coins. A heart buff moves the points window up and shrinks the coin share.
    const int h = m_heartCookieSpawnPercent + m_cookieHeartSpawnBuff;
    const int p = m_pointCookieSpawnPercent + m_cookiePointSpawnBuff;
    if (roll >= 1 && roll <= h) {
        return kHeartReward;
    }
    if (roll >= h && roll <= h + p) {
        return kPointsReward;
    }
    return kCoinReward;
}

int RewardManager::CalculateFortuneCoinAmount(int level) {
    // The upper bound is rebuilt from the base on each call, so levels do not add up across calls.
    // With the default 5 to 7, level 3 draws from 5 to 10.
    m_currentCoinRewardRange = {m_currentCoinRewardRange.x, m_baseCoinRewardRange.y + level};
    const int drawn = eng::Random::RangeInclusive(m_currentCoinRewardRange.x, m_currentCoinRewardRange.y);
    return static_cast<int>(m_coinsBuff * static_cast<float>(drawn));
}

int RewardManager::CalculateFortunePointAmount(int level) {
    m_currentPointsRewardRange = {m_currentPointsRewardRange.x, m_basePointsRewardRange.y + level};
    const int drawn = eng::Random::RangeInclusive(m_currentPointsRewardRange.x, m_currentPointsRewardRange.y);
    return static_cast<int>(m_pointsBuff * static_cast<float>(drawn));
}

}  // namespace tob
