/*
 * Turns a run into a replay and a replay back into a run. BeginRun uses up whatever was queued and
 * sets the random generator from it; with nothing queued it stores the generator's present state,
 * so the same run can be dealt again. Record then adds the inputs, and EndRun or LeaveRun ends the
 * run once. A recording goes through Close to SaveCurrent, while a playback is compared with its
 * stored result and is not saved.
 */
#include "game/rules/RunSession.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace tob {

RunSession& RunSession::Get() {
    static RunSession session;
    return session;
}

// The public settings go back to their defaults too: saveRuns becomes true and dataDirectory
// empty, so a test sets them after this call.
void RunSession::Reset() {
    *this = RunSession();
}

void RunSession::QueuePlayback(Replay replay) {
    m_queued = std::move(replay);
    m_queuedIsPlayback = true;
}

void RunSession::QueueFixedRun(uint64_t seed, std::string chef, int level, std::string daily) {
    Replay fixed;
    const eng::Random::State state = eng::Random::StateOfSeed(seed);
    for (int i = 0; i < 4; ++i) {
        fixed.state[i] = state.words[i];
    }
    fixed.chef = std::move(chef);
    fixed.level = level;
    fixed.daily = std::move(daily);
    m_queued = std::move(fixed);
    m_queuedIsPlayback = false;
}

void RunSession::BeginRun(const std::string& profileChef, int profileLevel) {
    m_running = true;
    m_playing = m_queued && m_queuedIsPlayback;
    if (m_queued) {
        m_current = std::move(*m_queued);
        // Moving the value out leaves the optional engaged, so without this reset the next run
        // would start from the emptied replay.
        m_queued.reset();
        eng::Random::State state;
        for (int i = 0; i < 4; ++i) {
            state.words[i] = m_current.state[i];
        }
        eng::Random::RestoreState(state);
        // A fixed run starts from the queued state but records like an ordinary one, so it must
        // begin without events.
        if (!m_playing) {
            m_current.events.clear();
            m_current.finished = false;
        }
        return;
    }
    m_current = Replay();
    const eng::Random::State state = eng::Random::SaveState();
    for (int i = 0; i < 4; ++i) {
        m_current.state[i] = state.words[i];
    }
    m_current.chef = profileChef;
    m_current.level = profileLevel;
}

// With a cap of 10 the ninth input is the last one taken: at 9 events, 9 + 1 >= 10 turns the next
// away.
void RunSession::Record(Replay::Kind kind, int frame, int row, int col) {
    // One place stays free for a leave.
    if (!m_running || m_playing || m_current.events.size() + 1 >= Replay::kMaxEvents) {
        return;
    }
    m_current.events.push_back({frame, kind, row, col});
}

RunSession::Verdict RunSession::EndRun(const Replay::Result& result) {
    if (!m_running) {
        return Verdict::None;
    }
    m_running = false;
    if (m_playing) {
        const Replay::Result& wanted = m_current.result;
        m_verdictText.clear();
        // Two differences are joined as "points 40 (recorded 42), coins 3 (recorded 5)"; empty
        // text means that nothing differed.
        auto compare = [this](const char* what, int got, int recorded) {
            if (got != recorded) {
                m_verdictText += (m_verdictText.empty() ? "" : ", ") + std::string(what) + " " + std::to_string(got) +
                                 " (recorded " + std::to_string(recorded) + ")";
            }
        };
        compare("points", result.points, wanted.points);
        compare("guests", result.guests, wanted.guests);
        compare("coins", result.coins, wanted.coins);
        compare("moves", result.moves, wanted.moves);
        // Comes after the comparisons so that this text replaces theirs: an unfinished replay
        // gives Differs even when the numbers match.
        if (!m_current.finished) {
            m_verdictText = "the replay holds no recorded result to compare with";
        }
        m_verdict = m_verdictText.empty() ? Verdict::Reproduced : Verdict::Differs;
        eng::Log::Info(m_verdict == Verdict::Reproduced ? "replay: the run ended as recorded"
                                                        : "replay: the run did not end as recorded: " + m_verdictText);
        m_lastRun = m_current;
        return m_verdict;
    }
    Close(result);
    return Verdict::None;
}

void RunSession::LeaveRun(const Replay::Result& result, int frame) {
    if (!m_running) {
        return;
    }
    m_running = false;
    if (m_playing) {
        return;
    }
    // The leave is written even when the inputs are at their cap: it is what marks the run left.
    m_current.events.push_back({frame, Replay::Kind::Leave});
    Close(result);
}

void RunSession::Close(const Replay::Result& result) {
    m_current.result = result;
    m_current.finished = true;
    m_verdict = Verdict::None;
    m_verdictText.clear();
    m_lastRun = m_current;
    SaveCurrent();
}

void RunSession::SaveCurrent() {
    // Cleared first, so a run that is not saved does not show the path of an earlier one.
    m_lastSaved.clear();
    if (saveRuns) {
        std::string folder = dataDirectory;
        if (folder.empty() && eng::Engine::TryGet()) {
            folder = eng::Engine::Get().DataDirectory();
        }
        std::string error;
        m_lastSaved = ReplayStore(folder).Save(m_current, &error);
        if (m_lastSaved.empty()) {
            eng::Log::Warning("the run's replay was not saved: " + error);
        }
    }
}

}  // namespace tob
