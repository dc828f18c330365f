/*
 * Decides what the board deals as a run goes on: card type shares, food kinds, order amounts and
 * timers. Configure reads the tuning, StartPacingSystem turns it into running state and subscribes
 * MovementMade, and ResetPacing ends the run. Moves push the shares up until the drawn level
 * length is reached; then the level rises, and LevelAmountIncrement draws a new length and moves
 * the food and timer ranges. The Get methods draw from those ranges through the shared
 * eng::Random, so adding, dropping or reordering draws changes what a given seed yields.
 */
#include "game/rules/PacingSystem.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "data/HeroData.h"
#include "game/rules/MoveEvent.h"
#include "game/rules/TuningReads.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace tob {

eng::Event<> PacingSystem::LevelUp{"PacingSystem.LevelUp"};

namespace {

// A missing key leaves the value as it was, without a word; a key of the wrong type also leaves
// it, but is logged.
void ReadPercentages(const nlohmann::json& section, const char* key, CardTypeSpawnPercentages& value) {
    auto it = section.find(key);
    if (it == section.end()) {
        return;
    }
    if (!it->is_object()) {
        eng::Log::Error(std::string("tuning PacingSystem: key \"") + key +
                        "\" should be {fortuneCookie, hazard, guest, food}; using the default");
        return;
    }
    tuning::Read(*it, key, "fortuneCookie", value.fortuneCookie);
    tuning::Read(*it, key, "hazard", value.hazard);
    tuning::Read(*it, key, "guest", value.guest);
    tuning::Read(*it, key, "food", value.food);
}

// Just the switch and the range come from tuning. The progress fields of the condition are written
// later by DrawLevelLength and MovementMade.
void ReadCondition(const nlohmann::json& section, const char* key, LevelUpCondition& value) {
    auto it = section.find(key);
    if (it == section.end()) {
        return;
    }
    if (!it->is_object()) {
        eng::Log::Error(std::string("tuning PacingSystem: key \"") + key +
                        "\" should be {enabled, range}; using the default");
        return;
    }
    tuning::Read(*it, key, "enabled", value.enabled);
    tuning::Read(*it, key, "range", value.range);
}

// Accepts a number from 0 to 7, a member name or a food key. The member name is tried first, and
// "SiuMai" and "SiewMai" both end as FoodTypeGoal::SiuMai. Anything else becomes None, which the
// caller treats as unknown.
FoodTypeGoal ReadFoodTypeGoal(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        const int n = v.get<int>();
        if (n >= 0 && n <= static_cast<int>(FoodTypeGoal::ChickenFeet)) {
            return static_cast<FoodTypeGoal>(n);
        }
        return FoodTypeGoal::None;
    }
    if (v.is_string()) {
        const std::string name = v.get<std::string>();
        const FoodTypeGoal byMember = FoodTypeGoalFromName(name);
        return byMember != FoodTypeGoal::None ? byMember : FoodTypeOfKey(name);
    }
    return FoodTypeGoal::None;
}

void ReadFoodTypes(const nlohmann::json& section, std::vector<FoodType>& value) {
    auto it = section.find("foodTypes");
    if (it == section.end()) {
        return;
    }
    if (!it->is_array()) {
        eng::Log::Error("tuning PacingSystem: key \"foodTypes\" should be a list of kinds; using the default");
        return;
    }
    // The kinds are gathered in a separate list so that the old one stays whole until the reading
    // is done. The new list then replaces it entirely; entries are not merged by kind.
    std::vector<FoodType> types;
    for (const nlohmann::json& entry : *it) {
        FoodType type;
        if (!entry.is_object() || !entry.contains("foodType")) {
            eng::Log::Error("tuning PacingSystem: a \"foodTypes\" entry needs a foodType; skipped");
            continue;
        }
        type.m_foodType = ReadFoodTypeGoal(entry["foodType"]);
        // The number 0 and the name "None" end here too, so a None kind never enters the list.
        if (type.m_foodType == FoodTypeGoal::None) {
            eng::Log::Error("tuning PacingSystem: unknown foodType " + entry["foodType"].dump() + "; skipped");
            continue;
        }
        tuning::Read(entry, "foodTypes", "isEnabled", type.m_isEnabled);
        tuning::Read(entry, "foodTypes", "levelsInExistance", type.m_levelsInExistance);
        tuning::Read(entry, "foodTypes", "amountRange", type.m_amountRange);
        types.push_back(type);
    }
    value = std::move(types);
}

