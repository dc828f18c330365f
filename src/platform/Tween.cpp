/*
 * Animates transforms and arbitrary values over time, alone or lined up in sequences. The builders
 * at the end create a TweenCore and hand it to the scene's TweenManager, whose Advance adds the
 * frame time to each running tween and calls GoTo; that captures the start on the first step,
 * writes values in between and hands over to Complete at the end. A sequence is itself a tween: it
 * adopts others by setting their parent, after which the manager lets go of them and the sequence
 * passes its own time down. Handles refer to a tween weakly, so they may outlive it. Life tokens
 * stop a tween whose target is gone, and exceptions from user code are logged here instead of
 * leaving the frame.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace eng {

namespace {

// Frame times add up with float error (sixty frames of 1/60 s are not exactly one second); an
// end or a start time within this much counts as reached.
constexpr double kTimeSlack = 1e-5;

// Fast at first, slowing towards the end: 0.5 gives 0.75, while 0 and 1 map to themselves.
float OutQuad(float u) {
    return u * (2 - u);
}

// Dead in two ways: the token has expired, or it still exists but holds false.
bool IsLive(const std::weak_ptr<bool>& life) {
    auto alive = life.lock();
    return alive && *alive;
}

// Compares which control block the pointers share, not what they point to, so it works without
// locking and even after the token has expired.
bool SameOwner(const std::weak_ptr<bool>& a, const std::weak_ptr<bool>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// Call only from inside a catch block: the bare throw raises the current exception again to find
// its type, and with none in flight it would end the program.
void LogFailure(const char* what) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("tween ") + what + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string("tween ") + what + " threw an unknown exception");
    }
}

// Keeps a throwing user callback from cutting short the pass over the other tweens. An empty
// callback is allowed and does nothing.
void CallGuarded(const std::function<void()>& callback, const char* what) {
    if (!callback) {
        return;
    }
    try {
        callback();
    } catch (...) {
        LogFailure(what);
    }
}

// The shortest turn from one angle to another, in [-180, 180] degrees.
float ShortWay(float degrees) {
    // fmod keeps the sign, so the result lies between -360 and 360 and one correction is enough:
    // 350 becomes -10, -270 becomes 90.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) {
        d -= 360;
    } else if (d < -180) {
        d += 360;
    }
    return d;
}

Vec3 Rounded(Vec3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

}  // namespace

// Takes progress outside 0 to 1 as well, since callers pass the raw quotient. An Ease value that
// matches no case behaves as linear.
float ApplyEase(Ease ease, float u) {
    u = Clamp01(u);
    switch (ease) {
        case Ease::Linear:
            return u;
        case Ease::OutQuad:
            return OutQuad(u);
    }
    return u;
}

namespace detail {

// One tween: a value over time from a start captured at its first step to an end written exactly.
// Concrete tweens say how to capture (Begin), write a time in between (Apply) and write the end
// (ApplyEnd); the stepping, completion, killing and target checks live here.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    virtual bool IsSequence() const { return false; }
    // Virtual because a sequence's length grows as items are added, while the other tweens keep
    // the one they were built with.
    virtual double Duration() const { return m_duration; }

    // Final either way: Rewind clears neither flag, so a tween that is over cannot be started
    // again.
    bool IsOver() const { return m_finished || m_killed; }
    // A target or link that was set must be live; one that was not set does not count. The flags
    // are needed because an empty weak_ptr looks just like an expired one.
    bool IsAlive() const { return (!m_hasTarget || IsLive(m_target)) && (!m_hasLink || IsLive(m_link)); }
    // A link counts as much as the target, so KillTweensOf also finds tweens merely linked to the
    // object.
    bool Targets(const std::weak_ptr<bool>& life) const {
        return (m_hasTarget && SameOwner(m_target, life)) || (m_hasLink && SameOwner(m_link, life));
    }

    // Moves to localTime seconds after the start; returns whether the tween is over.
    bool GoTo(double localTime);
    // Writes the end values and fires on-complete (unless the target is gone).
    void Complete();
    // Sets a flag and frees nothing, so it may be called from a callback while this very tween is
    // being stepped; Advance or the owning sequence notices later.
    virtual void MarkKilled() { m_killed = true; }
    // Back to "not started", for a tween handed to a sequence.
    void Rewind() {
        // Makes Begin run again, so the start value is read when the sequence reaches the tween
        // and not left from an earlier step.
        m_started = false;
        elapsed = 0;
    }

    void SetTarget(std::weak_ptr<bool> life) {
        m_target = std::move(life);
        m_hasTarget = true;
    }
    void SetLink(std::weak_ptr<bool> life) {
        m_link = std::move(life);
        m_hasLink = true;
    }

    // Called once the end values are written; a plain kill or a vanished target skips it.
    std::function<void()> onComplete;
    Ease ease = Ease::OutQuad;
    // Set by AddTween and not cleared afterwards. Non-null means that the sequence supplies the
    // time and the manager must leave the tween alone.
    SequenceCore* parent = nullptr;
    double elapsed = 0;  // time run so far when the manager advances it
    uint64_t createdFrame = 0;
    uint64_t createdPass = 0;

protected:
    // A negative length becomes 0, and a tween of length 0 completes on its first step.
    explicit TweenCore(float seconds) : m_duration(std::max(0.0f, seconds)) {}

    virtual void Begin() {}
    virtual void Apply(double localTime) = 0;
    virtual void ApplyEnd() = 0;

    // Avoids dividing by zero: a tween without length is at its end from the start.
    float Progress(double localTime) const {
        return m_duration > 0 ? static_cast<float>(localTime / m_duration) : 1.0f;
    }
    float Eased(double localTime) const { return ApplyEase(ease, Progress(localTime)); }

private:
    double m_duration;
    std::weak_ptr<bool> m_target;
    std::weak_ptr<bool> m_link;
    bool m_hasTarget = false;
    bool m_hasLink = false;
    bool m_started = false;
    bool m_finished = false;
    bool m_killed = false;
    bool m_busy = false;  // inside Begin/Apply/ApplyEnd: user code may try to complete us
    // Set when Complete is called during a step; GoTo acts on it as soon as the step is over.
    bool m_completeRequested = false;
};

// A step that lands on or past the end skips Apply and goes straight to Complete. For a 0.5 s
// tween, 0.499995 counts as the end, because 0.00001 is added before comparing.
bool TweenCore::GoTo(double localTime) {
    if (IsOver()) {
        return true;
    }
    // Must come before any write: transform tweens hold a plain reference, which is only usable
    // while the target lives.
    if (!IsAlive()) {
        MarkKilled();
        return true;
    }
    if (localTime + kTimeSlack >= Duration()) {
        Complete();
        return IsOver();
    }
    m_busy = true;
    try {
        if (!m_started) {
            m_started = true;
            Begin();
        }
        // A sequence starts its items up to kTimeSlack early, so the local time can be slightly
        // below zero.
        Apply(std::max(0.0, localTime));
    } catch (...) {
        LogFailure("step");
        MarkKilled();
    }
    m_busy = false;
    // m_busy has to be down by now, otherwise Complete would only record the request again. If the
    // step also killed the tween, Complete returns without writing.
    if (m_completeRequested) {
        m_completeRequested = false;
        Complete();
    }
    return IsOver();
}

// Shared by GoTo, TweenHandle::Kill(true) and the kill-by-target calls. Calling it on a tween that
// is over does nothing, so on-complete fires at most once.
void TweenCore::Complete() {
    if (IsOver()) {
        return;
    }
    if (m_busy) {
        m_completeRequested = true;
        return;
    }
    if (!IsAlive()) {
        MarkKilled();
        return;
    }
    m_busy = true;
    bool wrote = true;
    try {
        // Needed even when no step ran before: a punch returns to the start value, which would not
        // have been read yet.
        if (!m_started) {
            m_started = true;
            Begin();
        }
        ApplyEnd();
    } catch (...) {
        LogFailure("step");
        wrote = false;
    }
    m_busy = false;
    // A request made while the end was being written is already met, so it is dropped.
    m_completeRequested = false;
    if (!wrote) {
        MarkKilled();
        return;
    }
    if (m_killed || !IsAlive()) {
        return;  // killed from inside its own end (a sequence callback), or its target went with it
    }
    // Set before the callback, so that a callback which completes this same tween finds it over
    // and does not fire itself again.
    m_finished = true;
    CallGuarded(onComplete, "on-complete");
}

// --- transform tweens ------------------------------------------------------------------------

enum class Channel { Position, LocalPosition, Euler, LocalEuler, LocalScale };

// Position and Euler go through the transform's accessors, the three local channels straight to
// its fields. Write must cover the same cases, as a tween reads its start here and writes back
// there.
Vec3 Read(const Transform& t, Channel channel) {
    switch (channel) {
        case Channel::Position:
            return t.Position();
        case Channel::LocalPosition:
            return t.localPosition;
        case Channel::Euler:
            return t.EulerAngles();
        case Channel::LocalEuler:
            return t.localEulerAngles;
        case Channel::LocalScale:
            return t.localScale;
    }
    return {};
}

void Write(Transform& t, Channel channel, Vec3 value) {
    switch (channel) {
        case Channel::Position:
            t.SetPosition(value);
            break;
        case Channel::LocalPosition:
            t.localPosition = value;
            break;
        case Channel::Euler:
            t.SetEulerAngles(value);
            break;
        case Channel::LocalEuler:
            t.localEulerAngles = value;
            break;
        case Channel::LocalScale:
            t.localScale = value;
            break;
    }
}

// True marks an axis the tween writes. The default is all three, so `{}` means no restriction.
struct Axes {
    bool x = true;
    bool y = true;
    bool z = true;

    bool All() const { return x && y && z; }
};

class TransformTween : public TweenCore {
protected:
    TransformTween(Transform& transform, Channel channel, float seconds)
        : TweenCore(seconds), m_transform(transform), m_channel(channel) {
        // The life token is taken from the game object, so the reference below is not followed
        // once that object is gone.
        SetTarget(transform.gameObject().LifeToken());
    }

    Vec3 ReadValue() const { return Read(m_transform, m_channel); }
    // Writes only the given axes; the others keep what the transform has now.
    void WriteValue(Vec3 value, Axes axes = {}, bool snap = false) {
        // Snapping comes before the axes are merged, so untouched axes keep their fractions.
        if (snap) {
            value = Rounded(value);
        }
        if (!axes.All()) {
            // The other axes are read at each write, not once at the start, so a MoveX and a MoveY
            // can run on one transform together without undoing each other.
            Vec3 current = ReadValue();
            value = {axes.x ? value.x : current.x, axes.y ? value.y : current.y, axes.z ? value.z : current.z};
        }
        Write(m_transform, m_channel, value);
    }

    Transform& m_transform;
    Channel m_channel;
};

// Move, scale and rotate: lerp(start, end, E(u)); rotations take the short way on each axis.
class VectorTween final : public TransformTween {
public:
    VectorTween(Transform& transform, Channel channel, Vec3 end, float seconds, Axes axes, bool snapping)
        : TransformTween(transform, channel, seconds), m_end(end), m_axes(axes), m_snapping(snapping) {}

protected:
    void Begin() override {
        // Read at the first step, not when the tween is built: in a sequence it starts from
        // wherever the earlier items left the transform.
        m_start = ReadValue();
        m_delta = m_end - m_start;
        if (m_channel == Channel::Euler || m_channel == Channel::LocalEuler) {
            // From 350 to 10 the plain difference is -340 and the short way 20, so the angle runs
            // from 350 up to 370. ApplyEnd then writes 10, the same direction.
            m_delta = {ShortWay(m_delta.x), ShortWay(m_delta.y), ShortWay(m_delta.z)};
        }
    }
    void Apply(double localTime) override { WriteValue(m_start + m_delta * Eased(localTime), m_axes, m_snapping); }
    // Snapping applies only on the way; an end of 2.3 is written as 2.3.
    void ApplyEnd() override { WriteValue(m_end, m_axes); }

private:
    Vec3 m_end;
    Vec3 m_start;
    Vec3 m_delta;
    Axes m_axes;
    bool m_snapping;
};

// Hops along the way: x and z follow f = E(u); y adds n parabolas of height J to the eased rise.
class JumpTween final : public TransformTween {
public:
    // At least one hop: zero or negative counts would leave no arc or run it backwards.
    JumpTween(Transform& transform, Channel channel, Vec3 end, float power, int jumps, float seconds)
        : TransformTween(transform, channel, seconds), m_end(end), m_power(power), m_jumps(std::max(1, jumps)) {}

protected:
    void Begin() override { m_start = ReadValue(); }
    void Apply(double localTime) override {
        float f = Eased(localTime);
        // With two jumps and f = 0.25, hops is 0.5 and w is 0.5, so 4·w·(1 - w) = 1 puts the first
        // hop at its full height. At f = 0.5, w is back to 0 and the hop has landed.
        float hops = static_cast<float>(m_jumps) * f;
        float w = hops - std::floor(hops);
        // The rise in y is eased a second time on top of f: with OutQuad, half the time gives f =
        // 0.75 for x and z but 0.9375 for the climb.
        Vec3 v{Lerp(m_start.x, m_end.x, f),
               m_start.y + m_power * 4 * w * (1 - w) + (m_end.y - m_start.y) * ApplyEase(ease, f),
               Lerp(m_start.z, m_end.z, f)};
        WriteValue(v);
    }
    void ApplyEnd() override { WriteValue(m_end); }

private:
    Vec3 m_end;
    Vec3 m_start;
    float m_power;
    int m_jumps;
};

// Punch and shake: a chain of keyframes start + offset_i, each reached from the previous one
// (the first from the start) within its own duration; the last offset is zero.
class KeyframeTween final : public TransformTween {
public:
    // Both lists need the same length and at least one keyframe, as Apply indexes them together
    // without checking. The timing curve comes from outQuad, so SetEase has no effect on these
    // tweens.
    KeyframeTween(Transform& transform, Channel channel, std::vector<Vec3> offsets, std::vector<float> durations,
                  bool outQuad, bool snapping, float seconds)
        : TransformTween(transform, channel, seconds),
          m_offsets(std::move(offsets)),
          m_durations(std::move(durations)),
          m_outQuad(outQuad),
          m_snapping(snapping) {
        // Running totals, so Apply can compare times directly: durations 0.1, 0.2, 0.3 give ends
        // 0.1, 0.3, 0.6.
        double end = 0;
        m_ends.reserve(m_durations.size());
        for (float d : m_durations) {
            end += d;
            m_ends.push_back(end);
        }
    }

protected:
    void Begin() override { m_start = ReadValue(); }
    void Apply(double localTime) override {
        size_t i = 0;
        // Stops at the last keyframe even if rounding leaves its end a little before the tween's
        // own.
        while (i + 1 < m_ends.size() && localTime >= m_ends[i]) {
            ++i;
        }
        double begin = i == 0 ? 0.0 : m_ends[i - 1];
        float span = m_durations[i];
        // A keyframe without length counts as reached, which also avoids dividing by zero.
        float s = span > 0 ? Clamp01(static_cast<float>((localTime - begin) / span)) : 1.0f;
        if (m_outQuad) {
            s = OutQuad(s);
        }
        // Offsets are measured from the start, not from each other, so errors do not add up along
        // the chain.
        Vec3 from = i == 0 ? m_start : m_start + m_offsets[i - 1];
        Vec3 to = m_start + m_offsets[i];
        WriteValue(Lerp(from, to, s), {}, m_snapping);
    }
    void ApplyEnd() override { WriteValue(m_start); }

private:
    std::vector<Vec3> m_offsets;
    std::vector<float> m_durations;
    std::vector<double> m_ends;
    bool m_outQuad;
    bool m_snapping;
    Vec3 m_start;
};

// --- generic tweens ----------------------------------------------------------------------------

template <typename T>
class ValueTween final : public TweenCore {
public:
    // The getter is called once, at the first step; after that the value is computed from the
    // captured start, and changes made elsewhere in the meantime are overwritten.
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float seconds)
        : TweenCore(seconds), m_get(std::move(get)), m_set(std::move(set)), m_end(end) {}

protected:
    void Begin() override { m_start = m_get(); }
    void Apply(double localTime) override { m_set(Lerp(m_start, m_end, Eased(localTime))); }
    void ApplyEnd() override { m_set(m_end); }

private:
    std::function<T()> m_get;
    std::function<void(T)> m_set;
    T m_end;
    T m_start{};
};

class FadeTween final : public TweenCore {
public:
    FadeTween(std::function<Color()> get, std::function<void(Color)> set, float endAlpha, float seconds)
        : TweenCore(seconds), m_get(std::move(get)), m_set(std::move(set)), m_end(endAlpha) {}

protected:
    void Begin() override { m_start = m_get().a; }
    // Fetches the colour anew at each write and replaces only its alpha, so something else may
    // change red, green and blue during the fade.
    void Apply(double localTime) override { m_set(m_get().WithAlpha(Lerp(m_start, m_end, Eased(localTime)))); }
    void ApplyEnd() override { m_set(m_get().WithAlpha(m_end)); }

private:
    std::function<Color()> m_get;
    std::function<void(Color)> m_set;
    float m_end;
    float m_start = 1;
};

// --- sequences ---------------------------------------------------------------------------------

class SequenceCore final : public TweenCore {
public:
    // The base length of 0 goes unused, because Duration is overridden to return m_end. Items sit
    // in m_items ordered by start time, and each step runs those whose time has come.
    SequenceCore() : TweenCore(0) {}

    bool IsSequence() const override { return true; }
    double Duration() const override { return m_end; }
    double End() const { return m_end; }
    // Where Join places its tween: next to whatever was added last, be it a tween, a callback or a
    // gap.
    double LastStart() const { return m_lastStart; }

    // Passes the kill on to the children, nested sequences included, so their handles turn
    // inactive too. Items still waiting in m_incoming belong to the sequence already and must not
    // be missed.
    void MarkKilled() override {
        TweenCore::MarkKilled();
        for (Item& item : m_items) {
            if (item.tween) {
                item.tween->MarkKilled();
            }
        }
        for (Item& item : m_incoming) {
            if (item.tween) {
                item.tween->MarkKilled();
            }
        }
    }

    // Takes the tween over from the manager; false (and a warning) when it cannot be added.
    bool AddTween(double at, const std::shared_ptr<TweenCore>& tween) {
        if (!CanAdopt(tween)) {
            return false;
        }
        at = std::max(0.0, at);
        tween->parent = this;
        tween->Rewind();
        // The length is read now, so a nested sequence should be filled before it is added:
        // growing it later does not move this end. Example: append 0.5 s, join 0.8 s, and the end
        // is 0.8, where the next append starts.
        m_end = std::max(m_end, at + tween->Duration());
        m_lastStart = at;
        Place({at, tween, {}, false});
        return true;
    }

    // Takes no time itself but can extend the sequence: inserted at 2 s into one that lasts 1 s,
    // it makes the length 2 s.
    void AddCallback(double at, std::function<void()> callback) {
        at = std::max(0.0, at);
        m_end = std::max(m_end, at);
        m_lastStart = at;
        Place({at, nullptr, std::move(callback), false});
    }

    void AddInterval(double seconds) {
        // The old end becomes the last start, so a Join after the gap begins together with it.
        // With the end at 0.5, an interval of 0.2 gives a last start of 0.5 and an end of 0.7.
        m_lastStart = m_end;
        m_end += std::max(0.0, seconds);
    }

    size_t KillChildrenTargeting(const std::vector<std::weak_ptr<bool>>& lives, bool complete);

protected:
    // Middle and end are the same work, running every item up to a time; eased progress plays no
    // part here.
    void Apply(double localTime) override { RunTo(localTime); }
    void ApplyEnd() override { RunTo(m_end); }

private:
    struct Item {
        double start = 0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        bool done = false;
    };

    bool CanAdopt(const std::shared_ptr<TweenCore>& tween) const {
        if (!tween) {
            Log::Warning("sequence: ignored an empty tween handle");
            return false;
        }
        if (tween->IsOver()) {
            Log::Warning("sequence: ignored a tween that has already finished or been killed");
            return false;
        }
        if (tween->parent) {
            Log::Warning("sequence: ignored a tween that already belongs to a sequence");
            return false;
        }
        // Climbs from this sequence through its parents. Adopting any of them would close a ring
        // of shared pointers that keep each other alive and step each other without end.
        for (const TweenCore* up = this; up; up = up->parent) {
            if (up == tween.get()) {
                Log::Warning("sequence: ignored an attempt to put a sequence inside itself");
                return false;
            }
        }
        return true;
    }

    void Place(Item item) {
        // RunTo holds a reference into m_items while user code runs, and an insertion could move
        // the elements under it.
        if (m_iterating) {
            m_incoming.push_back(std::move(item));
            return;
        }
        // upper_bound puts an item after those with the same start, so equal times run in the
        // order they were added.
        auto at = std::upper_bound(m_items.begin(), m_items.end(), item.start,
                                   [](double start, const Item& other) { return start < other.start; });
        m_items.insert(at, std::move(item));
    }

    // Works through the items in start order, so on a long frame an earlier tween writes its end
    // before a later one captures its start. Finished items are marked done and skipped next time.
    void RunTo(double time) {
        m_iterating = true;
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (IsOver()) {
                break;  // a callback killed the sequence
            }
            Item& item = m_items[i];
            if (item.done) {
                continue;
            }
            // Later items start no earlier than this one, so the loop can stop here.
            if (time + kTimeSlack < item.start) {
                break;
            }
            if (item.tween) {
                // The child gets time measured from its own start. At 1.0 s, an item that starts
                // at 0.6 and lasts 0.3 receives 0.4 and completes.
                item.done = item.tween->GoTo(time - item.start);
            } else {
                // Marked before the call, so a callback that throws still counts as run.
                item.done = true;
                CallGuarded(item.callback, "sequence callback");
            }
        }
        // Lowered before the merge, or Place would push the items straight back into m_incoming.
        // They get their turn in a later run, if the sequence is still going.
        m_iterating = false;
        std::vector<Item> incoming;
        incoming.swap(m_incoming);
        for (Item& item : incoming) {
            Place(std::move(item));
        }
    }

    std::vector<Item> m_items;
    std::vector<Item> m_incoming;  // added by a callback while the items were being run
    double m_end = 0;
    double m_lastStart = 0;
    bool m_iterating = false;
};

// Ends only the children that match, while the sequence carries on with the rest. A nested
// sequence that matches counts as one; otherwise its own children are searched.
size_t SequenceCore::KillChildrenTargeting(const std::vector<std::weak_ptr<bool>>& lives, bool complete) {
    size_t killed = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        // A copy, not a reference: completing a child can run callbacks that insert into m_items,
        // and the child must stay valid meanwhile.
        std::shared_ptr<TweenCore> child = m_items[i].tween;
        if (!child || child->IsOver()) {
            continue;
        }
        bool targeted = std::any_of(lives.begin(), lives.end(),
                                    [&](const std::weak_ptr<bool>& life) { return child->Targets(life); });
        if (targeted) {
            if (complete) {
                child->Complete();
            } else {
                child->MarkKilled();
            }
            ++killed;
        } else if (child->IsSequence()) {
            killed += static_cast<SequenceCore&>(*child).KillChildrenTargeting(lives, complete);
        }
    }
    return killed;
}

}  // namespace detail

using detail::Axes;
using detail::Channel;
using detail::SequenceCore;
using detail::TweenCore;

// --- handles -----------------------------------------------------------------------------------

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    // If the tween is already gone, the call is ignored, as with the other setters. A second
    // callback replaces the first.
    if (auto core = m_core.lock()) {
        core->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    auto core = m_core.lock();
    // Sequences keep linear time; easing is chosen on the tweens inside them.
    if (core && !core->IsSequence()) {
        core->ease = ease;
    }
    return *this;
}

// Adds a second life the tween depends on, beside its target; linking again replaces the earlier
// link.
TweenHandle& TweenHandle::SetLink(const Object& object) {
    if (auto core = m_core.lock()) {
        core->SetLink(object.LifeToken());
    }
    return *this;
}

// With `complete`, the end values are written and on-complete fires; without it, everything stays
// where the last step left it and the callback is skipped.
void TweenHandle::Kill(bool complete) {
    auto core = m_core.lock();
    if (!core) {
        return;
    }
    if (complete) {
        core->Complete();
    } else {
        core->MarkKilled();
    }
}

bool TweenHandle::IsActive() const {
    auto core = m_core.lock();
    // The life check matters between frames: a target may be gone before any step has marked the
    // tween killed.
    return core && !core->IsOver() && core->IsAlive();
}

float TweenHandle::DurationSeconds() const {
    auto core = m_core.lock();
    return core ? static_cast<float>(core->Duration()) : 0.0f;
}

// Null when the tween is gone or is no sequence. The static cast relies on IsSequence being true
// for SequenceCore alone.
std::shared_ptr<SequenceCore> SequenceHandle::LockSequence() const {
    auto core = m_core.lock();
    if (!core || !core->IsSequence()) {
        return nullptr;
    }
    return std::static_pointer_cast<SequenceCore>(core);
}

// Starts where the longest item so far ends, which is not necessarily the item added last. An
// expired handle yields a null tween, which AddTween refuses with a warning.
SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    if (auto sequence = LockSequence()) {
        sequence->AddTween(sequence->End(), tween.Core().lock());
    }
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (auto sequence = LockSequence()) {
        sequence->AddTween(sequence->LastStart(), tween.Core().lock());
    }
    return *this;
}

// The time counts from the start of the sequence, and a negative one is moved to 0.
SequenceHandle& SequenceHandle::Insert(float atSeconds, const TweenHandle& tween) {
    if (auto sequence = LockSequence()) {
        sequence->AddTween(atSeconds, tween.Core().lock());
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (auto sequence = LockSequence()) {
        sequence->AddInterval(seconds);
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (auto sequence = LockSequence()) {
        sequence->AddCallback(sequence->End(), std::move(callback));
    }
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto sequence = LockSequence()) {
        sequence->AddCallback(atSeconds, std::move(callback));
    }
    return *this;
}

// Repeated here only for its return type, so that sequence calls such as Append can follow in a
// chain; SetLink does the same.
SequenceHandle& SequenceHandle::OnComplete(std::function<void()> callback) {
    TweenHandle::OnComplete(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::SetLink(const Object& object) {
    TweenHandle::SetLink(object);
    return *this;
}

// --- manager -----------------------------------------------------------------------------------

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    KillAll();
}

// The manager's shared pointer is what keeps a tween alive until it ends or a sequence takes it
// over. Frame and pass are stamped so that Advance can tell new tweens from old.
TweenHandle TweenManager::Add(Scene& scene, std::shared_ptr<TweenCore> tween) {
    if (!tween) {
        return {};
    }
    m_scene = &scene;
    tween->createdFrame = scene.FrameCount();
    tween->createdPass = m_passes;
    m_tweens.push_back(tween);
    return TweenHandle(tween);
}

void TweenManager::Advance(float deltaSeconds) {
    // A callback that calls Advance again is ignored; otherwise tweens would move twice in one
    // frame.
    if (m_advancing) {
        return;
    }
    m_advancing = true;
    const uint64_t frame = m_scene ? m_scene->FrameCount() : 0;
    // Tweens added during the pass land past `count` and wait for the next frame.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // The vector may grow (and move) under callbacks; the tween itself stays where it is.
        TweenCore* tween = m_tweens[i].get();
        if (tween->parent || tween->IsOver()) {
            continue;
        }
        // A new tween sits out the pass that follows in its own frame, so it is not charged time
        // from before it existed. Made in frame 7 with m_passes at 3, it is skipped by that pass,
        // then runs in the next, where m_passes is 4 even if the frame number has not moved.
        bool madeThisFrame = tween->createdFrame >= frame && tween->createdPass >= m_passes;
        if (madeThisFrame) {
            continue;
        }
        tween->elapsed += deltaSeconds;
        tween->GoTo(tween->elapsed);
    }
    ++m_passes;
    m_advancing = false;
    // Adopted tweens go too, since their sequence holds them now. This waits until after the loop,
    // which relies on indices staying put.
    std::erase_if(m_tweens, [](const std::shared_ptr<TweenCore>& tween) {
        return tween->parent || tween->IsOver() || !tween->IsAlive();
    });
}

void TweenManager::KillAll() {
    for (auto& tween : m_tweens) {
        tween->MarkKilled();
    }
    // When a callback calls this during Advance, the loop there still indexes the list, so the
    // tweens are only marked and the sweep after the pass removes them.
    if (!m_advancing) {
        m_tweens.clear();
    }
}

// A sequence counts as one, whatever it contains.
size_t TweenManager::Count() const {
    return static_cast<size_t>(std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& tween) {
        return !tween->parent && !tween->IsOver() && tween->IsAlive();
    }));
}

// Returns how many tweens it ended, a matching sequence counting once. One that does not match is
// searched for matching children.
size_t TweenManager::KillTweensOf(const Object& target, bool complete) {
    std::vector<std::weak_ptr<bool>> lives{target.LifeToken()};
    // For a game object, tweens tied to one of its components count as its own. Given a single
    // component, only that component's token is matched.
    if (auto* object = dynamic_cast<const GameObject*>(&target)) {
        for (const auto& component : object->Components()) {
            lives.push_back(component->LifeToken());
        }
    }
    size_t killed = 0;
    // Completing may run callbacks that add tweens; go by index over the tweens there were.
    const size_t count = m_tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // Holds the tween by a pointer of its own, because a callback from Complete may grow the
        // vector and move its elements.
        std::shared_ptr<TweenCore> tween = m_tweens[i];
        if (tween->parent || tween->IsOver()) {
            continue;
        }
        bool targeted = std::any_of(lives.begin(), lives.end(),
                                    [&](const std::weak_ptr<bool>& life) { return tween->Targets(life); });
        if (targeted) {
            if (complete) {
                tween->Complete();
            } else {
                tween->MarkKilled();
            }
            ++killed;
        } else if (tween->IsSequence()) {
            killed += static_cast<SequenceCore&>(*tween).KillChildrenTargeting(lives, complete);
        }
    }
    return killed;
}

// --- builders ----------------------------------------------------------------------------------

namespace tween {

namespace {

template <typename T, typename... Args>
TweenHandle Launch(Scene& scene, Args&&... args) {
    return scene.Tweens().Add(scene, std::make_shared<T>(std::forward<Args>(args)...));
}

Scene& SceneOf(Transform& transform) {
    return transform.gameObject().scene();
}

TweenHandle Vector(Transform& t, Channel channel, Vec3 end, float seconds, Axes axes = {}, bool snapping = false) {
    return Launch<detail::VectorTween>(SceneOf(t), t, channel, end, seconds, axes, snapping);
}

int KeyframeCount(int vibrato, float seconds) {
    // The small nudge keeps 10 × 0.7 s at seven keyframes despite float rounding.
    int count = static_cast<int>(std::floor(static_cast<float>(vibrato) * seconds + 1e-4f));
    // Two at least, one to swing out and one to come back: 10 × 0.1 s would otherwise leave a
    // single keyframe.
    return std::max(2, count);
}

// Keyframe i lasts D·2(i + 1)/(N(N + 1)): later swings take longer, and they add up to D.
std::vector<float> GrowingDurations(int count, float seconds) {
    std::vector<float> durations;
    durations.reserve(static_cast<size_t>(count));
    float weightSum = static_cast<float>(count) * static_cast<float>(count + 1);
    for (int i = 0; i < count; ++i) {
        // Four keyframes over 1 s have a weight sum of 20 and last 0.1, 0.2, 0.3 and 0.4 s.
        durations.push_back(seconds * 2.0f * static_cast<float>(i + 1) / weightSum);
    }
    return durations;
}

// Swings to alternating sides of the start, shrinking each time. For a punch of 1, five keyframes
// and elasticity 0.5, the offsets are 1, -0.4, 0.6, -0.2 and 0; with elasticity 0 the backward
// swings stop at the start. The loop ends before the last keyframe, which must stay zero.
std::vector<Vec3> PunchOffsets(Vec3 punch, int count, float elasticity) {
    std::vector<Vec3> offsets(static_cast<size_t>(count), Vec3{});
    offsets[0] = punch;
    for (int i = 1; i <= count - 2; ++i) {
        float decay = 1.0f - static_cast<float>(i) / static_cast<float>(count);
        float side = (i % 2 == 1) ? -elasticity : 1.0f;
        offsets[static_cast<size_t>(i)] = punch * (decay * side);
    }
    return offsets;
}

TweenHandle Punch(Transform& t, Channel channel, Vec3 punch, float seconds, int vibrato, float elasticity,
                  bool snapping) {
    int count = KeyframeCount(vibrato, seconds);
    return Launch<detail::KeyframeTween>(SceneOf(t), t, channel, PunchOffsets(punch, count, Clamp01(elasticity)),
                                         GrowingDurations(count, seconds), true, snapping, seconds);
}

Scene* CurrentScene() {
    Scene* scene = Scene::Current();
    if (!scene) {
        Log::Error("tween: made with no scene running");
    }
    return scene;
}

template <typename T>
TweenHandle Generic(Scene& scene, std::weak_ptr<bool> life, std::function<T()> get, std::function<void(T)> set, T end,
                    float seconds) {
    // Checked here because calling an empty std::function throws, which would only show up at the
    // first step.
    if (!get || !set) {
        Log::Error("tween: a value tween needs both a getter and a setter");
        return {};
    }
    auto core = std::make_shared<detail::ValueTween<T>>(std::move(get), std::move(set), end, seconds);
    // From here on the token decides whether the tween runs: an empty or expired one gets it
    // killed at its first step.
    core->SetTarget(std::move(life));
    return scene.Tweens().Add(scene, core);
}

}  // namespace

TweenHandle Move(Transform& t, Vec3 target, float seconds, bool snapping) {
    return Vector(t, Channel::Position, target, seconds, {}, snapping);
}

// The zeros for y and z are fillers; the axes keep them from being written.
TweenHandle MoveX(Transform& t, float targetX, float seconds, bool snapping) {
    return Vector(t, Channel::Position, {targetX, 0, 0}, seconds, {true, false, false}, snapping);
}

TweenHandle MoveY(Transform& t, float targetY, float seconds, bool snapping) {
    return Vector(t, Channel::Position, {0, targetY, 0}, seconds, {false, true, false}, snapping);
}

TweenHandle LocalMove(Transform& t, Vec3 target, float seconds, bool snapping) {
    return Vector(t, Channel::LocalPosition, target, seconds, {}, snapping);
}

TweenHandle LocalMoveX(Transform& t, float targetX, float seconds, bool snapping) {
    return Vector(t, Channel::LocalPosition, {targetX, 0, 0}, seconds, {true, false, false}, snapping);
}

TweenHandle LocalMoveY(Transform& t, float targetY, float seconds, bool snapping) {
    return Vector(t, Channel::LocalPosition, {0, targetY, 0}, seconds, {false, true, false}, snapping);
}

TweenHandle Jump(Transform& t, Vec3 target, float power, int jumps, float seconds) {
    return Launch<detail::JumpTween>(SceneOf(t), t, Channel::Position, target, power, jumps, seconds);
}

TweenHandle LocalJump(Transform& t, Vec3 target, float power, int jumps, float seconds) {
    return Launch<detail::JumpTween>(SceneOf(t), t, Channel::LocalPosition, target, power, jumps, seconds);
}

TweenHandle Scale(Transform& t, Vec3 target, float seconds) {
    return Vector(t, Channel::LocalScale, target, seconds);
}

TweenHandle Scale(Transform& t, float target, float seconds) {
    return Vector(t, Channel::LocalScale, {target, target, target}, seconds);
}

// Because of the short way, a target one full turn further on shows no spin: the difference of 360
// is reduced to 0.
TweenHandle Rotate(Transform& t, Vec3 euler, float seconds) {
    return Vector(t, Channel::Euler, euler, seconds);
}

TweenHandle LocalRotate(Transform& t, Vec3 euler, float seconds) {
    return Vector(t, Channel::LocalEuler, euler, seconds);
}

TweenHandle PunchScale(Transform& t, Vec3 punch, float seconds, int vibrato, float elasticity) {
    return Punch(t, Channel::LocalScale, punch, seconds, vibrato, elasticity, false);
}

TweenHandle PunchRotation(Transform& t, Vec3 punch, float seconds, int vibrato, float elasticity) {
    return Punch(t, Channel::LocalEuler, punch, seconds, vibrato, elasticity, false);
}

TweenHandle PunchPosition(Transform& t, Vec3 punch, float seconds, int vibrato, float elasticity, bool snapping) {
    return Punch(t, Channel::LocalPosition, punch, seconds, vibrato, elasticity, snapping);
}

TweenHandle ShakePosition(Transform& t, float seconds, float strength, int vibrato, float randomness, bool snapping,
                          bool fadeOut) {
    int count = KeyframeCount(vibrato, seconds);
    std::vector<float> durations = fadeOut ? GrowingDurations(count, seconds)
                                           : std::vector<float>(static_cast<size_t>(count),
                                                                seconds / static_cast<float>(count));
    // Directions are drawn now, so the draws happen in the order the shakes are made. The last
    // keyframe is the way back and draws nothing.
    std::vector<Vec3> offsets(static_cast<size_t>(count), Vec3{});
    float angle = 0;
    for (int i = 0; i + 1 < count; ++i) {
        // Each swing goes roughly opposite to the one before. After 40 degrees with a randomness
        // of 90, the next lies between -230 and -50; with 0, the shake stays on one line.
        angle = i == 0 ? Random::CosmeticRange(0, 360) : angle - 180 + Random::CosmeticRange(-randomness, randomness);
        // With strength 10, five keyframes and fade-out, the swings reach 10, 8, 6 and 4 before
        // the way back.
        float magnitude = fadeOut ? strength * (1.0f - static_cast<float>(i) / static_cast<float>(count)) : strength;
        float radians = angle * kDegToRad;
        offsets[static_cast<size_t>(i)] = {magnitude * std::cos(radians), magnitude * std::sin(radians), 0};
    }
    return Launch<detail::KeyframeTween>(SceneOf(t), t, Channel::LocalPosition, std::move(offsets),
                                         std::move(durations), false, snapping, seconds);
}

TweenHandle To(Scene& scene, std::weak_ptr<bool> life, std::function<float()> get, std::function<void(float)> set,
               float end, float seconds) {
    return Generic<float>(scene, std::move(life), std::move(get), std::move(set), end, seconds);
}

TweenHandle To(Scene& scene, std::weak_ptr<bool> life, std::function<Vec3()> get, std::function<void(Vec3)> set,
               Vec3 end, float seconds) {
    return Generic<Vec3>(scene, std::move(life), std::move(get), std::move(set), end, seconds);
}

TweenHandle To(Scene& scene, std::weak_ptr<bool> life, std::function<Color()> get, std::function<void(Color)> set,
               Color end, float seconds) {
    return Generic<Color>(scene, std::move(life), std::move(get), std::move(set), end, seconds);
}

TweenHandle FadeAlpha(Scene& scene, std::weak_ptr<bool> life, std::function<Color()> get,
                      std::function<void(Color)> set, float endAlpha, float seconds) {
    if (!get || !set) {
        Log::Error("tween: a fade needs both a getter and a setter");
        return {};
    }
    auto core = std::make_shared<detail::FadeTween>(std::move(get), std::move(set), endAlpha, seconds);
    core->SetTarget(std::move(life));
    return scene.Tweens().Add(scene, core);
}

// The overloads without a scene take the running one; when there is none, they log the error and
// return an empty handle, on which later calls do nothing.
TweenHandle To(std::weak_ptr<bool> life, std::function<float()> get, std::function<void(float)> set, float end,
               float seconds) {
    Scene* scene = CurrentScene();
    return scene ? To(*scene, std::move(life), std::move(get), std::move(set), end, seconds) : TweenHandle{};
}

TweenHandle To(std::weak_ptr<bool> life, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
               float seconds) {
    Scene* scene = CurrentScene();
    return scene ? To(*scene, std::move(life), std::move(get), std::move(set), end, seconds) : TweenHandle{};
}

TweenHandle To(std::weak_ptr<bool> life, std::function<Color()> get, std::function<void(Color)> set, Color end,
               float seconds) {
    Scene* scene = CurrentScene();
    return scene ? To(*scene, std::move(life), std::move(get), std::move(set), end, seconds) : TweenHandle{};
}

TweenHandle FadeAlpha(std::weak_ptr<bool> life, std::function<Color()> get, std::function<void(Color)> set,
                      float endAlpha, float seconds) {
    Scene* scene = CurrentScene();
    return scene ? FadeAlpha(*scene, std::move(life), std::move(get), std::move(set), endAlpha, seconds)
                 : TweenHandle{};
}

// Has no life token, so it runs to its end unless it is killed. If onUpdate uses an object that
// may vanish earlier, tie the tween to it with SetLink.
TweenHandle Value(Scene& scene, float from, float to, float seconds, std::function<void(float)> onUpdate) {
    if (!onUpdate) {
        Log::Error("tween: a value tween needs an update function");
        return {};
    }
    return Launch<detail::ValueTween<float>>(scene, [from] { return from; }, std::move(onUpdate), to, seconds);
}

// The sequence is registered while still empty and therefore 0 s long, so its first step would
// finish it; add the items before the manager gets to it.
SequenceHandle MakeSequence(Scene& scene) {
    return SequenceHandle(scene.Tweens().Add(scene, std::make_shared<SequenceCore>()).Core());
}

}  // namespace tween

}  // namespace eng
