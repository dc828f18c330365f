/*
 * Turns the command line into one run of the program and its exit status. Options are parsed and
 * cross-checked first; then control goes to content validation, the balance simulation, or the
 * game itself. The game path seeds the random generator, resolves folders, reads any script,
 * creates the engine, registers screens, queues any replay and loads the first screen. From there
 * it runs the window loop, checks the replay, runs the script, or plays a short smoke check.
 * Refused input exits with 2, an engine that cannot start with 3.
 */
#include "app/App.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/BalanceLab.h"
#include "app/EmptyScreen.h"
#include "app/GameWiring.h"
#include "app/ScriptRunner.h"
#include "data/ContentValidator.h"
#include "data/HeroRepository.h"
#include "data/Replay.h"
#include "data/SettingsKeys.h"
#include "game/board/BalanceBot.h"
#include "game/rules/DailyKitchen.h"
#include "game/rules/RunSession.h"
#include "platform/DataDirectory.h"
#include "platform/Decimal.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "screens/HouseAdvert.h"
#include "screens/LeaderboardConfig.h"

#ifdef __EMSCRIPTEN__
#include "app/web/PageHooks.h"
#endif

namespace tob {

namespace {

// Optional fields keep "not given" apart from every real value, which the cross-checks in
// ParseOptions rely on. For example, --level 0 still counts as given and is refused without
// --simulate.
struct Options {
    bool headless = false;
    std::optional<std::string> script;
    std::optional<uint64_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> dump;
    std::optional<std::string> assets;
    std::optional<std::string> startScreen;
    std::optional<std::string> replay;
    // Having a value here is what selects the simulation. The lab-related fields below are
    // collected separately and copied in once the whole line is read.
    std::optional<LabOptions> lab;
    std::optional<std::string> bot;
    std::optional<float> noviceErrors;
    std::optional<std::string> out;
    std::optional<std::string> compare;
    std::optional<int> labLevel;
    std::optional<int> labWorkers;
    std::optional<std::string> leaderboardUrl;
    // Zero means that --size was not given; an accepted side is at least kMinSide.
    int width = 0;
    int height = 0;
    bool help = false;
    bool validateContent = false;
};

const char* kUsage =
    "usage: tobberly [--headless --script FILE] [--seed N] [--data-dir DIR] [--dump OUT.jsonl]\n"
    "                [--assets DIR] [--size WIDTHxHEIGHT] [--screen NAME] [--leaderboard-url URL]\n"
    "       tobberly --replay FILE [--headless] [--data-dir DIR] [--assets DIR]\n"
    "       tobberly --simulate RUNS [--bot greedy|novice|cautious] [--novice-errors SHARE] [--out DIR]\n"
    "                [--compare DIR] [--seed N] [--level N] [--workers N] [--assets DIR]\n"
    "       tobberly --validate-content [--assets DIR]\n"
    "  without --headless the game opens its window (540x960 unless --size says otherwise)\n";

constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;

// Digits only: strtoull would take "-1" as the largest seed and "12junk" as 12.
std::optional<uint64_t> ParseSeed(const std::string& text) {
    uint64_t seed = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, seed);
    // Three separate refusals: no text at all, no number or one too large for 64 bits, and
    // characters left over after the number.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return seed;
}

// "WIDTHxHEIGHT" and nothing else, each side within [kMinSide, kMaxSide].
bool ParseSize(const std::string& text, int& width, int& height) {
    // The split is at the first x, so "1080x2520x1" leaves "2520x1" for the height, which fails
    // because parsing stops before its end.
    const size_t cross = text.find('x');
    if (cross == std::string::npos) {
        return false;
    }
    auto side = [](std::string_view digits, int& out) {
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
        return !digits.empty() && ec == std::errc() && ptr == digits.data() + digits.size() && out >= kMinSide &&
               out <= kMaxSide;
    };
    const std::string_view all = text;
    // With "1080x" the second substr starts exactly at the end, which is allowed and gives an
    // empty view that side refuses. width may already be written when the height fails, so callers
    // must ignore both on false.
    return side(all.substr(0, cross), width) && side(all.substr(cross + 1), height);
}

// The assets folder must hold the content files; an empty or wrong folder would start a game
// with nothing in it.
std::string CheckAssetsFolder(const std::string& folder) {
    std::error_code code;
    // The error_code overload makes a path that is missing or cannot be examined count as no
    // directory, without an exception.
    if (!std::filesystem::is_directory(std::filesystem::path(folder) / "data", code)) {
        return "the assets folder " + folder + " has no data/ folder of content files (set --assets to the game's " +
               "assets folder)";
    }
    return "";
}

// Parses the command line; an error text when it is wrong.
std::string ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                return std::nullopt;
            }
            (void)what;
            // Advancing i consumes the value, so the main loop does not see it as an argument.
            // Whatever follows is taken, even with leading dashes: "--dump --headless" names a
            // file called "--headless".
            return std::string(argv[++i]);
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--validate-content") {
            o.validateContent = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing continues after this, so a wrong argument elsewhere on the line is still
            // reported, with status 2.
            o.help = true;
        } else if (arg == "--script" || arg == "--data-dir" || arg == "--dump" || arg == "--assets" ||
                   arg == "--seed" || arg == "--size" || arg == "--screen" || arg == "--replay" ||
                   arg == "--simulate" || arg == "--bot" || arg == "--out" || arg == "--compare" || arg == "--level" ||
                   arg == "--workers" || arg == "--leaderboard-url" || arg == "--novice-errors") {
            // This list and the chain below must stay in step: a name missing from the list ends
            // up as an unknown argument, and one missing from the chain would have its value
            // dropped in silence.
            auto v = value(arg.c_str());
            if (!v) {
                return arg + " needs a value";
            }
            if (arg == "--script") {
                o.script = *v;
            } else if (arg == "--data-dir") {
                if (v->empty()) {
                    // An empty value would quietly fall back to the player's own folder.
                    return "--data-dir needs a folder, not an empty text";
                }
                o.dataDir = *v;
            } else if (arg == "--dump") {
                o.dump = *v;
            } else if (arg == "--assets") {
                o.assets = *v;
            } else if (arg == "--screen") {
                o.startScreen = *v;
            } else if (arg == "--replay") {
                o.replay = *v;
            } else if (arg == "--simulate" || arg == "--level" || arg == "--workers") {
                constexpr int kMaxRuns = 1000000;
                int number = 0;
                auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), number);
                // Level 0 is allowed and equals what the lab receives when --level is absent. Runs
                // and workers must be at least 1 when given, although an absent --workers passes 0
                // on.
                const int low = arg == "--level" ? 0 : 1;
                // from_chars accepts a minus sign for an int, so the range test is what refuses
                // "-5"; the pointer test refuses "10k".
                if (v->empty() || ec != std::errc() || ptr != v->data() + v->size() || number < low ||
                    number > kMaxRuns) {
                    return arg + " takes a whole number from " + std::to_string(low) + " to " +
                           std::to_string(kMaxRuns) + ", not " + *v;
                }
                if (arg == "--simulate") {
                    o.lab = LabOptions{};
                    o.lab->runs = number;
                } else if (arg == "--level") {
                    o.labLevel = number;
                } else {
                    o.labWorkers = number;
                }
            } else if (arg == "--bot") {
                // The kind is parsed only to check it; the text itself is kept and handed to the
                // lab.
                if (!BalanceBot::ParseKind(*v)) {
                    return "--bot is greedy, novice or cautious, not " + *v;
                }
                o.bot = *v;
            } else if (arg == "--novice-errors") {
                const std::optional<double> share = eng::ParseDecimal(*v);
                // Written as a negated range so that a NaN is refused too, since every comparison
                // with it is false.
                if (!share || !(*share >= 0 && *share <= 1)) {
                    return "--novice-errors takes the share of the novice's moves that go astray, from 0 to 1 "
                           "(e.g. 0.25), not " +
                           *v;
                }
                o.noviceErrors = static_cast<float>(*share);
            } else if (arg == "--out") {
                o.out = *v;
            } else if (arg == "--compare") {
                o.compare = *v;
            } else if (arg == "--leaderboard-url") {
                // rfind with position 0 can match only at the very start, so this is a prefix
                // test. The rest of the address is not examined here.
                if (v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0) {
                    return "--leaderboard-url takes an http or https address, e.g. http://127.0.0.1:8090/lb/";
                }
                o.leaderboardUrl = *v;
            } else if (arg == "--seed") {
                std::optional<uint64_t> seed = ParseSeed(*v);
                if (!seed) {
                    return "--seed takes a whole number from 0 to " +
                           std::to_string(std::numeric_limits<uint64_t>::max()) + ", not " + *v;
                }
                o.seed = *seed;
            } else if (arg == "--size") {
                if (!ParseSize(*v, o.width, o.height)) {
                    return "--size takes WIDTHxHEIGHT in pixels from " + std::to_string(kMinSide) + " to " +
                           std::to_string(kMaxSide) + ", e.g. 1080x2520, not " + *v;
                }
            }
        } else {
            return "unknown argument " + arg;
        }
    }
    // Rules that involve several options wait until the loop is over, so the order on the command
    // line does not matter: "--level 3 --simulate 10" is as good as the reverse.
    if (o.script && !o.headless) {
        return "--script runs headless: add --headless";
    }
    if ((o.bot || o.noviceErrors || o.out || o.compare || o.labLevel || o.labWorkers) && !o.lab) {
        return "--bot, --novice-errors, --out, --compare, --level and --workers go with --simulate RUNS";
    }
    // An absent --bot counts as greedy, the default used below, so --novice-errors on its own is
    // refused as well.
    if (o.noviceErrors && o.bot.value_or("greedy") != "novice") {
        return "--novice-errors is the novice's share of stray moves: it goes with --bot novice";
    }
    if (o.lab && (o.script || o.replay || o.startScreen)) {
        return "--simulate plays its own runs: leave out --script, --replay and --screen";
    }
    if (o.lab) {
        o.lab->bot = o.bot.value_or("greedy");
        o.lab->noviceErrorShare = o.noviceErrors.value_or(BalanceBot::kDefaultNoviceErrorShare);
        o.lab->outDir = o.out.value_or("balance-lab");
        o.lab->compareDir = o.compare;
        o.lab->level = o.labLevel.value_or(0);
        o.lab->workers = o.labWorkers.value_or(0);
        // Simulations without --seed start from 1 and so repeat the same seeds each time, whereas
        // a normal game draws a fresh seed.
        o.lab->firstSeed = o.seed.value_or(1);
        o.lab->progress = true;
    }
    if (o.replay && (o.script || o.startScreen)) {
        return "--replay plays the recorded run on the game screen: leave out --script and --screen";
    }
    return "";
}

