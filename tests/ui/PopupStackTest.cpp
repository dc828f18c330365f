/*
 * Runs a BaseEngine popup stack in a headless engine, one simulated frame at a time, and checks
 * how popups and their panels are counted, layered, faded and destroyed. The fixture registers two
 * popup templates and a screen whose build function hands the controller back through a member.
 * Tests ask that controller for popups, step frames so that loading, tweens and destruction can
 * take place, then look at its parallel lists of popups and panels. Stepping matters: right after
 * a request there is a count but no object yet. One further test uses the same fixture for the
 * loading text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "support/TempDir.h"
#include "ui/BaseEngine.h"
#include "ui/LoadingUI.h"
#include "ui/Popup.h"

namespace tob {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kPlain = "Test/PlainPopup";
constexpr const char* kAnimated = "Test/AnimatedPopup";

// A bare screen with a canvas and a BaseEngine controller, and two popup templates: one without
// an animation player, one with a "Close" state.
class PopupStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        eng::EngineOptions options;
        options.headless = true;
        options.assetsDir = TOBBERLY_TEST_ASSETS;
        options.dataDir = testing_support::TestTempDir("popup");
        engine = eng::Engine::Create(options);
        // A fatal failure in SetUp also keeps the test body from running, so the tests use the
        // engine without checking it again.
        ASSERT_TRUE(engine);
        engine->resources().RegisterTemplate(kPlain, [](eng::Scene& scene) {
            eng::GameObject* root = scene.CreateObject("Plain");
            root->AddComponent<eng::RectTransform>();
            root->AddComponent<Popup>();
            return root;
        });
        engine->resources().RegisterTemplate(kAnimated, [](eng::Scene& scene) {
            eng::GameObject* root = scene.CreateObject("Animated");
            root->AddComponent<eng::RectTransform>();
            auto* animator = root->AddComponent<eng::Animator>();
            // The state's action returns a tween that shrinks the popup to nothing over
            // kCloseAnimationSeconds. The plain template has no such state, so its popup has
            // nothing to wait for when it closes.
            animator->AddState(Popup::kCloseState, [](eng::GameObject& object) {
                return eng::tween::Scale(object.transform(), 0.0f, Popup::kCloseAnimationSeconds);
            });
            root->AddComponent<Popup>();
            return root;
        });
        // The build function captures the fixture and sets controller, so controller stays null
        // until LoadNow below has run it.
        engine->screens().Register("PopupTest", [this](eng::Scene& scene, const eng::ScreenTuning&) {
            eng::GameObject* canvas = scene.CreateObject("Canvas");
            canvas->AddComponent<eng::Canvas>();
            controller = scene.CreateObject("Controller")->AddComponent<BaseEngine>();
            controller->canvas = canvas;
        });
        engine->screens().LoadNow("PopupTest");
    }

    void TearDown() override {
        // The engine goes while echo is still off, so that whatever it logs on the way down is not
        // echoed into the test output.
        engine.reset();
        eng::Log::SetEcho(true);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->Frame(kFrame);
        }
    }
    // Rounds up to whole frames: 0.25 s gives 15 frames, 0.26 s gives 15.6 + 0.999, cut to 16.
    // Adding 0.999 rather than 1 keeps an exact multiple from gaining a frame.
    void Wait(float seconds) {
        Frames(static_cast<int>(seconds / kFrame + 0.999f));
    }

    // Counts panels by searching the scene, not the controller's list, so a panel that has left
    // the stack but is still fading is included. It finds them through their Image, so a panel
    // without one is not counted.
    int PanelCount() {
        int count = 0;
        for (eng::Image* image : engine->scene().FindObjectsOfType<eng::Image>()) {
            if (image->gameObject().name == BaseEngine::kPanelName) {
                ++count;
            }
        }
        return count;
    }
    eng::Image* PanelImage(size_t index) {
        return controller->currentPanels.at(index)->GetComponent<eng::Image>();
    }

    std::unique_ptr<eng::Engine> engine;
    BaseEngine* controller = nullptr;
};

TEST_F(PopupStackTest, APopupCountsFromTheMomentItIsAskedForIsPlacedOnceLoadedAndItsPanelDarkensTo220Of256) {
    Popup* handedOver = nullptr;
    controller->OpenPopup(
        kPlain, [&](Popup* popup) { handedOver = popup; }, true);
    EXPECT_EQ(controller->PopupCount(), 1);
    // A count above zero does not promise an object: GetCurrentPopup() gives null while the
    // request is pending.
    EXPECT_EQ(controller->GetCurrentPopup(), nullptr);
    EXPECT_EQ(PanelCount(), 0);
    Frames(1);
    ASSERT_EQ(controller->PopupCount(), 1);
    ASSERT_NE(handedOver, nullptr);
    EXPECT_EQ(handedOver->parentScene.Get(), controller);
    EXPECT_EQ(controller->OpenPopupPaths(), std::vector<std::string>{kPlain});
    // The panel lies on the canvas under its popup.
    eng::GameObject* panel = controller->currentPanels.back().Get();
    eng::GameObject* popup = controller->GetCurrentPopup();
    // Sibling indexes can only be compared under one parent, so a different parent stops the test
    // here.
    ASSERT_EQ(panel->transform().Parent(), popup->transform().Parent());
    EXPECT_LT(panel->transform().SiblingIndex(), popup->transform().SiblingIndex());
    EXPECT_EQ(PanelImage(0)->color.r, 0.0f);
    EXPECT_LT(PanelImage(0)->color.a, BaseEngine::kDarkenedAlpha);
    Wait(0.3f);
    // 220 / 256 is 55 / 64, which a float holds exactly, so plain equality works once the fade has
    // ended.
    EXPECT_EQ(PanelImage(0)->color.a, 0.859375f);
}

TEST_F(PopupStackTest, PopupsCloseInReverseOrderEachTakingItsOwnPanel) {
    controller->OpenPopup(kPlain, nullptr, true);
    Frames(1);
    controller->OpenPopup(kAnimated, nullptr, false);
    Frames(1);
    ASSERT_EQ(controller->PopupCount(), 2);
    ASSERT_EQ(PanelCount(), 2);
    Wait(0.3f);
    // A panel that was not darkened stays clear.
    EXPECT_EQ(PanelImage(1)->color.a, 0.0f);
    EXPECT_EQ(PanelImage(0)->color.a, BaseEngine::kDarkenedAlpha);
    // Each popup lies over its own panel, the newer pair over the older.
    std::vector<int> order;
    // Collects panel 0, popup 0, panel 1, popup 1. Indexes such as 0, 1, 2, 3 pass, while 0, 2, 1,
    // 3 would mean the newer panel lies under the older popup.
    for (int i = 0; i < 2; ++i) {
        order.push_back(controller->currentPanels[i]->transform().SiblingIndex());
        order.push_back(controller->currentPopups[i]->transform().SiblingIndex());
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << ::testing::PrintToString(order);

    // Held as Refs because a Ref turns false once its object is destroyed, which the checks below
    // rely on.
    eng::Ref<eng::GameObject> animated = controller->GetCurrentPopup();
    eng::Ref<eng::GameObject> darkPanel = controller->currentPanels[0];
    controller->CloseCurrentPopup();
    // Off the stack at once; its panel fades for 0.2 s, the popup plays "Close" for 0.5 s.
    EXPECT_EQ(controller->PopupCount(), 1);
    EXPECT_EQ(controller->OpenPopupPaths(), std::vector<std::string>{kPlain});
    // 0.25 s falls between the two endings: the panel's fade is over, the animation is not. The
    // next wait brings the total to 0.55 s, past both.
    Wait(0.25f);
    EXPECT_EQ(PanelCount(), 1);
    EXPECT_TRUE(darkPanel);
    EXPECT_TRUE(animated);
    Wait(0.3f);
    EXPECT_FALSE(animated);

    eng::Ref<eng::GameObject> plain = controller->GetCurrentPopup();
    controller->CloseCurrentPopup();
    EXPECT_EQ(controller->PopupCount(), 0);
    Frames(1);
    EXPECT_FALSE(plain);  // no animation player: destroyed at once
    EXPECT_TRUE(darkPanel);
    EXPECT_LT(darkPanel->GetComponent<eng::Image>()->color.a, BaseEngine::kDarkenedAlpha);
    Wait(0.25f);
    EXPECT_FALSE(darkPanel);
    EXPECT_EQ(PanelCount(), 0);
}

TEST_F(PopupStackTest, AClosingPanelGoesAtTheEndOfItsFadeEvenWithItsPictureGone) {
    controller->OpenPopup(kPlain, nullptr, true);
    Frames(1);
    Wait(0.3f);
    eng::Ref<eng::GameObject> panel = controller->currentPanels.back();
    controller->CloseCurrentPopup();
    Frames(2);
    // Removes only the Image, in mid-fade. The object must outlive that, and its removal must
    // depend on elapsed time, not on a picture to fade.
    engine->scene().Destroy(panel->GetComponent<eng::Image>());
    Frames(1);
    ASSERT_TRUE(panel);
    Wait(0.25f);
    EXPECT_FALSE(panel) << "taken away when its fade's time is over";
}

TEST_F(PopupStackTest, OnOpenIsRaisedOnTheFirstFrameAndCloseRunsOnce) {
    controller->OpenPopup(kPlain, nullptr, true);
    Frames(1);
    auto* popup = controller->GetCurrentPopup()->GetComponent<Popup>();
    int opened = 0;
    int closed = 0;
    // The popup was placed in the frame just run, and onOpen comes in the next one, so handlers
    // added here are still in time.
    popup->onOpen.push_back([&]() { ++opened; });
    popup->onClose.push_back([&]() { ++closed; });
    Frames(1);
    EXPECT_EQ(opened, 1);
    popup->Close();
    popup->Close();
    EXPECT_EQ(closed, 1);
    Frames(1);
    EXPECT_EQ(opened, 1);
}

TEST_F(PopupStackTest, APopupPlacedWithoutAScreenOrOverAnEmptyStackIsStillDestroyed) {
    // Instantiated directly, without OpenPopup, so the controller never had it on its stack and
    // Close() has to manage without one.
    eng::Ref<eng::GameObject> loose = engine->scene().Instantiate(engine->resources().LoadTemplate(kPlain));
    loose->GetComponent<Popup>()->Close();
    controller->ClosePopup();  // an empty stack: nothing happens
    Frames(1);
    EXPECT_FALSE(loose);
    EXPECT_EQ(controller->PopupCount(), 0);
}

TEST_F(PopupStackTest, APopupPathWithNothingToLoadOpensNothing) {
    controller->OpenPopup("PopUps/NoSuchPopup", nullptr, true);
    // The request must not stay counted after its load fails; these frames give it time to be
    // dropped.
    Frames(3);
    EXPECT_EQ(controller->PopupCount(), 0);
    EXPECT_EQ(PanelCount(), 0);
    bool named = false;
    for (const std::string& line : eng::Log::TakeRecent()) {
        named = named || line.find("PopUps/NoSuchPopup") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

TEST_F(PopupStackTest, TheLoadingTextCyclesOneStepPerQuarterSecondWhileEnabled) {
    eng::GameObject* object = engine->scene().CreateObject("Loading");
    object->AddComponent<eng::RectTransform>();
    auto* text = object->AddComponent<eng::Text>();
    auto* loading = object->AddComponent<LoadingUI>();
    (void)text;
    const char* expected[] = {"Loading.", "Loading..", "Loading...", "Loading.", "Loading.."};
    for (int step = 0; step < 4; ++step) {
        // Read before each wait, so step 0 checks the text before a single frame has run.
        EXPECT_EQ(loading->ShownText(), expected[step]) << "step " << step;
        Wait(0.25f);
    }
    // Disabled, the text stays; enabled again, one cycle goes on from what is shown.
    object->SetActive(false);
    std::string kept = loading->ShownText();
    // Longer than two steps, so a cycle still running would have changed the text.
    Wait(0.6f);
    EXPECT_EQ(loading->ShownText(), kept);
    object->SetActive(true);
    EXPECT_EQ(loading->ShownText(), kept);
    Wait(0.25f);
    EXPECT_EQ(loading->ShownText(), "Loading..");
    Wait(0.25f);
    EXPECT_EQ(loading->ShownText(), "Loading...");
}

}  // namespace
}  // namespace tob
