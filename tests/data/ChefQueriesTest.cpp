/*
 * Checks how chef lookups combine the records of data/heroes.json with the player's profile, which
 * supplies each chef's level and the current chef. The tests change the profile in memory, query
 * the hero repository and compare the returned copy, the stored record or the logged message. Each
 * test gets a new fixture object, and with it a new DataWorld.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/HeroRepository.h"
#include "data/UserSettingsRepository.h"

namespace {

using data_test::DataWorld;
using data_test::FixtureAssets;
using data_test::LogCapture;

// The fixture's Pavok has health 5 and upgradeCosts [100, 200, 300]; Dravi has health 4 and
// [50, 80]; Zolt is not in the first-run profile.
class ChefQueriesTest : public ::testing::Test {
protected:
    // Changes only an entry the profile already lists; for another name, such as Zolt before
    // Unlock, it silently does nothing. The name must match in case.
    void SetLevel(const std::string& name, int level) {
        for (tob::HeroUpgrades& entry : profile->UserData.heroUpgrades) {
            if (entry.heroName == name) {
                entry.upgradeLevel = level;
            }
        }
    }

    // Members are built in this order, so the world is set up before the two repository pointers
    // are fetched.
    DataWorld world{FixtureAssets("fixture_content")};
    tob::UserSettingsRepository* profile = tob::UserSettingsRepository::Instance();
    tob::HeroRepository* heroes = tob::HeroRepository::Instance();
};

// Each level adds one health to the base 5, and the next price is the entry at the level's own
// index: level 2 gives 5 + 2 = 7 and upgradeCosts[2] = 300.
TEST_F(ChefQueriesTest, UpgradesFillLevelHealthAndNextPrice) {
    struct Case {
        int level;
        int health;
        int nextUpgradeCost;
    };
    // Level 5 lies beyond the last price: the price holds at the last entry.
    const Case cases[] = {{0, 5, 100}, {2, 7, 300}, {5, 10, 300}};
    for (const Case& c : cases) {
        SetLevel("Pavok", c.level);
        const std::optional<tob::HeroData> hero = heroes->GetHeroWithUpgradesByName("Pavok");
        ASSERT_TRUE(hero.has_value());
        EXPECT_EQ(hero->heroLevel, c.level);
        EXPECT_EQ(hero->health, c.health) << "level " << c.level;
        EXPECT_EQ(hero->nextUpgradeCost, c.nextUpgradeCost) << "level " << c.level;
    }
    // Per-level arrays read the last level rather than past the end.
    EXPECT_FLOAT_EQ(heroes->GetHeroWithUpgradesByName("Pavok")->pointsEarnedBuff[5], 2.0f);
}

// The level and health belong to the copy, while its arrays are shared with the stored record. A
// query at level 2 must therefore leave the record at health 5 and level 0.
TEST_F(ChefQueriesTest, CopiesShareArraysAndLeaveTheStoredRecordAlone) {
    SetLevel("Pavok", 2);
    const std::optional<tob::HeroData> copy = heroes->GetHeroWithUpgradesByPrecedence(0);
    ASSERT_TRUE(copy.has_value());
    const auto stored = heroes->GetHeroesByPrecedence().front();
    EXPECT_EQ(copy->name, "Pavok");
    EXPECT_TRUE(copy->upgradeCosts.SharesStorageWith(stored->upgradeCosts));
    EXPECT_TRUE(copy->StartDialogue.SharesStorageWith(stored->StartDialogue));
    EXPECT_EQ(stored->health, 5);
    EXPECT_EQ(stored->heroLevel, 0);
    EXPECT_EQ(stored->Project().heroLevel, 0);
}

TEST_F(ChefQueriesTest, NamedLookupIgnoresCaseButTheCurrentChefMatchesExactly) {
    ASSERT_TRUE(heroes->GetHeroWithUpgradesByName("pavok").has_value());
    EXPECT_EQ(heroes->GetHeroWithUpgradesByName("pavok")->name, "Pavok");

    ASSERT_NE(heroes->GetCurrentActiveHero(), nullptr);
    EXPECT_EQ(heroes->GetCurrentActiveHero()->name, "Pavok");
    LogCapture log;
    // Only the case differs from the name that matched above, yet the result is null and the log
    // names the file, the value and the field.
    profile->UserData.currentHero = "pavok";
    EXPECT_EQ(heroes->GetCurrentActiveHero(), nullptr);
    EXPECT_NE(log.Find({"data/heroes.json", "\"pavok\"", "currentHero"}), "");
}

TEST_F(ChefQueriesTest, AChefTheProfileDoesNotListIsLockedAtItsLevelZeroFigures) {
    LogCapture log;
    const std::optional<tob::HeroData> zolt = heroes->GetHeroWithUpgradesByName("Zolt");
    ASSERT_TRUE(zolt.has_value());
    // Level -1 marks a locked chef, but it isn't added to the health, which stays at the base 3
    // instead of dropping to 2.
    EXPECT_EQ(zolt->heroLevel, -1);
    EXPECT_EQ(zolt->health, 3);
    EXPECT_EQ(zolt->nextUpgradeCost, 400) << "the unlock price";
    EXPECT_EQ(zolt->Charisma[zolt->heroLevel], 10) << "a locked chef reads its level-0 stats";
    EXPECT_NE(log.Find({"warning: data/heroes.json: gameData[2] \"Zolt\"", "heroUpgrades", "locked"}), "");

    // Unlocking moves the level from -1 to 0 while the price stays 400, so both levels read the
    // same figure.
    profile->Unlock("Zolt");
    EXPECT_EQ(heroes->GetHeroWithUpgradesByName("Zolt")->heroLevel, 0);
    EXPECT_EQ(heroes->GetHeroWithUpgradesByName("Zolt")->nextUpgradeCost, 400);
}

TEST_F(ChefQueriesTest, MissingChefsGiveNothingAndSayWhich) {
    LogCapture log;
    EXPECT_FALSE(heroes->GetHeroWithUpgradesByName("Nobody").has_value());
    // The highest precedence is 2, so 3 is the first value past the end.
    EXPECT_FALSE(heroes->GetHeroWithUpgradesByPrecedence(3).has_value());
    EXPECT_TRUE(log.Has("error: data/heroes.json: no chef is named \"Nobody\""));
    EXPECT_NE(log.Find({"data/heroes.json", "precedence 3"}), "");
    EXPECT_EQ(heroes->GetMaxPrecedence(), 2);
}

}  // namespace
