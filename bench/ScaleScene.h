#pragma once
// A bare scene at scale, shared by the frame loop benchmark and the frame probe (which counts its
// instructions under callgrind): N objects with a component each, N/5 running tweens and N/10
// running sequences; making and destroying objects among them; many sequences that finish in one
// frame.

#include <memory>
#include <string>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace bench {

class Spinner : public eng::Component {
public:
    float speed = 1;

protected:
    void Update() override {
        transform().localEulerAngles.z += speed * scene().DeltaTime();
    }
};

// Keeps one tween running on its object at all times, like cards bobbing and texts floating.
class Bobber : public eng::Component {
public:
    void Next() {
        float target = up ? 1.0f : 0.0f;
        up = !up;
        eng::tween::LocalMoveY(transform(), target, 0.5f).OnComplete([this] { Next(); });
    }
    bool up = true;

protected:
    void Start() override {
        Next();
    }
};

class Ticker : public eng::Component {
public:
    int ticks = 0;
    eng::Task Loop() {
        while (true) {
            co_await eng::WaitSeconds{0.1f};
            ++ticks;
            co_await eng::NextFrame{};
        }
    }

protected:
    void Start() override {
        StartCoroutine(Loop());
    }
};

inline void FillScene(eng::Scene& scene, int count) {
    for (int i = 0; i < count; ++i) {
        eng::GameObject* object = scene.CreateObject("object" + std::to_string(i));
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
class OneShot : public eng::Component {
public:
    eng::Task Run() {
        co_await eng::WaitSeconds{0.05f};
    }

protected:
    void Start() override {
        StartCoroutine(Run());
    }
};

inline void Frame(eng::Scene& scene) {
    scene.Step(1.0f / 60.0f);
}

// One frame of the create/destroy load: N/100 cards' worth of objects made and destroyed among N.
inline void CreateDestroyFrame(eng::Scene& scene, int count) {
    for (int i = 0; i < count / 100; ++i) {
        eng::GameObject* card = scene.CreateObject("card");
        scene.CreateObject("picture", &card->transform())->AddComponent<Spinner>();
        scene.Destroy(card);
    }
    Frame(scene);
}

// N objects whose sequences start together, after their first frame.
inline std::vector<eng::GameObject*> FillOneShots(eng::Scene& scene, int count) {
    std::vector<eng::GameObject*> objects;
    for (int i = 0; i < count; ++i) {
        objects.push_back(scene.CreateObject("shot"));
        objects.back()->AddComponent<OneShot>();
    }
    Frame(scene);
    return objects;
}

// The measured part: the frames in which every sequence finishes, then every object destroyed.
inline void FinishOneShots(eng::Scene& scene, const std::vector<eng::GameObject*>& objects) {
    for (int i = 0; i < 5; ++i) {
        Frame(scene);
    }
    for (eng::GameObject* object : objects) {
        scene.Destroy(object);
    }
    Frame(scene);
}

}  // namespace bench
