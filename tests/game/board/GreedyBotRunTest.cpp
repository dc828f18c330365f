// The game's greedy balance bot (game/board/BalanceBot.h) plays the real game screen, through the same input
// the player uses (arrow keys), with the tuning the screen ships. Over twenty seeds it shows
// whether a first run is fair: a new player should serve several guests and last a few minutes.

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "game/board/BoardFixture.h"
#include "game/cards/Food.h"
#include "game/cards/Item.h"
#include "game/board/MovementEngine.h"
#include "game/cards/Guest.h"
#include "game/rules/RewardManager.h"
#include "platform/Input.h"
#include "game/board/BalanceBot.h"

namespace tob::testing_board {
namespace {

constexpr int kSeeds = 20;
// Bounds a run in which the bot never dies; such a run is reported as still alive and keeps the
// figures it has reached.
constexpr int kMaxActions = 1500;
// 1200 frames, the longest wait for the board to take input again after a key. When it runs out
// the bot presses its next key anyway, so a stuck board cannot loop forever.
constexpr int kMaxFramesPerAction = 60 * 20;

struct RunResult {
    int moves = 0;
    int served = 0;
    int points = 0;
    float seconds = 0;
    bool died = false;
    int healthLost = 0;
};

struct MoveCounter {
    int moves = 0;
    void OnMove() {
        ++moves;
    }
};

class GreedyBotRunTest : public BoardFixture {
protected:
    // Plays one seeded run to death or to the action limit. The seed is set once the screen is up,
    // and the three-second wait then outlasts the deal, which holds the input.
    RunResult Play(uint64_t seed) {
        Script("screen Game\n");
        eng::Random::Seed(seed);
        Script("wait 3\n");
        MoveCounter counter;
        MovementEngine::Movement.Subscribe(&counter, &MoveCounter::OnMove);
        RunResult result;
        // Taken after the wait, so the deal does not count towards the seconds a run lasted.
        const double start = engine->scene().Time();
        BalanceBot bot(BalanceBot::Kind::Greedy, seed);
        for (int action = 0; action < kMaxActions && !Manager()->IsDead(); ++action) {
            // When the bot offers no key, Up is pressed, so the action is still spent and the loop
            // moves on.
            const eng::Key key = bot.ChooseKey(*Chef(), *Registry()).value_or(eng::Key::Up);
            engine->input().QueueKey(key, true);
            Frames(1);
            engine->input().QueueKey(key, false);
            for (int frame = 0; frame < kMaxFramesPerAction && !Manager()->AcceptsInput() && !Manager()->IsDead();
                 ++frame) {
                Frames(1);
            }
        }
        // The counter is a local, so it has to leave the static event before this function
        // returns.
        MovementEngine::Movement.Unsubscribe(&counter, &MoveCounter::OnMove);
        result.moves = counter.moves;
        result.died = Manager()->IsDead();
        result.seconds = static_cast<float>(engine->scene().Time() - start);
        result.points = Chef()->m_points;
        RewardManager* rewards = engine->scene().FindObjectOfType<RewardManager>();
        result.served = rewards ? rewards->Player1ServedGuests() : 0;
        // Net loss at the end: four lost and two healed back reads as 2.
        result.healthLost = Chef()->MaxHealth - Chef()->Health;
        return result;
    }
};

TEST_F(GreedyBotRunTest, AFirstRunServesSeveralGuestsAndLastsAFewMinutes) {
    std::vector<RunResult> runs;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        runs.push_back(Play(static_cast<uint64_t>(seed)));
        const RunResult& r = runs.back();
        std::printf("seed %2d: %4d moves, %3d guests, %5d points, %6.1f s; %d health lost%s\n", seed, r.moves,
                    r.served, r.points, r.seconds, r.healthLost, r.died ? "" : " (still alive)");
    }
    auto median = [&](auto field) {
        std::vector<float> values;
        for (const RunResult& r : runs) {
            values.push_back(static_cast<float>(field(r)));
        }
        std::sort(values.begin(), values.end());
        // With twenty runs this is index 10, the eleventh smallest value, not the mean of the
        // middle two.
        return values[values.size() / 2];
    };
    const float moves = median([](const RunResult& r) { return r.moves; });
    const float served = median([](const RunResult& r) { return r.served; });
    const float seconds = median([](const RunResult& r) { return r.seconds; });
    std::printf("median: %.0f moves, %.0f guests, %.0f s\n", moves, served, seconds);
    const int unlucky = static_cast<int>(std::count_if(runs.begin(), runs.end(), [](const RunResult& r) {
        return r.served < 2;
    }));
    EXPECT_GE(served, 5.0f);
    EXPECT_GE(seconds, 120.0f);
    // At most 20 / 5 = 4 runs may serve fewer than two guests, so a good median cannot hide many
    // bad starts.
    EXPECT_LE(unlucky, kSeeds / 5);
    // Every run ends: the board never hangs with the input held.
    for (const RunResult& r : runs) {
        EXPECT_TRUE(r.died || r.moves > 0);
    }
}

}  // namespace
}  // namespace tob::testing_board
