// The kit's press bounce: a button pops out and settles back to full size, a second press in the
// middle of a bounce starts again from full size (so presses in a row never leave it grown), and
// the buttons built on the kit bounce like any other.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/UiInput.h"
#include "support/HeadlessEngine.h"
#include "ui/Popup.h"
#include "ui/WidgetKit.h"

namespace tob {
namespace {

class WidgetKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = eng::Engine::Create(testing_support::HeadlessOptions("tobberly-widget-kit"));
        ASSERT_TRUE(engine);
        engine->screens().Register("Blank", [](eng::Scene& scene, const eng::ScreenTuning&) {
            scene.CreateObject("Canvas")->AddComponent<eng::Canvas>();
        });
        engine->screens().LoadNow("Blank");
        canvas = &engine->scene().FindObject("Canvas")->transform();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Frame(1 / 60.f);
        }
    }

    float Scale(eng::Button* button) const {
        return button->transform().localScale.x;
    }

    std::unique_ptr<eng::Engine> engine;
    eng::Transform* canvas = nullptr;
};

TEST_F(WidgetKitTest, APressBouncesAndASecondPressStartsAgainFromFullSize) {
    eng::Button* button =
        kit::MakeButton(engine->scene(), "Button", canvas, kit::kCentre, {0, 0}, {200, 100}, "UI/Button");
    button->Press();
    Frames(3);
    const float early = Scale(button);
    EXPECT_GT(std::abs(early - 1.0f), 0.01f) << "the press did not bounce";
    Frames(2);
    ASSERT_NE(Scale(button), 1.0f);
    // Pressed again while still bouncing: the same bounce again, from full size.
    button->Press();
    Frames(3);
    EXPECT_NEAR(Scale(button), early, 1e-4f);
    Frames(static_cast<int>(std::ceil(kit::kPressSeconds * 60)) + 2);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
}

TEST_F(WidgetKitTest, ThePlainPopupsCloseButtonBounces) {
    eng::GameObject* popup = BuildPlainPopup(engine->scene(), "Plain");
    popup->transform().SetParent(canvas, false);
    Frames(1);
    eng::Button* close = eng::FindTopmostButton(engine->scene(), "CloseButton");
    ASSERT_NE(close, nullptr);
    close->Press();
    Frames(3);  // before the click lands
    EXPECT_GT(std::abs(Scale(close) - 1.0f), 0.01f);
}

}  // namespace
}  // namespace tob
