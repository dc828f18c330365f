/*
 * Feeds queued key, mouse, finger and focus events into an Input and checks what it reports frame
 * by frame. Sample stands for one frame: a test queues events, calls Sample, and only then
 * queries, so the order of these calls is what is being tested. The number passed to some Sample
 * calls is the frame's length, which adds up to a stroke's seconds. The last test also drives a
 * SoundManager and reads the resulting music volume from a SilentAudio.
 */
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/SoundManager.h"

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
    // Nothing is queued here, yet the frame still advances: the press edge must go while the held
    // state stays.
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
    // An ASSERT, since GetTouch(0) below has nothing to refer to when the list is empty.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.Sample();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.QueueFingerUp(0);
    input.Sample();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch was still listed in the frame of its release; it takes one more Sample to
    // remove it.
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
    input.Sample();
    // One entry, not an ended touch beside a new one: the new press takes the finger's place, so
    // this frame reports no Ended for the old one.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{50, 60}));
}

// A quick tap or flick whose down and up reach one frame (slow frames, a hitch): the frame
// sees the press, the next one the lifting and the stroke, as for any longer touch.
TEST(InputTest, AFingerDownAndUpInOneFrameIsPressedThenLifted) {
    Input input;
    input.QueueFingerDown(0, {5, 5});
    input.QueueFingerMove(0, {300, 8});
    input.QueueFingerUp(0);
    input.Sample(0.2f);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FALSE(input.StrokeEnded());
    // No event is queued for this frame; Ended comes from the release held over from the previous
    // one.
    input.Sample(0.2f);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // Must hold before the lines below dereference the result.
    ASSERT_TRUE(input.StrokeEnded());
    EXPECT_EQ(input.StrokeEnded()->from, (Vec2{5, 5}));
    EXPECT_EQ(input.StrokeEnded()->to, (Vec2{300, 8}));
    EXPECT_NEAR(input.StrokeEnded()->seconds, 0.2f, 1e-5f) << "the one frame it was seen down";
    input.Sample(0.2f);
    EXPECT_EQ(input.TouchCount(), 0);

    // Down, up and down again in one frame: one press, still held.
    input.QueueFingerDown(1, {5, 5});
    input.QueueFingerUp(1);
    input.QueueFingerDown(1, {7, 7});
    input.Sample(0.2f);
    // A release held over from the first frame would show as Ended here, so Stationary proves the
    // second press cancelled it.
    input.Sample(0.2f);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(input.StrokeEnded());
}

// A press is followed from its first finger (or the left mouse button) to its lifting; a second
// finger, or a release of everything, neither starts nor ends it.
TEST(InputTest, AStrokeRunsFromTheFirstPressToItsLiftingWithTheTimeHeld) {
    Input input;
    // The ids 3 and 4 differ from any list index, so the stroke has to be followed by finger id.
    input.QueueFingerDown(3, {10, 10});
    input.Sample(0.1f);
    input.QueueFingerDown(4, {500, 500});
    input.QueueFingerMove(3, {60, 20});
    input.Sample(0.1f);
    EXPECT_FALSE(input.StrokeEnded());
    input.QueueFingerUp(4);
    input.Sample(0.1f);
    EXPECT_FALSE(input.StrokeEnded()) << "the second finger is not the stroke";
    input.QueueFingerUp(3);
    input.Sample(0.1f);
    ASSERT_TRUE(input.StrokeEnded());
    EXPECT_EQ(input.StrokeEnded()->from, (Vec2{10, 10}));
    EXPECT_EQ(input.StrokeEnded()->to, (Vec2{60, 20}));
    // Four Samples of 0.1 have run, but the one that lifts the finger adds nothing: 3 × 0.1 = 0.3.
    EXPECT_NEAR(input.StrokeEnded()->seconds, 0.3f, 1e-5f);
    input.Sample(0.1f);
    EXPECT_FALSE(input.StrokeEnded()) << "for one frame only";

    input.QueueMouseButton(0, true, {1, 2});
    input.Sample(0.1f);
    input.QueueMouseMove({30, 2});
    // The release carries its own position, beyond the last move at 30, and the stroke must end at
    // 40.
    input.QueueMouseButton(0, false, {40, 2});
    input.Sample(0.1f);
    ASSERT_TRUE(input.StrokeEnded());
    EXPECT_EQ(input.StrokeEnded()->to, (Vec2{40, 2}));

    input.QueueFingerDown(0, {5, 5});
    input.Sample(0.1f);
    input.QueueReleaseAll();
    // The finger's own release arrives after everything was released, in the same frame, and must
    // not turn the cut press into a stroke.
    input.QueueFingerUp(0);
    input.Sample(0.1f);
    EXPECT_FALSE(input.StrokeEnded()) << "a press cut short by a lost focus is no stroke";
}

TEST(InputTest, FocusChangesShowForOneFrameAndSilenceTheMusicUntilItReturns) {
    Input input;
    // Focus is held from the start, which makes the first queued loss a real change.
    EXPECT_TRUE(input.HasFocus());
    input.QueueFocus(false);
    input.Sample();
    EXPECT_TRUE(input.FocusLost());
    EXPECT_FALSE(input.HasFocus());
    input.QueueFocus(false);
    input.Sample();
    EXPECT_FALSE(input.FocusLost()) << "a repeated report is no change";
    input.QueueFocus(true);
    input.Sample();
    EXPECT_TRUE(input.FocusGained());
    EXPECT_TRUE(input.HasFocus());

    Resources resources(".");
    SilentAudio audio;
    // The manager is given a pointer to audio, so audio is declared first and destroyed after it.
    SoundManager sound(resources, &audio);
    sound.SetSuspended(true);
    EXPECT_EQ(audio.musicVolume, 0.0f);
    sound.SetMusicEnabled(true);
    EXPECT_EQ(audio.musicVolume, 0.0f) << "switching music on does not sound it in the background";
    sound.SetSuspended(false);
    EXPECT_EQ(audio.musicVolume, 1.0f);
    sound.SetMusicEnabled(false);
    // A full suspend and resume with music off: resuming must restore the setting, not simply a
    // volume of 1.
    sound.SetSuspended(true);
    sound.SetSuspended(false);
    EXPECT_EQ(audio.musicVolume, 0.0f) << "coming back keeps music that is switched off silent";
}

}  // namespace
