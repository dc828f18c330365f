/*
 * Pins the order in which Engine::Frame runs its steps, and checks async template loading, screen
 * fades and the hold on a screen whose pictures are still being made. The order tests load a
 * screen with one Tracer, whose callbacks, sequence and tween append to the shared g_trace next to
 * the step names from stepObserver, so one list shows how they interleave. Game time moves only by
 * the 1/60 s passed to each Frame call. g_trace outlives the engines, so a test has to clear it
 * just before the frames it compares.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Renderer.h"
#include "platform/Tween.h"
#include "support/HeadlessEngine.h"

using namespace eng;

namespace {

std::vector<std::string> g_trace;

// Start launches both the sequence and the tween, so neither exists until the first frame has run;
// the order tests use that frame as a warm-up.
class Tracer : public Component {
public:
    bool destroyNextFrame = false;

    // Runs up to its first wait inside StartCoroutine, that is, during Start in frame one. Frame
    // two resumes it in the sequences step, and the EndOfFrame wait then ends in the endOfFrame
    // step of that same frame, so from frame three on it adds nothing.
    Task Sequence() {
        co_await NextFrame{};
        g_trace.push_back("sequence");
        co_await EndOfFrame{};
        g_trace.push_back("endOfFrameWait");
    }

protected:
    void Start() override {
        g_trace.push_back("start");
        StartCoroutine(Sequence());
        // The length of 10 far outlasts the few 1/60 s frames a test runs, so the tween is still
        // calling back in the frame that is compared.
        tween::Value(scene(), 0, 1, 10, [](float) { g_trace.push_back("tween"); });
    }
    void Update() override {
        g_trace.push_back("update");
    }
    void OnDestroy() override {
        g_trace.push_back("destroy");
    }
};

std::unique_ptr<Engine> MakeEngine(const std::string& name) {
    eng::EngineOptions options = testing_support::HeadlessOptions("tobberly-engine-" + name, 270, 480);
    return Engine::Create(options);
}

// The frame order every game rule relies on, pinned in one place.
TEST(EngineTest, FrameRunsItsStepsInTheDocumentedOrder) {
    auto engine = MakeEngine("order");
    ASSERT_TRUE(engine);
    engine->screens().Register(
        "Traced", [](Scene& scene, const ScreenTuning&) { scene.CreateObject("tracer")->AddComponent<Tracer>(); });
    engine->screens().Register("Next", [](Scene&, const ScreenTuning&) { g_trace.push_back("load Next"); });
    engine->stepObserver = [](const char* step) { g_trace.push_back(std::string("[") + step + "]"); };
    engine->screens().LoadNow("Traced");
    g_trace.clear();

    engine->Frame(1 / 60.f);  // first frame: Start, Update; the tween starts next frame
    engine->Frame(1 / 60.f);  // second frame: the sequence and the tween run in their steps
    // Both requests are made between frames but take effect late in the next one: the tracer still
    // updates and tweens before the destroy step removes it, and Next loads in the screen step
    // after that.
    engine->scene().Destroy(engine->scene().FindObject("tracer"));
    engine->screens().Load("Next");
    // Drops the two warm-up frames, so the list holds the third frame alone.
    g_trace.clear();
    engine->Frame(1 / 60.f);

    // There is no "start" because the component started in frame one, and no "sequence" because
    // that ended in frame two.
    std::vector<std::string> expected = {"[input]",  "[start]",  "[update]", "update",       "[sequences]",
                                         "[tweens]", "tween",    "[render]", "[endOfFrame]", "[destroy]",
                                         "destroy",  "[screen]", "load Next"};
    EXPECT_EQ(g_trace, expected);
}

TEST(EngineTest, SequenceAndTweenStepsComeBetweenUpdateAndRender) {
    auto engine = MakeEngine("steps");
    ASSERT_TRUE(engine);
    engine->screens().Register(
        "Traced", [](Scene& scene, const ScreenTuning&) { scene.CreateObject("tracer")->AddComponent<Tracer>(); });
    engine->screens().LoadNow("Traced");
    engine->stepObserver = [](const char* step) { g_trace.push_back(std::string("[") + step + "]"); };
    g_trace.clear();
    engine->Frame(1 / 60.f);
    engine->Frame(1 / 60.f);
    // Cuts off the first frame. Entry 0 is that frame's own [input], so the search begins at entry
    // 1 and stops at the [input] that opens frame two.
    std::vector<std::string> second(
        g_trace.begin() + static_cast<long>(std::find(g_trace.begin() + 1, g_trace.end(), "[input]") - g_trace.begin()),
        g_trace.end());
    std::vector<std::string> expected = {"[input]",        "[start]",   "[update]", "update",   "[sequences]",
                                         "sequence",       "[tweens]",  "tween",    "[render]", "[endOfFrame]",
                                         "endOfFrameWait", "[destroy]", "[screen]"};
    EXPECT_EQ(second, expected);
}

TEST(EngineTest, AsyncTemplateLoadCompletesOnALaterFrame) {
    auto engine = MakeEngine("async");
    ASSERT_TRUE(engine);
    engine->resources().RegisterTemplate("Things/Box", [](Scene& scene) { return scene.CreateObject("Box"); });
    auto load = engine->resources().LoadTemplateAsync("Things/Box");
    // Even a registered template is not done on return; a frame has to pass before the result is
    // there.
    EXPECT_FALSE(load->done);
    engine->Frame(1 / 60.f);
    ASSERT_TRUE(load->done);
    ASSERT_TRUE(load->result);
    EXPECT_EQ(engine->scene().Instantiate(load->result)->name, "Box");

    // A name that was not registered still finishes, with done set and an empty result, so waiting
    // code must look at both.
    auto missing = engine->resources().LoadTemplateAsync("Things/Nothing");
    engine->Frame(1 / 60.f);
    EXPECT_TRUE(missing->done);
    EXPECT_FALSE(missing->result);
}

TEST(EngineTest, FadeSplitsItsTimeAroundTheLoad) {
    auto engine = MakeEngine("fade");
    ASSERT_TRUE(engine);
    engine->screens().Register("A", [](Scene&, const ScreenTuning&) {});
    engine->screens().Register("B", [](Scene&, const ScreenTuning&) {});
    engine->screens().LoadNow("A");
    engine->screens().ChangeWithFade("B", 1.0f, Color::Black());
    // Half of the 1 s fade is 0.5 s, or 30 frames. After 29 the old screen is still current, and
    // an even fade would stand at 29/30, about 0.97, above the 0.9 asked for.
    for (int i = 0; i < 29; ++i) {
        engine->Frame(1 / 60.f);
    }
    EXPECT_EQ(engine->screens().Current(), "A");
    EXPECT_GT(engine->screens().OverlayColor().a, 0.9f);
    engine->Frame(1 / 60.f);
    EXPECT_EQ(engine->screens().Current(), "B") << "loads at the darkest point, half way";
    // These 30 frames bring the total to 60, one full second, by which time the overlay has to be
    // fully transparent.
    for (int i = 0; i < 30; ++i) {
        engine->Frame(1 / 60.f);
    }
    EXPECT_FALSE(engine->screens().IsFading());
    EXPECT_EQ(engine->screens().OverlayColor().a, 0.0f);
}

class UpdateCounter : public Component {
public:
    int updates = 0;

protected:
    void Update() override {
        ++updates;
    }
};

// A screen of the shipped backdrop and a button picture over it.
void BuildPictureScreen(Scene& scene, UpdateCounter*& counter) {
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>()->backgroundColor = Color{0, 0, 0.2f, 1};
    // Handed out through the reference so that the test can read the count later; the component
    // belongs to the scene, so the pointer is good only while that screen lives.
    counter = cameraObject->AddComponent<UpdateCounter>();
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* backdrop = scene.CreateObject("Backdrop", &canvas->transform());
    backdrop->AddComponent<RectTransform>()->StretchToParent();
    backdrop->AddComponent<Image>("Backgrounds/Menu");
    GameObject* button = scene.CreateObject("Button", &canvas->transform());
    button->AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {0.5f, 0.5f}, {540, 960}, {400, 400});
    button->AddComponent<Image>("UI/ArrowLeft");
}

// With background rasters the first frame of a screen is held back, showing only the fade's
// colour, until its pictures are ready; no game time passes meanwhile, and the first frame shown
// is the one a synchronous run draws.
TEST(EngineTest, ABackgroundScreenIsHeldUntilItsPicturesAreReady) {
    const std::vector<std::pair<int, int>> points{{135, 240}, {100, 240}, {20, 40}, {250, 460}};
    // Both engines' loads write this pointer. The second load replaces the one from the first
    // engine, which is gone by the time the counts are read.
    UpdateCounter* counter = nullptr;
    auto build = [&counter](Engine& engine) {
        engine.screens().Register(
            "Pictures", [&counter](Scene& scene, const ScreenTuning&) { BuildPictureScreen(scene, counter); });
        engine.screens().LoadNow("Pictures");
    };
    // The reference colours come from a run without background rasters, and the block ends that
    // engine before the next one is created.
    std::vector<Color> expected;
    {
        auto engine = MakeEngine("held-sync");
        ASSERT_TRUE(engine);
        EXPECT_FALSE(engine->backend().GetRenderer().BackgroundRasters()) << "headless: off unless asked";
        build(*engine);
        engine->Frame(1 / 60.f, true);
        for (auto [x, y] : points) {
            expected.push_back(engine->backend().GetRenderer().ReadPixel(x, y));
        }
    }
    eng::EngineOptions options = testing_support::HeadlessOptions("tobberly-engine-held", 270, 480);
    options.backgroundRasters = true;
    auto engine = Engine::Create(options);
    ASSERT_TRUE(engine);
    build(*engine);
    Renderer& renderer = engine->backend().GetRenderer();
    engine->Frame(1 / 60.f, true);
    ASSERT_TRUE(engine->HoldingForPictures());
    Color held = renderer.ReadPixel(135, 240);
    EXPECT_EQ(held.R8() + held.G8() + held.B8(), 0) << "the fade's colour, black at a start";
    // Starts at 1 for the held frame above. The cap of 500 with 10 ms sleeps, about 5 s in all,
    // turns a hold that does not end into a failed assert instead of a hang.
    int frames = 1;
    while (engine->HoldingForPictures() && frames < 500) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        engine->Frame(1 / 60.f, true);
        ++frames;
    }
    ASSERT_FALSE(engine->HoldingForPictures());
    // The Frame call that ended the hold also ran the first Update, so the pixels read below
    // belong to the same first frame as the reference ones.
    EXPECT_EQ(counter->updates, 1) << "held frames run nothing";
    for (size_t i = 0; i < points.size(); ++i) {
        Color got = renderer.ReadPixel(points[i].first, points[i].second);
        EXPECT_EQ(got.R8(), expected[i].R8()) << i;
        EXPECT_EQ(got.G8(), expected[i].G8()) << i;
        EXPECT_EQ(got.B8(), expected[i].B8()) << i;
    }
    engine->Frame(1 / 60.f, true);
    EXPECT_EQ(counter->updates, 2);
}

}  // namespace
