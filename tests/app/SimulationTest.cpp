#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/GameWiring.h"
#include "app/ScriptRunner.h"
#include "app/Simulation.h"
#include "game/board/MapManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "support/HeadlessEngine.h"

namespace {

struct RunEnd {
    std::string state;  // the snapshot without the clock and the log
    int moves = 0;
};

// A whole run from a seed: keys in a fixed rotation until the chef dies or `maxMoves` moves.
RunEnd Play(uint64_t seed, float frameSeconds, int maxMoves) {
    auto engine = eng::Engine::Create(testing_support::HeadlessOptions("simulation", 270, 480));
    std::ostringstream dumps;
    std::ostringstream errors;
    tob::ScriptRunner runner(*engine, dumps, errors);
    tob::RegisterGame(*engine, &runner);
    eng::Random::Seed(seed);
    engine->screens().LoadNow("Game");
    tob::Simulation simulation(*engine, frameSeconds);
    simulation.RunUntilIdle();
    const eng::Key keys[] = {eng::Key::Left, eng::Key::Up, eng::Key::Right, eng::Key::Down};
    RunEnd end;
    for (int press = 0; end.moves < maxMoves && press < maxMoves * 4; ++press) {
        tob::MapManager* manager = simulation.Manager();
        if (!manager || manager->IsDead()) {
            break;
        }
        end.moves += simulation.Move(keys[press % 4]) ? 1 : 0;
    }
    nlohmann::json snapshot = runner.Snapshot("end");
    for (const char* key : {"frame", "time", "log", "label"}) {
        snapshot.erase(key);
    }
    end.state = snapshot.dump(1);
    return end;
}

// The fast frames decide every move as 1/60 s frames do: the same seed and keys end in the same
// board, chef, tray, rewards and profile, over whole runs (to the chef's death or 60 moves).
TEST(SimulationTest, FastFramesEndInTheSameStateAsSixtiethsOfASecond) {
    eng::Log::SetEcho(false);
    for (uint64_t seed : {1u, 2u, 3u, 4u, 7u, 11u}) {
        RunEnd slow = Play(seed, tob::Simulation::kFrameSeconds, 60);
        RunEnd fast = Play(seed, tob::Simulation::kFastFrameSeconds, 60);
        EXPECT_GT(slow.moves, 5) << "seed " << seed;
        EXPECT_EQ(fast.moves, slow.moves) << "seed " << seed;
        EXPECT_EQ(fast.state, slow.state) << "seed " << seed;
    }
    eng::Log::SetEcho(true);
}

}  // namespace
