/*
 * Checks how queued input events turn into state that holds for one frame. Each Sample call stands
 * for a frame: it takes in the events queued before it, and marks such as "down" or a touch that
 * began last only until the next call.
 */
#include <gtest/gtest.h>

#include "platform/Input.h"

using namespace eng;

namespace {

TEST(InputTest, DownIsTrueOnlyInTheFrameItHappened) {
    Input input;
    input.QueueKey(Key::Left, true);
    input.QueueMouseButton(0, true, {10, 20});
    input.Sample();
    EXPECT_TRUE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), (Vec2{10, 20}));
    input.Sample();
    EXPECT_FALSE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.GetKey(Key::Left)) << "still held";
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    input.QueueKey(Key::Left, false);
    input.QueueMouseButton(0, false, {10, 20});
    input.Sample();
    EXPECT_FALSE(input.GetKey(Key::Left));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST(InputTest, ATouchBeginsStaysAndEndsAFrameAfterItsRelease) {
    Input input;
    input.QueueFingerDown(0, {5, 5});
    input.Sample();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.Sample();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.QueueFingerUp(0);
    input.Sample();
    // The lifted finger stays readable for this one frame, so that game code can react to the
    // release.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.Sample();
    EXPECT_EQ(input.TouchCount(), 0);
}

// Two quick taps with the same finger: the second must not be lost.
TEST(InputTest, AFingerLiftedAndPutDownInOneFrameIsANewPress) {
    Input input;
    input.QueueFingerDown(0, {5, 5});
    input.Sample();
    input.QueueFingerUp(0);
    input.QueueFingerDown(0, {50, 60});
    // Lift and press fall into the same frame. One touch is left, reported as Began at the new
    // place, and no Ended is seen between the two.
    input.Sample();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{50, 60}));
}

}  // namespace
