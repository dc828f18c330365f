#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameWiring.h"
#include "app/ScriptRunner.h"
#include "game/tray/FoodTrayUI.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "support/GameScenario.h"

namespace tob::testing_tray {
namespace {

// The tray of the real game screen, read back through the state snapshot as a player sees it.
class TrayScenarioTest : public testing_support::GameScenario {
protected:
    TrayScenarioTest() : GameScenario("tobberly-tray-run", 5) {
    }

    // Loads the game screen; false when it does not use the tray's own counters yet.
    bool StartGame() {
        Run("screen Game\nwait 4\n");
        return engine->scene().FindObjectOfType<FoodTrayUI>(true) != nullptr;
    }
};

TEST_F(TrayScenarioTest, ACollectionCountsOnTheTrayWhenItsPiecesArrive) {
    if (!StartGame()) {
        GTEST_SKIP() << "the game screen builds its own tray displays";
    }
    Run(R"(
set card 1 0 food HaGow 3
tap 1 0
wait 0.8
expect /hero/food/HaGow == 3
expect /tray/HaGow == "0"
wait 0.2
expect /tray/HaGow == "3"
)");
}

TEST_F(TrayScenarioTest, RewardCardsPayWhenTheirAnimationsEnd) {
    if (!StartGame()) {
        GTEST_SKIP() << "the game screen builds its own tray displays";
    }
    Run(R"(
set card 1 0 reward Coin 25
tap 1 0
wait 1.9
expect /coins/run == 0
wait 0.2
expect /coins/run == 25
wait 1
set hero health 4 max 5
set card 1 1 reward Heart 1
tap 1 1
wait 1.2
expect /hero/health == 5
expect /tray/health == "4"
wait 0.3
expect /tray/health == "5"
)");
}

TEST_F(TrayScenarioTest, EverythingInFlightDrawsWithThePicturesItNames) {
    if (!StartGame()) {
        GTEST_SKIP() << "the game screen builds its own tray displays";
    }
    eng::Log::TakeRecent();
    // Collect, then serve with a coin reward in flight, then a fortune cookie's heart and a hazard.
    Run(R"(
set card 1 0 food HaGow 3
tap 1 0
wait 0.3
)");
    engine->RenderNow();
    Run(R"(
wait 1
set card 1 1 guest HaGow:2 timer 6
tap 1 1
wait 2.6
)");
    engine->RenderNow();
    Run(R"(
wait 1.5
set hero health 4 max 5
set card 1 0 reward Heart 1
tap 1 0
wait 0.3
)");
    engine->RenderNow();
    Run(R"(
wait 2
set card 0 0 hazard timer 3
tap 0 0
wait 0.2
)");
    engine->RenderNow();
    for (const std::string& line : eng::Log::TakeRecent()) {
        EXPECT_NE(line.rfind("error:", 0), 0u) << line;
    }
}

}  // namespace
}  // namespace tob::testing_tray
