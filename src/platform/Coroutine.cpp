/*
 * Runs sequences written as C++20 coroutines, resuming each one when its wait is over. Start runs
 * a sequence up to its first wait; the awaiter then records the kind of wait and the innermost
 * suspended handle on the entry that Resume has made current. ResumeDue and ResumeEndOfFrame later
 * pick the entries whose wait has ended. Stopping only marks an entry, and Sweep destroys it once
 * it is no longer executing, so a sequence may stop itself or others at any point.
 */
#include "platform/Coroutine.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace eng {

namespace {

// The entry being resumed on this thread, null outside Resume. Resume saves and restores it, so a
// sequence can start another one and still record its own next wait correctly.
thread_local CoroutineEntry* t_current = nullptr;
thread_local CoroutineScheduler* t_scheduler = nullptr;

// Waits record themselves on the running sequence. Awaiting outside a started sequence is a
// programming error; the frame is then left suspended and destroyed with its Task.
CoroutineEntry* EntryForWait(std::coroutine_handle<> h) {
    CoroutineEntry* entry = t_current;
    if (!entry) {
        Log::Error("a sequence waited without being started by StartCoroutine");
        return nullptr;
    }
    // The handle may belong to a nested Task. Resuming this leaf continues the innermost coroutine
    // directly, not the root that awaits it.
    entry->leaf = h;
    return entry;
}

}  // namespace

// A finished nested task hands control straight to the coroutine awaiting it. A root has no
// continuation, so the no-op handle returns control to Resume. The frame stays suspended until its
// Task destroys it, so done() and the stored error can still be read.
std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (h.promise().continuation) {
        return h.promise().continuation;
    }
    return std::noop_coroutine();
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = other.m_handle;
        // Exactly one Task may own a frame; leaving the handle in the source would destroy it
        // twice.
        other.m_handle = {};
    }
    return *this;
}

Task::~Task() {
    if (m_handle) {
        m_handle.destroy();
    }
}

// Returning the child's handle starts it at once, within the same resume of the sequence.
std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<> parent) noexcept {
    m_handle.promise().continuation = parent;
    return m_handle;
}

// Runs in the parent when the child has finished. An error climbs this way through each awaiting
// task until one catches it or it reaches the root, where Resume logs it.
void Task::await_resume() {
    if (m_handle && m_handle.promise().error) {
        std::rethrow_exception(m_handle.promise().error);
    }
}

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
    if (CoroutineEntry* entry = EntryForWait(h)) {
        entry->kind = WaitKind::Seconds;
        CoroutineScheduler* s = CoroutineScheduler::Active();
        entry->wakeTime = (s ? s->Time() : 0) + seconds;
        // The frame is recorded as well as the time, so even a wait of 0 seconds lasts until a
        // later frame: begun in frame 50, it can end in frame 51 at the earliest.
        entry->waitFrame = s ? s->Frame() : 0;
    }
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const {
    if (CoroutineEntry* entry = EntryForWait(h)) {
        entry->kind = WaitKind::NextFrame;
        CoroutineScheduler* s = CoroutineScheduler::Active();
        entry->waitFrame = s ? s->Frame() : 0;
    }
}

void EndOfFrame::await_suspend(std::coroutine_handle<> h) const {
    if (CoroutineEntry* entry = EntryForWait(h)) {
        entry->kind = WaitKind::EndOfFrame;
        CoroutineScheduler* s = CoroutineScheduler::Active();
        // Begun during the end-of-frame step itself: the next frame's end.
        entry->waitFrame = s ? s->Frame() + (s->m_inEndOfFrame ? 1 : 0) : 0;
    }
}

// The predicate is stored, not called here; ResumeDue first tests it in a later frame, even if it
// already holds.
void WaitForPredicate(std::coroutine_handle<> h, std::function<bool()> predicate) {
    if (CoroutineEntry* entry = EntryForWait(h)) {
        entry->kind = WaitKind::Until;
        entry->until = std::move(predicate);
        CoroutineScheduler* s = CoroutineScheduler::Active();
        entry->waitFrame = s ? s->Frame() : 0;
    }
}

CoroutineScheduler::~CoroutineScheduler() {
    // Frames are destroyed while the lists they may stop other sequences through still stand.
    StopAll();
    // Active() would otherwise keep returning a destroyed scheduler on this thread.
    if (t_scheduler == this) {
        t_scheduler = nullptr;
    }
}

CoroutineEntry* CoroutineScheduler::Current() {
    return t_current;
}

CoroutineScheduler* CoroutineScheduler::Active() {
    return t_scheduler;
}

void CoroutineScheduler::MakeActive() {
    t_scheduler = this;
}

