// The frame loop under a board's worth of load and more: 1,000 objects with a component each,
// 200 running tweens and 100 running sequences, advanced with fixed 1/60 s frames.
#include <benchmark/benchmark.h>

#include "platform/Coroutine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

using namespace eng;

namespace {

class Spinner : public Component {
public:
    float speed = 1;

protected:
    void Update() override { transform().localEulerAngles.z += speed * scene().DeltaTime(); }
};

// Keeps one tween running on its object at all times, like cards bobbing and texts floating.
class Bobber : public Component {
public:
    void Next() {
        float target = up ? 1.0f : 0.0f;
        up = !up;
        tween::LocalMoveY(transform(), target, 0.5f).OnComplete([this] { Next(); });
    }
    bool up = true;

protected:
    void Start() override { Next(); }
};

class Ticker : public Component {
public:
    int ticks = 0;
    Task Loop() {
        while (true) {
            co_await WaitSeconds{0.1f};
            ++ticks;
            co_await NextFrame{};
        }
    }

protected:
    void Start() override { StartCoroutine(Loop()); }
};

void FillScene(Scene& scene) {
    for (int i = 0; i < 1000; ++i) {
        GameObject* object = scene.CreateObject("object" + std::to_string(i));
        object->AddComponent<Spinner>()->speed = static_cast<float>(i % 7);
        if (i < 200) {
            object->AddComponent<Bobber>();
        }
        if (i >= 200 && i < 300) {
            object->AddComponent<Ticker>();
        }
    }
}

void Frame(Scene& scene) {
    scene.BeginFrame(1.0f / 60.0f);
    scene.RunStarts();
    scene.RunUpdates();
    scene.RunSequences();
    scene.RunTweens();
    scene.RunEndOfFrame();
    scene.FlushDestroyed();
}

void BM_FrameLoop(benchmark::State& state) {
    Log::SetEcho(false);
    Scene scene;
    FillScene(scene);
    Frame(scene);
    for (auto _ : state) {
        Frame(scene);
    }
    state.counters["tweens"] = static_cast<double>(scene.Tweens().Count());
    state.counters["sequences"] = static_cast<double>(scene.Coroutines().Count());
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

// Making and destroying a card's worth of objects each frame: the cost of deferred destruction.
void BM_CreateDestroy(benchmark::State& state) {
    Log::SetEcho(false);
    Scene scene;
    FillScene(scene);
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            GameObject* card = scene.CreateObject("card");
            scene.CreateObject("picture", &card->transform())->AddComponent<Spinner>();
            scene.Destroy(card);
        }
        Frame(scene);
    }
}
BENCHMARK(BM_CreateDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
