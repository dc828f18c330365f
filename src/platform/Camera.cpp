/*
 * Converts points between world, viewport and screen for an orthographic view, and shakes an
 * object through shrinking random offsets. The conversions build on HalfHeight and the screen
 * size, with the viewport as the step between world and pixels. A shake is a chain of kicks: Shake
 * sets the timing, NextKick picks each target, Update moves towards it and Restore puts the saved
 * position back.
 */
#include "platform/Camera.h"

#include <cmath>

#include "platform/Random.h"
#include "platform/Scene.h"

namespace eng {

Camera* Camera::Main() {
    Scene* scene = Scene::Current();
    return scene ? Main(*scene) : nullptr;
}

// An enabled camera without the tag is only a fallback, so a tagged one wins even when it is
// visited later.
Camera* Camera::Main(const Scene& scene) {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    scene.VisitObjectsOfType<Camera>([&](Camera* camera) {
        if (!camera->Enabled()) {
            return false;
        }
        if (camera->gameObject().tag == "MainCamera") {
            tagged = camera;
            return true;
        }
        if (!first) {
            first = camera;
        }
        return false;
    });
    return tagged ? tagged : first;
}

// A zero or negative size is ignored and the last good one stays, so the divisions by m_screen
// never meet a zero.
void Camera::SetScreenSize(Vec2 pixels) {
    if (pixels.x > 0 && pixels.y > 0) {
        m_screen = pixels;
    }
}

float Camera::Aspect() const {
    return m_screen.x / m_screen.y;
}

// At 1080×1920 the aspect is 0.5625, so a minHalfWidth of 4.5 needs 4.5 / 0.5625 = 8 and beats an
// orthographicSize of 5.
float Camera::HalfHeight() const {
    return std::max(orthographicSize, minHalfWidth / Aspect());
}

float Camera::HalfWidth() const {
    return HalfHeight() * Aspect();
}

float Camera::PixelsPerUnit() const {
    return m_screen.y / (2 * HalfHeight());
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
    Vec3 eye = transform().Position();
    return {(world.x - eye.x) / (2 * HalfWidth()) + 0.5f, (world.y - eye.y) / (2 * HalfHeight()) + 0.5f,
            world.z - eye.z};
}

Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
    Vec3 eye = transform().Position();
    return {eye.x + (viewport.x - 0.5f) * 2 * HalfWidth(), eye.y + (viewport.y - 0.5f) * 2 * HalfHeight(),
            eye.z + viewport.z};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    Vec3 v = WorldToViewport(world);
    return {v.x * m_screen.x, (1 - v.y) * m_screen.y};
}

Vec3 Camera::ScreenToWorld(Vec2 pixels) const {
    Vec3 world = ViewportToWorld({pixels.x / m_screen.x, 1 - pixels.y / m_screen.y, 0});
    return {world.x, world.y, 0};
}

// --- CameraShake -----------------------------------------------------------------------------------

void CameraShake::Shake() {
    Shake(duration, strength);
}

void CameraShake::Shake(float durationSeconds, float strengthUnits) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    // During a running shake the current position is already displaced and must not become the
    // rest position.
    if (!m_shaking) {
        m_rest = transform().localPosition;
    }
    m_shaking = true;
    m_duration = std::max(0.0f, durationSeconds);
    m_strength = strengthUnits;
    m_elapsed = 0;
    // With 0.3 s, vibrato 10 and strength 0.15 this gives 3 kicks of 0.1 s: out to 0.15, then 0.1,
    // then home.
    m_kicks = std::max(2, static_cast<int>(std::floor(static_cast<float>(vibrato) * m_duration)));
    m_kickLength = m_duration / static_cast<float>(m_kicks);
    m_kick = -1;
    m_to = {0, 0};
    NextKick();
    if (m_duration <= 0) {
        Restore();
    }
}

void CameraShake::NextKick() {
    ++m_kick;
    m_kickElapsed = 0;
    m_from = m_to;
    if (m_kick >= m_kicks - 1) {
        m_to = {0, 0};  // the last kick comes home
        return;
    }
    // Each kick is smaller than the last and goes off in a fresh direction.
    float magnitude = m_strength * (1 - static_cast<float>(m_kick) / static_cast<float>(m_kicks));
    float angle = Random::CosmeticRange(0, 2 * kPi);
    m_to = {std::cos(angle) * magnitude, std::sin(angle) * magnitude};
}

void CameraShake::Update() {
    if (!m_shaking) {
        return;
    }
    float dt = scene().DeltaTime();
    m_elapsed += dt;
    m_kickElapsed += dt;
    if (m_elapsed >= m_duration - 1e-6f) {
        Restore();
        return;
    }
    // A long frame can span several kicks; the overshoot is carried over so the kicks keep to the
    // total time.
    while (m_kickElapsed >= m_kickLength && m_kick < m_kicks - 1) {
        float over = m_kickElapsed - m_kickLength;
        NextKick();
        m_kickElapsed = over;
    }
    float t = m_kickLength > 0 ? Clamp01(m_kickElapsed / m_kickLength) : 1;
    Vec2 offset{Lerp(m_from.x, m_to.x, t), Lerp(m_from.y, m_to.y, t)};
    // Set from m_rest rather than added to the current position, so any other move of the object
    // during a shake is overwritten.
    transform().localPosition = {m_rest.x + offset.x, m_rest.y + offset.y, m_rest.z};
}

void CameraShake::OnDisable() {
    if (m_shaking) {
        Restore();
    }
}

void CameraShake::Restore() {
    transform().localPosition = m_rest;
    m_shaking = false;
}

}  // namespace eng
