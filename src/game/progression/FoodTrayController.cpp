/*
 * Keeps the tray's shown values as text, writes them to labels and logs the reported events. The
 * methods for the single foods funnel into Collect and Serve, which log the call and show the new
 * count at once. The reward methods log first and then start coroutines that wait before paying
 * coins or changing a label. Callers pass new totals for food, points and health; the guest count
 * is read from RewardManager instead. Several coroutines can run at the same time, and the last to
 * finish decides what a shared label shows.
 */
#include "game/progression/FoodTrayController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/CoinManager.h"
#include "game/progression/RewardManager.h"
#include "game/progression/TuningReads.h"

namespace tob {

namespace {
constexpr float kPointsFlySeconds = 0.2f;
constexpr float kPointsLandSeconds = 0.4f;
constexpr float kGuestCounterExtraSeconds = 0.35f;

// The values index m_foodLabels, m_shownFood and food::kAllKeys, so their order has to match the
// order of the keys. They run from 0 to 6, which fills the 7 slots of the arrays.
enum Kind { kCharSiewBao, kSiewMai, kHaGow, kEggTart, kSpringRoll, kSpongeCake, kChickenFeet };
}  // namespace

void FoodTrayController::Configure(const nlohmann::json& section) {
    tuning::Read(section, kTuningSection, "foodMoveWaitTime", m_foodMoveWaitTime);
}

void FoodTrayController::Start() {
    ResetUIValues();
}

// Resets the food counters alone; points, guests, health, coin totals and the call record keep
// their values.
void FoodTrayController::ResetUIValues() {
    for (int kind = 0; kind < static_cast<int>(m_shownFood.size()); ++kind) {
        ShowFoodCount(kind, 0);
    }
}

std::string FoodTrayController::ShownFoodCount(const std::string& foodKey) const {
    const int index = FoodKeyIndex(foodKey);
    // An unknown key and a counter not yet written both read as "0".
    if (index < 0 || m_shownFood[static_cast<size_t>(index)].empty()) {
        return "0";
    }
    return m_shownFood[static_cast<size_t>(index)];
}

// The values are strings, as on the labels; "health" is empty until a health value has been shown.
nlohmann::json FoodTrayController::Snapshot() const {
    nlohmann::json shown = nlohmann::json::object();
    for (std::string_view key : food::kAllKeys) {
        shown[std::string(key)] = ShownFoodCount(std::string(key));
    }
    shown["points"] = m_shownPoints;
    shown["guests"] = m_shownGuests;
    shown["health"] = m_shownHealth;
    return shown;
}

void FoodTrayController::SetShownFoodCount(const std::string& foodKey, int amount) {
    const int index = FoodKeyIndex(foodKey);
    // A key without an index is ignored, which keeps ShowFoodCount from indexing outside its
    // arrays.
    if (index >= 0) {
        ShowFoodCount(index, amount);
    }
}

// Does not check kind: callers must pass 0 to 6. The text is stored as well as sent to the label,
// so ShownFoodCount works without a label.
void FoodTrayController::ShowFoodCount(int kind, int amount) {
    m_shownFood[static_cast<size_t>(kind)] = std::to_string(amount);
    SetLabelText(m_foodLabels[static_cast<size_t>(kind)], m_shownFood[static_cast<size_t>(kind)]);
}

void FoodTrayController::Record(std::string operation, std::string food, int amount, int change,
                                eng::Vec3 position) {
    m_calls.push_back({std::move(operation), std::move(food), amount, change, position});
}

// The amount is the new total, not a sum to add; the collected units go only into the record. With
// 3 held and 2 collected the caller passes 5 and 2, and the counter shows "5".
void FoodTrayController::Collect(int kind, int amount, int collectedamount, eng::Vec3 cardPosition) {
    Record("Collect", std::string(food::kAllKeys[static_cast<size_t>(kind)]), amount, collectedamount, cardPosition);
    ShowFoodCount(kind, amount);
}

// As in Collect, the total already includes the change: serving 2 of 5 passes 3 and 2, and the
// counter drops to "3" without waiting.
void FoodTrayController::Serve(int kind, int amount, int servedamount, eng::Vec3 cardposition) {
    Record("Serve", std::string(food::kAllKeys[static_cast<size_t>(kind)]), amount, servedamount, cardposition);
    ShowFoodCount(kind, amount);
}

void FoodTrayController::CollectCharSiewBao(int amount, int collectedamount, eng::Vec3 cardPosition) {
    Collect(kCharSiewBao, amount, collectedamount, cardPosition);
}
void FoodTrayController::CollectSiewMai(int amount, int collectedamount, eng::Vec3 cardPosition) {
    Collect(kSiewMai, amount, collectedamount, cardPosition);
}
void FoodTrayController::CollectHaGow(int amount, int collectedamount, eng::Vec3 cardPosition) {
    Collect(kHaGow, amount, collectedamount, cardPosition);
}
void FoodTrayController::CollectEggTart(int amount, int collectedamount, eng::Vec3 cardPosition) {
    Collect(kEggTart, amount, collectedamount, cardPosition);
}
void FoodTrayController::CollectSpringRoll(int amount, int collectedamount, eng::Vec3 cardPosition) {
    Collect(kSpringRoll, amount, collectedamount, cardPosition);
}
void FoodTrayController::CollectSpongeCake(int amount, int collectedamount, eng::Vec3 cardPosition) {
    Collect(kSpongeCake, amount, collectedamount, cardPosition);
}
void FoodTrayController::CollectChickenFeet(int amount, int collectedamount, eng::Vec3 cardPosition) {
    Collect(kChickenFeet, amount, collectedamount, cardPosition);
}
void FoodTrayController::ServeCharSiewBao(int amount, int servedamount, eng::Vec3 cardposition) {
    Serve(kCharSiewBao, amount, servedamount, cardposition);
}
void FoodTrayController::ServeSiewMai(int amount, int servedamount, eng::Vec3 cardposition) {
    Serve(kSiewMai, amount, servedamount, cardposition);
}
void FoodTrayController::ServeHaGow(int amount, int servedamount, eng::Vec3 cardposition) {
    Serve(kHaGow, amount, servedamount, cardposition);
}
void FoodTrayController::ServeEggTart(int amount, int servedamount, eng::Vec3 cardposition) {
    Serve(kEggTart, amount, servedamount, cardposition);
}
void FoodTrayController::ServeSpringRoll(int amount, int servedamount, eng::Vec3 cardposition) {
    Serve(kSpringRoll, amount, servedamount, cardposition);
}
void FoodTrayController::ServeSpongeCake(int amount, int servedamount, eng::Vec3 cardposition) {
    Serve(kSpongeCake, amount, servedamount, cardposition);
}
void FoodTrayController::ServeChickenFeet(int amount, int servedamount, eng::Vec3 cardposition) {
    Serve(kChickenFeet, amount, servedamount, cardposition);
}

void FoodTrayController::CoinRewardUI(eng::Vec3 cardPosition, int coinsGained) {
    // Recorded before the check, so a call without coins still appears in the record.
    Record("CoinRewardUI", "", 0, coinsGained, cardPosition);
    if (coinsGained < 1) {
        return;
    }
    StartCoins(coinsGained);
}

void FoodTrayController::StartCoins(int coins) {
    // Raised before the coroutine starts, so PendingCoins includes these coins from the moment of
    // the call until they are paid.
    m_pendingCoins += coins;
    StartCoroutine(PayCoinsCoroutine(coins));
}

// The cap limits the waits and sounds, not the payment. With 25 coins and the default 0.1 s pace,
// ten waits take 1 s, the closing delay adds 1 s, and all 25 are paid together after about 2 s.
eng::Task FoodTrayController::PayCoinsCoroutine(int coins) {
    const int flying = std::min(coins, kMaxFlyingRewards);
    for (int i = 0; i < flying; ++i) {
        co_await eng::WaitSeconds{m_foodMoveWaitTime};
        PlaySound("Coin");
    }
    PlaySound("Coin");
    co_await eng::WaitSeconds{kCoinPayDelaySeconds};
    // Both totals are updated before the payment is passed on, so a callback that reads the tray
    // finds these coins already counted as paid.
    m_pendingCoins -= coins;
    m_paidCoins += coins;
    if (onCoinsPaid) {
        onCoinsPaid(coins);
    } else if (CoinManager* coinManager = CoinManager::Instance()) {
        coinManager->AddCoins(coins);
    }
}

void FoodTrayController::HPRewardUI(eng::Vec3 cardPosition, Label hpText, int newHPAmount, int hpGained) {
    Record("HPRewardUI", "", newHPAmount, hpGained, cardPosition);
    // At least one heart is played and at most ten: a gain of 0 gives 1, a gain of 15 gives 10.
    // The record above keeps the unclamped gain.
    StartCoroutine(HeartsCoroutine(std::move(hpText), newHPAmount, std::clamp(hpGained, 1, kMaxFlyingRewards)));
}

// Three hearts take 3 * 0.2 s, and the two delays add 0.4 s and 0.8 s, so the label changes after
// about 1.8 s. The label is held by value, since the wait outlasts the call.
eng::Task FoodTrayController::HeartsCoroutine(Label hpText, int newHPAmount, int hearts) {
    for (int i = 0; i < hearts; ++i) {
        co_await eng::WaitSeconds{kHeartFlySpacingSeconds};
        PlaySound("Coin");
    }
    co_await eng::WaitSeconds{kHeartIconDelaySeconds};
    co_await eng::WaitSeconds{kHealthLabelDelaySeconds};
    ShowHealth(hpText, newHPAmount);
}

void FoodTrayController::ShowHealth(const Label& hpText, int health) {
    m_shownHealth = std::to_string(health);
    SetLabelText(hpText, m_shownHealth);
}

// The wait time argument is not used; the delay comes from the constants in PointsCoroutine.
void FoodTrayController::ScoreRewardUI(eng::Vec3 cardPosition, int newPoints, float) {
    Record("ScoreRewardUI", "", newPoints, 0, cardPosition);
    StartCoroutine(PointsCoroutine(newPoints));
}

// The new total appears after 0.2 + 0.4 = 0.6 s; until then ShownPoints returns the former text.
eng::Task FoodTrayController::PointsCoroutine(int newPoints) {
    co_await eng::WaitSeconds{kPointsFlySeconds};
    PlaySound("Coin");
    co_await eng::WaitSeconds{kPointsLandSeconds};
    ShowPoints(newPoints);
}

// Shows the points at once, unlike ScoreRewardUI. Below 1 coin it ends there, with neither a
// payment nor a refresh of the guest counter.
void FoodTrayController::SuccessfulRewardUI(eng::Vec3 cardPosition, int newPoints, float waittime, int coinsGained,
                                            int) {
    Record("SuccessfulRewardUI", "", newPoints, coinsGained, cardPosition);
    ShowPoints(newPoints);
    if (coinsGained < 1) {
        return;
    }
    StartCoins(coinsGained);
    StartCoroutine(GuestCounterCoroutine(waittime));
}

eng::Task FoodTrayController::GuestCounterCoroutine(float waittime) {
    co_await eng::WaitSeconds{waittime + kGuestCounterExtraSeconds};
    // The count is read after the wait, so it includes guests served meanwhile. A wait time of 0.5
    // s reads it after 0.85 s; without a manager the shown count stays.
    if (RewardManager* rewards = RewardManager::Instance()) {
        m_shownGuests = std::to_string(rewards->Player1ServedGuests());
        SetLabelText(m_guestDisplay, m_shownGuests);
    }
}

void FoodTrayController::ShowPoints(int points) {
    m_shownPoints = std::to_string(points);
    SetLabelText(m_pointsDisplay, m_shownPoints);
}

// This and the next three events change no shown value; they only leave an entry with the card's
// position.
void FoodTrayController::SuccessfulServeUI(eng::Vec3 cardPosition) {
    Record("SuccessfulServeUI", "", 0, 0, cardPosition);
}

void FoodTrayController::FailedServeUI(eng::Vec3 cardPosition) {
    Record("FailedServeUI", "", 0, 0, cardPosition);
}

void FoodTrayController::FailedTimerServeUI(eng::Vec3 cardPosition) {
    Record("FailedTimerServeUI", "", 0, 0, cardPosition);
}

void FoodTrayController::HazardHit(eng::Vec3 cardPosition) {
    Record("HazardHit", "", 0, 0, cardPosition);
}

void FoodTrayController::TutorialFoodInitialize(int charsiewbaoamount, int siewmaiamount) {
    // The record has no field for a second food, so the siew mai count goes into the entry's
    // change field. The other five counters are left alone.
    Record("TutorialFoodInitialize", "", charsiewbaoamount, siewmaiamount, {});
    ShowFoodCount(kCharSiewBao, charsiewbaoamount);
    ShowFoodCount(kSiewMai, siewmaiamount);
}

}  // namespace tob
