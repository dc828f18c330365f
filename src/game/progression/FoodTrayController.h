#pragma once

#include <array>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/progression/FoodTypeGoal.h"
#include "game/progression/Labels.h"
#include "platform/Coroutine.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace tob {

// The game screen's display of the chef's tray and rewards: one counter per food kind, the points,
// the guests served and the heart icon. It owns no game numbers: the chef calls it after every
// change with the new values. This version shows the numbers and records every call (tests and
// snapshots read the record); the flying items and floating texts come with the animated tray,
// which keeps these operations. Coins are paid to the coin manager when their animation would end,
// 1 second after the last of at most 10 flying coins.
class FoodTrayController : public eng::Component {
public:
    static constexpr const char* kTuningSection = "FoodTrayController";
    static constexpr int kMaxFlyingRewards = 10;
    static constexpr float kCoinPayDelaySeconds = 1.0f;
    static constexpr float kHeartFlySpacingSeconds = 0.2f;
    static constexpr float kHeartIconDelaySeconds = 0.4f;
    static constexpr float kHealthLabelDelaySeconds = 0.8f;

    // One call the tray received.
    struct Call {
        std::string operation;  // "Collect", "Serve", "CoinRewardUI", "HPRewardUI", ...
        std::string food;       // the food key of Collect and Serve
        int amount = 0;         // the new count, points or health
        int change = 0;         // units collected or served, coins or health gained
        eng::Vec3 position;
    };

    static constexpr float kDefaultFoodMoveWaitTime = 0.1f;

    // Seconds between two flying food items (also the serve rule's pace).
    float m_foodMoveWaitTime = kDefaultFoodMoveWaitTime;
    // Shown labels (absent ones are skipped; the record is kept either way).
    std::array<Label, 7> m_foodLabels;
    Label m_pointsDisplay;
    Label m_guestDisplay;
    eng::Ref<eng::GameObject> m_heartIconUI;

    // Called with the amount when coins are paid, in place of the coin manager's AddCoins.
    std::function<void(int coins)> onCoinsPaid;

    void Configure(const nlohmann::json& section);

    float GetFoodThrowIntervalTime() const { return m_foodMoveWaitTime; }

    void CollectCharSiewBao(int amount, int collectedamount, eng::Vec3 cardPosition);
    void CollectSiewMai(int amount, int collectedamount, eng::Vec3 cardPosition);
    void CollectHaGow(int amount, int collectedamount, eng::Vec3 cardPosition);
    void CollectEggTart(int amount, int collectedamount, eng::Vec3 cardPosition);
    void CollectSpringRoll(int amount, int collectedamount, eng::Vec3 cardPosition);
    void CollectSpongeCake(int amount, int collectedamount, eng::Vec3 cardPosition);
    void CollectChickenFeet(int amount, int collectedamount, eng::Vec3 cardPosition);
    void ServeCharSiewBao(int amount, int servedamount, eng::Vec3 cardposition);
    void ServeSiewMai(int amount, int servedamount, eng::Vec3 cardposition);
    void ServeHaGow(int amount, int servedamount, eng::Vec3 cardposition);
    void ServeEggTart(int amount, int servedamount, eng::Vec3 cardposition);
    void ServeSpringRoll(int amount, int servedamount, eng::Vec3 cardposition);
    void ServeSpongeCake(int amount, int servedamount, eng::Vec3 cardposition);
    void ServeChickenFeet(int amount, int servedamount, eng::Vec3 cardposition);

    // Nothing below 1 coin; else the coins fly and are paid.
    void CoinRewardUI(eng::Vec3 cardPosition, int coinsGained);
    // The health label shows newHPAmount once the hearts have landed.
    void HPRewardUI(eng::Vec3 cardPosition, Label hpText, int newHPAmount, int hpGained);
    void ScoreRewardUI(eng::Vec3 cardPosition, int newPoints, float waittime);
    void SuccessfulRewardUI(eng::Vec3 cardPosition, int newPoints, float waittime, int coinsGained, int heartsGained);
    void SuccessfulServeUI(eng::Vec3 cardPosition);
    void FailedServeUI(eng::Vec3 cardPosition);
    void FailedTimerServeUI(eng::Vec3 cardPosition);
    void HazardHit(eng::Vec3 cardPosition);
    void TutorialFoodInitialize(int charsiewbaoamount, int siewmaiamount);
    void ResetUIValues();

    // What the tray shows now ("0" before anything was reported).
    std::string ShownFoodCount(const std::string& foodKey) const;
    std::string ShownPoints() const { return m_shownPoints; }
    std::string ShownGuests() const { return m_shownGuests; }
    // The last health the tray put on a health label ("" before any).
    std::string ShownHealth() const { return m_shownHealth; }
    // A count shown at once, without a record (fixtures).
    void SetShownFoodCount(const std::string& foodKey, int amount);
    // The chef shows its health through the tray so that the tray's record follows it.
    void SetHealthLabel(const Label& hpText, int health) { ShowHealth(hpText, health); }
    // Coins paid to the coin manager in this run, and those still flying.
    int PaidCoins() const { return m_paidCoins; }
    int PendingCoins() const { return m_pendingCoins; }
    const std::vector<Call>& Calls() const { return m_calls; }
    // The state snapshot's "tray" part: what the labels show, by food key, "points", "guests"
    // and "health".
    nlohmann::json Snapshot() const;
    void ClearCalls() { m_calls.clear(); }

protected:
    void Start() override;

private:
    void Collect(int kind, int amount, int collectedamount, eng::Vec3 cardPosition);
    void Serve(int kind, int amount, int servedamount, eng::Vec3 cardposition);
    void ShowFoodCount(int kind, int amount);
    void Record(std::string operation, std::string food, int amount, int change, eng::Vec3 position);
    void StartCoins(int coins);
    eng::Task PayCoinsCoroutine(int coins);
    eng::Task HeartsCoroutine(Label hpText, int newHPAmount, int hearts);
    eng::Task PointsCoroutine(int newPoints);
    eng::Task GuestCounterCoroutine(float waittime);
    void ShowPoints(int points);
    void ShowHealth(const Label& hpText, int health);

    std::array<std::string, 7> m_shownFood;
    std::string m_shownPoints = "0";
    std::string m_shownGuests = "0";
    std::string m_shownHealth;
    int m_paidCoins = 0;
    int m_pendingCoins = 0;
    std::vector<Call> m_calls;
};

}  // namespace tob
