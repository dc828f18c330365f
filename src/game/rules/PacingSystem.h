#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "data/Singleton.h"
#include "game/rules/FoodTypeGoal.h"
#include "platform/Event.h"

namespace tob {

struct HeroData;

// Four whole-number shares of newly dealt cards. In the current percentages `food` is 100 minus
// the other three (it may go negative when they add up to more; it is then not used).
struct CardTypeSpawnPercentages {
    int fortuneCookie = 0;
    int hazard = 0;
    int guest = 0;
    int food = 0;

    friend bool operator==(const CardTypeSpawnPercentages&, const CardTypeSpawnPercentages&) = default;
};

// One food kind's pacing state. In the configured list `m_isEnabled` says whether the kind is
// there from the start of a run; in the enabled list it is always true.
struct FoodType {
    FoodTypeGoal m_foodType = FoodTypeGoal::None;
    bool m_isEnabled = false;
    int m_levelsInExistance = 0;
    IntPair m_amountRange{1, 1};
};

// One way a level can be completed. Only the moves condition is ever evaluated.
struct LevelUpCondition {
    bool enabled = false;
    FloatPair range;
    FoodTypeGoal foodType = FoodTypeGoal::None;
    int currentLevelUpAmount = 0;
    int levelUpAmount = 0;
    float currentLevelUpPercentage = 0;
};

// How hard a run is at each moment: the spawn windows over the card roll, the food kinds on the
// board and in orders, order sizes, food-card amounts and the guest and hazard timers. A run is
// counted in chef moves (the move event drives it) and rises in pacing levels; the chosen chef
// shifts the timers and the food amount. One per game screen.
//
// Bounded where the rules leave it open: a configuration that enables no kind enables the first
// configured kind (CharSiewBao if none is configured); a level length below 1 counts as 1; a
// food card never carries more than `m_maxFoodCardAmount` units, so a chance of 100 or more ends.
class PacingSystem : public Singleton<PacingSystem> {
public:
    // The section of the game screen's tuning that Configure reads.
    static constexpr const char* kTuningSection = "PacingSystem";

    static constexpr int kRollMin = 1;
    static constexpr int kRollMaxExclusive = 100;  // the card roll is 1 to 99
    static constexpr int kPercentRollMax = 100;    // the food-card chance is rolled 1 to 100
    static constexpr int kMinOrderLines = 1;
    static constexpr int kMaxOrderLines = 3;
    static constexpr int kMinLevelLength = 1;
    // Kinds enabled from the start in the default kind list.
    static constexpr int kDefaultEnabledKinds = 3;

    // Raised by nothing; kept for listeners of level changes.
    static eng::Event<> LevelUp;

    // The seven kinds in unlock order, the first three enabled from the start.
    static std::vector<FoodType> DefaultFoodTypes();

    // Takes the configured values from a tuning section (keys are the field names without "m_";
    // see assets/screens/Game.progression.json). Missing keys keep the constructor defaults.
    void Configure(const nlohmann::json& section);

    // The move event the run counts (MoveEvent unless a test hands another in).
    void SetMoveEvent(eng::Event<>* moveEvent);

    void StartPacingSystem();
    void InitializeHeroBuffStats(const HeroData& heroDat);
    // The three chef values at the chef's upgrade level (InitializeHeroBuffStats reads them from
    // the record).
    void SetHeroBuffs(int guestTimerEffector, int hazardTimerEffector, int foodCardAmountIncreaseProbability);
    void ResetPacing();

    // A food key of an enabled kind; the key stays bound to the enabled-list index drawn first.
    std::string GetAvailableFoodType();
    // Units of that kind for one order line; 0 for a key never drawn.
    int GetFoodTypeAmount(const std::string& foodstring);
    // Number of lines in one order, 1 to 3.
    int DetermineGuestFoodTypeAmount();
    // Units on a new food card, at least 1.
    int GetFoodAmount();
    int GetGuestTimer();
    int GetHazardTimer();
    // Distinct food kinds enabled now: an order never has more lines than this.
    int EnabledFoodKindCount() const;

