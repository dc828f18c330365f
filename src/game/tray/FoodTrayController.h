#pragma once

#include <array>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/rules/FoodTypeGoal.h"
#include "platform/Coroutine.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "ui/Labels.h"

namespace eng {
class ObjectPool;
class Transform;
}  // namespace eng

namespace tob {

class FoodTrayUI;

// The game screen's display of the chef's tray and rewards: one counter per food kind, the points,
// the guests served and the heart icon. It owns no game numbers: the chef calls it after every
// change with the new values, and it animates the change. Food jumps from a card to its counter
// or from the counter to a guest, coins and hearts fly to their displays, amounts float up, and
// the displays bounce. It pays the coins of a reward to the coin manager when their animation
// ends, 1 second after the last of at most 10 flying coins.
//
// Every flying and floating object comes from one of the pools and is placed as a child of the
// tray, in the tray's own coordinates. The tray covers the canvas with its pivot at the centre,
// so a world point's tray position is its viewport point times the canvas size, minus half the
// canvas size. Sequences run side by side and end on their own; nothing cancels them.
class FoodTrayController : public eng::Component {
public:
    static constexpr const char* kTuningSection = "FoodTrayController";
    static constexpr const char* kCoinSound = "Coin";
    static constexpr float kDefaultFoodMoveWaitTime = 0.1f;
    static constexpr int kMaxFlyingRewards = 10;
    static constexpr float kCollectFeedbackWaitSeconds = 0.9f;
    static constexpr float kTutorialFoodWaitSeconds = 0.1f;
    static constexpr float kFoodJumpSeconds = 1.0f;
    // Jump heights are in world units, as the board's; the tray converts them to canvas units.
    static constexpr float kJumpPowerWorldUnits = 2.0f;
    static constexpr int kJumps = 1;
    static constexpr float kCoinFlySeconds = 0.5f;
    static constexpr float kCoinPayDelaySeconds = 1.0f;
    static constexpr float kHeartJumpSeconds = 0.4f;
    static constexpr float kHeartShrinkAtSeconds = 0.34f;
    static constexpr float kHeartShrinkSeconds = 0.06f;
    static constexpr float kHeartFlySpacingSeconds = 0.2f;
    static constexpr float kHeartIconDelaySeconds = 0.4f;
    static constexpr float kHealthLabelDelaySeconds = 0.8f;
    static constexpr int kHeartLoss = 1;
    static constexpr float kPointsFlySeconds = 0.4f;
    static constexpr float kPointsSoundDelaySeconds = 0.2f;
    static constexpr float kPointsLandDelaySeconds = 0.4f;
    static constexpr float kGuestCounterExtraSeconds = 0.35f;
    static constexpr float kPunchSeconds = 0.5f;
    static constexpr int kPunchVibrato = 10;
    static constexpr float kPunchElasticity = 1.0f;
    static inline const eng::Vec3 kPunch{1.2f, 1.2f, 1.0f};
    static inline const eng::Color kCollectOutline{0.0f, 1.0f, 0.1f, 1.0f};
    static constexpr float kFloatRise = 150.0f;
    // The line under the bar: its drop below the bar's bottom edge, how far a text sinks there,
    // and the half width kept clear of the pause button (canvas units).
    static constexpr float kUnderTrayDrop = 52.0f;
    static constexpr float kUnderTraySink = 36.0f;
    static constexpr float kUnderTrayHalfWidth = 90.0f;
    static inline const eng::Color kServeOutline{1.0f, 0.0f, 0.0f, 1.0f};