int DrawFrom(IntPair range) {
    return eng::Random::RangeInclusive(range.x, range.y);
}

}  // namespace

eng::Event<>* PacingSystem::DefaultMoveEvent() {
    return &MoveEvent();
}

// Lists the kinds in enum order with the first kDefaultEnabledKinds switched on. The order
// matters, because InitializeFoodTypes unlocks the others in list order.
std::vector<FoodType> PacingSystem::DefaultFoodTypes() {
    std::vector<FoodType> types;
    for (int value = 1; value <= static_cast<int>(FoodTypeGoal::ChickenFeet); ++value) {
        FoodType type;
        type.m_foodType = static_cast<FoodTypeGoal>(value);
        type.m_isEnabled = value <= kDefaultEnabledKinds;
        types.push_back(type);
    }
    return types;
}

// Must run before StartPacingSystem, which copies the starting shares, ranges and kinds into the
// running state. A null section is taken as no tuning and is not logged; another non-object is.
void PacingSystem::Configure(const nlohmann::json& section) {
    if (!section.is_object()) {
        if (!section.is_null()) {
            eng::Log::Error("tuning PacingSystem: the section should be an object; using the defaults");
        }
        return;
    }
    const char* name = kTuningSection;
    tuning::Read(section, name, "initialFoodTypeAmount", m_initialFoodTypeAmount);
    ReadPercentages(section, "startingSpawnPercentages", m_startingSpawnPercentages);
    tuning::Read(section, name, "infiniteMode", m_infiniteMode);
    tuning::Read(section, name, "maxFoodTypeAmount", m_maxFoodTypeAmount);
    ReadPercentages(section, "maxSpawnPercentages", m_maxSpawnPercentages);
    ReadPercentages(section, "levelUpSpawnPercentages", m_levelUpSpawnPercentages);
    ReadCondition(section, "movesLevelup", m_movesLevelup);
    ReadCondition(section, "guestsServedLevelup", m_guestsServedLevelup);
    ReadCondition(section, "coinsGainedLevelup", m_coinsGainedLevelup);
    ReadCondition(section, "pointsGainedLevelup", m_pointsGainedLevelup);
    ReadCondition(section, "foodTypeLevelup", m_foodTypeLevelup);
    tuning::Read(section, name, "foodTypeLevelIncrementRange", m_foodTypeLevelIncrementRange);
    ReadFoodTypes(section, m_foodTypes);
    tuning::Read(section, name, "startAmountRange", m_startAmountRange);
    tuning::Read(section, name, "foodTypeAmountLevelIncrementRange", m_foodTypeAmountLevelIncrementRange);
    tuning::Read(section, name, "maxMinRangeAmount", m_maxMinRangeAmount);
    tuning::Read(section, name, "maxMaxRangeAmount", m_maxMaxRangeAmount);
    tuning::Read(section, name, "startGuestTimerRange", m_startGuestTimerRange);
    tuning::Read(section, name, "minGuestTimerValue", m_minGuestTimerValue);
    tuning::Read(section, name, "guestTimerLevelUpRange", m_guestTimerLevelUpRange);
    tuning::Read(section, name, "startHazardTimerRange", m_startHazardTimerRange);
    tuning::Read(section, name, "maxHazardTimerValue", m_maxHazardTimerValue);
    tuning::Read(section, name, "minHazardTimerValue", m_minHazardTimerValue);
    tuning::Read(section, name, "hazardTimerLevelUpRange", m_hazardTimerLevelUpRange);
    tuning::Read(section, name, "currentMaxFoodTypes", m_currentMaxFoodTypes);
    tuning::Read(section, name, "chefNewFoodTypeLevelLimitEffector", m_chefNewFoodTypeLevelLimitEffector);
    tuning::Read(section, name, "chefFoodTypeAmountLevelLimitEffector", m_chefFoodTypeAmountLevelLimitEffector);
    tuning::Read(section, name, "forceSpawnFood", m_forceSpawnFood);
    tuning::Read(section, name, "forceSpawnHazard", m_forceSpawnHazard);
    tuning::Read(section, name, "forceSpawnGuest", m_forceSpawnGuest);
    tuning::Read(section, name, "forceSpawnCookie", m_forceSpawnCookie);
    tuning::Read(section, name, "maxFoodCardAmount", m_maxFoodCardAmount);
}

