/*
 * Runs timed sequences built on C++20 coroutines. Start wraps a Task in an entry and runs it up to
 * its first wait; the awaiter then writes the kind of wait and the handle to resume onto the entry
 * that t_current points to. On later frames ResumeDue and ResumeEndOfFrame pick the entries whose
 * wait is over and hand them to Resume. Stopping only marks an entry, and Sweep destroys it once
 * it is off the call stack. SetClock has to supply the new time and frame before each frame's
 * steps, since the waits are measured against them.
 */
#include "platform/Coroutine.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace eng {

namespace {

// Both are set by Resume for the length of one step and then restored, which lets awaiters find
// their entry without being passed it.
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
    // The innermost suspended coroutine, which may be a child several awaits below the root;
    // resuming it directly continues where the wait began.
    entry->leaf = h;
    return entry;
}

}  // namespace

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    // A finished child passes control straight to the Task that awaited it. A root has no
    // continuation, so the no-op handle returns control to Resume.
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
        // Emptying the source leaves one owner per frame; otherwise both destructors would destroy
        // it.
        other.m_handle = {};
    }
    return *this;
}

Task::~Task() {
    if (m_handle) {
        m_handle.destroy();
    }
}

std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<> parent) noexcept {
    // Returning the child's handle starts it at once, in the same step. await_ready has already
    // let empty and finished Tasks through, so the handle is valid here.
    m_handle.promise().continuation = parent;
    return m_handle;
}

