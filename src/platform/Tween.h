#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Math.h"

namespace eng {

class Object;
class Scene;
class Transform;

// Every tween eases out (quadratic) unless it is told to be linear. Punch and shake keep their own
// in-keyframe curves whatever is set; sequences are always linear in time.
enum class Ease { OutQuad, Linear };

float ApplyEase(Ease ease, float u);

namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

// A light handle to a tween. It never keeps the tween alive: once the tween has finished, been
// killed or lost its target, the handle reads as inactive and every call on it does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : m_core(std::move(core)) {
    }

    // Called once, after the end value was written. Replaces an earlier callback.
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& SetEase(Ease ease);
    // The tween also dies (silently) with this object, besides its own target.
    TweenHandle& SetLink(const Object& object);
    // Stops the tween. With complete, the end values are written and on-complete fires first.
    void Kill(bool complete = false);
    bool IsActive() const;
    // Seconds from start to end (a sequence: up to its last item); 0 for an empty handle.
    float DurationSeconds() const;

    const std::weak_ptr<detail::TweenCore>& Core() const {
        return m_core;
    }

protected:
    std::weak_ptr<detail::TweenCore> m_core;
};

// A timeline of tweens, intervals and callbacks. A tween added to a sequence is advanced only by
// the sequence from then on; add tweens right after making them.
//  - Append places an item at the current end; Insert at a given time; Join at the start time of
//    the item added last (after an interval, at the interval's start).
//  - Items start in start-time order (ties in the order they were added) and capture their start
//    values when the sequence's time first reaches them. When the sequence's time passes an
//    item's end, the item is forced to its end value and completes in that frame, so a tween
//    appended after another starts from the other's end, and a callback sees finished values.
//  - A child whose target dies is dropped and the sequence goes on. The sequence's own
//    on-complete fires after its children's.
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {
    }

    SequenceHandle& Append(const TweenHandle& tween);
    SequenceHandle& Join(const TweenHandle& tween);
    SequenceHandle& Insert(float atSeconds, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float atSeconds, std::function<void()> callback);
    SequenceHandle& OnComplete(std::function<void()> callback);
    SequenceHandle& SetLink(const Object& object);

private:
    std::shared_ptr<detail::SequenceCore> LockSequence() const;
};

// Advances every tween once per frame (frame step 5), by the frame's time, without sub-steps.
// A tween made in frame k is first advanced in frame k + 1 (so tweens made during this pass start
// on the next frame); it captures its start values then.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Advance(float deltaSeconds);
    // Stops every tween without on-complete.
    void KillAll();
    // Running tweens the manager advances itself (a sequence counts once, not its children).
    size_t Count() const;
    // Kills the tweens whose target (or link) is this object, inside sequences too. The tweens
    // of a game object include those of its components. Returns how many were killed.
    size_t KillTweensOf(const Object& target, bool complete = false);

    // Hands a new tween to the manager; the tween builders below call it.
    TweenHandle Add(Scene& scene, std::shared_ptr<detail::TweenCore> tween);

private:
    std::vector<std::shared_ptr<detail::TweenCore>> m_tweens;
    Scene* m_scene = nullptr;
    uint64_t m_passes = 0;
    bool m_advancing = false;
};

namespace tween {

// Transform tweens. The target is the transform's game object: the tween dies with it.
// Move and Jump work in world space, the Local* tweens on the local values. Snapping rounds each
// written component to a whole number.
TweenHandle Move(Transform& transform, Vec3 target, float seconds, bool snapping = false);
TweenHandle MoveX(Transform& transform, float targetX, float seconds, bool snapping = false);
TweenHandle MoveY(Transform& transform, float targetY, float seconds, bool snapping = false);
TweenHandle LocalMove(Transform& transform, Vec3 target, float seconds, bool snapping = false);
TweenHandle LocalMoveX(Transform& transform, float targetX, float seconds, bool snapping = false);
TweenHandle LocalMoveY(Transform& transform, float targetY, float seconds, bool snapping = false);
// Hops `jumps` times (at least one) of height `power` on the way to the target, landing on it.
TweenHandle Jump(Transform& transform, Vec3 target, float power, int jumps, float seconds);
TweenHandle LocalJump(Transform& transform, Vec3 target, float power, int jumps, float seconds);
// Local scale; a uniform scale s is (s, s, s).
TweenHandle Scale(Transform& transform, Vec3 target, float seconds);
TweenHandle Scale(Transform& transform, float target, float seconds);
// Euler degrees; each axis turns the short way.
TweenHandle Rotate(Transform& transform, Vec3 euler, float seconds);
TweenHandle LocalRotate(Transform& transform, Vec3 euler, float seconds);
// Decaying swings around the start value (local scale, local Euler angles, local position) that
// come back exactly to it. Elasticity in [0, 1] is how far the swings go the other way.
TweenHandle PunchScale(Transform& transform, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
TweenHandle PunchRotation(Transform& transform, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
TweenHandle PunchPosition(Transform& transform, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1,
                          bool snapping = false);
// Random kicks in the x-y plane around the local position, back exactly to it. Randomness is the
// spread in degrees around "opposite the last kick". The directions are drawn now, from the
// game's generator.
TweenHandle ShakePosition(Transform& transform, float seconds, float strength, int vibrato = 10, float randomness = 90,
                          bool snapping = false, bool fadeOut = true);

// Generic tweens over a getter/setter pair. `life` is the life token of the object the setter
// writes to (Object::LifeToken()); the tween dies with it. The versions without a scene use the
// current one.
TweenHandle To(Scene& scene, std::weak_ptr<bool> life, std::function<float()> get, std::function<void(float)> set,
               float end, float seconds);
TweenHandle To(Scene& scene, std::weak_ptr<bool> life, std::function<Vec3()> get, std::function<void(Vec3)> set,
               Vec3 end, float seconds);
TweenHandle To(Scene& scene, std::weak_ptr<bool> life, std::function<Color()> get, std::function<void(Color)> set,
               Color end, float seconds);
// Alpha only: red, green and blue are read afresh on every write.
TweenHandle FadeAlpha(Scene& scene, std::weak_ptr<bool> life, std::function<Color()> get,
                      std::function<void(Color)> set, float endAlpha, float seconds);
TweenHandle To(std::weak_ptr<bool> life, std::function<float()> get, std::function<void(float)> set, float end,
               float seconds);
TweenHandle To(std::weak_ptr<bool> life, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
               float seconds);
TweenHandle To(std::weak_ptr<bool> life, std::function<Color()> get, std::function<void(Color)> set, Color end,
               float seconds);
TweenHandle FadeAlpha(std::weak_ptr<bool> life, std::function<Color()> get, std::function<void(Color)> set,
                      float endAlpha, float seconds);

// A float from `from` to `to`, handed to onUpdate on every step. It has no target; link it to an
// object (SetLink) when onUpdate touches one.
TweenHandle Value(Scene& scene, float from, float to, float seconds, std::function<void(float)> onUpdate);

SequenceHandle MakeSequence(Scene& scene);

}  // namespace tween

}  // namespace eng