// Unsubscribes first, while m_moveEvent still points at the old event. Null is a valid choice: it
// counts as chosen, so StartPacingSystem neither falls back to the default event nor subscribes. A
// new event is not listened to until StartPacingSystem runs.
void PacingSystem::SetMoveEvent(eng::Event<>* moveEvent) {
    Unsubscribe();
    m_moveEvent = moveEvent;
    m_moveEventChosen = true;
}

// Begins a run at level 1 from the tuned values. ResetPacing should come between two runs, because
// the indices in m_foodTypeKey are not cleared here and would point into the old list of enabled
// kinds.
void PacingSystem::StartPacingSystem() {
    m_currentSpawnPercentages = m_startingSpawnPercentages;
    CalculateSpawnPercentages();
    InitializeFoodTypes();
    m_currentLevel = 1;
    m_currentLevelTotalPercentage = 0;
    if (m_movesLevelup.enabled) {
        DrawLevelLength();
        if (!m_moveEventChosen) {
            m_moveEvent = DefaultMoveEvent();
            m_moveEventChosen = true;
        }
        // The flag keeps a second start from subscribing twice, which would count each move
        // double.
        if (m_moveEvent && !m_subscribed) {
            m_moveEvent->Subscribe(this, &PacingSystem::MovementMade);
            m_subscribed = true;
        }
    }
    m_currentGuestTimerRange = m_startGuestTimerRange;
    m_currentHazardTimerRange = m_startHazardTimerRange;
}

// The hero's level indexes all three buff tables directly, so each needs an entry for that level.
void PacingSystem::InitializeHeroBuffStats(const HeroData& heroDat) {
    const int level = heroDat.heroLevel;
    SetHeroBuffs(heroDat.guestTimerBuff[level], heroDat.hazardTimerBuff[level], heroDat.foodAmountBuff[level]);
}

void PacingSystem::SetHeroBuffs(int guestTimerEffector, int hazardTimerEffector,
                                int foodCardAmountIncreaseProbability) {
    m_guestTimerEffector = guestTimerEffector;
    m_hazardTimerEffector = hazardTimerEffector;
    m_foodCardAmountIncreaseProbability = foodCardAmountIncreaseProbability;
}

void PacingSystem::ResetPacing() {
    if (m_movesLevelup.enabled) {
        Unsubscribe();
    }
    m_foodTypeKey.clear();
    m_enabledFoodTypes.clear();
    m_disabledFoodTypes.clear();
}

// The default move event outlives this object, so a subscription left behind would let a later
// move call into a destroyed system.
void PacingSystem::OnDestroy() {
    Unsubscribe();
}

// May be called repeatedly: the flag is cleared each time, and the event is touched only while a
// subscription stands.
void PacingSystem::Unsubscribe() {
    if (m_subscribed && m_moveEvent) {
        m_moveEvent->Unsubscribe(this, &PacingSystem::MovementMade);
    }
    m_subscribed = false;
}

// Lays the shares end to end as windows, each starting at the number where the one before ends.
// With cookie 10, hazard 20 and guest 30, hazard gets {10, 30}, guest {30, 60} and food {60,
// kPercentRollMax}. The food share itself is not read: food takes what is left.
void PacingSystem::CalculateSpawnPercentages() {
    const int c = m_currentSpawnPercentages.fortuneCookie;
    const int h = m_currentSpawnPercentages.hazard;
    const int g = m_currentSpawnPercentages.guest;
    m_cookieSpawnRange = {kRollMin, c};
    m_hazardSpawnRange = {c, c + h};
    m_guestSpawnRange = {c + h, c + h + g};
    m_foodSpawnRange = {c + h + g, kPercentRollMax};
}

