/*
 * Two tests let a scene run frame by frame through SceneDriver and watch how a component moves an
 * object's local scale over time. The other two call a component's setters and read the Image at
 * once, with no frame between, so they hold the components to an immediate effect. Each test
 * builds its own driver and scene, so no state passes between them.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Image.h"
#include "screens/ButtonColorChanger.h"
#include "screens/CharacterStatDisplay.h"
#include "screens/GrowAndShrink.h"
#include "screens/PunchScaleGroup.h"
#include "support/SceneDriver.h"

namespace {

using testing_support::SceneDriver;

// Onsets are noticed only after a whole frame has run, so a pop can be seen slightly late; two and
// a half frames leave room for that.
constexpr float kFrameTolerance = 2.5f * SceneDriver::kFrame;

// With the defaults the first pop comes 3 s after the start, the next two 0.5 s apart, and the
// next pass 3 s after the pause that follows the third.
TEST(AnimationComponentsTest, APunchGroupPopsInTurnAfterEachPause) {
    SceneDriver driver;
    std::vector<eng::GameObject*> objects;
    auto* group = driver.scene.CreateObject("Group")->AddComponent<tob::PunchScaleGroup>();
    for (int i = 0; i < 3; ++i) {
        objects.push_back(driver.scene.CreateObject("Pop"));
        group->_objects.emplace_back(objects.back());
    }
    // One frame runs before the clock is read, so the onsets count from the end of the group's
    // first frame.
    driver.Frame();
    const double start = driver.scene.Time();
    std::vector<double> onsets;
    // Remembers for each object whether it was off its rest scale in the last frame. Only the
    // change from resting to moving adds an onset, so a pop lasting many frames counts once.
    std::vector<bool> popping(3, false);
    while (driver.scene.Time() - start < 8.0) {
        driver.Frame();
        for (size_t i = 0; i < objects.size(); ++i) {
            const bool moved = std::fabs(objects[i]->transform().localScale.x - 1.0f) > 1e-4f;
            if (moved && !popping[i]) {
                onsets.push_back(driver.scene.Time() - start);
            }
            popping[i] = moved;
        }
    }
    const std::vector<double> wanted = {3.0, 3.5, 4.0, 7.5};
    // A fatal check, because the loop below indexes both vectors by the same position.
    ASSERT_EQ(onsets.size(), wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
        EXPECT_NEAR(onsets[i], wanted[i], kFrameTolerance) << "pop " << i;
    }
    for (eng::GameObject* object : objects) {
        EXPECT_EQ(object->transform().localScale, eng::Vec3(1, 1, 1)) << "a punch comes back to where it began";
    }
}

TEST(AnimationComponentsTest, GrowAndShrinkBreathesAroundTheObjectsOwnScale) {
    SceneDriver driver;
    eng::GameObject* object = driver.scene.CreateObject("Breath");
    // A scale of 2 instead of 1 shows that the swing is relative: a tenth either way gives 2.2 and
    // 1.8.
    object->transform().localScale = {2, 2, 2};
    object->AddComponent<tob::GrowAndShrink>();
    // Both extremes start outside the expected range, so the first frame replaces them.
    float largest = 0;
    float smallest = 10;
    std::vector<float> atWholeSeconds;
    // Rounded, not truncated: if the quotient fell just below a whole number, a cast alone would
    // lose one frame per second and shift every sample.
    const int framesPerSecond = static_cast<int>(std::lround(1 / SceneDriver::kFrame));
    for (int frame = 1; frame <= 3 * framesPerSecond; ++frame) {
        driver.Frame();
        largest = std::max(largest, object->transform().localScale.x);
        smallest = std::min(smallest, object->transform().localScale.x);
        if (frame % framesPerSecond == 0) {
            atWholeSeconds.push_back(object->transform().localScale.x);
        }
    }
    EXPECT_FLOAT_EQ(largest, 2.2f);
    EXPECT_FLOAT_EQ(smallest, 1.8f);
    // Each half takes exactly one second; the next half begins on the following frame.
    ASSERT_EQ(atWholeSeconds.size(), 3u);
    EXPECT_FLOAT_EQ(atWholeSeconds[0], 2.2f);
    EXPECT_FLOAT_EQ(atWholeSeconds[1], 1.8f);
    EXPECT_FLOAT_EQ(atWholeSeconds[2], 2.2f);
}

TEST(AnimationComponentsTest, StatBarsFillByTheShareOfTheMaximum) {
    SceneDriver driver;
    eng::GameObject* object = driver.scene.CreateObject("Stats");
    auto* stats = object->AddComponent<tob::CharacterStatDisplay>();
    auto* fill = object->AddComponent<eng::Image>();
    stats->m_luckFill = fill;
    struct Case {
        int value;
        float fill;
    };
    // The maximum is 50, so 25 gives 0.5. Values beyond either end are clamped: 80 still gives 1
    // and -5 gives 0.
    for (Case c : {Case{25, 0.5f}, Case{0, 0.0f}, Case{50, 1.0f}, Case{80, 1.0f}, Case{-5, 0.0f}}) {
        stats->SetLuck(c.value);
        EXPECT_FLOAT_EQ(fill->fillAmount, c.fill) << c.value;
    }
}

TEST(AnimationComponentsTest, AGlowTakesTheColourOfItsState) {
    SceneDriver driver;
    eng::GameObject* object = driver.scene.CreateObject("Glow");
    auto* glow = object->AddComponent<eng::Image>();
    auto* changer = object->AddComponent<tob::ButtonColorChanger>();
    changer->m_glowImage = glow;
    changer->m_enabledColor = {1, 0.8f, 0.3f, 1};
    changer->m_disabledColor = {0.4f, 0.4f, 0.4f, 0.5f};
    changer->SetEnabled(false);
    EXPECT_EQ(glow->color, changer->m_disabledColor);
    // The swap flips the stored state as well as the colour, so a second swap leads back to the
    // disabled colour.
    changer->SwapColor();
    EXPECT_TRUE(changer->m_enabled);
    EXPECT_EQ(glow->color, changer->m_enabledColor);
    changer->SwapColor();
    EXPECT_EQ(glow->color, changer->m_disabledColor);
}

}  // namespace
