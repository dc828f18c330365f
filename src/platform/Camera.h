#pragma once

#include "platform/Object.h"

namespace eng {

class Scene;

// The orthographic camera that shows the world. Its object's position is the centre of the
// view; the view is 2·HalfHeight() world units tall, and as wide as the screen's aspect makes it.
// `minHalfWidth` keeps a narrow screen from cropping the board: the view grows taller instead.
// Screen points are pixels with the origin top-left; viewport points run 0..1 with y up.
class Camera : public Component {
public:
    float orthographicSize = 5;  // half the visible height, in world units
    float minHalfWidth = 0;
    Color backgroundColor = Color::Black();

    // The first active camera tagged "MainCamera", else the first active camera (of the current
    // scene, or of the one given); null when there is none.
    static Camera* Main();
    static Camera* Main(const Scene& scene);

    // The engine sets the drawable size every frame; until then it is the reference 1080×1920.
    void SetScreenSize(Vec2 pixels);
    Vec2 ScreenSize() const {
        return m_screen;
    }

    float Aspect() const;
    // max(orthographicSize, minHalfWidth / aspect).
    float HalfHeight() const;
    float HalfWidth() const;
    float PixelsPerUnit() const;

    Vec3 WorldToViewport(Vec3 world) const;
    Vec3 ViewportToWorld(Vec3 viewport) const;
    Vec2 WorldToScreen(Vec3 world) const;
    // A screen point on the world plane z = 0.
    Vec3 ScreenToWorld(Vec2 pixels) const;

private:
    Vec2 m_screen{1080, 1920};
};

// Shakes its object (normally the camera) around where it was when the shake began and puts it
// back exactly there when the shake ends, is disabled, or its object is deactivated. A shake
// asked for during another keeps the first rest position and restarts the time.
class CameraShake : public Component {
public:
    float duration = 0.3f;
    float strength = 0.15f;  // world units
    int vibrato = 10;        // kicks per second

    void Shake();
    void Shake(float durationSeconds, float strengthUnits);
    bool IsShaking() const {
        return m_shaking;
    }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void NextKick();
    void Restore();

    bool m_shaking = false;
    Vec3 m_rest;
    float m_duration = 0;
    float m_strength = 0;
    float m_elapsed = 0;
    float m_kickLength = 0;
    float m_kickElapsed = 0;
    int m_kicks = 0;
    int m_kick = 0;
    Vec2 m_from;
    Vec2 m_to;
};

}  // namespace eng
