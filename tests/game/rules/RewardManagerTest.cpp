/*
 * Checks the rewards for serving guests and for fortune cookies: points, coins, the kind of cookie
 * drop and its amount. The tests build up a combo, set the chef's buffs, run a calculation and
 * compare its return value or the result the manager keeps. Serve rewards follow fixed formulas
 * whose fractions are cut off; cookie draws are checked through seeds, bounds and sets of seen
 * values.
 */
#include <gtest/gtest.h>

#include "data/HeroData.h"
#include "game/rules/RewardManager.h"
#include "platform/Random.h"
#include "support/SceneDriver.h"

namespace tob {
namespace {

class RewardTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Random::Seed(99);
        rewards = driver.scene.CreateObject("RewardManager")->AddComponent<RewardManager>();
    }

    testing_support::SceneDriver driver;
    RewardManager* rewards = nullptr;
};

// The table follows 10 x pieces x time factor x (1 + 0.1 x combo) x points buff, with the fraction
// dropped. For combo 1 that is 10 x 6 x 1/3 x 1.1 x 1.5 = 33.
TEST_F(RewardTest, ServePointsFollowComboTimeAndBuffTruncated) {
    struct Case {
        int combo;
        int a, b, c;
        float t;
        float pointsBuff;
        int points;
    };
    const std::vector<Case> cases = {
        {0, 2, 1, 0, 5.0f / 8.0f, 1.0f, 18},  // 18.75
        {2, 2, 1, 0, 0.5f, 1.0f, 18},        {1, 3, 2, 1, 1.0f / 3.0f, 1.5f, 33},
        {0, 1, 0, 0, 0.09f, 1.0f, 0},  // 0.9 earns nothing
        {0, 3, 0, 0, 1.0f, 1.0f, 30},        {5, 1, 1, 1, 1.0f, 2.0f, 90},
    };
    for (const Case& c : cases) {
        // The cases share one manager, so the combo has to go back to 0 before it is built up
        // again.
        rewards->ResetCombo();
        for (int i = 0; i < c.combo; ++i) {
            rewards->IncreaseCombo();
        }
        rewards->SetHeroBuffs(c.pointsBuff, 1.0f, 0, 0);
        rewards->CalculateAddedPoints(c.t, c.a, c.b, c.c);
        EXPECT_EQ(rewards->AddedScoreValue(), c.points) << "combo " << c.combo << " t " << c.t;
    }
}

TEST_F(RewardTest, CoinsUseTheStoredComboMultiplierAndNoTimeFactor) {
    struct Case {
        int combo;
        int a, b, c;
        float coinsBuff;
        int coins;
    };
    const std::vector<Case> cases = {
        {2, 2, 1, 0, 1.0f, 3},                         // 1.2 x 3 = 3.6
        {1, 3, 2, 1, 1.0f, 6},                         // 1.1 x 6 = 6.6
        {0, 1, 0, 0, 1.0f, 1}, {2, 2, 1, 0, 1.5f, 5},  // 3.6 x 1.5 = 5.4
        {0, 1, 0, 0, 0.5f, 0},
    };
    for (const Case& c : cases) {
        rewards->ResetCombo();
        for (int i = 0; i < c.combo; ++i) {
            rewards->IncreaseCombo();
        }
        rewards->SetHeroBuffs(1.0f, c.coinsBuff, 0, 0);
        // The points are calculated first, so that the stored multiplier belongs to the current
        // combo. Their time factor of 0.1 leaves no trace in the coins: three pieces at combo 2
        // still give 3.6, cut to 3.
        rewards->CalculateAddedPoints(0.1f, c.a, c.b, c.c);
        rewards->CalculateCoinsGained(c.a, c.b, c.c);
        EXPECT_EQ(rewards->AddedCoins(), c.coins) << "combo " << c.combo;
    }
}

// Two increases would give a multiplier of 1.2 and 12 points; after the reset one piece at full
// time earns the plain 10.
TEST_F(RewardTest, TheFirstServeOfAStreakUsesMultiplierOne) {
    rewards->IncreaseCombo();
    rewards->IncreaseCombo();
    rewards->ResetCombo();
    rewards->CalculateAddedPoints(1.0f, 1, 0, 0);
    EXPECT_FLOAT_EQ(rewards->ComboMultiplierValue(), 1.0f);
    EXPECT_EQ(rewards->AddedScoreValue(), 10);
}

