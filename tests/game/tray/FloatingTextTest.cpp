/*
 * Checks how floating texts and score icons move and fade. A test creates the object, lets frames
 * pass and compares position and alpha at chosen moments. A floating text rises for one second
 * when told to and fades in the second half of it; a score icon starts its fade whenever it is
 * shown.
 */
#include <gtest/gtest.h>

#include "game/tray/ScoreIcon.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "support/SceneDriver.h"
#include "ui/FloatingText.h"

namespace tob {
namespace {

class FloatingTextTest : public ::testing::Test {
protected:
    // Leaves the text and the group in the fixture for the tests to read. Without a group, the
    // group member keeps its earlier value, so it must not be read then.
    FloatingText* MakeText(eng::Vec3 at, bool withGroup) {
        eng::GameObject* object = driver.scene.CreateObject("Amount");
        object->transform().localPosition = at;
        text = object->AddComponent<eng::Text>("+3");
        if (withGroup) {
            group = object->AddComponent<eng::CanvasGroup>();
        }
        return object->AddComponent<FloatingText>();
    }
    // Turns seconds into frames at 60 per second, rounded to the nearest: 0.55 s is 33 frames.
    void Wait(float seconds) {
        driver.Frames(static_cast<int>(seconds * 60 + 0.5f));
    }

    testing_support::SceneDriver driver;
    eng::Text* text = nullptr;
    eng::CanvasGroup* group = nullptr;
};

TEST_F(FloatingTextTest, RisesExactlyToItsTargetAndFadesInTheSecondHalf) {
    for (bool withGroup : {true, false}) {
        SCOPED_TRACE(withGroup ? "faded through its group" : "faded through its colour");
        FloatingText* floating = MakeText({10, -40, 0}, withGroup);
        auto alpha = [&]() { return withGroup ? group->alpha : text->color.a; };
        // The alpha is lowered first, so that the 1 after hiding and showing is a real restore and
        // not just the initial value.
        floating->SetAlpha(0.3f);
        floating->gameObject().SetActive(false);
        floating->gameObject().SetActive(true);
        EXPECT_EQ(alpha(), 1.0f) << "shown again fully opaque";

        floating->Rise();
        Wait(0.5f);
        const eng::Vec3 middle = floating->transform().localPosition;
        EXPECT_NEAR(middle.y, -40 + FloatingText::kRiseOffset * 0.5f, 6.0f) << "smoothstep is half way at half time";
        EXPECT_EQ(middle.x, 10);
        EXPECT_GT(alpha(), 0.95f) << "no fade in the first half";
        Wait(0.25f);
        EXPECT_NEAR(alpha(), 0.5f, 0.08f);
        // Brings the total to 1.05 s, just past the end. The exact comparisons need the last step
        // to land on the target itself.
        Wait(0.3f);
        EXPECT_EQ(floating->transform().localPosition.y, -40 + FloatingText::kRiseOffset);
        EXPECT_EQ(alpha(), 0.0f);
        Wait(0.5f);
        EXPECT_EQ(floating->transform().localPosition.y, -40 + FloatingText::kRiseOffset) << "it stays there";
    }
}

// The second start comes at 0.5 s and aims at its own starting height plus the offset, above the
// first target. At 1.05 s the first run has ended and the alpha is 0, though the second is about
// half done; at 1.65 s the second has ended too.
TEST_F(FloatingTextTest, ASecondStartRunsBesideTheFirstFromWhereTheTextStands) {
    FloatingText* floating = MakeText({0, 0, 0}, true);
    floating->Rise();
    Wait(0.5f);
    const float halfWay = floating->transform().localPosition.y;
    floating->Rise();
    Wait(0.55f);
    EXPECT_EQ(group->alpha, 0.0f) << "the first fade ended on time";
    Wait(0.6f);
    EXPECT_EQ(floating->transform().localPosition.y, halfWay + FloatingText::kRiseOffset);
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(FloatingTextTest, ScoreIconFadesEachTimeItIsShown) {
    eng::GameObject* object = driver.scene.CreateObject("PointsIcon");
    auto* image = object->AddComponent<eng::Image>("Items/Points");
    eng::GameObject* child = driver.scene.CreateObject("Amount", &object->transform());
    auto* label = child->AddComponent<eng::Text>("+18");
    object->AddComponent<ScoreIcon>();
    for (int shown = 0; shown < 2; ++shown) {
        Wait(0.45f);
        EXPECT_EQ(image->color.a, 1.0f);
        Wait(0.3f);
        EXPECT_NEAR(image->color.a, 0.5f, 0.12f);
        EXPECT_EQ(label->color.a, image->color.a) << "the amount fades with the icon";
        Wait(0.3f);
        EXPECT_EQ(image->color.a, 0.0f);
        // Hiding and showing has to bring the faded icon back to full alpha and start its fade
        // again, which the second pass of the loop checks.
        object->SetActive(false);
        object->SetActive(true);
    }
}

}  // namespace
}  // namespace tob
