/*
 * Plays a batch of seeded bot runs across forked worker processes and turns the results into a CSV
 * table and an HTML report. The parent gives each worker a share of the run indices and a pipe;
 * the worker plays its runs one by one and sends one CSV row for each. The parent polls the pipes,
 * rebuilds rows from the bytes, waits for the workers to exit and writes the output only when
 * every run came back. Seed and chef follow from the run index alone, so the number of workers
 * does not decide what a run plays.
 */
#include "app/BalanceLab.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>

#include "app/GameWiring.h"
#include "app/LabReport.h"
#include "app/ScriptRunner.h"
#include "app/Simulation.h"
#include "data/CoinManager.h"
#include "data/HeroRepository.h"
#include "game/board/BalanceBot.h"
#include "game/board/MapManager.h"
#include "game/board/MovementEngine.h"
#include "game/cards/CardRepository.h"
#include "game/cards/Hero.h"
#include "game/rules/DailyKitchen.h"
#include "game/rules/PacingSystem.h"
#include "game/rules/RewardManager.h"
#include "game/rules/RunSession.h"
#include "platform/Files.h"

namespace tob {

namespace {

// Ends a run whose chef does not die. Such a run is reported with died false and the results it
// had at that point.
constexpr int kMaxActions = 1500;
constexpr int kMaxFramesToDeal = 10;  // waits for the board to settle, each up to Simulation's bound
// Frames in a minute at 60 frames a second: 3600.
constexpr double kFramesPerMinute = 60.0 * 60.0;

// Counts the moves that MovementEngine reports, not the keys sent.
struct MoveCounter {
    int moves = 0;
    void OnMove() {
        ++moves;
    }
};

LabRun PlayOne(eng::Engine& engine, ScriptRunner& runner, const LabOptions& opts, BalanceBot::Kind kind, int index,
               const std::string& chef) {
    LabRun r;
    r.run = index;
    r.seed = opts.firstSeed + static_cast<uint64_t>(index);
    r.bot = BalanceBot::KindName(kind);
    r.chef = chef;
    r.level = opts.level;
    // Queued before the screen opens, so that seed, chef and level are waiting when the game
    // starts its run.
    RunSession::Get().QueueFixedRun(r.seed, chef, opts.level, "");
    runner.RunText("screen Game\n");
    // The fast frames reach the same end as frames of 1/60 s (see Simulation).
    Simulation sim(engine, Simulation::kFastFrameSeconds);
    MapManager* manager = sim.Manager();
    // The controller finds its chef on its first frame and deals the board over the next ones.
    sim.RunUntilIdle();
    // Stops as soon as the board takes input, and after ten waits at the latest.
    for (int f = 0; manager && f < kMaxFramesToDeal && !manager->AcceptsInput(); ++f) {
        sim.RunUntilIdle();
    }
    CardRepository* registry = CardRepository::Instance();
    Hero* hero = manager ? manager->Hero.Get() : nullptr;
    // Without a board, registry or chef there is nothing to play. The row still goes out with its
    // index, seed and chef and with default results, so the parent's count of rows holds.
    if (!manager || !registry || !hero) {
        return r;
    }
    MoveCounter counter;
    MovementEngine::Movement.Subscribe(&counter, &MoveCounter::OnMove);
    BalanceBot bot(kind, r.seed, opts.noviceErrorShare);
    // Taken after the deal, so the reported minutes cover play only.
    const long dealt = sim.Frames();
    for (int action = 0; action < kMaxActions && !manager->IsDead(); ++action) {
        // No key means the bot has no move to make, which ends the run with the chef still alive.
        const std::optional<eng::Key> key = bot.ChooseKey(*hero, *registry);
        if (!key) {
            break;
        }
        sim.Move(*key);
    }
    // Converts fast frames to the 60 a second the game is measured in. If a fast frame lasted 0.1
    // s, 600 of them would be 60 s, thus 3600 frames and 1 minute.
    const double frames = static_cast<double>(sim.Frames() - dealt) * Simulation::kFastFrameSeconds * 60.0;
    // The event outlives this function while the counter is a local, so the subscription must end
    // before the return or the next run would call into a dead object.
    MovementEngine::Movement.Unsubscribe(&counter, &MoveCounter::OnMove);
    r.moves = counter.moves;
    r.minutes = frames / kFramesPerMinute;
    r.died = manager->IsDead();
    r.points = hero->m_points;
    if (RewardManager* rewards = RewardManager::Instance()) {
        r.guests = rewards->Player1ServedGuests();
    }
    if (CoinManager* coins = CoinManager::Instance()) {
        r.coins = coins->Coins;
    }
    if (PacingSystem* pacing = PacingSystem::Instance()) {
        r.pacingLevel = pacing->CurrentPacingLevel();
    }
    r.heartsFailedServe = hero->m_healthLostToFailedServes;
    r.heartsHazard = hero->m_healthLostToHazards;
    r.heartsExpiredGuest = hero->m_healthLostToExpiredGuests;
    return r;
}

// A single write may take only part of the text, so this repeats from the first unsent byte until
// all of it is out. A result of zero or less counts as failure.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A worker process: the runs whose index % workers == worker, one CSV row a line on fd.
int Worker(const LabOptions& opts, eng::EngineOptions engineOptions, int worker, int workers, int fd) {
    auto engine = eng::Engine::Create(engineOptions);
    if (!engine) {
        std::cerr << "worker " << worker << ": the headless engine did not start\n";
        return 3;
    }
    std::ostringstream dumps;
    std::ostringstream errors;
    ScriptRunner runner(*engine, dumps, errors);
    RegisterGame(*engine, &runner);
    // Set before the first run, so that lab runs are not saved.
    RunSession::Get().saveRuns = false;
    const std::vector<std::string> chefs = daily::ChefsByPrecedence();
    if (chefs.empty()) {
        std::cerr << "worker " << worker << ": no chefs in the content files\n";
        return 2;
    }
    const BalanceBot::Kind kind = BalanceBot::ParseKind(opts.bot).value_or(BalanceBot::Kind::Greedy);
    // Strides through the indices: with 10 runs and 4 workers, worker 1 plays 1, 5 and 9. The chef
    // is picked by the overall index, so the rotation over chefs is the same for any worker count.
    for (int i = worker; i < opts.runs; i += workers) {
        const LabRun run = PlayOne(*engine, runner, opts, kind, i, chefs[static_cast<size_t>(i) % chefs.size()]);
        if (!WriteAll(fd, LabCsvRow(run) + "\n")) {
            return 3;
        }
    }
    return 0;
}

void ShowProgress(int done, int total, double seconds, bool final) {
    constexpr int kBarWidth = 40;
    // Redrawn in place on a terminal; a log gets a line every tenth of the runs.
    static const bool terminal = isatty(STDERR_FILENO) != 0;
    // Starts below any real tenth so that the first call prints a line, even at 0 runs.
    static int lastTenth = -1;
    if (!terminal) {
        // Whole division gives the step: 37 of 200 runs is tenth 1. Zero runs count as complete,
        // which also avoids dividing by zero.
        const int tenth = total > 0 ? done * 10 / total : 10;
        if (tenth == lastTenth && !final) {
            return;
        }
        lastTenth = tenth;
        std::fprintf(stderr, "%d/%d runs, %.1f s\n", done, total, seconds);
        return;
    }
    // 50 of 200 runs fill 10 of the 40 places; the resize below pads the rest with dots.
    const int filled = total > 0 ? done * kBarWidth / total : kBarWidth;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(kBarWidth, '.');
    std::fprintf(stderr, "\r[%s] %d/%d runs, %.1f s%s", bar.c_str(), done, total, seconds, final ? "\n" : "");
    std::fflush(stderr);
}

}  // namespace

int RunBalanceLab(const LabOptions& opts, const eng::EngineOptions& engineOptions) {
    std::optional<std::vector<LabRun>> compared;
    // Read before any run is played, so a bad folder fails at once. It also comes before runs.csv
    // is written, so the comparison may be the output folder itself.
    if (opts.compareDir) {
        std::string error;
        compared = ReadLabCsv(eng::files::Join(*opts.compareDir, "runs.csv"), error);
        if (!compared) {
            std::cerr << "tobberly: --compare: " << error << "\n";
            return 2;
        }
    }
    if (!eng::files::MakeDirectories(opts.outDir)) {
        std::cerr << "tobberly: cannot make the folder " << opts.outDir << "\n";
        return 2;
    }
    const std::string work = eng::files::Join(opts.outDir, "work");
    std::error_code code;
    // Clears what an earlier batch left behind. The overload with an error code does not throw,
    // and a folder that does not exist is no error.
    std::filesystem::remove_all(work, code);
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // No more workers than runs, since the extra ones would have no index to play: 3 runs on 8
    // cores start 3 workers. The lower bound keeps one worker for zero runs.
    const int workers = std::max(1, std::min(opts.workers > 0 ? opts.workers : cores, opts.runs));
    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [&]() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };

