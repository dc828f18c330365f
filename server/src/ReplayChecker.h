#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace board {

// Checks a daily run's replay by playing it: the game's executable runs headless as a child
// process (`EXE --headless --replay FILE --data-dir DIR [--assets DIR]`, a fixed argument vector,
// no shell) under a time limit, in a fresh folder of its own that is removed afterwards. The game
// exits 0 only when the replay is the day's run and ends with the score it claims.
class ReplayChecker {
public:
    static constexpr size_t kMaxReplayBytes = 512 * 1024;
    static constexpr int kDefaultTimeLimitSeconds = 60;

    ReplayChecker(std::string executable, std::string assets, int timeLimitSeconds = kDefaultTimeLimitSeconds);

    struct Verdict {
        bool accepted = false;
        int status = 422;     // the HTTP status of a refusal
        std::string reason;   // why not, one line
        int points = 0;       // the score to post, when accepted
        std::string day;      // the replay's UTC day
    };
    // `today` and `yesterday` are the UTC days a post may be for ("YYYY-MM-DD"): a run finished
    // just before midnight may arrive after it.
    Verdict Check(const std::string& replayText, std::string_view today, std::string_view yesterday) const;

    // The claimed day and score of a replay's text, without playing it.
    static std::optional<std::pair<std::string, int>> Claim(const std::string& replayText);

private:
    std::string m_executable;
    std::string m_assets;
    int m_timeLimitSeconds;
};

}  // namespace board