    // Seconds between two flying items (also the serve rule's pace).
    float m_foodMoveWaitTime = kDefaultFoodMoveWaitTime;
    eng::Ref<eng::ObjectPool> m_pointsIconAmountPool;
    eng::Ref<eng::ObjectPool> m_coinAmountAddPool;
    eng::Ref<eng::ObjectPool> m_coinPool;
    eng::Ref<eng::ObjectPool> m_loseHeartPool;
    eng::Ref<eng::ObjectPool> m_addAmountPool;
    eng::Ref<eng::ObjectPool> m_addPointsPool;
    eng::Ref<eng::ObjectPool> m_timeOverPool;
    eng::Ref<eng::ObjectPool> m_failPool;
    eng::Ref<eng::ObjectPool> m_successPool;
    eng::Ref<eng::ObjectPool> m_chaSiewBaoPool;
    eng::Ref<eng::ObjectPool> m_siewMaiPool;
    eng::Ref<eng::ObjectPool> m_haGowPool;
    eng::Ref<eng::ObjectPool> m_eggTartPool;
    eng::Ref<eng::ObjectPool> m_springRollPool;
    eng::Ref<eng::ObjectPool> m_spongeCakePool;
    eng::Ref<eng::ObjectPool> m_chickenFeetPool;
    eng::Ref<FoodTrayUI> m_charSiewBaoUI;
    eng::Ref<FoodTrayUI> m_siewMaiUI;
    eng::Ref<FoodTrayUI> m_haGowUI;
    eng::Ref<FoodTrayUI> m_eggTartUI;
    eng::Ref<FoodTrayUI> m_springRollUI;
    eng::Ref<FoodTrayUI> m_spongeCakeUI;
    eng::Ref<FoodTrayUI> m_chickenFeetUI;
    // May be absent where nothing is healed; heart rewards fly to it.
    eng::Ref<eng::GameObject> m_heartIconUI;
    // The tray's bar and the pause button below it: amounts about a display of the tray float in
    // the free line under the bar, clear of every number in it and of the button.
    eng::Ref<eng::GameObject> m_trayBar;
    eng::Ref<eng::GameObject> m_pauseButton;
    Label m_pointsDisplay;
    Label m_guestDisplay;

    // Plain labels for food kinds without a counter (shown at once, without feedback).
    std::array<Label, 7> m_foodLabels;
    // A world object the tray keeps under the guest display every frame (where served guests'
    // cards fly to); may be absent.
    eng::Ref<eng::GameObject> m_guestCounterPlace;
    // Called with the amount when coins are paid, in place of the coin manager's AddCoins.
    std::function<void(int coins)> onCoinsPaid;

    void Configure(const nlohmann::json& section);

    float GetFoodThrowIntervalTime() const {
        return m_foodMoveWaitTime;
    }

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

    // Nothing below 1 coin; else the coins fly to the coin display and are paid.
    void CoinRewardUI(eng::Vec3 cardPosition, int coinsGained);
    // min(hpGained, 10) hearts fly to the heart icon (one, showing +0, when nothing was gained);
    // then the health label shows the chef's health.
    void HPRewardUI(eng::Vec3 cardPosition, Label hpText, int newHPAmount, int hpGained);
    // The points icon flies to the points display with the reward manager's AddedScoreValue.
    void ScoreRewardUI(eng::Vec3 cardPosition, int newPoints, float waittime);
    // The serve reward: points at the guest, the points display, the coins (when there are any)
    // and the guests-served display.
    void SuccessfulRewardUI(eng::Vec3 cardPosition, int newPoints, float waittime, int coinsGained, int heartsGained);
    void SuccessfulServeUI(eng::Vec3 cardPosition);
    void FailedServeUI(eng::Vec3 cardPosition);
    void FailedTimerServeUI(eng::Vec3 cardPosition);
    void HazardHit(eng::Vec3 cardPosition);
    void TutorialFoodInitialize(int charsiewbaoamount, int siewmaiamount);
    // Every counter shows 0.
    void ResetUIValues();

