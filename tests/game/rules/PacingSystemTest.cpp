/*
 * Drives a pacing system through a move event and checks how spawn percentages, spawn windows, the
 * level, timer ranges and enabled food kinds change with the moves. A test sets configuration
 * fields on the component, starts the pacing, fires moves and reads the state back; starting again
 * on the same component begins afresh. Several tests use a level length of 1, so that one move is
 * one level-up. Ranges with equal ends take the chance out of a draw; where chance remains, tests
 * check bounds, sets or frequencies.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/HeroData.h"
#include "game/rules/PacingSystem.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "support/SceneDriver.h"

namespace tob {
namespace {

// A pacing system on a bare scene, counting the moves of a move event of its own.
class PacingTest : public ::testing::Test {
protected:
    // The fixed seed makes the draws repeat from run to run. The starting and the level-up
    // percentages each add up to 100. The food maximum of 0 does not hold food down: the tests
    // below expect food shares well above it.
    void SetUp() override {
        eng::Random::Seed(1234);
        eng::Log::SetEcho(false);
        pacing = driver.scene.CreateObject("PacingSystem")->AddComponent<PacingSystem>();
        pacing->SetMoveEvent(&moves);
        pacing->m_startingSpawnPercentages = {10, 20, 30, 40};
        pacing->m_maxSpawnPercentages = {60, 60, 60, 0};
        pacing->m_levelUpSpawnPercentages = {5, 5, 5, 85};
    }
    void TearDown() override {
        eng::Log::SetEcho(true);
    }

    // Equal ends make the drawn level length certain. Call it before StartPacingSystem, so that
    // the first level already has this length.
    void LevelLength(int length) {
        pacing->m_movesLevelup = {true, {float(length), float(length)}};
    }
    void Move(int count = 1) {
        for (int i = 0; i < count; ++i) {
            moves.Invoke();
        }
    }
    std::vector<std::string> EnabledKeys() const {
        std::vector<std::string> keys;
        for (const FoodType& type : pacing->EnabledFoodTypes()) {
            keys.push_back(FoodKeyOf(type.m_foodType));
        }
        return keys;
    }

    // The event outlives the scene: the pacing system unsubscribes from it when the scene ends.
    eng::Event<> moves{"test moves"};
    // Members are destroyed in reverse order of declaration, so this has to stay below the event
    // for the scene to go first.
    testing_support::SceneDriver driver;
    PacingSystem* pacing = nullptr;
};

// The windows are running sums of the percentages: 10, 10 + 20 = 30, 30 + 30 = 60 and 60 + 40 =
// 100. A window starts on the number where the one before it ends, while the cookie window starts
// at 1.
TEST_F(PacingTest, StartWindowsShareTheirBoundsWithTheEarlierWindow) {
    LevelLength(10);
    pacing->StartPacingSystem();
    EXPECT_EQ(pacing->CookieSpawnRange(), (IntPair{1, 10}));
    EXPECT_EQ(pacing->HazardSpawnRange(), (IntPair{10, 30}));
    EXPECT_EQ(pacing->GuestSpawnRange(), (IntPair{30, 60}));
    EXPECT_EQ(pacing->FoodSpawnRange(), (IntPair{60, 100}));
    EXPECT_EQ(pacing->CurrentPacingLevel(), 1);
    EXPECT_EQ(pacing->CurrentGuestTimerRange(), (IntPair{8, 9}));
    EXPECT_EQ(pacing->CurrentHazardTimerRange(), (IntPair{2, 3}));
    EXPECT_TRUE(pacing->IsCountingMoves());

    // A cookie share of 0 gives the window 1 to 0, which holds no number, and the hazard window
    // then starts at 0.
    pacing->m_startingSpawnPercentages = {0, 20, 30, 50};
    pacing->StartPacingSystem();
    EXPECT_EQ(pacing->CookieSpawnRange(), (IntPair{1, 0}));
    EXPECT_EQ(pacing->HazardSpawnRange(), (IntPair{0, 20}));
}

// Cumulative growth of cookie, hazard and guest after each move of a level (the increment of
// move k is the integer part of k*k/L), and the move on which the level rises.
TEST_F(PacingTest, SnapshotCarriesTheFieldsOfTheStateDump) {
    LevelLength(10);
    pacing->StartPacingSystem();
    Move(3);
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "level": 1, "movesInLevel": 3, "levelLength": 10,
        "percentages": {"fortuneCookie": 10, "hazard": 20, "guest": 30, "food": 40},
        "windows": {"cookie": [1, 10], "hazard": [10, 30], "guest": [30, 60], "food": [60, 100]},
        "guestTimerRange": [8, 9], "hazardTimerRange": [2, 3],
        "enabledFoods": ["CharSiewBao", "SiewMai", "HaGow"]})");
    EXPECT_EQ(pacing->Snapshot(), expected);
}

// For a length of 10, moves 4 to 9 add 1, 2, 3, 4, 6 and 8 (16/10 is cut to 1, 25/10 to 2), which
// sum to the 1, 3, 6, 10, 16 and 24 in the table. Cookie, hazard and guest each gain this amount
// and food gives up three times as much, so the total stays 100.
TEST_F(PacingTest, PercentagesGrowWithEveryMoveAndAreReplacedAtTheLevelUp) {
    struct Case {
        int length;
        std::vector<int> cumulative;  // after moves 1 .. L-1
    };
    const std::vector<Case> cases = {
        {1, {}},
        {5, {0, 0, 1, 4}},
        {10, {0, 0, 0, 1, 3, 6, 10, 16, 24}},
        {12, {0, 0, 0, 1, 3, 6, 10, 15, 21, 29, 39}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level length " + std::to_string(c.length));
        LevelLength(c.length);
        // Small starting shares keep the growth clear of the maximum of 60: the largest one
        // reached is 3 + 39 = 42.
        pacing->m_startingSpawnPercentages = {1, 2, 3, 94};
        pacing->StartPacingSystem();
        for (size_t k = 0; k < c.cumulative.size(); ++k) {
            Move();
            const int grown = c.cumulative[k];
            const CardTypeSpawnPercentages& p = pacing->CurrentSpawnPercentages();
            EXPECT_EQ(p.fortuneCookie, 1 + grown) << "move " << k + 1;
            EXPECT_EQ(p.hazard, 2 + grown) << "move " << k + 1;
            EXPECT_EQ(p.guest, 3 + grown) << "move " << k + 1;
            EXPECT_EQ(p.food, 94 - 3 * grown) << "move " << k + 1;
            EXPECT_EQ(pacing->GuestSpawnRange().y, 6 + 3 * grown);
            EXPECT_EQ(pacing->CurrentPacingLevel(), 1);
        }
        const IntPair windowsBefore = pacing->GuestSpawnRange();
        // The last move of the level swaps in the level-up percentages instead of adding an
        // increment, and the move count returns to 0.
        Move();
        EXPECT_EQ(pacing->CurrentPacingLevel(), 2);
        EXPECT_EQ(pacing->CurrentSpawnPercentages(), (CardTypeSpawnPercentages{5, 5, 5, 85}));
        // The card of the level-up move still uses the windows of the move before.
        EXPECT_EQ(pacing->GuestSpawnRange(), windowsBefore);
        EXPECT_EQ(pacing->MovesLevelUp().currentLevelUpAmount, 0);
    }
}

// Nine moves grow by 24 in total. Cookie would reach 34 and hazard 44, but they stop at 12 and 25,
// while guest gets its full 30 + 24 = 54. Food loses just what the others really gained: 40 - 2 -
// 5 - 24 = 9.
TEST_F(PacingTest, GrowthStopsAtTheMaxima) {
    LevelLength(10);
    pacing->m_maxSpawnPercentages = {12, 25, 90, 0};
    pacing->StartPacingSystem();
    Move(9);
    EXPECT_EQ(pacing->CurrentSpawnPercentages(), (CardTypeSpawnPercentages{12, 25, 54, 9}));
}

TEST_F(PacingTest, WithoutTheMovesConditionNothingGrowsOrRises) {
    pacing->m_movesLevelup.enabled = false;
    pacing->StartPacingSystem();
    EXPECT_FALSE(pacing->IsCountingMoves());
    Move(50);
    EXPECT_EQ(pacing->CurrentPacingLevel(), 1);
    EXPECT_EQ(pacing->CurrentSpawnPercentages(), (CardTypeSpawnPercentages{10, 20, 30, 40}));
    // Counting a move by hand without a level length neither divides by zero nor rises.
    pacing->MovementMade();
    EXPECT_EQ(pacing->CurrentPacingLevel(), 1);
}

// With a level length of 2, ten counted moves would give five level-ups, so a level still at 1
// shows that the reset ended the counting. The kind drawn before the reset gives it a registered
// key to clear.
TEST_F(PacingTest, ResetStopsCountingAndEmptiesTheKinds) {
    LevelLength(2);
    pacing->StartPacingSystem();
    pacing->GetAvailableFoodType();
    pacing->ResetPacing();
    Move(10);
    EXPECT_EQ(pacing->CurrentPacingLevel(), 1);
    EXPECT_EQ(moves.SubscriberCount(), 0u);
    EXPECT_TRUE(pacing->EnabledFoodTypes().empty());
    EXPECT_TRUE(pacing->FoodTypeKeys().empty());
    // Drawing after the run still answers, without registering anything.
    EXPECT_EQ(pacing->GetAvailableFoodType(), "CharSiewBao");
    EXPECT_EQ(pacing->GetFoodTypeAmount("CharSiewBao"), 0);
}

TEST_F(PacingTest, DestroyingThePacingObjectLeavesTheMoveEvent) {
    LevelLength(5);
    pacing->StartPacingSystem();
    EXPECT_EQ(moves.SubscriberCount(), 1u);
    driver.scene.Destroy(&pacing->gameObject());
    // The frame lets the requested destruction take place before the count is read. The pacing
    // pointer must not be used from here on.
    driver.Frame();
    EXPECT_EQ(moves.SubscriberCount(), 0u);
}

// In the tutorial the move count runs on past the level length, to 10 with a length of 3, because
// no level-up sets it back, and the percentages stay at their start.
TEST_F(PacingTest, TutorialCountsMovesButNeverRises) {
    LevelLength(3);
    pacing->SetIsTutorial(true);
    pacing->StartPacingSystem();
    Move(10);
    EXPECT_EQ(pacing->MovesLevelUp().currentLevelUpAmount, 10);
    EXPECT_EQ(pacing->CurrentPacingLevel(), 1);
    EXPECT_EQ(pacing->CurrentSpawnPercentages(), (CardTypeSpawnPercentages{10, 20, 30, 40}));

    pacing->ModifyCurrentTutorialPacingStats(0, 0, 0, 100);
    EXPECT_EQ(pacing->TutorialCookieMinStat(), 0);
    EXPECT_EQ(pacing->TutorialCookieMaxStat(), 0);
    EXPECT_EQ(pacing->TutorialHazardMaxStat(), 0);
    EXPECT_EQ(pacing->TutorialGuestMinStat(), 0);
    EXPECT_EQ(pacing->TutorialGuestMaxStat(), 0);
    // The arguments are the cookie, hazard, guest and food shares, added up like the normal
    // windows: hazard runs from 5 to 5 + 10 = 15 and guest from 15 to 15 + 20 = 35.
    pacing->ModifyCurrentTutorialPacingStats(5, 10, 20, 65);
    EXPECT_EQ(pacing->TutorialHazardMinStat(), 5);
    EXPECT_EQ(pacing->TutorialHazardMaxStat(), 15);
    EXPECT_EQ(pacing->TutorialGuestMinStat(), 15);
    EXPECT_EQ(pacing->TutorialGuestMaxStat(), 35);
}

// A level-up range of 0 means no waiting, so both timers can step on each move. The guest range
// first lowers its bottom from 8 to 2 in six steps, then its top from 9 to 2 in seven, and stays
// there. The hazard range raises its top from 3 to 8 and stops.
TEST_F(PacingTest, TimerRangesStepAtLevelUpsDownToTheirLimits) {
    LevelLength(1);
    pacing->m_guestTimerLevelUpRange = {0, 0};
    pacing->m_hazardTimerLevelUpRange = {0, 0};
    pacing->StartPacingSystem();
    const std::vector<IntPair> guest = {{7, 9}, {6, 9}, {5, 9}, {4, 9}, {3, 9}, {2, 9}, {2, 8}, {2, 7},
                                        {2, 6}, {2, 5}, {2, 4}, {2, 3}, {2, 2}, {2, 2}, {2, 2}};
    const std::vector<int> hazardTop = {4, 5, 6, 7, 8, 8, 8};
    for (size_t i = 0; i < guest.size(); ++i) {
        Move();
        EXPECT_EQ(pacing->CurrentGuestTimerRange(), guest[i]) << "level-up " << i + 1;
        if (i < hazardTop.size()) {
            EXPECT_EQ(pacing->CurrentHazardTimerRange(), (IntPair{2, hazardTop[i]})) << "level-up " << i + 1;
        }
    }
}

// The drawn number is how many level-ups pass without a change. Both ranges step at level-up 1;
// the guest range then skips 2 and 3 and steps at 4, while the hazard range skips 2, 3 and 4 and
// steps at 5.
TEST_F(PacingTest, TheFirstLevelUpChangesBothTimerRangesThenTheyWait) {
    LevelLength(1);
    pacing->m_guestTimerLevelUpRange = {2, 2};
    pacing->m_hazardTimerLevelUpRange = {3, 3};
    pacing->StartPacingSystem();
    Move();
    EXPECT_EQ(pacing->CurrentGuestTimerRange(), (IntPair{7, 9}));
    EXPECT_EQ(pacing->CurrentHazardTimerRange(), (IntPair{2, 4}));
    Move(2);
    EXPECT_EQ(pacing->CurrentGuestTimerRange(), (IntPair{7, 9}));
    Move();
    EXPECT_EQ(pacing->CurrentGuestTimerRange(), (IntPair{6, 9}));
    EXPECT_EQ(pacing->CurrentHazardTimerRange(), (IntPair{2, 4}));
    Move();
    EXPECT_EQ(pacing->CurrentHazardTimerRange(), (IntPair{2, 5}));
}

// An effector shifts both ends of a range: 8 to 9 with +3 becomes 11 to 12. With -20 the results
// are held at the floors, 2 for the guest timer and 1 for the hazard timer.
TEST_F(PacingTest, TimersCarryTheChefsBuffsWithinTheirFloors) {
    pacing->m_startGuestTimerRange = {8, 9};
    pacing->m_startHazardTimerRange = {2, 3};
    pacing->StartPacingSystem();
    struct Case {
        int guestEffector, hazardEffector;
        int guestMin, guestMax, hazardMin, hazardMax;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 8, 9, 2, 3}, {3, 2, 11, 12, 4, 5}, {-20, -20, 2, 2, 1, 1}}) {
        pacing->SetHeroBuffs(c.guestEffector, c.hazardEffector, 0);
        for (int i = 0; i < 50; ++i) {
            const int guest = pacing->GetGuestTimer();
            const int hazard = pacing->GetHazardTimer();
            EXPECT_GE(guest, c.guestMin);
            EXPECT_LE(guest, c.guestMax);
            EXPECT_GE(hazard, c.hazardMin);
            EXPECT_LE(hazard, c.hazardMax);
        }
    }
}

// The hero level is a zero-based index into the buff lists, so level 1 takes the second entries. A
// guest timer from 8 upwards becomes at least 8 + 5 = 13, and the hazard buff of -10 ends at the
// floor of 1. Reading the first entries, which are 0, would fail all three checks.
TEST_F(PacingTest, ChefRecordBuffsAreReadAtItsUpgradeLevel) {
    HeroData chef;
    chef.heroLevel = 1;
    chef.guestTimerBuff = SharedList<int>{0, 5};
    chef.hazardTimerBuff = SharedList<int>{0, -10};
    chef.foodAmountBuff = SharedList<int>{0, 100};
    pacing->StartPacingSystem();
    pacing->InitializeHeroBuffStats(chef);
    EXPECT_EQ(pacing->FoodCardAmountIncreaseProbability(), 100);
    EXPECT_GE(pacing->GetGuestTimer(), 13);
    EXPECT_EQ(pacing->GetHazardTimer(), 1);
}

// Kinds marked as enabled come first, in configured order; the others are then appended one at a
// time in that same order. When none is left, further level-ups add nothing.
TEST_F(PacingTest, KindsUnlockInConfiguredOrderAndStopWhenAllAreEnabled) {
    LevelLength(1);
    pacing->m_foodTypes = {{FoodTypeGoal::HarGow, true},
                           {FoodTypeGoal::EggRoll, false},
                           {FoodTypeGoal::SiuMai, true},
                           {FoodTypeGoal::ChickenFeet, false}};
    pacing->m_foodTypeLevelIncrementRange = {1, 1};
    pacing->m_chefNewFoodTypeLevelLimitEffector = -3;  // a negative limit counts as 0
    pacing->StartPacingSystem();
    EXPECT_EQ(EnabledKeys(), (std::vector<std::string>{"HaGow", "SiewMai"}));
    Move();
    EXPECT_EQ(EnabledKeys(), (std::vector<std::string>{"HaGow", "SiewMai", "SpringRoll"}));
    Move();
    EXPECT_EQ(EnabledKeys(), (std::vector<std::string>{"HaGow", "SiewMai", "SpringRoll", "ChickenFeet"}));
    Move(5);
    EXPECT_EQ(EnabledKeys().size(), 4u);
    EXPECT_EQ(pacing->EnabledFoodKindCount(), 4);
}

// A drawn number of 2 lets two level-ups pass and unlocks a kind on the third.
TEST_F(PacingTest, KindUnlockWaitsItsDrawnNumberOfLevelUps) {
    LevelLength(1);
    pacing->m_foodTypeLevelIncrementRange = {2, 2};
    pacing->StartPacingSystem();
    ASSERT_EQ(EnabledKeys().size(), 3u);
    Move(2);
    EXPECT_EQ(EnabledKeys().size(), 3u);
    Move();
    EXPECT_EQ(EnabledKeys().size(), 4u);
    EXPECT_EQ(EnabledKeys().back(), "EggTart");
}

// Drawing a kind registers it with the range 1 to 1, and later level-ups raise the top by one
// until it stops at 12; twenty level-ups would otherwise take it to 21. A kind that was not drawn
// stays at 1 to 1.
TEST_F(PacingTest, OrderRangesGrowAtTheTopForDrawnKindsOnly) {
    LevelLength(1);
    pacing->m_foodTypes = {
        {FoodTypeGoal::CharSiewBao, true}, {FoodTypeGoal::EggTart, true}, {FoodTypeGoal::SpongeCake, false}};
    pacing->m_foodTypeAmountLevelIncrementRange = {0, 0};
    pacing->m_foodTypeLevelIncrementRange = {5, 5};
    pacing->StartPacingSystem();
    std::string drawn = pacing->GetAvailableFoodType();
    EXPECT_EQ(pacing->GetFoodTypeAmount(drawn), 1);
    const std::string other = drawn == "CharSiewBao" ? "EggTart" : "CharSiewBao";
    EXPECT_EQ(pacing->GetFoodTypeAmount(other), 0);  // never drawn: no range
    Move(20);
    for (const FoodType& type : pacing->EnabledFoodTypes()) {
        const bool isDrawn = FoodKeyOf(type.m_foodType) == drawn;
        EXPECT_EQ(type.m_amountRange.x, 1);
        EXPECT_EQ(type.m_amountRange.y, isDrawn ? 12 : 1) << FoodKeyOf(type.m_foodType);
    }
    // A kind enabled at a level-up starts again at the start range.
    EXPECT_EQ(pacing->EnabledFoodTypes().back().m_foodType, FoodTypeGoal::SpongeCake);
    EXPECT_EQ(pacing->EnabledFoodTypes().back().m_amountRange, (IntPair{1, 1}));
    for (int i = 0; i < 100; ++i) {
        const int amount = pacing->GetFoodTypeAmount(drawn);
        EXPECT_GE(amount, 1);
        EXPECT_LE(amount, 12);
    }
}

TEST_F(PacingTest, FoodCardAmountFollowsTheChefsChanceAndIsBounded) {
    pacing->StartPacingSystem();
    pacing->SetHeroBuffs(0, 0, 0);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(pacing->GetFoodAmount(), 1);
    }
    // The expected shares fit a run of successful 50 percent rolls in which no success and one
    // success both give an amount of 1: 0.5 + 0.25 = 0.75. Two successes and then a miss come to
    // 0.5 x 0.5 x 0.5 = 0.125.
    pacing->SetHeroBuffs(0, 0, 50);
    int ones = 0;
    int twos = 0;
    // With this many draws the standard deviation of either share is about 0.003 or less, so the
    // tolerances below leave more than four of them.
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const int amount = pacing->GetFoodAmount();
        ones += amount == 1 ? 1 : 0;
        twos += amount == 2 ? 1 : 0;
        EXPECT_LE(amount, pacing->m_maxFoodCardAmount);
    }
    EXPECT_NEAR(ones / double(draws), 0.75, 0.015);
    EXPECT_NEAR(twos / double(draws), 0.125, 0.01);
    // A chance of 100 or more ends at the largest amount a card carries.
    pacing->SetHeroBuffs(0, 0, 100);
    EXPECT_EQ(pacing->GetFoodAmount(), pacing->m_maxFoodCardAmount);
    pacing->SetHeroBuffs(0, 0, 250);
    EXPECT_EQ(pacing->GetFoodAmount(), pacing->m_maxFoodCardAmount);
}

TEST_F(PacingTest, OpenCasesAreBounded) {
    // A level length of 0 lasts one move.
    pacing->m_movesLevelup = {true, {0, 0}};
    pacing->m_foodTypes = {{FoodTypeGoal::HarGow, false}, {FoodTypeGoal::EggTart, false}};
    pacing->StartPacingSystem();
    EXPECT_EQ(pacing->MovesLevelUp().levelUpAmount, 1);
    Move();
    EXPECT_EQ(pacing->CurrentPacingLevel(), 2);
    // No kind enabled: the first configured kind comes forward.
    EXPECT_EQ(EnabledKeys().front(), "HaGow");
    EXPECT_EQ(pacing->GetAvailableFoodType(), "HaGow");

    pacing->m_foodTypes.clear();
    pacing->StartPacingSystem();
    EXPECT_EQ(EnabledKeys(), (std::vector<std::string>{"CharSiewBao"}));
}

// Comparing whole sets checks both sides: no value outside the expected ones turns up, and each
// expected one does within 300 draws.
TEST_F(PacingTest, OrderLinesAreOneToThreeAndKindsComeFromTheEnabledList) {
    pacing->StartPacingSystem();
    std::set<int> lines;
    std::set<std::string> kinds;
    for (int i = 0; i < 300; ++i) {
        lines.insert(pacing->DetermineGuestFoodTypeAmount());
        kinds.insert(pacing->GetAvailableFoodType());
    }
    EXPECT_EQ(lines, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(kinds, (std::set<std::string>{"CharSiewBao", "SiewMai", "HaGow"}));
}

// An unknown food name drops its entry, which leaves two of three; a missing isEnabled counts as
// false; and a string where a number belongs keeps the default of 12.
TEST_F(PacingTest, ConfigureReadsTheSectionAndKeepsDefaultsForBadKeys) {
    const auto section = nlohmann::json::parse(R"({
        "startingSpawnPercentages": {"fortuneCookie": 4, "hazard": 6, "guest": 20, "food": 70},
        "movesLevelup": {"enabled": true, "range": [7, 9]},
        "foodTypes": [{"foodType": "SiuMai", "isEnabled": true}, {"foodType": "EggRoll"}, {"foodType": "Nope"}],
        "startGuestTimerRange": [10, 11],
        "maxMaxRangeAmount": "twelve"
    })");
    pacing->Configure(section);
    EXPECT_EQ(pacing->m_startingSpawnPercentages, (CardTypeSpawnPercentages{4, 6, 20, 70}));
    EXPECT_FLOAT_EQ(pacing->m_movesLevelup.range.x, 7);
    ASSERT_EQ(pacing->m_foodTypes.size(), 2u);
    EXPECT_EQ(pacing->m_foodTypes[1].m_foodType, FoodTypeGoal::EggRoll);
    EXPECT_FALSE(pacing->m_foodTypes[1].m_isEnabled);
    EXPECT_EQ(pacing->m_startGuestTimerRange, (IntPair{10, 11}));
    EXPECT_EQ(pacing->m_maxMaxRangeAmount, 12);
}

// The two directions do not mirror each other: None and a value outside the enum both give
// CharSiewBao, while a key that is not in the table gives None. The lookup is case-sensitive, so
// hagow does not match HaGow.
TEST(FoodTypeGoalTest, KeysFollowTheTableNotTheMemberNames) {
    EXPECT_EQ(FoodKeyOf(FoodTypeGoal::SiuMai), "SiewMai");
    EXPECT_EQ(FoodKeyOf(FoodTypeGoal::HarGow), "HaGow");
    EXPECT_EQ(FoodKeyOf(FoodTypeGoal::EggRoll), "SpringRoll");
    EXPECT_EQ(FoodKeyOf(FoodTypeGoal::ChickenFeet), "ChickenFeet");
    EXPECT_EQ(FoodKeyOf(FoodTypeGoal::None), "CharSiewBao");
    EXPECT_EQ(FoodKeyOf(static_cast<FoodTypeGoal>(42)), "CharSiewBao");
    EXPECT_EQ(FoodTypeOfKey("SpringRoll"), FoodTypeGoal::EggRoll);
    EXPECT_EQ(FoodTypeOfKey("hagow"), FoodTypeGoal::None);
}

}  // namespace
}  // namespace tob
