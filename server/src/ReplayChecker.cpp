/*
 * Checks a daily replay by running the game on it and comparing what the game reproduces with what
 * the file claims. Check first turns down what it can without the game: size, missing lines, wrong
 * day. It then takes one of a limited number of places through Enter, and Play writes the text to
 * a folder of its own, starts the game, waits for it up to a time limit and turns its exit status
 * and output into a verdict. The mutex guards only the counts of running and waiting checks, so
 * the games themselves run in parallel.
 */
#include "ReplayChecker.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; Play passes it on so that the game gets the
// server's own environment.
extern char** environ;

namespace board {

namespace {

void Log(const std::string& line) {
    std::cerr << ("tobberly-board: " + line + "\n") << std::flush;
}

// The last line the game wrote to its error output (it ends with the reason it gives up).
std::string LastLine(const std::string& path) {
    // A file that cannot be opened gives an empty string, the same as one without any text.
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        if (!line.empty()) {
            last = line;
        }
    }
    return last.substr(0, 300);
}

// The day and points of the game's "replay reproduced: points N, ..., daily DAY" line.
std::optional<std::pair<std::string, int>> Reproduced(const std::string& line) {
    constexpr std::string_view kHead = "replay reproduced: points ";
    if (!line.starts_with(kHead)) {
        return std::nullopt;
    }
    const char* begin = line.data() + kHead.size();
    const char* end = line.data() + line.size();
    int points = 0;
    const auto [after, error] = std::from_chars(begin, end, points);
    // The number must end the line or be followed by a comma, so "points 12x" is not read as 12.
    if (error != std::errc() || after == begin || (after != end && *after != ',')) {
        return std::nullopt;
    }
    constexpr std::string_view kDay = ", daily ";
    const size_t day = line.rfind(kDay);
    // "replay reproduced: points 120, daily DAY" gives DAY and 120. Without a daily part the day
    // is empty, which Play then finds different from the claimed one.
    return std::pair{day == std::string::npos ? std::string() : line.substr(day + kDay.size()), points};
}

}  // namespace

ReplayChecker::ReplayChecker(std::string executable, std::string assets, int timeLimitSeconds, ReplayCheckLimits limits)
    : m_executable(std::move(executable)),
      m_assets(std::move(assets)),
      m_timeLimitSeconds(timeLimitSeconds),
      m_limits(limits) {
}

// Returns a copy taken under the lock; the counts may have changed by the time the caller looks at
// them.
ReplayChecker::Load ReplayChecker::CurrentLoad() const {
    std::lock_guard lock(m_mutex);
    return m_load;
}

// Takes a place to run a check, waiting for one if the queue has room. Each true answer must be
// matched by one Leave. With limits of 2 running and 8 waiting, an eleventh call at the same
// moment is refused without waiting.
bool ReplayChecker::Enter() {
    std::unique_lock lock(m_mutex);
    if (m_load.running >= m_limits.running) {
        if (m_load.waiting >= m_limits.waiting) {
            return false;
        }
        ++m_load.waiting;
        // The mutex is released during the wait. The condition is tested again on waking, because
        // a newcomer can take the freed place before the woken thread gets the lock.
        const bool freed = m_placeFreed.wait_for(lock, std::chrono::seconds(m_timeLimitSeconds),
                                                 [this] { return m_load.running < m_limits.running; });
        --m_load.waiting;
        if (!freed) {
            return false;
        }
    }
    ++m_load.running;
    return true;
}

void ReplayChecker::Leave() {
    {
        std::lock_guard lock(m_mutex);
        --m_load.running;
    }
    // Notified after unlocking, so the woken thread does not run straight into a held mutex. One
    // freed place needs only one waiter.
    m_placeFreed.notify_one();
}

// Reads the claim from the text alone, without judging whether it is true. If a line occurs twice
// the later one counts, and an empty text yields nothing because neither value gets set.
std::optional<std::pair<std::string, int>> ReplayChecker::Claim(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::optional<std::string> day;
    std::optional<int> points;
    bool first = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (first) {
            if (!line.starts_with("tobberly-replay ")) {
                return std::nullopt;
            }
            // 16 is the six characters of "daily " and ten for the day. Their form is not checked
            // here; Check compares the day with the two it accepts.
            first = false;
        } else if (line.starts_with("daily ") && line.size() == 16) {
            day = line.substr(6);
        } else if (line.starts_with("result points ")) {
            const std::string_view rest = std::string_view(line).substr(14);
            int value = 0;
            auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
            // The number may be followed by a space and more text: "result points 120 x" gives
            // 120, while "120x" or a negative number voids the whole claim.
            if (ec != std::errc() || (ptr != rest.data() + rest.size() && *ptr != ' ') || value < 0) {
                return std::nullopt;
            }
            points = value;
        }
    }
    if (!day || !points) {
        return std::nullopt;
    }
    return std::pair{*day, *points};
}