// Starts a level: draws its length, sets the move count back to 0 and prepares the growth factor.
// The range is given in floats and cut to whole numbers before the draw.
void PacingSystem::DrawLevelLength() {
    const int low = static_cast<int>(m_movesLevelup.range.x);
    const int high = static_cast<int>(m_movesLevelup.range.y);
    int length = eng::Random::RangeInclusive(low, high);
    // A length of 0 would divide by zero in the factor below and in MovementMade.
    if (length < kMinLevelLength) {
        eng::Log::Warning("PacingSystem: a level length below 1 was drawn; the level lasts 1 move");
        length = kMinLevelLength;
    }
    m_movesLevelup.currentLevelUpAmount = 0;
    m_movesLevelup.levelUpAmount = length;
    m_movesLevelup.currentLevelUpPercentage = 0;
    // One over the length squared. CheckLevelProgress multiplies it by k * k and by the length, so
    // move k adds k * k / length to the shares.
    m_movementLevelUpCoefficient = 1.0f / static_cast<float>(length * length);
}

void PacingSystem::MovementMade() {
    const int k = m_movesLevelup.currentLevelUpAmount + 1;
    m_movesLevelup.currentLevelUpAmount = k;
    if (!m_movesLevelup.enabled || m_movesLevelup.levelUpAmount < kMinLevelLength) {
        // Without the moves condition, or before a run has drawn a level length, the level
        // never rises; the move is counted all the same.
        return;
    }
    // Whole-number division, so the value stays 0 until the last move of the level: with length
    // 12, moves 1 to 11 give 0 and move 12 gives 1.
    m_movesLevelup.currentLevelUpPercentage = static_cast<float>(k / m_movesLevelup.levelUpAmount);
    CheckLevelProgress();
}

void PacingSystem::CheckLevelProgress() {
    // In the tutorial the level and the shares stand still, though MovementMade goes on counting
    // moves.
    if (m_isTutorial) {
        return;
    }
    m_currentLevelTotalPercentage = m_movesLevelup.currentLevelUpPercentage;
    if (m_currentLevelTotalPercentage < 1.0f) {
        const int k = m_movesLevelup.currentLevelUpAmount;
        m_movementAmountIncrementCoefficient = m_movementLevelUpCoefficient * static_cast<float>(k * k);
        // The step grows towards the end of a level. With length 10, move 3 gives 0.9, which is
        // cut to 0, move 5 gives 2.5, cut to 2, and move 9 gives 8.1, cut to 8.
        DetermineCardTypePercentage(m_movementAmountIncrementCoefficient *
                                    static_cast<float>(m_movesLevelup.levelUpAmount));
        return;
    }
    ++m_currentLevel;
    // Draws the next level length, which also sets the move count back to 0, so the next move
    // counts as the first of the new level.
    LevelAmountIncrement();
    m_currentSpawnPercentages = m_levelUpSpawnPercentages;
}

// Adds the whole part of the step to guest, cookie and hazard, each held at its own maximum: guest
// 30 with a maximum of 32 and a step of 3 becomes 32. A share that starts above its maximum drops
// to it on the next call.
void PacingSystem::DetermineCardTypePercentage(float percentageIncrement) {
    const int i = static_cast<int>(percentageIncrement);
    CardTypeSpawnPercentages& p = m_currentSpawnPercentages;
    p.guest = std::min(m_maxSpawnPercentages.guest, p.guest + i);
    p.fortuneCookie = std::min(m_maxSpawnPercentages.fortuneCookie, p.fortuneCookie + i);
    p.hazard = std::min(m_maxSpawnPercentages.hazard, p.hazard + i);
    // Food is the remainder, so the four shares keep adding up to kPercentRollMax. The three
    // maximums together must not exceed that, or food would turn negative.
    p.food = kPercentRollMax - p.guest - p.fortuneCookie - p.hazard;
    CalculateSpawnPercentages();
}