void Task::await_resume() {
    // Rethrows the child's exception inside the parent, which may catch it; if no parent does, it
    // reaches the root and Resume logs it.
    if (m_handle && m_handle.promise().error) {
        std::rethrow_exception(m_handle.promise().error);
    }
}

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const {
    if (CoroutineEntry* entry = EntryForWait(h)) {
        entry->kind = WaitKind::Seconds;
        CoroutineScheduler* s = CoroutineScheduler::Active();
        entry->wakeTime = (s ? s->Time() : 0) + seconds;
        // ResumeDue skips entries whose waitFrame is not before its own frame, so even a wait of 0
        // seconds lasts until a later frame.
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

void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
    if (CoroutineEntry* entry = EntryForWait(h)) {
        entry->kind = WaitKind::Until;
        // The entry gets its own copy of the predicate, to be tested again in later steps;
        // await_ready has already found it false or empty.
        entry->until = predicate;
        CoroutineScheduler* s = CoroutineScheduler::Active();
        entry->waitFrame = s ? s->Frame() : 0;
    }
}

CoroutineScheduler::~CoroutineScheduler() {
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

uint64_t CoroutineScheduler::Start(Component* owner, Task task) {
    // An empty or finished Task has nothing to run and gives 0, an id no entry has because
    // numbering starts at 1.
    if (!task.Valid() || task.Done()) {
        return 0;
    }
    auto entry = std::make_unique<CoroutineEntry>();
    entry->id = m_nextId++;
    entry->owner = owner;
    entry->root = std::move(task);
    entry->leaf = entry->root.m_handle;
    CoroutineEntry& ref = *entry;
    m_entries.push_back(std::move(entry));
    Resume(ref);
    // Read before Sweep, which destroys the entry if the sequence ended or was stopped in its
    // first step. In that case the caller gets 0.
    uint64_t id = ref.id;
    Sweep();
    return IsRunning(id) ? id : 0;
}

void CoroutineScheduler::Resume(CoroutineEntry& entry) {
    // A step may start another sequence, which nests Resume, so the outer entry and scheduler are
    // put back afterwards.
    CoroutineEntry* previous = t_current;
    CoroutineScheduler* previousScheduler = t_scheduler;
    t_current = &entry;
    t_scheduler = this;
    // Cleared before resuming so that a sequence that suspends without recording one of the known
    // waits can be recognised below.
    entry.kind = WaitKind::None;
    entry.until = nullptr;
    // While this is above zero Sweep leaves the entry alone, so a sequence can stop itself without
    // its frame vanishing under it.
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
        entry.stopped = true;
    } else if (entry.kind == WaitKind::None) {
        // Suspended on something that is not one of our waits: nothing would ever resume it.
        Log::Error("a sequence suspended without a wait and was stopped");
        entry.stopped = true;
    }
}

void CoroutineScheduler::Stop(uint64_t id) {
    for (auto& entry : m_entries) {
        if (entry->id == id) {
            entry->stopped = true;
        }
    }
    Sweep();
}

void CoroutineScheduler::StopOwner(const Component* owner) {
    bool any = false;
    for (auto& entry : m_entries) {
        if (entry->owner == owner && !entry->stopped) {
            entry->stopped = true;
            any = true;
        }
    }
    if (any) {
        Sweep();
    }
}

void CoroutineScheduler::StopAll() {
    for (auto& entry : m_entries) {
        entry->stopped = true;
    }
    Sweep();
}

void CoroutineScheduler::Sweep() {
    // Destroy stopped sequences that are not on the call stack. Destroying a frame may run
    // destructors that stop further sequences, so take the entries out before destroying them.
    std::vector<std::unique_ptr<CoroutineEntry>> dead;
    for (auto& entry : m_entries) {
        if (entry->stopped && entry->running == 0) {
            dead.push_back(std::move(entry));
        }
    }
    if (dead.empty()) {
        return;
    }
    // The moved-out slots are null and must go before any frame is destroyed: a destructor that
    // stops another sequence walks m_entries again and reads each pointer.
    std::erase_if(m_entries, [](const auto& e) { return !e; });
    dead.clear();
}

void CoroutineScheduler::ResumeDue() {
    // Only sequences that were waiting when the step began; ones started or re-queued during the
    // step wait for the next frame.
    std::vector<uint64_t> due;
    // Collects ids, not pointers, because resuming one sequence may stop and destroy another that
    // is also due.
    for (auto& entry : m_entries) {
        if (entry->stopped || entry->running > 0 || entry->waitFrame >= m_frame) {
            continue;
        }
        switch (entry->kind) {
            case WaitKind::Seconds:
                // A small tolerance: 18 frames of 1/60 s are a 0.3 s wait, whatever the rounding.
                if (m_time + 1e-5 >= entry->wakeTime) {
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
    for (uint64_t id : due) {
        for (size_t i = 0; i < m_entries.size(); ++i) {
            CoroutineEntry& entry = *m_entries[i];
            if (entry.id != id || entry.stopped) {
                continue;
            }
            // Tested just before its turn, so the predicate sees what sequences earlier in this
            // step changed. If it fails, the entry keeps waiting.
            if (entry.kind == WaitKind::Until && !(entry.until && entry.until())) {
                break;
            }
            // The step may add or remove entries; the loop is left right after it, and the entry
            // itself lives on the heap, so a growing vector does not move it.
            Resume(entry);
            break;
        }
        Sweep();
    }
}

void CoroutineScheduler::ResumeEndOfFrame() {
    // While set, a new EndOfFrame wait is dated one frame ahead: begun in this step of frame 7 it
    // waits for the end of frame 8, while one begun earlier in frame 7 is due now.
    m_inEndOfFrame = true;
    std::vector<uint64_t> due;
    for (auto& entry : m_entries) {
        if (!entry->stopped && entry->running == 0 && entry->kind == WaitKind::EndOfFrame &&
            entry->waitFrame <= m_frame) {
            due.push_back(entry->id);
        }
    }
    for (uint64_t id : due) {
        for (auto& entry : m_entries) {
            if (entry->id == id && !entry->stopped) {
                Resume(*entry);
                break;
            }
        }
        Sweep();
    }
    m_inEndOfFrame = false;
}

size_t CoroutineScheduler::Count() const {
    // A stopped entry may linger until its step returns, so it is not counted.
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(),
                                             [](const auto& e) { return !e->stopped; }));
}

bool CoroutineScheduler::IsRunning(uint64_t id) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [id](const auto& e) { return e->id == id && !e->stopped; });
}

}  // namespace eng
