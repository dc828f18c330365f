#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Tween.h"
#include "support/HeadlessEngine.h"

using namespace eng;

namespace {

std::vector<std::string> g_trace;

class Tracer : public Component {
public:
    bool destroyNextFrame = false;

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
    engine->scene().Destroy(engine->scene().FindObject("tracer"));
    engine->screens().Load("Next");
    g_trace.clear();
    engine->Frame(1 / 60.f);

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
    EXPECT_FALSE(load->done);
    engine->Frame(1 / 60.f);
    ASSERT_TRUE(load->done);
    ASSERT_TRUE(load->result);
    EXPECT_EQ(engine->scene().Instantiate(load->result)->name, "Box");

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
    for (int i = 0; i < 29; ++i) {
        engine->Frame(1 / 60.f);
    }
    EXPECT_EQ(engine->screens().Current(), "A");
    EXPECT_GT(engine->screens().OverlayColor().a, 0.9f);
    engine->Frame(1 / 60.f);
    EXPECT_EQ(engine->screens().Current(), "B") << "loads at the darkest point, half way";
    for (int i = 0; i < 30; ++i) {
        engine->Frame(1 / 60.f);
    }
    EXPECT_FALSE(engine->screens().IsFading());
    EXPECT_EQ(engine->screens().OverlayColor().a, 0.0f);
}

}  // namespace