// The amounts are updated before a new kind is unlocked, so a kind unlocked at this level-up keeps
// its starting range. Each step may draw random numbers, so their order is part of what a seed
// yields.
void PacingSystem::LevelAmountIncrement() {
    if (m_movesLevelup.enabled) {
        DrawLevelLength();
    }
    FoodTypeAmountUpdate();
    FoodTypeAvailabilityUpdate();
    GuestTimerRangeUpdate();
    HazardTimerRangeUpdate();
}

void PacingSystem::InitializeFoodTypes() {
    m_enabledFoodTypes.clear();
    m_disabledFoodTypes.clear();
    for (const FoodType& type : m_foodTypes) {
        if (type.m_isEnabled) {
            EnableNewFoodType(type);
        }
    }
    // Walks backwards so that the kind listed first ends up at the back, where it is taken
    // cheaply. With A enabled and B and C not, the list becomes C, B, and B is unlocked first.
    for (auto it = m_foodTypes.rbegin(); it != m_foodTypes.rend(); ++it) {
        if (!it->m_isEnabled) {
            m_disabledFoodTypes.push_back(*it);
        }
    }
    if (m_enabledFoodTypes.empty()) {
        // Drawing a kind needs one: the next kind to unlock comes forward, or CharSiewBao.
        eng::Log::Warning("PacingSystem: no food kind is enabled at the start; enabling the first one");
        if (!m_disabledFoodTypes.empty()) {
            EnableNewFoodType(m_disabledFoodTypes.back());
            m_disabledFoodTypes.pop_back();
        } else {
            FoodType type;
            type.m_foodType = FoodTypeGoal::CharSiewBao;
            EnableNewFoodType(type);
        }
    }
    CalculateNewFoodTypeLevelLimit();
    CalculateNewFoodTypeAmountLevelLimit();
}

// Takes a copy, so m_foodTypes keeps its tuned entries for the next run. The amount range is
// always replaced by m_startAmountRange, whatever the entry held.
void PacingSystem::EnableNewFoodType(FoodType type) {
    type.m_isEnabled = true;
    type.m_amountRange = m_startAmountRange;
    m_enabledFoodTypes.push_back(type);
}

// Draws an enabled kind with equal chance per entry, so a kind listed twice comes up twice as
// often. It also registers the kind: GetFoodTypeAmount and FoodTypeAmountUpdate know just the
// kinds that have been drawn here.
std::string PacingSystem::GetAvailableFoodType() {
    if (m_enabledFoodTypes.empty()) {
        // Only after the run has ended: nothing is registered.
        return FoodKeyOf(FoodTypeGoal::CharSiewBao);
    }
    const int i = eng::Random::RangeExclusive(0, static_cast<int>(m_enabledFoodTypes.size()));
    std::string key = FoodKeyOf(m_enabledFoodTypes[static_cast<size_t>(i)].m_foodType);
    // An existing key keeps its first index, so two entries of one kind share the amount range of
    // the one drawn first. The index stays good during a run because enabled kinds are only
    // appended.
    m_foodTypeKey.try_emplace(key, i);
    return key;
}

// Counts different keys rather than entries, so a kind enabled twice counts once.
int PacingSystem::EnabledFoodKindCount() const {
    std::set<std::string> keys;
    for (const FoodType& type : m_enabledFoodTypes) {
        keys.insert(FoodKeyOf(type.m_foodType));
    }
    return static_cast<int>(keys.size());
}

// The chef's value can shorten or lengthen the wait, but not below 0. A draw of 2 with an effect
// of -1 gives 1.
void PacingSystem::CalculateNewFoodTypeLevelLimit() {
    m_currentNewFoodTypeLevelAmount = 0;
    m_newFoodTypeLevelLimit =
        std::max(0, DrawFrom(m_foodTypeLevelIncrementRange) + m_chefNewFoodTypeLevelLimitEffector);
}