// Checks every content file and the pictures it names; prints each problem. Exit 0 when clean.
int ValidateContentMode(const Options& options, const char* argv0) {
    const std::string folder = eng::FindAssetsFolder(options.assets, argv0);
    if (const std::string problem = CheckAssetsFolder(folder); !problem.empty()) {
        std::cerr << "tobberly: " << problem << "\n";
        return 2;
    }
    eng::Resources resources(folder);
    std::vector<std::string> problems;
    // The returned flag decides the exit status, and the list is only printed. Problems in the
    // content give 1, a folder without content gives 2, so a calling script can tell the two
    // apart.
    bool ok = ValidateContent(resources, problems);
    for (const std::string& problem : problems) {
        std::cerr << problem << "\n";
    }
    std::cerr << (ok ? "content ok" : "content has problems: " + std::to_string(problems.size())) << " ("
              << resources.Root() << ")\n";
    return ok ? 0 : 1;
}

// Plays the queued replay headless to its end and compares the result with the recorded one.
int CheckReplay(ScriptRunner& runner, const Replay& replay) {
    constexpr int kFramesPerCheck = 30;
    // After the last input the chef falls within seconds; a minute more means the run went astray.
    constexpr int kGraceFrames = 60 * 60;
    // With the last input at frame 900 the limit is 900 + 3600 = 4500 frames; a replay without
    // inputs gets the 3600 alone.
    const int limit = (replay.events.empty() ? 0 : replay.events.back().frame) + kGraceFrames;
    RunSession& session = RunSession::Get();
    // Checked before any frame is played, so a replay that is not the day's run is refused
    // straight away.
    if (!replay.daily.empty()) {
        // A daily run must be the day's: its seed, its chef, its level.
        std::string why;
        if (!daily::IsTheDaysRun(replay, daily::ChefsByPrecedence(), why)) {
            std::cerr << "tobberly: the replay is not the daily run of " << replay.daily << ": " << why << "\n";
            return 1;
        }
    }
    int frames = 0;
    // The run does not start at once, so frames are stepped singly until it is under way, giving
    // up after kGraceFrames. A run that never starts skips the next loop and is left to the
    // verdict check.
    while ((!session.Running() || !session.Playing()) && frames < kGraceFrames) {
        runner.Frames(1);
        ++frames;
    }
    // The count restarts so that the time spent getting to the run is not charged against the
    // limit.
    frames = 0;
    while (session.Running() && frames < limit) {
        // Checking only every 30 frames can overshoot: the loop may play up to 29 frames after the
        // run ends, and a limit of 4510 is noticed at 4530.
        runner.Frames(kFramesPerCheck);
        frames += kFramesPerCheck;
    }
    const Replay::Result& r = replay.result;
    // These are the figures recorded in the file, not ones measured here. They are printed as
    // reproduced only after the session's verdict has confirmed the run.
    const std::string figures = "points " + std::to_string(r.points) + ", guests " + std::to_string(r.guests) +
                                ", coins " + std::to_string(r.coins) + ", moves " + std::to_string(r.moves);
    if (session.Running()) {
        std::cerr << "tobberly: the replay did not reproduce its result: the run had not ended " << frames
                  << " frames in (recorded " << figures << ")\n";
        return 1;
    }
    if (session.LastVerdict() != RunSession::Verdict::Reproduced) {
        std::cerr << "tobberly: the replay did not reproduce its result: " << session.VerdictText() << "\n";
        return 1;
    }
    // The board server takes the score (and the day) it posts from this line, not from the file.
    std::cout << "replay reproduced: " << figures << (replay.daily.empty() ? "" : ", daily " + replay.daily)
              << std::endl;
    return 0;
}

}  // namespace

