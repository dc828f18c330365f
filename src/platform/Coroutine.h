#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace eng {

class Component;
struct CoroutineEntry;

// A timed sequence: a C++20 coroutine that waits with `co_await WaitSeconds{s}`,
// `co_await NextFrame{}`, `co_await EndOfFrame{}`, `co_await WaitUntil{pred}`, or
// `co_await OtherSequence()` (which runs the other sequence's first step at once and goes on when
// it has finished). A Task does nothing until it is started by Component::StartCoroutine or
// awaited by another Task; a Task that is destroyed destroys its frame (and the frames it awaits).
//
// GCC 12 destroys some temporaries of a co_await expression twice when the sequence suspends in
// it: a lambda written there (`co_await Child([name] {...})`) and the members of an aggregate
// made there. Keep anything with a destructor out of the co_await line: make it a local first.
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept {
            return false;
        }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {
        }
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Task get_return_object() {
            return Task(Handle::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept {
            return {};
        }
        FinalAwaiter final_suspend() noexcept {
            return {};
        }
        void return_void() {
        }
        void unhandled_exception() {
            error = std::current_exception();
        }
    };

    Task() = default;
    Task(Task&& other) noexcept : m_handle(other.m_handle) {
        other.m_handle = {};
    }
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool Valid() const {
        return static_cast<bool>(m_handle);
    }
    bool Done() const {
        return !m_handle || m_handle.done();
    }

    // Awaiting a Task runs it as a child of the awaiting sequence.
    bool await_ready() const noexcept {
        return Done();
    }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume();

private:
    friend class CoroutineScheduler;
    explicit Task(Handle handle) : m_handle(handle) {
    }
    Handle m_handle;
};

// Resumes on the first frame whose time is at least `seconds` past the frame the wait began in,
// never in the same frame.
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept {
        return false;
    }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {
    }
};

// Resumes in the sequence step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept {
        return false;
    }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {
    }
};

// Resumes at the end of the current frame (after rendering), or of the next frame when the wait
// begins during the end-of-frame step.
struct EndOfFrame {
    bool await_ready() const noexcept {
        return false;
    }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {
    }
};

// Records a WaitUntil on the running sequence; the scheduler keeps its own copy of the predicate.
void WaitForPredicate(std::coroutine_handle<> h, std::function<bool()> predicate);

// Resumes in the first sequence step (from the next frame on) in which the predicate holds; a
// predicate that already holds goes on at once. `co_await WaitUntil{[&] { return done; }}`.
//
// The predicate must be trivially destructible: capture by reference, `this` or plain values,
// never a std::string, a Ref or a shared_ptr. GCC 12 destroys some temporaries of a co_await
// expression twice (a lambda written in it and the members of an aggregate made in it), which
// freed a captured value twice; a trivially destructible predicate and awaiter make that
// harmless, and anything else does not compile.
template <typename Predicate>
requires std::is_trivially_destructible_v<Predicate> && std::is_invocable_r_v<bool, const Predicate&>
struct WaitUntil {
    Predicate predicate;
    bool await_ready() const {
        return predicate();
    }
    void await_suspend(std::coroutine_handle<> h) const {
        WaitForPredicate(h, predicate);
    }
    void await_resume() const noexcept {
    }
};
template <typename Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

struct CoroutineEntry {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::weak_ptr<bool> ownerLife;
    Task root;
    std::coroutine_handle<> leaf;
    WaitKind kind = WaitKind::None;
    double wakeTime = 0;
    uint64_t waitFrame = 0;
    std::function<bool()> until;
    bool stopped = false;
    int running = 0;
    size_t slot = 0;  // its place in the scheduler's list
};

// Runs every sequence of the scene. The frame loop calls ResumeDue in the sequence step and
// ResumeEndOfFrame after rendering; owners stop their sequences through StopOwner. A sequence
// that is stopped while it is running is only marked, and its frame is destroyed as soon as it
// has returned control, so a sequence may stop itself or its owner safely.
class CoroutineScheduler {
public:
    CoroutineScheduler() = default;
    ~CoroutineScheduler();

    uint64_t Start(Component* owner, Task task);
    void Stop(uint64_t id);
    void StopOwner(const Component* owner);
    void StopAll();

    void SetClock(double time, uint64_t frame) {
        m_time = time;
        m_frame = frame;
    }
    void ResumeDue();
    void ResumeEndOfFrame();

    size_t Count() const;
    bool IsRunning(uint64_t id) const;

    // The sequence whose step is executing now (the awaiters record their wait on it).
    static CoroutineEntry* Current();
    double Time() const {
        return m_time;
    }
    uint64_t Frame() const {
        return m_frame;
    }
    static CoroutineScheduler* Active();
    // The scheduler that waits outside any running sequence report to (the scene's).
    void MakeActive();

private:
    void Resume(CoroutineEntry& entry);
    void MarkStopped(CoroutineEntry& entry);
    void Sweep();
    void Compact();
    CoroutineEntry* Find(uint64_t id) const;

    // In start order; a destroyed sequence leaves a null slot until the list is compacted
    // outside the steps, so stopping, finding and destroying cost what they touch.
    std::vector<std::unique_ptr<CoroutineEntry>> m_entries;
    std::unordered_map<uint64_t, CoroutineEntry*> m_byId;
    std::unordered_map<const Component*, std::vector<CoroutineEntry*>> m_byOwner;
    std::vector<CoroutineEntry*> m_stopped;  // stopped, not yet destroyed
    // Storage kept from the last step and sweep, so a frame's sequences cost no allocations.
    std::vector<uint64_t> m_spareDue;
    std::vector<std::unique_ptr<CoroutineEntry>> m_spareDead;
    std::vector<CoroutineEntry*> m_spareWaiting;
    size_t m_holes = 0;
    int m_stepping = 0;  // inside ResumeDue or ResumeEndOfFrame: slots must not move
    uint64_t m_nextId = 1;
    double m_time = 0;
    uint64_t m_frame = 0;
    bool m_inEndOfFrame = false;
    friend struct EndOfFrame;
};

}  // namespace eng
