/*
 * Plays through the main menu with script text: the first start, the sound switches, adverts for
 * coins, the credits, the ways to other screens and the question before quitting. Tests about a
 * player who has been here before begin with StartReturningPlayer, because otherwise the menu
 * leaves for the tutorial. Results are read from the profile, the settings and the scene's
 * objects.
 */
#include <string>

#include "MetaFixture.h"
#include "screens/CreditsPopup.h"
#include "screens/MenuManager.h"

namespace {

using meta_test::MetaFixture;

class MenuTest : public MetaFixture {
protected:
    // A player who has played before: a profile and the first start behind them.
    void StartReturningPlayer(int coins = 0, int coinsLastRound = 0) {
        // The profile is written before Start so that it is in place when the game comes up, while
        // the setting needs the engine that Start creates.
        WriteProfile(coins, {{"Pavok", 0}}, coinsLastRound);
        Start();
        engine->settings().SetInt("firstTime", 0);
    }
    // Counts the popup objects in the scene, which is a separate check from the menu's own
    // PopupCount.
    size_t OpenCredits() {
        return engine->scene().FindObjectsOfType<tob::CreditsPopup>().size();
    }
};

TEST_F(MenuTest, TheFirstStartGoesToTheTutorialOnceAndNamesThePlayer) {
    Start();
    Run("screen Menu\nwait 1.2\nexpect /screen == \"Tutorial\"\n"
        "expect /settings/firstTime == 0\nexpect /settings/sound_enabled == 1\nexpect /settings/music_enabled == 1");
    EXPECT_EQ(engine->settings().GetString("playerName"), engine->DeviceIdentifier());
    // Without this the comparison above would also pass if both strings were empty.
    EXPECT_FALSE(engine->DeviceIdentifier().empty());
    // The first visit stored firstTime as 0, so the second one stays on the menu.
    Run("screen Menu\nwait 1.2\nexpect /screen == \"Menu\"");
}

TEST_F(MenuTest, AStoredSwitchSurvivesTheMenuAndOnlyAMissingOneIsSwitchedOn) {
    StartReturningPlayer();
    // Only sound gets a stored value. Music is left unset, and the menu turns it on.
    engine->settings().SetInt("sound_enabled", 0);
    Run("screen Menu\nwait 0.2\nexpect /settings/sound_enabled == 0\nexpect /settings/music_enabled == 1");
    EXPECT_FALSE(engine->sound().SoundEnabled());
    EXPECT_TRUE(engine->sound().MusicEnabled());

    Run("press SoundButton\nwait 0.2\nexpect /settings/sound_enabled == 1\n"
        "press MusicButton\nwait 0.2\nexpect /settings/music_enabled == 0");
    EXPECT_TRUE(engine->sound().SoundEnabled());
    EXPECT_FALSE(engine->sound().MusicEnabled());
    Run("screen Menu\nwait 0.2\nexpect /settings/sound_enabled == 1\nexpect /settings/music_enabled == 0");
}

// Each advert watched to the end adds the last run's coins once more; a skipped, failed or
// missing advert adds nothing.
TEST_F(MenuTest, EveryFinishedAdvertAddsTheLastRunsCoinsOnce) {
    StartReturningPlayer(50, 30);
    Run("screen Menu\nwait 0.2\nexpect /texts/adAnswer == \"\"");
    struct Step {
        const char* ads;
        int coinsAfter;
    };
    // The start is 50 coins with 30 from the last run: two finished adverts give 80 and then 110,
    // and the other three outcomes leave it there.
    const Step steps[] = {{"finish", 80}, {"finish", 110}, {"skip", 110}, {"fail", 110}, {"unavailable", 110}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ads);
        Run(std::string("ads ") + step.ads + "\npress AdButton\nwait 0.3");
        EXPECT_EQ(Profile()["coins"], step.coinsAfter);
    }
    EXPECT_EQ(Text("adAnswer"), "Coins added to your account!");
}

TEST_F(MenuTest, CreditsOpenOnlyWhenNoPopupIsOpenAndClose) {
    StartReturningPlayer();
    Run("screen Menu\nwait 0.2\npress CreditsButton\nwait 0.5");
    ASSERT_EQ(OpenCredits(), 1u);
    auto* menu = engine->scene().FindObjectOfType<tob::MenuManager>();
    // Called directly instead of through the button, so it is the menu itself that has to refuse a
    // second popup.
    menu->CreditsPopup();
    Run("wait 0.5");
    EXPECT_EQ(OpenCredits(), 1u);
    EXPECT_EQ(menu->PopupCount(), 1);
    // The wait covers the closing animation, after which the object has left the scene as well as
    // the count.
    Run("press CloseButton\nwait 0.8");
    EXPECT_EQ(OpenCredits(), 0u);
    EXPECT_EQ(menu->PopupCount(), 0);
}

TEST_F(MenuTest, TheMenuButtonsLeadToTheirScreens) {
    StartReturningPlayer();
    // Each line loads the menu again, since the press before it led to another screen.
    Run("screen Menu\nwait 0.2\npress PlayButton\nwait 1.2\nexpect /screen == \"Hub\"");
    Run("screen Menu\nwait 0.2\npress HeroSelectButton\nwait 0.2\nexpect /screen == \"HeroSelect\"");
    Run("screen Menu\nwait 0.2\npress TutorialButton\nwait 0.2\nexpect /screen == \"Tutorial\"");
}

// Back on the menu asks before the game closes: staying closes the question, back again closes it
// too, and only the quit button ends the game.
TEST_F(MenuTest, BackOnTheMenuAsksBeforeQuitting) {
    StartReturningPlayer();
    // A popup that is inactive or already marked for destruction may still be found in the scene,
    // so finding it is not enough to say the question is open.
    auto asking = [this] {
        eng::GameObject* popup = engine->scene().FindObject("QuitPopup");
        return popup && popup->ActiveInHierarchy() && !popup->IsDestroyRequested();
    };
    Run("screen Menu\nwait 0.2\nkey escape\nwait 0.6");
    EXPECT_TRUE(asking());
    Run("press StayButton\nwait 0.6");
    EXPECT_FALSE(asking());
    // The first back opens the question again and the second closes it.
    Run("key escape\nwait 0.6\nkey escape\nwait 0.6");
    EXPECT_FALSE(asking()) << "back closes the question too";
    // Checked after both ways of closing the question, so neither of them may have asked the
    // engine to quit.
    EXPECT_FALSE(engine->QuitRequested());
    Run("key escape\nwait 0.6\npress QuitButton\nwait 0.1");
    EXPECT_TRUE(engine->QuitRequested());
}

}  // namespace