int RunApp(int argc, char** argv) {
    Options options;
    std::string error = ParseOptions(argc, argv, options);
    // Help and errors share the usage text but not the status: help alone gives 0, any error gives
    // 2, even with --help on the same line.
    if (!error.empty() || options.help) {
        std::cerr << (error.empty() ? "" : "tobberly: " + error + "\n") << kUsage;
        return error.empty() ? 0 : 2;
    }

    // Validation needs neither engine nor seed and comes first, so it wins when --simulate is
    // given too.
    if (options.validateContent) {
        return ValidateContentMode(options, argc > 0 ? argv[0] : nullptr);
    }

    if (options.lab) {
        eng::EngineOptions labEngine;
        // The lab gets its own engine options, always headless and with no data directory set
        // here. Its return value becomes the exit status.
        labEngine.headless = true;
        labEngine.assetsDir = eng::FindAssetsFolder(options.assets, argc > 0 ? argv[0] : nullptr);
        if (const std::string problem = CheckAssetsFolder(labEngine.assetsDir); !problem.empty()) {
            std::cerr << "tobberly: " << problem << "\n";
            return 2;
        }
        return RunBalanceLab(*options.lab, labEngine);
    }

    uint64_t seed = options.seed ? *options.seed : eng::Random::FreshSeed();
    if (!options.seed) {
        // Printing the drawn seed lets the same run be repeated later with --seed. It goes to
        // stderr because stdout may carry the dump.
        std::cerr << "seed: " << seed << std::endl;
    }
    // Seeded before the engine and the screens exist, so that random draws made while they start
    // already follow from the seed.
    eng::Random::Seed(seed);
    if (options.leaderboardUrl) {
        LeaderboardConfig::SetCommandLineAddress(*options.leaderboardUrl);
    }

    eng::EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    engineOptions.assetsDir = eng::FindAssetsFolder(options.assets, argc > 0 ? argv[0] : nullptr);
    if (const std::string problem = CheckAssetsFolder(engineOptions.assetsDir); !problem.empty()) {
        std::cerr << "tobberly: " << problem << "\n";
        return 2;
    }
    engineOptions.dataDir = eng::ResolveDataDirectory(options.dataDir);
    // Testing the width is enough, because ParseSize accepted both sides or the command line was
    // refused. The size is set for window and headless alike, whichever mode is used.
    if (options.width > 0) {
        engineOptions.window.width = options.width;
        engineOptions.window.height = options.height;
        engineOptions.headlessWidth = options.width;
        engineOptions.headlessHeight = options.height;
    }
    // The script is read before the engine starts: a start writes a first-run profile and
    // settings, which a refused command line must not leave behind.
    std::optional<std::string> scriptText;
    if (options.script) {
        // A folder opens as a stream but reads as nothing; ReadText tells it apart.
        scriptText = eng::files::ReadText(*options.script);
        if (!scriptText) {
            std::cerr << "tobberly: cannot read script " << *options.script << "\n";
            return 2;
        }
    }
    auto engine = eng::Engine::Create(engineOptions);
    if (!engine) {
        std::cerr << "tobberly: could not start" << (options.headless ? "" : " a window (try --headless)") << "\n";
        return 3;
    }
    RegisterEmptyScreen(*engine);

    std::ofstream dumpFile;
    if (options.dump) {
        // An existing dump is emptied here, before anything has run. Binary mode keeps line ends
        // the same on every platform.
        dumpFile.open(*options.dump, std::ios::binary | std::ios::trunc);
        if (!dumpFile) {
            std::cerr << "tobberly: cannot write " << *options.dump << "\n";
            return 2;
        }
    }
    // Without --dump the runner's output goes to stdout, while its other stream is stderr, so the
    // two can be redirected separately.
    std::ostream& dumpOut = options.dump ? static_cast<std::ostream&>(dumpFile) : std::cout;
    auto runner = std::make_unique<ScriptRunner>(*engine, dumpOut, std::cerr);
#ifdef __EMSCRIPTEN__
    // The page reads snapshots and presses buttons through the runner (tobberly.snapshot/press).
    RegisterGame(*engine, runner.get());
    InstallPageHooks(*runner);
#else
    // Only headless games are given the runner here; a windowed one is registered with null.
    RegisterGame(*engine, options.headless ? runner.get() : nullptr);
#endif

    std::optional<Replay> replay;
    if (options.replay) {
        std::string problem;
        replay = LoadReplay(*options.replay, problem);
        if (!replay) {
            std::cerr << "tobberly: " << problem << "\n";
            return 2;
        }
        // Must happen before the first screen is loaded below, so that the recorded run is already
        // waiting when the Game screen comes up.
        RunSession::Get().QueuePlayback(*replay);
        // Overwrites nothing the user chose, since ParseOptions refuses --screen together with
        // --replay.
        options.startScreen = "Game";
    }
    // Without --screen the menu is preferred, and the empty screen is the fallback when no menu
    // has been registered.
    std::string start = options.startScreen.value_or(engine->screens().Has("Menu") ? "Menu" : "Empty");
    // Checked for every start, the default and the replay's Game included, so LoadNow is only
    // asked for a registered name.
    if (!engine->screens().Has(start)) {
        std::cerr << "tobberly: no screen named " << start << "\n";
        return 2;
    }
    // The switches as the player left them (a first start has none yet: both on).
    eng::SettingsStore& settings = engine->settings();
    auto switchOn = [&settings](const char* key) {
        return !settings.HasKey(key) || SettingsKeys::IsSwitchOn(settings, key);
    };
    // The switches are applied before PlayMusic below, so a player who turned music off has that
    // setting in force when the track is requested.
    engine->sound().SetSoundEnabled(switchOn(SettingsKeys::kSoundEnabled));
    engine->sound().SetMusicEnabled(switchOn(SettingsKeys::kMusicEnabled));
    if (!options.headless) {
        // Headless runs keep the scripted adverts the runner's `ads` command controls.
        engine->SetAds(std::make_unique<HouseAdvert>());
        engine->sound().PlayMusic("music");
    }
    engine->screens().LoadNow(start);

    if (!options.headless) {
#ifdef __EMSCRIPTEN__
        // The page's frames call into the game after this function's stack frame is gone (the
        // hand-over to the page unwinds it): what they use must outlive it.
        runner.release();
        // release hands over the raw pointer, so nothing in this function destroys the engine when
        // its frame goes.
        return engine.release()->RunWindowLoop();
#else
        return engine->RunWindowLoop();
#endif
    }
    // Only headless replays get here and have their result compared; with a window the loop above
    // has already returned. A script cannot be waiting as well, because ParseOptions refuses that
    // pair.
    if (replay) {
        return CheckReplay(*runner, *replay);
    }
    if (!scriptText) {
        // No script: run the first screen for a second and stop (a smoke check of the start-up).
        runner->Frames(60);
        return 0;
    }
    // The script's own outcome becomes the exit status of the program.
    return runner->RunText(*scriptText).exitStatus;
}

}  // namespace tob