void PacingSystem::FoodTypeAvailabilityUpdate() {
    if (m_disabledFoodTypes.empty()) {
        return;
    }
    // A limit of 2 lets two level-ups pass and unlocks a kind on the third; a limit of 0 unlocks
    // one on the next level-up.
    if (m_currentNewFoodTypeLevelAmount < m_newFoodTypeLevelLimit) {
        ++m_currentNewFoodTypeLevelAmount;
        return;
    }
    FoodType next = m_disabledFoodTypes.back();
    m_disabledFoodTypes.pop_back();
    EnableNewFoodType(next);
    CalculateNewFoodTypeLevelLimit();
}

void PacingSystem::CalculateNewFoodTypeAmountLevelLimit() {
    m_currentFoodTypeAmountLevelUpAmount = 0;
    m_currentFoodTypeAmountLevelUpLimit =
        std::max(0, DrawFrom(m_foodTypeAmountLevelIncrementRange) + m_chefFoodTypeAmountLevelLimitEffector);
}

// Waits in the same way as FoodTypeAvailabilityUpdate, then raises the upper end of the amount
// range by 1 for kinds that have been drawn at least once. The lower end stays, so small orders
// remain possible.
void PacingSystem::FoodTypeAmountUpdate() {
    if (m_currentFoodTypeAmountLevelUpAmount < m_currentFoodTypeAmountLevelUpLimit) {
        ++m_currentFoodTypeAmountLevelUpAmount;
        return;
    }
    for (const auto& [key, index] : m_foodTypeKey) {
        if (index < 0 || index >= static_cast<int>(m_enabledFoodTypes.size())) {
            continue;
        }
        IntPair& range = m_enabledFoodTypes[static_cast<size_t>(index)].m_amountRange;
        // The range stops growing at the maximum; one that starts above it is left as it is.
        if (range.y < m_maxMaxRangeAmount) {
            ++range.y;
        }
    }
    CalculateNewFoodTypeAmountLevelLimit();
}

// The kind must have come from GetAvailableFoodType in this run. One that was never drawn has no
// range and gets 0.
int PacingSystem::GetFoodTypeAmount(const std::string& foodstring) {
    auto it = m_foodTypeKey.find(foodstring);
    if (it == m_foodTypeKey.end() || it->second < 0 || it->second >= static_cast<int>(m_enabledFoodTypes.size())) {
        return eng::Random::RangeInclusive(0, 0);
    }
    return DrawFrom(m_enabledFoodTypes[static_cast<size_t>(it->second)].m_amountRange);
}

int PacingSystem::DetermineGuestFoodTypeAmount() {
    return eng::Random::RangeInclusive(kMinOrderLines, kMaxOrderLines);
}

// Rolls until one misses and counts the hits. With a probability of 40 and a cap of 5, rolls of
// 30, 10 and 80 make two hits and a card of 2 units. No hit and one hit both give 1 unit.
int PacingSystem::GetFoodAmount() {
    const int p = m_foodCardAmountIncreaseProbability;
    const int cap = std::max(1, m_maxFoodCardAmount);
    int inWindow = 0;
    while (true) {
        const int roll = eng::Random::RangeInclusive(1, kPercentRollMax);
        if (roll < 1 || roll > p) {
            break;
        }
        ++inWindow;
        // The cap is what ends the loop when the probability is so high that no roll can miss.
        if (inWindow >= cap) {
            break;
        }
    }
    return std::max(1, inWindow);
}

// The hero's effect is added to the draw before the floor is applied: a draw of 5 with an effect
// of -3 and a minimum of 4 gives 4. There is no upper limit.
int PacingSystem::GetGuestTimer() {
    return std::max(m_minGuestTimerValue, DrawFrom(m_currentGuestTimerRange) + m_guestTimerEffector);
}

// Only the minimum is enforced here. The maximum limits how far HazardTimerRangeUpdate widens the
// range, so a hero effect can still lift a timer above it.
int PacingSystem::GetHazardTimer() {
    return std::max(m_minHazardTimerValue, DrawFrom(m_currentHazardTimerRange) + m_hazardTimerEffector);
}

