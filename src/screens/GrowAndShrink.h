#pragma once

#include "platform/Object.h"
#include "platform/Tween.h"

namespace tob {

// Makes its object breathe: its uniform scale eases up to the ceiling and down to the floor of
// the scale it was made with, one half after the other, until the object goes.
class GrowAndShrink : public eng::Component {
public:
    static constexpr float kDefaultSpeed = 1.0f;
    static constexpr float kDefaultScaleCeiling = 1.1f;
    static constexpr float kDefaultScaleFloor = 0.9f;

    // Seconds of each half.
    float _speed = kDefaultSpeed;
    float _scaleCeiling = kDefaultScaleCeiling;
    float _scaleFloor = kDefaultScaleFloor;
    // Replaced on creation by the object's own horizontal scale.
    float _initialScale = 1.0f;

protected:
    void Awake() override;

private:
    void Grow();
    void Shrink();

    eng::TweenHandle m_tween;
};

}  // namespace tob
