#include "screens/GrowAndShrink.h"

namespace tob {

void GrowAndShrink::Awake() {
    _initialScale = transform().localScale.x;
    Grow();
}

// Each tween dies with the object, and its callback with it, so the loop ends there.
void GrowAndShrink::Grow() {
    m_tween = eng::tween::Scale(transform(), _initialScale * _scaleCeiling, _speed).OnComplete([this] { Shrink(); });
}

void GrowAndShrink::Shrink() {
    m_tween = eng::tween::Scale(transform(), _initialScale * _scaleFloor, _speed).OnComplete([this] { Grow(); });
}

}  // namespace tob
