#include "app/App.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <memory>
#include <string>

#include "app/EmptyScreen.h"
#include "app/GameWiring.h"
#include "app/ScriptRunner.h"
#include "platform/DataDirectory.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "data/ContentValidator.h"
#include "data/SettingsKeys.h"
#include "screens/HouseAdvert.h"
#include "screens/LeaderboardConfig.h"

namespace tob {

namespace {

struct Options {
    bool headless = false;
    std::optional<std::string> script;
    std::optional<uint64_t> seed;
    std::optional<std::string> dataDir;
    std::optional<std::string> dump;
    std::optional<std::string> assets;
    std::optional<std::string> startScreen;
    std::optional<std::string> leaderboardUrl;
    int width = 0;
    int height = 0;
    bool help = false;
    bool validateContent = false;
};

const char* kUsage =
    "usage: tobberly [--headless --script FILE] [--seed N] [--data-dir DIR] [--dump OUT.jsonl]\n"
    "                [--assets DIR] [--size WIDTHxHEIGHT] [--screen NAME] [--leaderboard-url URL]\n"
    "       tobberly --validate-content [--assets DIR]\n"
    "  without --headless the game opens its window (540x960 unless --size says otherwise)\n";

// Parses the command line; an error text when it is wrong.
std::string ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                return std::nullopt;
            }
            (void)what;
            return std::string(argv[++i]);
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--validate-content") {
            o.validateContent = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--script" || arg == "--data-dir" || arg == "--dump" || arg == "--assets" ||
                   arg == "--seed" || arg == "--size" || arg == "--screen" || arg == "--leaderboard-url") {
            auto v = value(arg.c_str());
            if (!v) {
                return arg + " needs a value";
            }
            if (arg == "--script") {
                o.script = *v;
            } else if (arg == "--data-dir") {
                o.dataDir = *v;
            } else if (arg == "--dump") {
                o.dump = *v;
            } else if (arg == "--assets") {
                o.assets = *v;
            } else if (arg == "--screen") {
                o.startScreen = *v;
            } else if (arg == "--leaderboard-url") {
                if (v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0) {
                    return "--leaderboard-url takes an http or https address, e.g. http://127.0.0.1:8090/lb/";
                }
                o.leaderboardUrl = *v;
            } else if (arg == "--seed") {
                char* end = nullptr;
                unsigned long long n = std::strtoull(v->c_str(), &end, 10);
                if (v->empty() || *end != '\0') {
                    return "--seed takes a whole number, not " + *v;
                }
                o.seed = n;
            } else if (arg == "--size") {
                if (std::sscanf(v->c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width < 64 || o.height < 64) {
                    return "--size takes WIDTHxHEIGHT in pixels, e.g. 1080x2520";
                }
            }
        } else {
            return "unknown argument " + arg;
        }
    }
    if (o.script && !o.headless) {
        return "--script runs headless: add --headless";
    }
    return "";
}

// Checks every content file and the pictures it names; prints each problem. Exit 0 when clean.
int ValidateContentMode(const Options& options, const char* argv0) {
    eng::Resources resources(eng::FindAssetsFolder(options.assets, argv0));
    std::vector<std::string> problems;
    bool ok = ValidateContent(resources, problems);
    for (const std::string& problem : problems) {
        std::cerr << problem << "\n";
    }
    std::cerr << (ok ? "content ok" : "content has problems: " + std::to_string(problems.size())) << " ("
              << resources.Root() << ")\n";
    return ok ? 0 : 1;
}

}  // namespace

int RunApp(int argc, char** argv) {
    Options options;
    std::string error = ParseOptions(argc, argv, options);
    if (!error.empty() || options.help) {
        std::cerr << (error.empty() ? "" : "tobberly: " + error + "\n") << kUsage;
        return error.empty() ? 0 : 2;
    }

    if (options.validateContent) {
        return ValidateContentMode(options, argc > 0 ? argv[0] : nullptr);
    }

    uint64_t seed = options.seed ? *options.seed : eng::Random::FreshSeed();
    if (!options.seed) {
        std::cerr << "seed: " << seed << std::endl;
    }
    eng::Random::Seed(seed);
    if (options.leaderboardUrl) {
        LeaderboardConfig::SetCommandLineAddress(*options.leaderboardUrl);
    }

    eng::EngineOptions engineOptions;
    engineOptions.headless = options.headless;
    engineOptions.assetsDir = eng::FindAssetsFolder(options.assets, argc > 0 ? argv[0] : nullptr);
    engineOptions.dataDir = eng::ResolveDataDirectory(options.dataDir);
    if (options.width > 0) {
        engineOptions.window.width = options.width;
        engineOptions.window.height = options.height;
        engineOptions.headlessWidth = options.width;
        engineOptions.headlessHeight = options.height;
    }
    auto engine = eng::Engine::Create(engineOptions);
    if (!engine) {
        std::cerr << "tobberly: could not start" << (options.headless ? "" : " a window (try --headless)") << "\n";
        return 3;
    }
    RegisterEmptyScreen(*engine);

    std::ofstream dumpFile;
    if (options.dump) {
        dumpFile.open(*options.dump, std::ios::binary | std::ios::trunc);
        if (!dumpFile) {
            std::cerr << "tobberly: cannot write " << *options.dump << "\n";
            return 2;
        }
    }
    std::ostream& dumpOut = options.dump ? static_cast<std::ostream&>(dumpFile) : std::cout;
    ScriptRunner runner(*engine, dumpOut, std::cerr);
    RegisterGame(*engine, options.headless ? &runner : nullptr);

    std::string start = options.startScreen.value_or(engine->screens().Has("Menu") ? "Menu" : "Empty");
    if (!engine->screens().Has(start)) {
        std::cerr << "tobberly: no screen named " << start << "\n";
        return 2;
    }
    // The switches as the player left them (a first start has none yet: both on).
    eng::SettingsStore& settings = engine->settings();
    auto switchOn = [&settings](const char* key) {
        return !settings.HasKey(key) || SettingsKeys::IsSwitchOn(settings, key);
    };
    engine->sound().SetSoundEnabled(switchOn(SettingsKeys::kSoundEnabled));
    engine->sound().SetMusicEnabled(switchOn(SettingsKeys::kMusicEnabled));
    if (!options.headless) {
        // Headless runs keep the scripted adverts the runner's `ads` command controls.
        engine->SetAds(std::make_unique<HouseAdvert>());
        engine->sound().PlayMusic("music");
    }
    engine->screens().LoadNow(start);

    if (!options.headless) {
        return engine->RunWindowLoop();
    }
    if (!options.script) {
        // No script: run the first screen for a second and stop (a smoke check of the start-up).
        runner.Frames(60);
        return 0;
    }
    return runner.RunFile(*options.script).exitStatus;
}

}  // namespace tob