    // The parent's view of one worker. fd is the read end of its pipe and turns -1 once the pipe
    // has ended; pending holds the bytes of a row whose newline has not arrived yet.
    struct Child {
        pid_t pid = -1;
        int fd = -1;
        std::string pending;
    };
    std::vector<Child> children;
    for (int k = 0; k < workers; ++k) {
        int fds[2];
        if (pipe(fds) != 0) {
            std::cerr << "tobberly: no pipe for a worker\n";
            return 3;
        }
        const std::string dataDir = eng::files::Join(work, "worker-" + std::to_string(k));
        eng::files::MakeDirectories(dataDir);
        // Text still in the stdio buffers would be copied by the fork and printed by both
        // processes.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            std::cerr << "tobberly: a worker could not start\n";
            return 3;
        }
        if (pid == 0) {
            close(fds[0]);
            // The fork also copied the read ends of the earlier workers' pipes, which belong to
            // the parent alone.
            for (const Child& c : children) {
                close(c.fd);
            }
            // The engine's log of a worker goes to its own file, not over the progress bar.
            const std::string log = eng::files::Join(dataDir, "worker.log");
            const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (logFd >= 0) {
                dup2(logFd, STDERR_FILENO);
                dup2(logFd, STDOUT_FILENO);
                close(logFd);
            }
            eng::EngineOptions options = engineOptions;
            options.headless = true;
            options.dataDir = dataDir;
            const int status = Worker(opts, options, k, workers, fds[1]);
            close(fds[1]);
            // _exit skips the stdio flush as well as the exit handlers and static destructors
            // inherited from the parent, so the buffers are flushed by hand.
            std::fflush(nullptr);
            _exit(status);
        }
        // The parent must drop its copy of the write end. While it stayed open, read would never
        // report the end of the pipe and the loop below would not finish.
        close(fds[1]);
        children.push_back({pid, fds[0], ""});
    }

    std::vector<LabRun> runs;
    bool badRow = false;
    size_t open = children.size();
    double shown = -1;
    // Draining the pipes while the workers play keeps them from blocking on a full pipe. The loop
    // ends when each pipe has been closed.
    while (open > 0) {
        std::vector<pollfd> polls;
        // Finished workers keep their entry so that polls[i] matches children[i]; poll ignores a
        // negative descriptor.
        for (const Child& c : children) {
            polls.push_back({c.fd, POLLIN, 0});
        }
        // The 200 ms limit lets the progress clock advance even when no row arrives.
        if (poll(polls.data(), polls.size(), 200) < 0) {
            continue;
        }
        for (size_t i = 0; i < children.size(); ++i) {
            Child& c = children[i];
            if (c.fd < 0 || !(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = read(c.fd, buffer, sizeof buffer);
            // Zero is the end of the pipe. Bytes sent before the worker hung up are read first, so
            // no complete row is lost here.
            if (n <= 0) {
                close(c.fd);
                c.fd = -1;
                --open;
                continue;
            }
            c.pending.append(buffer, static_cast<size_t>(n));
            // One read may hold several rows and end in the middle of another. Complete rows are
            // taken off the front and the rest waits for the next read.
            for (size_t end; (end = c.pending.find('\n')) != std::string::npos;) {
                std::optional<LabRun> run = ParseLabCsvRow(c.pending.substr(0, end));
                c.pending.erase(0, end + 1);
                if (run) {
                    runs.push_back(*run);
                } else {
                    badRow = true;
                }
            }
        }
        if (opts.progress && elapsed() - shown >= 0.25) {
            shown = elapsed();
            ShowProgress(static_cast<int>(runs.size()), opts.runs, shown, false);
        }
    }
    int failed = 0;
    // Collects each exit status, which also removes the ended process. A worker killed by a signal
    // counts as failed, like one with a nonzero status.
    for (Child& c : children) {
        int status = 0;
        waitpid(c.pid, &status, 0);
        failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const double seconds = elapsed();
    if (opts.progress) {
        ShowProgress(static_cast<int>(runs.size()), opts.runs, seconds, true);
    }
    // All three conditions must hold before anything is written, so an earlier runs.csv survives a
    // failed batch. The work folder stays too, because the message points to its logs.
    if (failed > 0 || badRow || static_cast<int>(runs.size()) != opts.runs) {
        std::cerr << "tobberly: " << failed << " of " << workers << " workers failed and " << runs.size() << " of "
                  << opts.runs << " runs came back; see " << work << "/worker-*/worker.log\n";
        return 3;
    }
    // Rows arrive in whatever order the workers finish them. Sorting by index makes the file's
    // order independent of timing.
    std::sort(runs.begin(), runs.end(), [](const LabRun& a, const LabRun& b) { return a.run < b.run; });

    std::string csv = LabCsvHeader() + "\n";
    for (const LabRun& r : runs) {
        csv += LabCsvRow(r) + "\n";
    }
    std::string error;
    if (!eng::files::WriteTextAtomic(eng::files::Join(opts.outDir, "runs.csv"), csv, &error)) {
        std::cerr << "tobberly: " << error << "\n";
        return 3;
    }
    char botName[64];
    if (opts.bot == "novice") {
        // The share is a fraction: 0.25 is shown as 25 %.
        std::snprintf(botName, sizeof botName, "novice bot (%g %% of its moves at random)",
                      static_cast<double>(opts.noviceErrorShare) * 100.0);
    } else {
        std::snprintf(botName, sizeof botName, "%s bot", opts.bot.c_str());
    }
    char note[320];
    // The last seed is first + runs - 1, so 200 runs from seed 1 end at seed 200.
    std::snprintf(note, sizeof note,
                  "%d runs of the %s, seeds %llu to %llu, every chef at level %d; %d workers, %.1f s.", opts.runs,
                  botName, static_cast<unsigned long long>(opts.firstSeed),
                  static_cast<unsigned long long>(opts.firstSeed + static_cast<uint64_t>(opts.runs) - 1), opts.level,
                  workers, seconds);
    const LabSet mine{"this tuning", runs};
    const LabSet other{opts.compareDir.value_or(""), compared.value_or(std::vector<LabRun>{})};
    const std::string html = LabReportHtml(mine, compared ? &other : nullptr, note);
    if (!eng::files::WriteTextAtomic(eng::files::Join(opts.outDir, "report.html"), html, &error)) {
        std::cerr << "tobberly: " << error << "\n";
        return 3;
    }
    // Reached only after both files are written; every failure above leaves the logs in place.
    std::filesystem::remove_all(work, code);
    std::cout << note << "\n"
              << "wrote " << eng::files::Join(opts.outDir, "runs.csv") << " and "
              << eng::files::Join(opts.outDir, "report.html") << std::endl;
    return 0;
}

}  // namespace tob
