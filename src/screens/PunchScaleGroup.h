#pragma once

#include <vector>

#include "platform/Coroutine.h"
#include "platform/Object.h"

namespace tob {

// Makes a list of objects pop one after the other, again and again, from its first frame for as
// long as its object lives: a pause, then each object in turn punches its scale and the group
// waits a little before the next one. The objects should not be scaled by anything else at the
// same time (give a button its own parent for this).
class PunchScaleGroup : public eng::Component {
public:
    static constexpr float kDefaultDelay = 3.0f;
    static constexpr float kDefaultAdditiveScale = 0.25f;
    static constexpr float kDefaultSpeed = 0.25f;
    static constexpr float kDefaultDelayInBetween = 0.5f;
    static constexpr int kVibrato = 10;
    static constexpr float kElasticity = 1.0f;

    // The objects to pop, in order.
    std::vector<eng::Ref<eng::GameObject>> _objects;
    // Pause before each pass.
    float _delay = kDefaultDelay;
    // What the punch adds to the x and y scale.
    float _additiveScale = kDefaultAdditiveScale;
    // Seconds of one punch.
    float _speed = kDefaultSpeed;
    // Pause after each object's punch begins.
    float _delayInBetween = kDefaultDelayInBetween;

protected:
    void Start() override;
    // A group that was switched off and on again starts its passes anew.
    void OnEnable() override;

private:
    eng::Task PunchLoop();

    bool m_started = false;
};

}  // namespace tob
