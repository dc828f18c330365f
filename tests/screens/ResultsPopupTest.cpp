/*
 * Checks what the results popup does with a finished run: how it books points, guests and coins
 * into the profile, and how a rewarded advert adds to them. A test puts a profile and a run in
 * place with StartRun, opens the popup through the fixture's Open, then reads the outcome from the
 * repository, the saved file and the texts on screen. The order matters, because opening the popup
 * is what books the run, so the singletons must hold the run before Open. The advert tests also
 * pick the advert's outcome on the engine's ScriptedAds before the popup opens, then press
 * AdButton and let frames pass.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "data/CoinManager.h"
#include "game/rules/RewardManager.h"
#include "platform/ObjectPool.h"
#include "platform/RewardedAds.h"
#include "platform/SnapshotText.h"
#include "platform/Text.h"
#include "screens/PopupFixture.h"
#include "screens/ResultsPopup.h"
#include "ui/FloatingText.h"

namespace tob::testing_popups {
namespace {

// What a run leaves behind for the popup: StartRun hands points and guests to RewardManager and
// coins to CoinManager.
struct RunOutcome {
    int points = 0;
    int guests = 0;
    int coins = 0;
};

class ResultsPopupTest : public PopupFixture {
protected:
    // A fresh screen whose profile holds `before` and whose run ended as `run`.
    void StartRun(const UserData& before, const RunOutcome& run) {
        // Loading the screen again builds a new canvas and controller, so a loop's next case does
        // not find the previous case's popup still on top of the stack.
        engine->screens().LoadNow("Popups");
        UserSettingsRepository* profile = UserSettingsRepository::Instance();
        profile->UserData = before;
        // Saved here so that the file starts from `before`; a later difference in it then comes
        // from the popup's own save.
        profile->Save();
        RewardManager::Instance()->SetPlayer1CurrentScore(run.points);
        RewardManager::Instance()->SetPlayer1ServedGuests(run.guests);
        CoinManager::Instance()->Coins = run.coins;
        Frames(1);
    }

    // Returns the value of the first text with this key. A missing text gives "(absent)", so the
    // comparison fails with a readable value instead of a crash.
    std::string Shown(const std::string& key) {
        for (eng::SnapshotText* text : scene().FindObjectsOfType<eng::SnapshotText>()) {
            if (text->key == key) {
                return text->Value();
            }
        }
        return "(absent)";
    }

    static UserData Profile(int coins, int coinsLastRound, int highestScore, int totalScore, int highestGuest,
                            int totalGuest) {
        // Starting from FirstRun gives the fields not listed here the same values in `before` and
        // `after`, so comparing whole profiles turns only on these six numbers.
        UserData user = UserData::FirstRun();
        user.coins = coins;
        user.coinsLastRound = coinsLastRound;
        user.highestScore = highestScore;
        user.totalScore = totalScore;
        user.highestGuest = highestGuest;
        user.totalGuest = totalGuest;
        return user;
    }
};

TEST_F(ResultsPopupTest, RecordsTheRunInTheProfileAndShowsIt) {
    struct Case {
        const char* what;
        UserData before;
        RunOutcome run;
        UserData after;
        const char* newBest;
    };
    // In the first case 150 points beat the old best of 120, the total goes from 500 to 650, 4
    // guests beat 3 and make 14 in all, and 12 coins turn 100 into 112 and become coinsLastRound.
    // In the last case a run without coins leaves coinsLastRound at 7, while the totals still grow
    // to 540 points and 11 guests.
    const std::vector<Case> cases = {
        {"a new best", Profile(100, 7, 120, 500, 3, 10), {150, 4, 12}, Profile(112, 12, 150, 650, 4, 14), "shown"},
        {"a tie of the best is no new best",
         Profile(100, 7, 120, 500, 5, 10),
         {120, 2, 3},
         Profile(103, 3, 120, 620, 5, 12),
         "hidden"},
        {"no coins keep the last run's coins",
         Profile(100, 7, 300, 500, 5, 10),
         {40, 1, 0},
         Profile(100, 7, 300, 540, 5, 11),
         "hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartRun(c.before, c.run);
        ResultsPopup* popup = Open<ResultsPopup>(ResultsPopup::kResourcePath);
        ASSERT_NE(popup, nullptr);

        const UserData& after = UserSettingsRepository::Instance()->UserData;
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(CoinManager::Instance()->Coins, 0) << "the run's coins moved into the profile";
        // The file is read separately from the repository, since a profile changed only in memory
        // would pass the comparison above.
        const nlohmann::json file = ProfileFile();
        EXPECT_EQ(file["totalScore"], c.after.totalScore) << "saved even when nothing else changed";
        EXPECT_EQ(file["coins"], c.after.coins);
        EXPECT_EQ(file["coinsLastRound"], c.after.coinsLastRound);

        EXPECT_EQ(Shown("currentPoints"), std::to_string(c.run.points));
        EXPECT_EQ(Shown("highestPoints"), std::to_string(c.after.highestScore));
        EXPECT_EQ(Shown("guestsServed"), std::to_string(c.run.guests));
        EXPECT_EQ(Shown("currentCoins"), std::to_string(c.run.coins));
        EXPECT_EQ(Shown("totalCoins"), std::to_string(c.after.coins));
        EXPECT_EQ(Shown("newBest"), c.newBest);
        EXPECT_EQ(popup->MarkedNewBest(), std::string(c.newBest) == "shown");

        // Waiting on (and the popup's first frame) counts nothing twice.
        Wait(1.0f);
        EXPECT_EQ(UserSettingsRepository::Instance()->UserData, c.after);
    }
}

TEST_F(ResultsPopupTest, AFinishedAdvertPaysOnceAndCountsTheCoinTextsUp) {
    // The outcome can be chosen only on the scripted adverts; the assert stops the test if the
    // engine runs with another kind.
    auto* ads = dynamic_cast<eng::ScriptedAds*>(&engine->ads());
    ASSERT_NE(ads, nullptr);
    ads->SetMode(eng::ScriptedAds::Mode::Finish);
    StartRun(Profile(100, 7, 0, 0, 0, 0), {30, 1, 6});
    ResultsPopup* popup = Open<ResultsPopup>(ResultsPopup::kResourcePath);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Shown("totalCoins"), "106");
    ASSERT_TRUE(ButtonShown("AdButton"));
    // Drops the sounds played so far, so the count of "Coin" below covers only what follows the
    // press.
    engine->sound().TakeRecentPlays();

    // Press also waits out the click delay and two more frames, which leaves room for the advert's
    // result to arrive before the next checks.
    Press("AdButton");
    // The result arrived on the frame after the advert was shown; the coins are in at once.
    EXPECT_FALSE(ButtonShown("AdButton")) << "one advert per results popup";
    // 100 coins from the profile, 6 from the run and 20 for the advert. The profile and its file
    // have them at once, while the text below still shows 6 because it counts up later.
    EXPECT_EQ(UserSettingsRepository::Instance()->UserData.coins, 126);
    EXPECT_EQ(ProfileFile()["coins"], 126);
    EXPECT_TRUE(engine->sound().MusicEnabled()) << "the music is back after the advert";
    EXPECT_EQ(Shown("currentCoins"), "6");

    // 0.5 s after the result: "+20" floats up at the run's coin text with the coin sound.
    Wait(ResultsPopup::kAdFeedbackDelaySeconds);
    const std::vector<std::string> sounds = engine->sound().TakeRecentPlays();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Coin"), 1);
    eng::Text* floating = nullptr;
    for (FloatingText* text : scene().FindObjectsOfType<FloatingText>()) {
        floating = text->GetComponent<eng::Text>();
    }
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->text, "+20");
    EXPECT_GT(floating->transform().Position().y, popup->m_currentCoinsField->transform().Position().y)
        << "it rises from the coin text";

    // 1 s after the result both coin texts show the new amounts.
    Wait(ResultsPopup::kAdCoinTextDelaySeconds);
    EXPECT_EQ(Shown("currentCoins"), "26");
    EXPECT_EQ(Shown("totalCoins"), "126");
    Wait(1.0f);
    EXPECT_FLOAT_EQ(popup->m_currentCoinsField->transform().localScale.x, 1.0f) << "the bounce settles";
}

TEST_F(ResultsPopupTest, AnAdvertThatDoesNotFinishPaysNothing) {
    struct Case {
        eng::ScriptedAds::Mode mode;
        bool buttonShown;
    };
    auto* ads = dynamic_cast<eng::ScriptedAds*>(&engine->ads());
    ASSERT_NE(ads, nullptr);
    // After a skipped or failed advert the button is still there; with no advert available it is
    // hidden from the start. The mode is set before the popup opens, as the button is checked
    // straight after opening.
    for (Case c : {Case{eng::ScriptedAds::Mode::Skip, true}, Case{eng::ScriptedAds::Mode::Fail, true},
                   Case{eng::ScriptedAds::Mode::Unavailable, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ads->SetMode(c.mode);
        StartRun(Profile(100, 7, 0, 0, 0, 0), {30, 1, 6});
        ResultsPopup* popup = Open<ResultsPopup>(ResultsPopup::kResourcePath);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(ButtonShown("AdButton"), c.buttonShown);
        if (c.buttonShown) {
            Press("AdButton");
        } else {
            // There is no button to press in this case, so the popup's method is called directly
            // to show that this way in pays nothing either.
            popup->ShowRewardedAd();
        }
        // Long enough for a late payment or a change of the coin text to show up before the
        // checks.
        Wait(1.5f);
        // Only the run's 6 coins were added to the 100.
        EXPECT_EQ(UserSettingsRepository::Instance()->UserData.coins, 106);
        EXPECT_EQ(ButtonShown("AdButton"), c.buttonShown) << "the button stays for another try";
        EXPECT_TRUE(engine->sound().MusicEnabled());
        EXPECT_EQ(Shown("currentCoins"), "6");
    }
}

TEST_F(ResultsPopupTest, MusicSwitchedOffStaysOffAfterTheAdvert) {
    auto* ads = dynamic_cast<eng::ScriptedAds*>(&engine->ads());
    ads->SetMode(eng::ScriptedAds::Mode::Finish);
    StartRun(Profile(0, 0, 0, 0, 0, 0), {10, 1, 1});
    // Both the stored setting and the running sound are switched off before the advert, so that
    // music coming back afterwards would be the popup's doing.
    engine->settings().SetInt("music_enabled", 0);
    engine->sound().SetMusicEnabled(false);
    ASSERT_NE(Open<ResultsPopup>(ResultsPopup::kResourcePath), nullptr);
    Press("AdButton");
    Wait(0.2f);
    EXPECT_FALSE(engine->sound().MusicEnabled());
    // 0 coins, 1 from the run and 20 for the advert: the advert did finish, so the music check
    // above did not pass merely because nothing was shown.
    EXPECT_EQ(UserSettingsRepository::Instance()->UserData.coins, 21);
}

}  // namespace
}  // namespace tob::testing_popups
