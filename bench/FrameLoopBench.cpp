// The frame loop at scale: N objects with a component each, N/5 running tweens and N/10 running
// sequences, advanced with fixed 1/60 s frames, for N = 1k, 4k and 16k (the fitted complexity is
// printed: the cost should grow linearly). Also making and destroying objects, and many
// sequences that finish in one frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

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
    void Update() override {
        transform().localEulerAngles.z += speed * scene().DeltaTime();
    }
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
    void Start() override {
        Next();
    }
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
    void Start() override {
        StartCoroutine(Loop());
    }
};

void FillScene(Scene& scene, int count) {
    for (int i = 0; i < count; ++i) {
        GameObject* object = scene.CreateObject("object" + std::to_string(i));
        object->AddComponent<Spinner>()->speed = static_cast<float>(i % 7);
        if (i % 5 == 0) {
            object->AddComponent<Bobber>();
        }
        if (i % 10 == 1) {
            object->AddComponent<Ticker>();
        }
    }
}

// Waits a little and ends: the sequences of one wave all finish in the same frame.
class OneShot : public Component {
public:
    Task Run() {
        co_await WaitSeconds{0.05f};
    }

protected:
    void Start() override {
        StartCoroutine(Run());
    }
};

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
    FillScene(scene, static_cast<int>(state.range(0)));
    Frame(scene);
    for (auto _ : state) {
        Frame(scene);
    }
    state.counters["tweens"] = static_cast<double>(scene.Tweens().Count());
    state.counters["sequences"] = static_cast<double>(scene.Coroutines().Count());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond)->Arg(1000)->Arg(4000)->Arg(16000)->Complexity();

// Making and destroying N/100 cards' worth of objects each frame among N: deferred destruction.
void BM_CreateDestroy(benchmark::State& state) {
    Log::SetEcho(false);
    Scene scene;
    const int count = static_cast<int>(state.range(0));
    FillScene(scene, count);
    for (auto _ : state) {
        for (int i = 0; i < count / 100; ++i) {
            GameObject* card = scene.CreateObject("card");
            scene.CreateObject("picture", &card->transform())->AddComponent<Spinner>();
            scene.Destroy(card);
        }
        Frame(scene);
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_CreateDestroy)->Unit(benchmark::kMicrosecond)->Arg(1000)->Arg(4000)->Arg(16000)->Complexity();

// N sequences started together that all finish in one frame, then their objects destroyed.
void BM_SequencesFinishTogether(benchmark::State& state) {
    Log::SetEcho(false);
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        std::vector<GameObject*> objects;
        for (int i = 0; i < count; ++i) {
            objects.push_back(scene->CreateObject("shot"));
            objects.back()->AddComponent<OneShot>();
        }
        Frame(*scene);
        state.ResumeTiming();
        for (int i = 0; i < 5; ++i) {
            Frame(*scene);
        }
        for (GameObject* object : objects) {
            scene->Destroy(object);
        }
        Frame(*scene);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_SequencesFinishTogether)->Unit(benchmark::kMicrosecond)->Arg(1000)->Arg(4000)->Arg(16000)->Complexity();

}  // namespace
