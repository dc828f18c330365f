#pragma once

#include "platform/Math.h"
#include "platform/Object.h"

namespace eng {

// Keeps a world picture behind everything and covering the main camera's whole view, whatever the
// screen's shape: it keeps the picture's aspect and grows just enough to fill both sides, and it
// follows the camera's rest position (a camera shake moves the world, not the backdrop's cover).
// Needs a SpriteRenderer on the same object.
class CameraBackdrop : public Component {
public:
    // The picture's own aspect, width over height.
    float pictureAspect = 1080.0f / 1920.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void Cover();
};

}  // namespace eng
