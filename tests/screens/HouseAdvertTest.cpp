/*
 * Shows an advert in a small headless engine and closes it at chosen moments to see which result
 * comes back. Show stores the callback, Close or a failed start settles the outcome, and Poll
 * delivers it, so each test must call Poll before it reads result. The callback writes into the
 * fixture's own field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/UiInput.h"
#include "screens/HouseAdvert.h"
#include "support/HeadlessEngine.h"

using namespace eng;

namespace {

class HouseAdvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::EngineOptions options = testing_support::HeadlessOptions("tobberly-house-advert", 270, 480);
        engine = Engine::Create(options);
        ASSERT_TRUE(engine);
        // An empty screen is enough: it provides the scene in which the advert's objects are
        // looked up.
        engine->screens().Register("Blank", [](Scene&, const ScreenTuning&) {});
        engine->screens().LoadNow("Blank");
    }

    // Time moves in steps of 1/60 s, so 60 frames make one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Frame(1 / 60.f);
        }
    }

    // Members are destroyed in reverse order, so the advert goes before the engine it draws in.
    std::unique_ptr<Engine> engine;
    tob::HouseAdvert advert;
    std::optional<AdResult> result;
};

TEST_F(HouseAdvertTest, ClosingAfterTheCountdownFinishesAndBeforeItSkips) {
    struct Case {
        float closeAfterSeconds;
        AdResult wanted;
    };
    // Both rounds use the same advert object, so the second also shows that it is ready again
    // after a result was delivered.
    for (Case c :
         {Case{tob::HouseAdvert::kCountdownSeconds + 0.1f, AdResult::Finished}, Case{1.0f, AdResult::Skipped}}) {
        result.reset();
        ASSERT_TRUE(advert.IsReady("rewardedVideo"));
        advert.Show("rewardedVideo", [this](AdResult r) { result = r; });
        EXPECT_TRUE(advert.IsShowing());
        EXPECT_FALSE(advert.IsReady("rewardedVideo")) << "one advert at a time";
        // The first case runs about 6 frames past the countdown, the second 60 frames, which is
        // still inside it.
        Frames(static_cast<int>(c.closeAfterSeconds * 60));
        EXPECT_FALSE(result) << "nothing is reported while it shows";
        advert.Close();
        EXPECT_FALSE(result) << "the result comes on a later frame";
        advert.Poll();
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, c.wanted);
        Frames(1);
        EXPECT_EQ(engine->scene().FindObject("HouseAdvert"), nullptr);
    }
}

TEST_F(HouseAdvertTest, NotReadyWhenTheSettingSaysSoAndShowingThenFails) {
    engine->settings().SetInt(tob::HouseAdvert::kReadySetting, 0);
    EXPECT_FALSE(advert.IsReady("rewardedVideo"));
    // Showing an advert that is not ready still answers the caller: the callback gets Failed on
    // the next Poll.
    advert.Show("rewardedVideo", [this](AdResult r) { result = r; });
    EXPECT_FALSE(advert.IsShowing());
    advert.Poll();
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, AdResult::Failed);
    // With the setting back at 1, only the unknown placement name can make it not ready.
    engine->settings().SetInt(tob::HouseAdvert::kReadySetting, 1);
    EXPECT_FALSE(advert.IsReady("otherPlacement"));
}

TEST_F(HouseAdvertTest, TheCloseButtonClosesItThroughTheUi) {
    advert.Show("rewardedVideo", [this](AdResult r) { result = r; });
    Frames(2);
    Button* close = FindTopmostButton(engine->scene(), "AdCloseButton");
    ASSERT_NE(close, nullptr);
    close->Press();
    // Three frames are 0.05 s, in the middle of the bounce. The seven that follow bring the total
    // to 10 frames, about 0.17 s, which is past the click.
    Frames(3);
    EXPECT_NE(close->transform().localScale.x, 1.0f) << "Skip bounces when pressed, like every button";
    Frames(7);  // the click lands 0.1 s after the press
    advert.Poll();
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, AdResult::Skipped);
}

}  // namespace
