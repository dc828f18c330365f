#pragma once

#include <optional>
#include <string>

#include "data/Replay.h"

namespace tob {

// The run on the game screen as a replay: what the next run plays back, what the running one
// records, and how a playback ended. One per process; the game screen begins a run when it is
// built and ends it when the chef falls.
class RunSession {
public:
    enum class Verdict { None, Reproduced, Differs };

    static RunSession& Get();

    // The next run on the game screen plays this replay back instead of taking the player's input.
    void QueuePlayback(Replay replay);
    // The next run is dealt from this seed with this chef at this level (the daily kitchen).
    void QueueFixedRun(uint64_t seed, std::string chef, int level, std::string daily);

    // Called by the game screen as it is built, before anything is dealt: the generator is set
    // to the replay's state (playback) or its state is kept (recording). The chef to play and
    // their level come back through chef() and level().
    void BeginRun(const std::string& profileChef, int profileLevel);
    bool Playing() const {
        return m_playing;
    }
    bool Running() const {
        return m_running;
    }
    const Replay& Current() const {
        return m_current;
    }
    const std::string& Chef() const {
        return m_current.chef;
    }
    int Level() const {
        return m_current.level;
    }

    // Recording: one input the board took, at the frame of the run it came in.
    void Record(Replay::Kind kind, int frame, int row = 0, int col = 0);
    // The chef fell: the result is kept, a recording is saved, a playback judged. Returns the verdict.
    Verdict EndRun(const Replay::Result& result);

    // The player left the run from the pause popup at this frame. A recording ends there: the
    // leave is its last input, `result` what the run stood at, and it is saved. A playback the
    // viewer leaves simply stops, judged by nothing.
    void LeaveRun(const Replay::Result& result, int frame);

    // The last run that ended (recorded or played back), for "Watch again".
    const std::optional<Replay>& LastRun() const {
        return m_lastRun;
    }
    Verdict LastVerdict() const {
        return m_verdict;
    }
    // What a playback that did not reproduce got instead, e.g. "points 40 (recorded 42)".
    const std::string& VerdictText() const {
        return m_verdictText;
    }
    // Where the last recording was saved (empty when none was, or saving failed).
    const std::string& LastSavedPath() const {
        return m_lastSaved;
    }

    // Whether finished runs are written to the data directory's replays/ (the balance lab's
    // workers and the tests of other things turn it off).
    bool saveRuns = true;
    // Where replays/ lives; the engine's data directory when empty.
    std::string dataDirectory;

    // Back to a fresh session (tests).
    void Reset();

private:
    // A recorded run ends with its result: kept as the last run and saved.
    void Close(const Replay::Result& result);
    void SaveCurrent();

    std::optional<Replay> m_queued;
    bool m_queuedIsPlayback = false;
    Replay m_current;
    bool m_playing = false;
    bool m_running = false;
    std::optional<Replay> m_lastRun;
    Verdict m_verdict = Verdict::None;
    std::string m_verdictText;
    std::string m_lastSaved;
};

}  // namespace tob