    int CookieMinStat() const {
        return m_cookieSpawnRange.x;
    }
    int CookieMaxStat() const {
        return m_cookieSpawnRange.y;
    }
    int HazardMinStat() const {
        return m_hazardSpawnRange.x;
    }
    int HazardMaxStat() const {
        return m_hazardSpawnRange.y;
    }
    int GuestMinStat() const {
        return m_guestSpawnRange.x;
    }
    int GuestMaxStat() const {
        return m_guestSpawnRange.y;
    }
    int TutorialCookieMinStat() const {
        return m_tutorialCookieSpawnRange.x;
    }
    int TutorialCookieMaxStat() const {
        return m_tutorialCookieSpawnRange.y;
    }
    int TutorialHazardMinStat() const {
        return m_tutorialHazardSpawnRange.x;
    }
    int TutorialHazardMaxStat() const {
        return m_tutorialHazardSpawnRange.y;
    }
    int TutorialGuestMinStat() const {
        return m_tutorialGuestSpawnRange.x;
    }
    int TutorialGuestMaxStat() const {
        return m_tutorialGuestSpawnRange.y;
    }

    bool IsTutorial() const {
        return m_isTutorial;
    }
    void SetIsTutorial(bool value) {
        m_isTutorial = value;
    }
    bool ForceFoodSpawn() const {
        return m_forceSpawnFood;
    }
    void SetForceFoodSpawn(bool value) {
        m_forceSpawnFood = value;
    }
    bool ForceGuestSpawn() const {
        return m_forceSpawnGuest;
    }
    void SetForceGuestSpawn(bool value) {
        m_forceSpawnGuest = value;
    }

    void ModifyCurrentTutorialPacingStats(int fortune, int hazard, int guests, int food);
    int CurrentPacingLevel() const {
        return m_currentLevel;
    }

    // Counts one chef move (the move event's handler).
    void MovementMade();

    // Read-only views of the run's state (snapshots, the results, tests).
    const CardTypeSpawnPercentages& CurrentSpawnPercentages() const {
        return m_currentSpawnPercentages;
    }
    IntPair CookieSpawnRange() const {
        return m_cookieSpawnRange;
    }
    IntPair HazardSpawnRange() const {
        return m_hazardSpawnRange;
    }
    IntPair GuestSpawnRange() const {
        return m_guestSpawnRange;
    }
    IntPair FoodSpawnRange() const {
        return m_foodSpawnRange;
    }
    IntPair CurrentGuestTimerRange() const {
        return m_currentGuestTimerRange;
    }
    IntPair CurrentHazardTimerRange() const {
        return m_currentHazardTimerRange;
    }
    const LevelUpCondition& MovesLevelUp() const {
        return m_movesLevelup;
    }
    float CurrentLevelTotalPercentage() const {
        return m_currentLevelTotalPercentage;
    }
    const std::vector<FoodType>& EnabledFoodTypes() const {
        return m_enabledFoodTypes;
    }
    // Kinds still to be enabled, next to enable last (the stack's top).
    const std::vector<FoodType>& DisabledFoodTypes() const {
        return m_disabledFoodTypes;
    }
    const std::map<std::string, int>& FoodTypeKeys() const {
        return m_foodTypeKey;
    }
    int FoodCardAmountIncreaseProbability() const {
        return m_foodCardAmountIncreaseProbability;
    }
    bool IsCountingMoves() const {
        return m_subscribed;
    }
    // The state snapshot's "pacing" part: level, moves in the level, level length, percentages,
    // windows, timer ranges and the enabled kinds.
    nlohmann::json Snapshot() const;

