/*
 * Checks how an Animator starts, replaces and abandons tween clips. The fixture gives one scene
 * object two states, whose factories build the tween when the state starts. The tests start states
 * by trigger or by name, step the scene through the driver, then read the transform, the two
 * counters and the drained log to tell a finished clip from a killed one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "support/SceneDriver.h"

using namespace eng;
using testing_support::SceneDriver;

namespace {

std::vector<std::string> WarningsWith(const std::vector<std::string>& lines, const std::string& text) {
    std::vector<std::string> out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out), [&](const std::string& line) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        return line.rfind("warning:", 0) == 0 && line.find(text) != std::string::npos;
    });
    return out;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The log is static and outlives a test; draining it keeps earlier lines out of the exact
        // warning counts.
        Log::TakeRecent();
        object = driver.scene.CreateObject("PlayButton");
        animator = object->AddComponent<Animator>();
        animator->AddState("Pressed", [this](GameObject& target) {
            ++pressedStarts;
            return tween::PunchScale(target.transform(), {0.2f, 0.2f, 0}, 0.25f);
        });
        animator->AddState("Slide", [this](GameObject& target) {
            return tween::LocalMoveX(target.transform(), 100, 1).OnComplete([this] { ++slideCompletions; });
        });
    }
    void TearDown() override {
        Log::SetEcho(true);
    }

    SceneDriver driver;
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    int pressedStarts = 0;
    int slideCompletions = 0;
};

TEST_F(AnimatorTest, ATriggerPlaysTheStateOfItsNameOrTheStateItIsMappedTo) {
    EXPECT_FALSE(animator->IsPlaying());
    animator->SetTrigger("Pressed");
    EXPECT_EQ(animator->CurrentState(), "Pressed");
    EXPECT_EQ(pressedStarts, 1);
    EXPECT_TRUE(animator->IsPlaying());
    // These 15 frames have to cover the whole 0.25 s punch. The state's name stays current after
    // its clip ends.
    driver.Frames(15);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(animator->CurrentState(), "Pressed");
    EXPECT_EQ(object->transform().localScale, Vec3::One());

    animator->MapTrigger("Tap", "Slide");
    animator->SetTrigger("Tap");
    EXPECT_EQ(animator->CurrentState(), "Slide");
    driver.Frames(60);
    EXPECT_EQ(object->transform().localPosition.x, 100);
    EXPECT_EQ(slideCompletions, 1);
}

TEST_F(AnimatorTest, PlayingAStateKillsTheRunningClipWithoutCompletingIt) {
    animator->Play("Slide");
    driver.Frames(30);
    // Halfway through the one-second slide. The value is stored, not computed, so the test doesn't
    // depend on the easing.
    float whereItStopped = object->transform().localPosition.x;
    animator->Play("Pressed");
    driver.Frames(60);
    EXPECT_EQ(object->transform().localPosition.x, whereItStopped);
    EXPECT_EQ(slideCompletions, 0);
    EXPECT_EQ(object->transform().localScale, Vec3::One());

    // Replaying the running state starts it afresh.
    animator->Play("Slide");
    // Without the restart killing it, the first slide would finish within these 70 frames too and
    // the count would be 2.
    driver.Frames(10);
    animator->Play("Slide");
    driver.Frames(60);
    EXPECT_EQ(slideCompletions, 1);
}

TEST_F(AnimatorTest, UnknownNamesWarnWithTheObjectAndChangeNothing) {
    animator->Play("Slide");
    animator->SetTrigger("Wobble");
    animator->Play("Spin");
    // Mapping to an unknown state and firing that trigger give one warning between them, which
    // names the state and not the trigger.
    animator->MapTrigger("Tap", "Ghost");
    animator->SetTrigger("Tap");
    auto lines = Log::TakeRecent();
    EXPECT_EQ(WarningsWith(lines, "PlayButton").size(), 3u);
    EXPECT_EQ(WarningsWith(lines, "'Wobble'").size(), 1u);
    EXPECT_EQ(WarningsWith(lines, "'Spin'").size(), 1u);
    EXPECT_EQ(WarningsWith(lines, "'Ghost'").size(), 1u);
    EXPECT_EQ(animator->CurrentState(), "Slide");
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_FALSE(animator->HasState("Spin"));
}

TEST_F(AnimatorTest, AClipStopsWhenItsAnimatorIsDestroyed) {
    // A clip with no target of its own: only the animator can stop its callback.
    bool fired = false;
    animator->AddState("Later", [&](GameObject& target) {
        return tween::MakeSequence(target.scene()).AppendInterval(0.5f).AppendCallback([&] { fired = true; });
    });
    animator->Play("Later");
    driver.Frames(5);
    // Five frames fall well short of the 0.5 s interval, and the 60 that follow run past it, so a
    // surviving sequence would set the flag.
    driver.scene.Destroy(animator);
    driver.Frames(60);
    EXPECT_FALSE(fired);
}

}  // namespace
