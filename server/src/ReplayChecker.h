#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace board {

// How many daily replays are checked at once, and how many more posts may wait for a check.
struct ReplayCheckLimits {
    int running = 2;  // checks played at once
    int waiting = 8;  // posts waiting for a check to finish
};

// Checks a daily run's replay by playing it: the game's executable runs headless as a child
// process (`EXE --headless --replay FILE --data-dir DIR [--assets DIR]`, a fixed argument vector,
// no shell) under a time limit, in a fresh folder of its own that is removed afterwards. The game
// exits 0 only when the replay is the day's run and ends with the score it claims, 1 when it is
// not and 2 when it cannot read it; any other end is a failed check (503), not a refusal.
//
// Each check is a whole game played through, so only a few run at once (the limits' `running`);
// a few more posts may wait for one of them to finish (`waiting`, each at most the time limit),
// and a post beyond those is answered 503 with a Retry-After at once, before anything is written
// or started. Check may be called from many threads.
class ReplayChecker {
public:
    static constexpr size_t kMaxReplayBytes = 512 * 1024;
    static constexpr int kDefaultTimeLimitSeconds = 60;
    // What a busy server asks a client to wait before it posts again.
    static constexpr int kBusyRetryAfterSeconds = 30;

    ReplayChecker(std::string executable, std::string assets, int timeLimitSeconds = kDefaultTimeLimitSeconds,
                  ReplayCheckLimits limits = {});

    struct Verdict {
        bool accepted = false;
        int status = 422;           // the HTTP status of a refusal
        std::string reason;         // why not, one line
        int points = 0;             // the score to post, when accepted
        std::string day;            // the replay's UTC day
        int retryAfterSeconds = 0;  // set on a 503: when to post again
    };
    // `today` and `yesterday` are the UTC days a post may be for ("YYYY-MM-DD"): a run finished
    // just before midnight may arrive after it.
    Verdict Check(const std::string& replayText, std::string_view today, std::string_view yesterday);

    struct Load {
        int running = 0;
        int waiting = 0;
    };
    Load CurrentLoad() const;

    // The claimed day and score of a replay's text, without playing it.
    static std::optional<std::pair<std::string, int>> Claim(const std::string& replayText);

private:
    // Takes one of the running places, waiting for one when the waiting places allow it; false
    // when the server is too busy.
    bool Enter();
    void Leave();
    Verdict Play(const std::string& replayText, Verdict verdict) const;

    std::string m_executable;
    std::string m_assets;
    int m_timeLimitSeconds;
    ReplayCheckLimits m_limits;
    mutable std::mutex m_mutex;
    std::condition_variable m_placeFreed;
    Load m_load;
};

}  // namespace board