// Shortens guest timers step by step, the lower end first and then the upper. With a minimum of 3,
// {5, 8} goes to {4, 8}, {3, 8}, {3, 7} and on to {3, 3}, where it stays. Level-ups in between are
// only counted, and a new wait is drawn after each step.
void PacingSystem::GuestTimerRangeUpdate() {
    if (m_currentGuestLevelUpAmount < m_currentGuestLevelUpLimit) {
        ++m_currentGuestLevelUpAmount;
        return;
    }
    IntPair& range = m_currentGuestTimerRange;
    if (range.x > m_minGuestTimerValue) {
        --range.x;
    } else if (range.y > m_minGuestTimerValue) {
        range = {m_minGuestTimerValue, range.y - 1};
    }
    m_currentGuestLevelUpAmount = 0;
    m_currentGuestLevelUpLimit = DrawFrom(m_guestTimerLevelUpRange);
}

// Raises just the upper end, up to the maximum, so short hazard timers stay possible while longer
// ones are added. The wait between steps works as for guests and is redrawn even when the range no
// longer grows.
void PacingSystem::HazardTimerRangeUpdate() {
    if (m_currentHazardLevelUpAmount < m_currentHazardLevelUpLimit) {
        ++m_currentHazardLevelUpAmount;
        return;
    }
    if (m_currentHazardTimerRange.y < m_maxHazardTimerValue) {
        ++m_currentHazardTimerRange.y;
    }
    m_currentHazardLevelUpAmount = 0;
    m_currentHazardLevelUpLimit = DrawFrom(m_hazardTimerLevelUpRange);
}

// Reports the running state without drawing or changing anything. The enabled foods appear as food
// keys in the order they were enabled, and the windows are the regular ones, not the tutorial's.
nlohmann::json PacingSystem::Snapshot() const {
    auto pair = [](IntPair p) { return nlohmann::json::array({p.x, p.y}); };
    const CardTypeSpawnPercentages& p = m_currentSpawnPercentages;
    nlohmann::json enabled = nlohmann::json::array();
    for (const FoodType& type : m_enabledFoodTypes) {
        enabled.push_back(FoodKeyOf(type.m_foodType));
    }
    return {
        {"level", m_currentLevel},
        {"movesInLevel", m_movesLevelup.currentLevelUpAmount},
        {"levelLength", m_movesLevelup.levelUpAmount},
        {"percentages",
         {{"fortuneCookie", p.fortuneCookie}, {"hazard", p.hazard}, {"guest", p.guest}, {"food", p.food}}},
        {"windows",
         {{"cookie", pair(m_cookieSpawnRange)},
          {"hazard", pair(m_hazardSpawnRange)},
          {"guest", pair(m_guestSpawnRange)},
          {"food", pair(m_foodSpawnRange)}}},
        {"guestTimerRange", pair(m_currentGuestTimerRange)},
        {"hazardTimerRange", pair(m_currentHazardTimerRange)},
        {"enabledFoods", enabled},
    };
}

// Sets the shares and a separate set of tutorial windows; the regular windows are not rebuilt
// here. Shares of 10, 20, 30 and 40 give {0, 10}, {10, 30}, {30, 60} and {60, 100}. Food ends at
// the sum of the four rather than at kPercentRollMax, so the caller has to pass shares that fill
// the whole roll.
void PacingSystem::ModifyCurrentTutorialPacingStats(int fortune, int hazard, int guests, int food) {
    m_currentSpawnPercentages = {fortune, hazard, guests, food};
    m_tutorialCookieSpawnRange = {0, fortune};
    m_tutorialHazardSpawnRange = {fortune, fortune + hazard};
    const int guestStart = fortune + hazard;
    m_tutorialGuestSpawnRange = {guestStart, guestStart + guests};
    const int foodStart = guestStart + guests;
    m_tutorialFoodSpawnRange = {foodStart, foodStart + food};
}

}  // namespace tob
