/*
 * Runs a scripted source of adverts through its modes, where the mode set beforehand decides
 * whether an advert is ready and how it ends. The tests that show adverts pass Show a callback,
 * call Poll, and compare what the callback collected, so the order Show then Poll matters
 * throughout. The remaining tests check the text side: words turned into modes, and results turned
 * into names.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/RewardedAds.h"

using namespace eng;
using Mode = ScriptedAds::Mode;

TEST(ScriptedAds, EachModeReportsItsResultOnTheNextPoll) {
    struct Case {
        Mode mode;
        bool ready;
        AdResult result;
    };
    // Ready and result are listed apart because a mode that is not ready can still be shown:
    // Unavailable counts as shown and reports Failed through the callback.
    const std::vector<Case> cases = {
        {Mode::Unavailable, false, AdResult::Failed}, {Mode::Ready, true, AdResult::Finished},
        {Mode::Finish, true, AdResult::Finished},     {Mode::Skip, true, AdResult::Skipped},
        {Mode::Fail, true, AdResult::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ScriptedAds ads;
        ads.SetMode(c.mode);
        EXPECT_EQ(ads.IsReady("hint"), c.ready);

        std::vector<AdResult> got;
        ads.Show("hint", [&](AdResult result) { got.push_back(result); });
        EXPECT_TRUE(got.empty()) << "never from inside Show";
        EXPECT_EQ(ads.ShownCount(), 1u);

        ads.Poll();
        EXPECT_EQ(got, std::vector<AdResult>{c.result});
        ads.Poll();
        EXPECT_EQ(got.size(), 1u) << "a result is reported once";
    }
}

TEST(ScriptedAds, ModeIsTakenWhenTheAdvertStarts) {
    ScriptedAds ads(Mode::Skip);
    std::optional<AdResult> got;
    ads.Show("continue", [&](AdResult result) { got = result; });
    ads.SetMode(Mode::Finish);
    ads.Poll();
    EXPECT_EQ(got, AdResult::Skipped);
}

TEST(ScriptedAds, OneAdvertAtATime) {
    ScriptedAds ads(Mode::Finish);
    std::vector<AdResult> got;
    ads.Show("a", [&](AdResult result) { got.push_back(result); });
    ads.Show("b", [&](AdResult result) { got.push_back(result); });
    ads.Poll();
    // Both results arrive in one Poll, in the order asked. "b" fails although the mode is Finish,
    // because "a" had not reported yet, and it still counts as shown.
    EXPECT_EQ(got, (std::vector<AdResult>{AdResult::Finished, AdResult::Failed}));
    EXPECT_EQ(ads.ShownCount(), 2u);

    // Once reported, the next advert plays again; one asked for from a callback waits a frame.
    got.clear();
    ads.Show("c", [&](AdResult first) {
        got.push_back(first);
        // Asked for while "c" is reporting, "d" must finish rather than fail, so "c" no longer
        // blocks it by then.
        ads.Show("d", [&](AdResult second) { got.push_back(second); });
    });
    ads.Poll();
    EXPECT_EQ(got, std::vector<AdResult>{AdResult::Finished});
    ads.Poll();
    EXPECT_EQ(got, (std::vector<AdResult>{AdResult::Finished, AdResult::Finished}));
}

TEST(ScriptedAds, ParsesModeWords) {
    EXPECT_EQ(ScriptedAds::ParseMode("unavailable"), Mode::Unavailable);
    EXPECT_EQ(ScriptedAds::ParseMode("ready"), Mode::Ready);
    EXPECT_EQ(ScriptedAds::ParseMode("finish"), Mode::Finish);
    EXPECT_EQ(ScriptedAds::ParseMode("skip"), Mode::Skip);
    EXPECT_EQ(ScriptedAds::ParseMode("fail"), Mode::Fail);
    // Matching is exact: case, extra letters and a trailing space all give nullopt.
    for (const char* word : {"", "Ready", "finished", "skip ", "none"}) {
        EXPECT_EQ(ScriptedAds::ParseMode(word), std::nullopt) << "\"" << word << "\"";
    }
}

TEST(ScriptedAds, ResultNames) {
    EXPECT_STREQ(AdResultName(AdResult::Finished), "Finished");
    EXPECT_STREQ(AdResultName(AdResult::Skipped), "Skipped");
    EXPECT_STREQ(AdResultName(AdResult::Failed), "Failed");
}
