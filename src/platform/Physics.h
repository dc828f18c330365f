#pragma once

#include <string>

#include "platform/Object.h"

namespace eng {

class Camera;
class Scene;

// An axis-aligned box that ray picks can hit. Its world box is centred at the object's world
// position plus offset (both scaled by the object's lossy scale); rotation is ignored.
class BoxCollider2D : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};

    Rect WorldBounds() const;
};

// What a pick found: the collider's object and its tag. Reads false when nothing was hit.
struct RaycastHit {
    GameObject* object = nullptr;
    BoxCollider2D* collider = nullptr;
    std::string tag;
    Vec2 point;

    explicit operator bool() const {
        return object != nullptr;
    }
};

// Ray picks along the camera's view direction (+z): the nearest collider is the one with the
// smallest world z; of equally near ones, the one created last. Only enabled colliders on active
// objects count.
class Physics {
public:
    static RaycastHit Raycast(const Scene& scene, Vec2 worldPoint);
    static RaycastHit RaycastFromScreen(const Scene& scene, const Camera& camera, Vec2 screenPixels);
};

}  // namespace eng
