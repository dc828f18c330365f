#include <string>
#include <utility>
#include <vector>

#include "MetaFixture.h"
#include "platform/Text.h"
#include "ui/FloatingText.h"

namespace {

using meta_test::MetaFixture;

class PurchaseTest : public MetaFixture {};

int LevelOf(const nlohmann::json& profile, const std::string& name) {
    for (const auto& entry : profile["heroUpgrades"]) {
        if (entry["heroName"] == name) {
            return entry["upgradeLevel"].get<int>();
        }
    }
    return -1;
}

// Pavok, the chef in the selected slot at the start, costs 120 to unlock and 120, 250, 450, 700
// to upgrade from levels 0 to 3; level 4 is the last.
TEST_F(PurchaseTest, UnlockAndUpgradeOnTheCarouselPayOnlyWithEnoughCoins) {
    struct Case {
        const char* what;
        int pavokLevel;  // -1: not in the profile
        int coins;
        const char* button;
        bool paid;
        const char* lockedAfter;
        const char* levelAfter;
        const char* priceAfter;
        int coinsAfter;
        int profileLevelAfter;
    };
    const Case cases[] = {
        {"unlock with exactly enough", -1, 120, "UnlockButton", true, "no", "1", "120", 0, 0},
        {"unlock one coin short", -1, 119, "UnlockButton", false, "yes", "1", "120", 119, -1},
        {"upgrade from level 0", 0, 300, "UpgradeButton", true, "no", "2", "250", 180, 1},
        {"upgrade one coin short", 0, 119, "UpgradeButton", false, "no", "1", "120", 119, 0},
        {"upgrade to the last level", 3, 700, "UpgradeButton", true, "no", "5", "", 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<std::string, int>> owned = {{"Dravi", 0}};
        if (c.pavokLevel >= 0) {
            owned.emplace_back("Pavok", c.pavokLevel);
        }
        WriteProfile(c.coins, owned);
        Start();
        Run("screen Hub\nwait 0.1");
        const std::string before = ProfileText();
        Sounds();
        Run(std::string("press ") + c.button + "\nwait 1.0");
        const std::vector<std::string> sounds = Sounds();

        EXPECT_EQ(Text("selectedName"), "Pavok");
        EXPECT_EQ(Text("selectedLocked"), c.lockedAfter);
        EXPECT_EQ(Text("selectedLevel"), c.levelAfter);
        EXPECT_EQ(Text("selectedPrice"), c.priceAfter);
        if (c.paid) {
            EXPECT_TRUE(Has(sounds, "PurchaseItem"));
            EXPECT_TRUE(Has(sounds, "Coin"));
            EXPECT_FALSE(Has(sounds, "NOGO"));
            nlohmann::json profile = Profile();
            EXPECT_EQ(profile["coins"], c.coinsAfter);
            EXPECT_EQ(LevelOf(profile, "Pavok"), c.profileLevelAfter);
        } else {
            EXPECT_TRUE(Has(sounds, "NOGO"));
            EXPECT_FALSE(Has(sounds, "PurchaseItem"));
            EXPECT_EQ(ProfileText(), before) << "a refused purchase leaves the profile file as it was";
        }
        runner.reset();
        engine.reset();
    }
}

// The card shows its new level only once the flip has turned it halfway; the payment is saved
// before the flip starts.
TEST_F(PurchaseTest, ThePaymentIsSavedBeforeTheFlipShowsTheNewLevel) {
    WriteProfile(500, {{"Pavok", 0}});
    Start();
    Run("screen Hub\nwait 0.1\npress UpgradeButton\nwait 0.15");
    // The click comes 0.1 s after the press; the back shows 0.1 s after the click.
    EXPECT_EQ(LevelOf(Profile(), "Pavok"), 1);
    EXPECT_EQ(Profile()["coins"], 380);
    EXPECT_EQ(Text("selectedLevel"), "1");
    std::vector<std::string> spent;
    for (tob::FloatingText* floating : engine->scene().FindObjectsOfType<tob::FloatingText>()) {
        spent.push_back(floating->GetComponent<eng::Text>()->text);
    }
    EXPECT_EQ(spent, std::vector<std::string>{"-120"}) << "one rising text for the coins spent";
    Run("wait 0.2");
    EXPECT_EQ(Text("selectedLevel"), "2");
}

// The carousel says what each chef does, and a chef at the top level shows MAX where the upgrade
// button was; a locked chef shows neither the upgrade nor MAX.
TEST_F(PurchaseTest, TheCarouselShowsEachChefsAbilityAndMaxAtTheTopLevel) {
    struct Case {
        int pavokLevel;  // -1: not in the profile
        const char* max;
    };
    for (const Case& c : {Case{4, "yes"}, Case{3, "no"}, Case{-1, "no"}}) {
        SCOPED_TRACE(c.pavokLevel);
        std::vector<std::pair<std::string, int>> owned = {{"Dravi", 0}};
        if (c.pavokLevel >= 0) {
            owned.emplace_back("Pavok", c.pavokLevel);
        }
        WriteProfile(1000, owned);
        Start();
        Run("screen Hub\nwait 0.1\nexpect /texts/selectedName == \"Pavok\"");
        EXPECT_EQ(Text("selectedMax"), c.max);
        EXPECT_NE(Text("selectedAbility").find("more points from every serve"), std::string::npos);
        if (std::string(c.max) == "yes") {
            Run("expect /texts/selectedPrice == \"\"");
        }
    }
    Run("press RightButton\nwait 0.5");
    EXPECT_NE(Text("selectedAbility"), "");
    EXPECT_EQ(Text("selectedAbility").find("Pavok"), std::string::npos) << "the next chef's own ability";
}

}  // namespace
