#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameWiring.h"
#include "app/ScriptRunner.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "support/TempDir.h"

using namespace eng;

namespace {

// Every screen a player can reach, drawn after it settles: no picture it asks for may be missing
// and nothing may log an error beyond the fixed lines the game writes on purpose.
TEST(EveryScreenDrawsTest, EachScreenDrawsWithEveryPictureItNames) {
    EngineOptions options;
    options.headless = true;
    options.headlessWidth = 540;
    options.headlessHeight = 960;
    options.assetsDir = TOBBERLY_TEST_ASSETS;
    options.dataDir = testing_support::UniqueTempDir("every-screen");
    auto engine = Engine::Create(options);
    ASSERT_TRUE(engine);
    std::ostringstream dumps;
    std::ostringstream errors;
    tob::ScriptRunner runner(*engine, dumps, errors);
    tob::RegisterGame(*engine, &runner);
    engine->settings().SetInt("firstTime", 0);  // stay on each screen instead of going to the tutorial

    // The last two are the lines the guest lesson's food set-up writes to the error log by design.
    const std::vector<std::string> allowed = {"Exception loading", "display test is working",
                                              "m_char is: ", "charsiew is: "};
    for (const char* name : {"Menu", "Hub", "HeroSelect", "Game", "Tutorial", "Tutorial2"}) {
        ASSERT_TRUE(engine->screens().Has(name)) << name;
        Log::TakeRecent();
        engine->screens().LoadNow(name);
        runner.Frames(180);
        if (std::string(name) == "Game") {
            // Every kind of card on the board at once.
            auto result = runner.RunText(
                "set card 0 0 guest HaGow:1,SiewMai:2 timer 5 max 8\n"
                "set card 0 2 hazard timer 3\n"
                "set card 2 0 cookie\n"
                "set card 2 2 reward Coin 5\n"
                "set card 0 1 reward Heart 1\n"
                "wait 1\n");
            ASSERT_EQ(result.exitStatus, 0) << errors.str();
        }
        engine->RenderNow();
        for (const std::string& line : Log::TakeRecent()) {
            if (line.rfind("error:", 0) != 0) {
                continue;
            }
            bool expected = false;
            for (const std::string& ok : allowed) {
                expected = expected || line.find(ok) != std::string::npos;
            }
            EXPECT_TRUE(expected) << name << ": " << line;
        }
    }
}

}  // namespace
