#pragma once

#include "platform/Scene.h"

namespace testing_support {

// Drives a bare scene through the object steps of the frame loop with fixed frames.
class SceneDriver {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    eng::Scene scene;

    void Frame(float dt = kFrame) {
        scene.Step(dt);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
};

}  // namespace testing_support
