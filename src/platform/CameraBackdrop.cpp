/*
 * Sizes and places a sprite each update so that it fills the main camera's view without distorting
 * the picture.
 */
#include "platform/CameraBackdrop.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"

namespace eng {

void CameraBackdrop::Start() {
    Cover();
}

void CameraBackdrop::Update() {
    Cover();
}

void CameraBackdrop::Cover() {
    Camera* camera = Camera::Main(scene());
    auto* sprite = GetComponent<SpriteRenderer>();
    if (!camera || !sprite || pictureAspect <= 0) {
        return;
    }
    const float viewWidth = 2 * camera->HalfWidth();
    const float viewHeight = 2 * camera->HalfHeight();
    // A 6 by 10 view with aspect 0.5625 needs height max(10, 10.67), which makes the sprite 6 by
    // 10.67.
    const float height = std::max(viewHeight, viewWidth / pictureAspect);
    sprite->size = {height * pictureAspect, height};
    Vec3 at = camera->transform().Position();
    transform().SetPosition({at.x, at.y, transform().Position().z});
}

}  // namespace eng