// Without buffs, rolls 1 to 5 give a heart, 6 to 40 points and the rest a coin. The heart buff
// widens the heart window and pushes the points window up; the point buff widens the points
// window. With 5 and 10, hearts end at 5 + 5 = 10 and points at 10 + 35 + 10 = 55.
TEST_F(RewardTest, CookieKindWindowsAtTheirEdges) {
    struct Case {
        int heartBuff, pointBuff, roll;
        const char* kind;
    };
    const std::vector<Case> cases = {
        {0, 0, 1, "Heart"},  {0, 0, 5, "Heart"},    {0, 0, 6, "Points"},    {0, 0, 40, "Points"},
        {0, 0, 41, "Coin"},  {0, 0, 100, "Coin"},   {5, 0, 10, "Heart"},    {5, 10, 55, "Points"},
        {5, 10, 56, "Coin"}, {95, 0, 100, "Heart"}, {0, 65, 100, "Points"},
    };
    for (const Case& c : cases) {
        rewards->SetHeroBuffs(1.0f, 1.0f, c.heartBuff, c.pointBuff);
        EXPECT_EQ(rewards->CookieDropForRoll(c.roll), c.kind) << "roll " << c.roll;
    }
}

TEST_F(RewardTest, CookieDrawsRepeatWithTheSameSeed) {
    auto draw = [&] {
        std::vector<std::string> out;
        for (int level = 1; level <= 30; ++level) {
            const std::string kind = rewards->CalculateFortuneCookieDrop();
            const int amount = kind == "Coin" ? rewards->CalculateFortuneCoinAmount(level)
                                              : rewards->CalculateFortunePointAmount(level);
            out.push_back(kind + ":" + std::to_string(amount));
        }
        return out;
    };
    eng::Random::Seed(7);
    const auto first = draw();
    eng::Random::Seed(7);
    EXPECT_EQ(draw(), first);
    eng::Random::Seed(8);
    EXPECT_NE(draw(), first);
}

// The top of a range is 7 plus the level for coins and 12 plus the level for points, so level 3
// gives 10 and 15. At level 1 the coin buff of 0.5 turns 5 to 8 into 2.5, 3, 3.5 and 4, cut to 2,
// 3 and 4; the points buff of 1.5 turns 10 to 13 into 15 to 19.5, cut to 19.
TEST_F(RewardTest, CookieAmountRangesGrowWithTheLevelAndCarryTheBuffs) {
    rewards->CalculateFortuneCoinAmount(3);
    rewards->CalculateFortunePointAmount(3);
    EXPECT_EQ(rewards->CurrentCoinRewardRange(), (IntPair{5, 10}));
    EXPECT_EQ(rewards->CurrentPointsRewardRange(), (IntPair{10, 15}));
    std::set<int> coins;
    for (int i = 0; i < 500; ++i) {
        coins.insert(rewards->CalculateFortuneCoinAmount(1));
    }
    EXPECT_EQ(coins, (std::set<int>{5, 6, 7, 8}));
    rewards->SetHeroBuffs(1.5f, 0.5f, 0, 0);
    std::set<int> buffed;
    for (int i = 0; i < 500; ++i) {
        buffed.insert(rewards->CalculateFortuneCoinAmount(1));
        const int points = rewards->CalculateFortunePointAmount(1);
        EXPECT_GE(points, 15);
        EXPECT_LE(points, 19);
    }
    EXPECT_EQ(buffed, (std::set<int>{2, 3, 4}));
}

// Level 2 picks the third entry of each list. The heart buff of 95 widens the heart window from 5
// to 100, so even a roll of 100 gives a heart.
TEST_F(RewardTest, ChefRecordBuffsAreReadAtItsUpgradeLevel) {
    HeroData chef;
    chef.heroLevel = 2;
    chef.pointsEarnedBuff = SharedList<float>{1.0f, 1.1f, 2.0f};
    chef.coinsEarnedBuff = SharedList<float>{1.0f, 1.0f, 3.0f};
    chef.cookieHeartSpawnBuff = SharedList<int>{0, 0, 95};
    chef.cookiePointSpawnBuff = SharedList<int>{0, 0, 0};
    rewards->InitializeHeroRewardManagerBuffs(chef);
    EXPECT_FLOAT_EQ(rewards->PointsBuff(), 2.0f);
    EXPECT_FLOAT_EQ(rewards->CoinsBuff(), 3.0f);
    EXPECT_EQ(rewards->CookieDropForRoll(100), "Heart");
}

TEST_F(RewardTest, ANewServiceStartsFromZero) {
    EXPECT_EQ(rewards->AddedScoreValue(), 0);
    EXPECT_EQ(rewards->Player1ServedGuests(), 0);
    EXPECT_EQ(rewards->CurrentComboCount(), 0);
    EXPECT_EQ(rewards->CurrentCoinRewardRange(), (IntPair{5, 7}));
    EXPECT_EQ(RewardManager::Instance(), rewards);
}

}  // namespace
}  // namespace tob