ReplayChecker::Verdict ReplayChecker::Check(const std::string& text, std::string_view today,
                                            std::string_view yesterday) {
    // Branches that set no status keep the one a new Verdict starts with.
    Verdict verdict;
    if (text.size() > kMaxReplayBytes) {
        verdict.status = 413;
        verdict.reason = "the replay is larger than " + std::to_string(kMaxReplayBytes) + " bytes";
        return verdict;
    }
    const std::optional<std::pair<std::string, int>> claim = Claim(text);
    if (!claim) {
        verdict.status = 400;
        verdict.reason = "not a finished daily replay (it needs its \"daily\" and \"result points\" lines)";
        return verdict;
    }
    verdict.day = claim->first;
    verdict.points = claim->second;
    // Yesterday's run passes as well, so one played just before midnight can still be posted after
    // it.
    if (verdict.day != today && verdict.day != yesterday) {
        verdict.reason = "the replay is the run of " + verdict.day + ", not of today (" + std::string(today) + ")";
        return verdict;
    }
    if (!Enter()) {
        verdict.status = 503;
        verdict.reason = "the server is busy checking other daily runs; try again in " +
                         std::to_string(kBusyRetryAfterSeconds) + " s";
        verdict.retryAfterSeconds = kBusyRetryAfterSeconds;
        return verdict;
    }
    // Gives the place back however Play ends, by a return or an exception. It is created only
    // after Enter succeeded, so a refused call does not give back a place it never had.
    struct Place {
        ReplayChecker& checker;
        ~Place() {
            checker.Leave();
        }
    } place{*this};
    return Play(text, std::move(verdict));
}

ReplayChecker::Verdict ReplayChecker::Play(const std::string& text, Verdict verdict) const {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array. Each check
    // gets its own folder, and parallel runs do not touch each other's files.
    char pattern[] = "/tmp/tobberly-check-XXXXXX";
    if (!mkdtemp(pattern)) {
        verdict.status = 503;
        verdict.reason = "the replay cannot be checked now; try again later";
        return verdict;
    }
    const std::filesystem::path folder = pattern;
    const std::string file = (folder / "run.tobreplay").string();
    const std::string data = (folder / "data").string();
    const std::string said = (folder / "game.out").string();
    const std::string errors = (folder / "game.err").string();
    std::error_code ignored;
    bool written = false;
    {
        std::ofstream out(file, std::ios::binary);
        out << text;
        // Closed before the test because buffered text may reach the disk only now, and a full
        // disk would otherwise go unnoticed.
        out.close();
        written = static_cast<bool>(out);
    }
    if (!written) {
        // A replay cut short would read as a run that does not reproduce: the server's fault is
        // not the player's.
        std::filesystem::remove_all(folder, ignored);
        Log("cannot write " + file);
        verdict.status = 503;
        verdict.reason = "the replay cannot be checked now; try again later";
        return verdict;
    }
    std::vector<std::string> args = {m_executable, "--headless", "--replay", file, "--data-dir", data};
    if (!m_assets.empty()) {
        args.insert(args.end(), {"--assets", m_assets});
    }
    // These pointers lead into the strings of `args`, which must not change until the game is
    // started. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Output goes to files because this thread reads nothing until the game ends; a full pipe
    // would block the game until the time limit.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    // Returns the error number itself instead of setting errno, which is why strerror gets
    // `spawned` below. No shell is involved, so paths with spaces need no quoting.
    const int spawned = posix_spawn(&pid, m_executable.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    int status = -1;
    bool timedOut = false;
    if (spawned == 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(m_timeLimitSeconds);
        for (;;) {
            // With WNOHANG this returns 0 while the game runs, so the loop can watch the deadline
            // too. The pause below adds up to about 20 ms to a check.
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                kill(pid, SIGKILL);
                // Collects the killed process; without this it would stay behind as a zombie.
                waitpid(pid, &status, 0);
                timedOut = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // Both files must be read before the folder is removed, and only after the game has ended,
    // when its last lines are there.
    const std::string complaint = LastLine(errors);
    const std::string outcome = LastLine(said);
    std::filesystem::remove_all(folder, ignored);

    if (spawned != 0) {
        Log("cannot start the replay checker " + m_executable + ": " + std::strerror(spawned));
        verdict.status = 503;
        verdict.reason = "the replay cannot be checked now; try again later";
        return verdict;
    }
    if (timedOut) {
        verdict.reason = "the replay did not finish within " + std::to_string(m_timeLimitSeconds) + " s";
        return verdict;
    }
    // 1: the run is not the day's or does not end as it claims; 2: the game cannot read it. Any
    // other end (a crash, a game that cannot start) says nothing about the run: it is not held
    // against the player, and the server's log says what happened.
    const bool refused = WIFEXITED(status) && (WEXITSTATUS(status) == 1 || WEXITSTATUS(status) == 2);
    if (!refused && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        Log("the replay checker " +
            (WIFEXITED(status)
                 ? "exited with status " + std::to_string(WEXITSTATUS(status))
                 : "was stopped by signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0)) +
            (complaint.empty() ? "" : ": " + complaint));
        verdict.status = 503;
        verdict.reason = "the replay could not be checked; try again later";
        return verdict;
    }
    if (refused) {
        verdict.reason = "the replay does not reproduce its score";
        return verdict;
    }
    // The score and day posted are the ones the game reproduced, never the file's own lines (a
    // crafted file can hold lines the game reads and this server's quick look does not).
    const std::optional<std::pair<std::string, int>> reproduced = Reproduced(outcome);
    if (!reproduced) {
        Log("the replay checker ended well but did not say what it reproduced: \"" + outcome + "\"");
        verdict.status = 503;
        verdict.reason = "the replay could not be checked; try again later";
        return verdict;
    }
    // A file claiming 500 points whose run reproduces 480 is refused here. Past this point the
    // verdict's day and points equal the reproduced ones, so they can stay as they are.
    if (reproduced->second != verdict.points || reproduced->first != verdict.day) {
        verdict.reason = "the replay reproduces " + std::to_string(reproduced->second) + " points on " +
                         (reproduced->first.empty() ? std::string("no day") : reproduced->first) + ", not the " +
                         std::to_string(verdict.points) + " on " + verdict.day + " it claims";
        return verdict;
    }
    verdict.accepted = true;
    verdict.status = 200;
    return verdict;
}

}  // namespace board
