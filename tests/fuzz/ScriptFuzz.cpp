// Whatever text a script file holds, the runner's parser (with the game's commands) checks it
// without crashing, its verdict matches the errors it gives, and every error names its line.
#include <cstdint>
#include <sstream>

#include "FuzzSupport.h"
#include "app/GameWiring.h"
#include "app/ScriptRunner.h"
#include "platform/Engine.h"

namespace {

struct Runner {
    fuzz::ScratchDir scratch;
    std::unique_ptr<eng::Engine> engine;
    std::ostringstream dump;
    std::ostringstream errors;
    std::unique_ptr<tob::ScriptRunner> runner;

    Runner() {
        fuzz::QuietLog();
        eng::EngineOptions options;
        options.headless = true;
        options.headlessWidth = 64;
        options.headlessHeight = 64;
        options.assetsDir = TOBBERLY_FUZZ_ASSETS;
        options.dataDir = scratch.Path();
        engine = eng::Engine::Create(options);
        if (!engine) {
            fuzz::Broken("no headless engine");
        }
        runner = std::make_unique<tob::ScriptRunner>(*engine, dump, errors);
        tob::RegisterGame(*engine, runner.get());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Runner state;
    std::vector<std::string> errors;
    const auto commands = state.runner->Parse(fuzz::AsText(data, size), errors);
    if (commands.has_value() == !errors.empty()) {
        fuzz::Broken("the parser's verdict does not match its errors");
    }
    for (const std::string& error : errors) {
        if (error.rfind("line ", 0) != 0) {
            fuzz::Broken("a parse error names no line: " + error);
        }
    }
    eng::Log::Clear();
    return 0;
}