// The first stretch runs before this returns. The result is 0 when the task is empty or already
// done, or when it ended or was stopped during that stretch, so a nonzero id names a sequence that
// is still waiting.
uint64_t CoroutineScheduler::Start(Component* owner, Task task) {
    if (!task.Valid() || task.Done()) {
        return 0;
    }
    auto entry = std::make_unique<CoroutineEntry>();
    entry->id = m_nextId++;
    entry->owner = owner;
    entry->root = std::move(task);
    entry->leaf = entry->root.m_handle;
    entry->slot = m_entries.size();
    // The entry lives on the heap, so this reference survives a nested Start that makes m_entries
    // grow.
    CoroutineEntry& ref = *entry;
    m_entries.push_back(std::move(entry));
    m_byId[ref.id] = &ref;
    if (owner) {
        m_byOwner[owner].push_back(&ref);
    }
    Resume(ref);
    // Copied first, because Sweep may destroy the entry behind ref.
    uint64_t id = ref.id;
    Sweep();
    return IsRunning(id) ? id : 0;
}

CoroutineEntry* CoroutineScheduler::Find(uint64_t id) const {
    auto it = m_byId.find(id);
    return it == m_byId.end() ? nullptr : it->second;
}

// The flag keeps an entry from being queued twice; Sweep would otherwise handle its slot a second
// time.
void CoroutineScheduler::MarkStopped(CoroutineEntry& entry) {
    if (!entry.stopped) {
        entry.stopped = true;
        m_stopped.push_back(&entry);
    }
}

void CoroutineScheduler::Resume(CoroutineEntry& entry) {
    CoroutineEntry* previous = t_current;
    CoroutineScheduler* previousScheduler = t_scheduler;
    t_current = &entry;
    t_scheduler = this;
    // Cleared so that, after the resume, None means the coroutine suspended without recording a
    // wait.
    entry.kind = WaitKind::None;
    entry.until = nullptr;
    // Keeps Sweep from destroying the frame while its code is on the call stack. Callers sweep
    // after Resume to collect an entry that ended or was stopped meanwhile.
    ++entry.running;
    entry.leaf.resume();
    --entry.running;
    t_current = previous;
    t_scheduler = previousScheduler ? previousScheduler : this;
    auto& promise = entry.root.m_handle.promise();
    if (entry.root.m_handle.done()) {
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& e) {
                Log::Error(std::string("a sequence stopped on an exception: ") + e.what());
            } catch (...) {
                Log::Error("a sequence stopped on an unknown exception");
            }
        }
        MarkStopped(entry);
    } else if (entry.kind == WaitKind::None) {
        // Suspended on something that is not one of our waits: nothing would ever resume it.
        Log::Error("a sequence suspended without a wait and was stopped");
        MarkStopped(entry);
    }
}

void CoroutineScheduler::Stop(uint64_t id) {
    if (CoroutineEntry* entry = Find(id)) {
        MarkStopped(*entry);
    }
    Sweep();
}

void CoroutineScheduler::StopOwner(const Component* owner) {
    auto it = m_byOwner.find(owner);
    if (it == m_byOwner.end()) {
        return;
    }
    bool any = false;
    // All entries are marked before the sweep, because Sweep erases from this very list and would
    // break the loop.
    for (CoroutineEntry* entry : it->second) {
        if (!entry->stopped) {
            MarkStopped(*entry);
            any = true;
        }
    }
    if (any) {
        Sweep();
    }
}

void CoroutineScheduler::StopAll() {
    for (auto& entry : m_entries) {
        if (entry) {
            MarkStopped(*entry);
        }
    }
    Sweep();
}

void CoroutineScheduler::Sweep() {
    // Destroy stopped sequences that are not on the call stack. Destroying a frame may run
    // destructors that stop further sequences, so take the entries out before destroying them.
    if (m_stopped.empty()) {
        return;
    }
    // The lists reuse the storage of the last sweep (a sweep inside this one, from a destructor,
    // simply makes its own).
    std::vector<std::unique_ptr<CoroutineEntry>> dead = std::move(m_spareDead);
    std::vector<CoroutineEntry*> waiting = std::move(m_spareWaiting);
    dead.clear();
    waiting.clear();
    for (CoroutineEntry* entry : m_stopped) {
        if (entry->running > 0) {
            waiting.push_back(entry);
            continue;
        }
        m_byId.erase(entry->id);
        if (entry->owner) {
            auto owned = m_byOwner.find(entry->owner);
            if (owned != m_byOwner.end()) {
                std::erase(owned->second, entry);
                if (owned->second.empty()) {
                    m_byOwner.erase(owned);
                }
            }
        }
        // Leaves a null hole instead of erasing, so the slot numbers of the other entries stay
        // right.
        dead.push_back(std::move(m_entries[entry->slot]));
        ++m_holes;
    }
    // Entries still running go back to the queue for a later sweep. This must happen before any
    // frame is destroyed, since destructors may queue more.
    m_stopped.swap(waiting);
    waiting.clear();
    m_spareWaiting = std::move(waiting);
    if (dead.empty()) {
        m_spareDead = std::move(dead);
        return;
    }
    // Within a step, compaction waits for the end of the step instead of running after each
    // sequence.
    if (m_stepping == 0) {
        Compact();
    }
    // The frames die here, when the lists no longer mention them, so a destructor can call Stop or
    // Start without meeting a half-removed entry.
    dead.clear();
    m_spareDead = std::move(dead);
}