    // Configured values. Public so that a screen or a test may set them directly; code never
    // writes them during a run. Where the rules give no default, the default is the game
    // screen's tuning (assets/screens/Game.progression.json), judged by the balance simulation.
    int m_initialFoodTypeAmount = 3;
    CardTypeSpawnPercentages m_startingSpawnPercentages{6, 8, 14, 72};
    bool m_infiniteMode = true;
    int m_maxFoodTypeAmount = 4;
    CardTypeSpawnPercentages m_maxSpawnPercentages{10, 14, 22, 0};
    CardTypeSpawnPercentages m_levelUpSpawnPercentages{6, 9, 16, 69};
    LevelUpCondition m_movesLevelup{true, {14, 18}};
    LevelUpCondition m_guestsServedLevelup;
    LevelUpCondition m_coinsGainedLevelup;
    LevelUpCondition m_pointsGainedLevelup;
    LevelUpCondition m_foodTypeLevelup;
    IntPair m_foodTypeLevelIncrementRange{1, 2};
    std::vector<FoodType> m_foodTypes = DefaultFoodTypes();
    IntPair m_startAmountRange{1, 1};
    IntPair m_foodTypeAmountLevelIncrementRange{1, 3};
    int m_maxMinRangeAmount = 3;
    int m_maxMaxRangeAmount = 12;
    IntPair m_startGuestTimerRange{8, 9};
    int m_minGuestTimerValue = 2;
    IntPair m_guestTimerLevelUpRange{1, 3};
    IntPair m_startHazardTimerRange{2, 3};
    int m_maxHazardTimerValue = 8;
    int m_minHazardTimerValue = 1;
    IntPair m_hazardTimerLevelUpRange{2, 4};
    int m_currentMaxFoodTypes = 4;
    int m_chefNewFoodTypeLevelLimitEffector = 0;
    int m_chefFoodTypeAmountLevelLimitEffector = 0;
    bool m_forceSpawnHazard = false;
    bool m_forceSpawnCookie = false;
    // Most units one food card can carry, whatever the chef's chance of one more.
    int m_maxFoodCardAmount = 9;

protected:
    void OnDestroy() override;

private:
    // The game's move event (MoveEvent).
    static eng::Event<>* DefaultMoveEvent();
    void CalculateSpawnPercentages();
    void CheckLevelProgress();
    void DetermineCardTypePercentage(float percentageIncrement);
    void DrawLevelLength();
    void LevelAmountIncrement();
    void InitializeFoodTypes();
    void EnableNewFoodType(FoodType type);
    void CalculateNewFoodTypeLevelLimit();
    void FoodTypeAvailabilityUpdate();
    void CalculateNewFoodTypeAmountLevelLimit();
    void FoodTypeAmountUpdate();
    void GuestTimerRangeUpdate();
    void HazardTimerRangeUpdate();
    void Unsubscribe();

    CardTypeSpawnPercentages m_currentSpawnPercentages;
    int m_newFoodTypeLevelLimit = 0;
    int m_currentNewFoodTypeLevelAmount = 0;
    std::vector<FoodType> m_enabledFoodTypes;
    std::vector<FoodType> m_disabledFoodTypes;  // a stack: back() is the top
    std::map<std::string, int> m_foodTypeKey;
    int m_currentFoodTypeAmountLevelUpLimit = 0;
    int m_currentFoodTypeAmountLevelUpAmount = 0;
    IntPair m_currentGuestTimerRange;
    int m_currentGuestLevelUpLimit = 0;
    int m_currentGuestLevelUpAmount = 0;
    IntPair m_currentHazardTimerRange;
    int m_currentHazardLevelUpLimit = 0;
    int m_currentHazardLevelUpAmount = 0;
    int m_currentLevel = 1;
    float m_currentLevelTotalPercentage = 0;
    IntPair m_cookieSpawnRange;
    IntPair m_hazardSpawnRange;
    IntPair m_guestSpawnRange;
    IntPair m_foodSpawnRange;
    IntPair m_tutorialCookieSpawnRange;
    IntPair m_tutorialHazardSpawnRange;
    IntPair m_tutorialGuestSpawnRange;
    IntPair m_tutorialFoodSpawnRange;
    float m_movementLevelUpCoefficient = 0;
    float m_movementAmountIncrementCoefficient = 0;
    int m_foodCardAmountIncreaseProbability = 0;
    int m_hazardTimerEffector = 0;
    int m_guestTimerEffector = 0;
    bool m_isTutorial = false;
    bool m_forceSpawnFood = false;
    bool m_forceSpawnGuest = false;

    eng::Event<>* m_moveEvent = nullptr;
    bool m_moveEventChosen = false;
    bool m_subscribed = false;
};

}  // namespace tob
