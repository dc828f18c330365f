#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tob {

// One recorded run: where the dealing started, who played, every input the board took with the
// frame of the run it came in, and what the run ended with. docs/replays.md describes the file.
struct Replay {
    // The newest format this build reads and writes. A run that ends as the chef falls is still
    // written as version 1, which older builds read; a left run needs version 2 (its `l` input).
    static constexpr int kFormatVersion = 2;
    static constexpr int kLeftRunVersion = 2;
    static constexpr const char* kMagic = "tobberly-replay";
    // Far beyond any real run (a move takes at least a few frames); keeps a damaged file small.
    static constexpr size_t kMaxEvents = 200000;
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

    // Leave is always the last input of a run the player left from the pause popup (Menu or
    // Restart); the run's result is what it stood at then.
    enum class Kind : char { Tap = 't', Key = 'k', Swipe = 's', Pause = 'p', Resume = 'r', Leave = 'l' };
    struct Event {
        int frame = 0;  // frames of 1/60 s since the run's first frame
        Kind kind = Kind::Key;
        int row = 0;  // the board position the chef stepped to (moves only)
        int col = 0;
        bool operator==(const Event&) const = default;
    };
    struct Result {
        int points = 0;
        int guests = 0;
        int coins = 0;
        int moves = 0;
        bool operator==(const Result&) const = default;
    };

    int version = kFormatVersion;
    uint64_t state[4] = {0, 0, 0, 0};  // the random generator's state at the run's start
    std::string chef;
    int level = 0;
    // The UTC day of a daily run ("2026-12-24"), empty for an ordinary run.
    std::string daily;
    std::vector<Event> events;
    Result result;
    bool finished = false;  // whether `result` was written (a run that ended)

    bool IsMove(const Event& e) const {
        return e.kind == Kind::Tap || e.kind == Kind::Key || e.kind == Kind::Swipe;
    }
    // Whether the player left the run rather than the chef falling.
    bool Left() const {
        return !events.empty() && events.back().kind == Kind::Leave;
    }
};

// The file's text.
std::string FormatReplay(const Replay& replay);
// Reads a replay; on failure the error names the place ("line 4: ..."), or the version of a
// format this build cannot play.
std::optional<Replay> ParseReplay(const std::string& text, std::string& error);
// Reads the file; the error starts with the path.
std::optional<Replay> LoadReplay(const std::string& path, std::string& error);

// The data directory's replays/ folder: the last kKeptRuns runs, one file each, and the best one.
class ReplayStore {
public:
    static constexpr int kKeptRuns = 20;
    static constexpr const char* kFolder = "replays";
    static constexpr const char* kBestFile = "best.tobreplay";

    explicit ReplayStore(std::string dataDirectory);
    std::string Folder() const;
    // Writes the run as a new file (and as the best when it beats the best one; a left run is
    // never the best, as it never counts for the profile's best score), then removes
    // the oldest runs beyond kKeptRuns. The path written, or empty (the error says why).
    std::string Save(const Replay& replay, std::string* error = nullptr);
    // The run files, oldest first (the best one not among them).
    std::vector<std::string> Runs() const;
    std::string BestPath() const;

private:
    std::string m_dataDirectory;
};

}  // namespace tob