void CoroutineScheduler::Compact() {
    while (!m_entries.empty() && !m_entries.back()) {
        m_entries.pop_back();  // holes at the end cost nothing to drop
        --m_holes;
    }
    // Compacts only when at least half the slots are holes: 4 holes in 10 slots stay, 5 are
    // removed. The order of the entries is kept, but their slots must be renumbered.
    if (m_holes == 0 || m_holes * 2 < m_entries.size()) {
        return;
    }
    std::erase_if(m_entries, [](const auto& e) { return !e; });
    for (size_t i = 0; i < m_entries.size(); ++i) {
        m_entries[i]->slot = i;
    }
    m_holes = 0;
}

void CoroutineScheduler::ResumeDue() {
    // Only sequences that were waiting when the step began; ones started or re-queued during the
    // step wait for the next frame.
    std::vector<uint64_t> due = std::move(m_spareDue);
    due.clear();
    for (auto& entry : m_entries) {
        if (!entry || entry->stopped || entry->running > 0 || entry->waitFrame >= m_frame) {
            continue;
        }
        switch (entry->kind) {
            case WaitKind::Seconds:
                // A small tolerance: 18 frames of 1/60 s are a 0.3 s wait, whatever the rounding.
                if (m_time + 1e-5 >= entry->wakeTime) {
                    // Ids are collected rather than pointers, since one resumed sequence may
                    // destroy another that is still in the list; Find then returns null.
                    due.push_back(entry->id);
                }
                break;
            case WaitKind::NextFrame:
            case WaitKind::Until:
                due.push_back(entry->id);
                break;
            default:
                break;
        }
    }
    ++m_stepping;
    for (uint64_t id : due) {
        CoroutineEntry* entry = Find(id);
        if (entry && !entry->stopped && entry->kind == WaitKind::Until) {
            // The predicate may stop its own sequence (or its owner): the entry, and the
            // predicate being called, stay alive until it has returned.
            ++entry->running;
            // An empty predicate counts as not holding. After a false result the entry keeps its
            // kind and waitFrame, so it is tested again in the next frame.
            const bool holds = entry->until && entry->until();
            --entry->running;
            if (!holds) {
                Sweep();
                continue;
            }
        }
        // Checked again because the predicate may have stopped the sequence.
        if (entry && !entry->stopped) {
            Resume(*entry);
        }
        Sweep();
    }
    --m_stepping;
    Compact();
    m_spareDue = std::move(due);
}

void CoroutineScheduler::ResumeEndOfFrame() {
    // Makes a new EndOfFrame wait record the next frame: a sequence resumed here in frame 7 that
    // waits again gets 8 and is not picked up twice.
    m_inEndOfFrame = true;
    std::vector<uint64_t> due = std::move(m_spareDue);
    due.clear();
    for (auto& entry : m_entries) {
        // Unlike in ResumeDue, a wait begun in the current frame counts, hence <= for waitFrame.
        if (entry && !entry->stopped && entry->running == 0 && entry->kind == WaitKind::EndOfFrame &&
            entry->waitFrame <= m_frame) {
            due.push_back(entry->id);
        }
    }
    ++m_stepping;
    for (uint64_t id : due) {
        CoroutineEntry* entry = Find(id);
        if (entry && !entry->stopped) {
            Resume(*entry);
        }
        Sweep();
    }
    --m_stepping;
    Compact();
    m_inEndOfFrame = false;
    m_spareDue = std::move(due);
}

// Leaves out holes and entries that are stopped but still on the call stack, so it can be less
// than m_entries.size().
size_t CoroutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return e && !e->stopped; }));
}

// False as soon as a sequence is marked stopped, even while its code is still executing.
bool CoroutineScheduler::IsRunning(uint64_t id) const {
    const CoroutineEntry* entry = Find(id);
    return entry && !entry->stopped;
}

}  // namespace eng
