/*
 * Drives the chef selection screen with script text and compares the labels on it with the stored
 * profile. A test that needs particular coins or chefs writes the profile before it enters the
 * screen, and reads it back after the presses to see what was paid, unlocked or chosen.
 */
#include <string>

#include "MetaFixture.h"

namespace {

using meta_test::MetaFixture;

class HeroSelectTest : public MetaFixture {};

TEST_F(HeroSelectTest, SteppingStopsAtBothEndsAndFadesBetweenChefs) {
    Start();
    // The name changes partway through the fade: 0.2 s after the press it is still Pavok, and
    // after 0.7 s in all it is Dravi. The other steps therefore wait 0.7 s before the name is
    // read.
    Run("screen HeroSelect\nwait 0.1\nexpect /texts/heroName == \"Pavok\"\nexpect /texts/heroHealth == \"5\"\n"
        "expect /texts/upgradeCost == \"120\"\n"
        "press PreviousButton\nwait 0.7\nexpect /texts/heroName == \"Pavok\"\n"
        "press NextButton\nwait 0.2\nexpect /texts/heroName == \"Pavok\"\nwait 0.5\n"
        "expect /texts/heroName == \"Dravi\"");
    for (int i = 0; i < 4; ++i) {
        Run("press NextButton\nwait 0.7");
    }
    Run("expect /texts/heroName == \"Enzi\"\npress NextButton\nwait 0.7\nexpect /texts/heroName == \"Enzi\"\n"
        "key left\nwait 0.7\nexpect /texts/heroName == \"Ilvo\"");
}

// A chef the profile does not list is shown locked with its unlock price; paying it unlocks the
// chef at level 0, and until then the chef cannot be chosen.
TEST_F(HeroSelectTest, AChefTheProfileDoesNotListIsBoughtAtItsUnlockPrice) {
    // One coin short of the price of 120, so the purchase has to be refused.
    WriteProfile(119, {{"Dravi", 0}});
    Start();
    Run("screen HeroSelect\nwait 0.1\nexpect /texts/heroName == \"Pavok\"\nexpect /texts/upgradeCost == \"120\"");
    // Taken once the screen is open, so the comparison covers only what the two presses do.
    const std::string before = ProfileText();
    Sounds();
    Run("press UpgradeButton\nwait 0.3\npress SelectButton\nwait 1.2\nexpect /screen == \"HeroSelect\"");
    EXPECT_EQ(ProfileText(), before);
    EXPECT_TRUE(Has(Sounds(), "NOGO"));

    // Exactly the price is enough and leaves 0 coins. The screen is entered again after the
    // profile is written.
    WriteProfile(120, {{"Dravi", 0}});
    Run("screen HeroSelect\nwait 0.1\npress UpgradeButton\nwait 0.3\nexpect /texts/upgradeCost == \"120\"\n"
        "expect /texts/heroHealth == \"5\"");
    nlohmann::json profile = Profile();
    EXPECT_EQ(profile["coins"], 0);
    // The bought chef is appended behind Dravi, which was already listed, and starts at level 0.
    EXPECT_EQ(profile["heroUpgrades"].back(), (nlohmann::json{{"heroName", "Pavok"}, {"upgradeLevel", 0}}));
    Run("press SelectButton\nwait 1.2\nexpect /screen == \"Game\"");
    EXPECT_EQ(Profile()["currentHero"], "Pavok");
}

TEST_F(HeroSelectTest, UpgradesRaiseHealthAndStopAtTheLastLevel) {
    // Level 3 shows health 8, against 5 at level 0. The upgrade costs 700, so 10000 coins become
    // 9300, and level 4 is the last.
    WriteProfile(10000, {{"Pavok", 3}});
    Start();
    Run("screen HeroSelect\nwait 0.1\nexpect /texts/heroHealth == \"8\"\nexpect /texts/upgradeCost == \"700\"\n"
        "press UpgradeButton\nwait 0.3\nexpect /texts/heroHealth == \"9\"\nexpect /texts/upgradeCost == \"MAX\"");
    EXPECT_EQ(Profile()["coins"], 9300);
    // At MAX another press must not take coins.
    Run("press UpgradeButton\nwait 0.3");
    EXPECT_EQ(Profile()["coins"], 9300);
}

}  // namespace
