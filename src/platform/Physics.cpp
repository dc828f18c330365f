/*
 * Picks the nearest box under a world point by testing the scaled bounds of each enabled collider
 * and keeping the hit with the smallest z; screen picks first convert pixels through the camera.
 */
#include "platform/Physics.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Scene.h"

namespace eng {

Rect BoxCollider2D::WorldBounds() const {
    const Transform& t = transform();
    Vec3 scale = t.LossyScale();
    Vec3 position = t.Position();
    Vec2 center{position.x + offset.x * scale.x, position.y + offset.y * scale.y};
    // A negative scale would give a negative width, so the absolute value is used: size 2 at scale
    // -3 is 6 wide.
    float w = std::fabs(size.x * scale.x);
    float h = std::fabs(size.y * scale.y);
    return {center.x - w / 2, center.y - h / 2, w, h};
}

RaycastHit Physics::Raycast(const Scene& scene, Vec2 worldPoint) {
    RaycastHit hit;
    // Means nothing until there is a hit; the first match is taken at any z.
    float nearest = 0;
    for (BoxCollider2D* collider : scene.FindObjectsOfType<BoxCollider2D>()) {
        if (!collider->Enabled() || !collider->WorldBounds().Contains(worldPoint)) {
            continue;
        }
        float z = collider->transform().Position().z;
        // Creation order: a later collider at the same depth wins.
        if (!hit || z <= nearest) {
            hit.object = &collider->gameObject();
            hit.collider = collider;
            nearest = z;
        }
    }
    if (hit) {
        hit.tag = hit.object->tag;
        hit.point = worldPoint;
    }
    return hit;
}

RaycastHit Physics::RaycastFromScreen(const Scene& scene, const Camera& camera, Vec2 screenPixels) {
    return Raycast(scene, camera.ScreenToWorld(screenPixels).XY());
}

}  // namespace eng