    // What the tray's labels show now ("0" for a food kind before anything was reported).
    std::string ShownFoodCount(const std::string& foodKey) const;
    std::string ShownPoints() const;
    std::string ShownGuests() const;
    // What the health label shows ("" before the tray was handed one).
    std::string ShownHealth() const;
    // A count shown at once, without feedback (fixtures).
    void SetShownFoodCount(const std::string& foodKey, int amount);
    // The chef shows its health through the tray, so that a heart reward still landing shows the
    // newest health rather than the one it started with.
    void SetHealthLabel(const Label& hpText, int health);
    // Coins paid to the coin manager in this run, and those still flying.
    int PaidCoins() const {
        return m_paidCoins;
    }
    int PendingCoins() const {
        return m_pendingCoins;
    }
    // The state snapshot's "tray" part: what the labels show, by food key, "points", "guests"
    // and "health".
    nlohmann::json Snapshot() const;

    // The tray position of a world point (through the main camera's viewport).
    eng::Vec3 TrayPositionOfWorld(eng::Vec3 world) const;
    // The tray position of an object on the canvas.
    eng::Vec3 TrayPositionOfDisplay(const eng::GameObject& display) const;
    // Where an amount about a display of the tray starts: under the bar, below the display (left
    // of the pause button), in tray coordinates; the display's own place without a bar.
    eng::Vec3 UnderTray(const eng::GameObject& display) const;

protected:
    void Start() override;
    void Update() override;

private:
    void Collect(int kind, int amount, int collectedamount, eng::Vec3 cardPosition);
    void Serve(int kind, int amount, int servedamount, eng::Vec3 cardposition);
    FoodTrayUI* Counter(int kind) const;
    eng::ObjectPool* ItemPool(int kind) const;
    void ShowFoodCount(int kind, int amount, float waittime, bool playanimation);

    // A pooled object, made a child of the tray at a tray position, at scale 1.
    eng::GameObject* Take(const eng::Ref<eng::ObjectPool>& pool, eng::Vec3 trayPosition);
    eng::GameObject* Take(eng::ObjectPool* pool, eng::Vec3 trayPosition);
    // A floating text from the pool, reading `text`, rising from the tray position (by `rise`
    // canvas units; a negative rise sinks).
    eng::GameObject* FloatText(const eng::Ref<eng::ObjectPool>& pool, const std::string& text, eng::Vec3 trayPosition,
                               const eng::Color* outline = nullptr, float rise = kFloatRise);
    // A floating text about a display of the tray: it starts under the bar and sinks a little.
    eng::GameObject* FloatTextUnder(const eng::Ref<eng::ObjectPool>& pool, const std::string& text,
                                    const eng::GameObject* display, const eng::Color* outline = nullptr);
    void Punch(eng::GameObject& display);
    // The canvas point (the world of canvas objects) of a world point of the board.
    eng::Vec3 CanvasPointOfWorld(eng::Vec3 world) const;
    float JumpPowerCanvasUnits() const;
    eng::GameObject* CoinTarget() const;
    eng::GameObject* LabelObject(const Label& label) const;

    eng::Task GrabFoodCoroutine(int kind, int units, eng::Vec3 start, eng::Ref<FoodTrayUI> counter);
    eng::Task ThrowFoodCoroutine(int kind, int units, eng::Vec3 start, eng::Vec3 canvasTarget);
    void StartCoins(eng::Vec3 start, int coins);
    eng::Task CoinsCoroutine(eng::Vec3 start, int coins);
    eng::Task HeartsCoroutine(eng::Vec3 start, int hearts);
    eng::Task PointsCoroutine(eng::Vec3 start, int newPoints, int added);
    eng::Task GuestCounterCoroutine(float waittime);
    void Outcome(const eng::Ref<eng::ObjectPool>& pool, eng::Vec3 cardPosition);
    void MinusHP();
    void ShowPoints(int points);
    void ShowGuests(int guests);
    void ShowHealth(int health);

    std::array<std::string, 7> m_shownFood;
    std::string m_shownPoints = "0";
    std::string m_shownGuests = "0";
    std::string m_shownHealth;
    Label m_healthLabel;
    int m_latestHealth = 0;
    int m_paidCoins = 0;
    int m_pendingCoins = 0;
};

}  // namespace tob
