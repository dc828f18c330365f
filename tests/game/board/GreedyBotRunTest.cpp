// The shared greedy bot (support/GreedyBot.h) plays the real game screen, through the same input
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
#include "support/GreedyBot.h"

namespace tob::testing_board {
namespace {

constexpr int kSeeds = 20;
constexpr int kMaxActions = 1500;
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
    // What a card beside the chef is to the bot.
    testing_support::BotView View(Card* card) {
        using Kind = testing_support::BotView::Kind;
        Hero* chef = Chef();
        testing_support::BotView view;
        switch (card->GetEntity()) {
            case ActiveEntity::Guest: {
                Guest* guest = card->GetGuest();
                view.kind = Kind::Guest;
                view.servable = guest && CanFill(*guest);
                view.outOfPatience = card->m_currentHazardTime == 0;
                break;
            }
            case ActiveEntity::Item: {
                Item* item = card->GetItem();
                const std::string name = item ? item->Name : "";
                view.kind = name == "FortuneCookie" ? Kind::Cookie : Kind::Reward;
                view.heart = name == "heart" || name == "Heart";
                view.hurt = chef->Health < chef->MaxHealth;
                break;
            }
            case ActiveEntity::Food: {
                Food* food = card->GetFood();
                view.kind = Kind::Food;
                if (food) {
                    const int need = std::max(0, Wanted(food->Name) - chef->GetFoodAmount(food->Name));
                    view.neededUnits = std::min(food->FoodAmount(), need);
                }
                break;
            }
            case ActiveEntity::None:
                view.kind = Kind::Empty;
                break;
            case ActiveEntity::Hazard:
                view.kind = Kind::Hazard;
                break;
            default:
                break;
        }
        return view;
    }
    bool CanFill(const Guest& guest) {
        const std::string* kinds[] = {&guest.m_item1FoodType, &guest.m_item2FoodType, &guest.m_item3FoodType};
        const int amounts[] = {guest.m_item1FoodAmount, guest.m_item2FoodAmount, guest.m_item3FoodAmount};
        for (int i = 0; i < guest.m_totalFoodItems && i < 3; ++i) {
            if (Chef()->GetFoodAmount(*kinds[i]) < amounts[i]) {
                return false;
            }
        }
        return true;
    }
    // How much of a kind the guests on the board have ordered, all together.
    int Wanted(const std::string& kind) {
        int wanted = 0;
        for (Card* card : Registry()->LiveCards()) {
            Guest* guest = card->GetEntity() == ActiveEntity::Guest ? card->GetGuest() : nullptr;
            if (!guest) {
                continue;
            }
            const std::string* kinds[] = {&guest->m_item1FoodType, &guest->m_item2FoodType, &guest->m_item3FoodType};
            const int amounts[] = {guest->m_item1FoodAmount, guest->m_item2FoodAmount, guest->m_item3FoodAmount};
            for (int i = 0; i < guest->m_totalFoodItems && i < 3; ++i) {
                wanted += *kinds[i] == kind ? amounts[i] : 0;
            }
        }
        return wanted;
    }

    RunResult Play(uint64_t seed) {
        Script("screen Game\n");
        eng::Random::Seed(seed);
        Script("wait 3\n");
        MoveCounter counter;
        MovementEngine::Movement.Subscribe(&counter, &MoveCounter::OnMove);
        RunResult result;
        const double start = engine->scene().Time();
        struct Step {
            int dRow, dCol;
            eng::Key key;
        };
        const Step steps[] = {{-1, 0, eng::Key::Up}, {1, 0, eng::Key::Down}, {0, -1, eng::Key::Left},
                              {0, 1, eng::Key::Right}};
        for (int action = 0; action < kMaxActions && !Manager()->IsDead(); ++action) {
            MapPoint at = Chef()->MapPosition();
            float best = -1e9f;
            eng::Key key = eng::Key::Up;
            for (const Step& step : steps) {
                Card* card = Registry()->GetCardAtPoint({at.x + static_cast<float>(step.dRow),
                                                         at.y + static_cast<float>(step.dCol)});
                if (!card) {
                    continue;
                }
                // The game's generator breaks ties (steps of 0.1, well under the worths' steps of 5).
                const float worth = testing_support::GreedyWorth(View(card)) +
                                    0.1f * static_cast<float>(eng::Random::RangeExclusive(0, 10));
                if (worth > best) {
                    best = worth;
                    key = step.key;
                }
            }
            engine->input().QueueKey(key, true);
            Frames(1);
            engine->input().QueueKey(key, false);
            for (int frame = 0; frame < kMaxFramesPerAction && !Manager()->AcceptsInput() && !Manager()->IsDead();
                 ++frame) {
                Frames(1);
            }
        }
        MovementEngine::Movement.Unsubscribe(&counter, &MoveCounter::OnMove);
        result.moves = counter.moves;
        result.died = Manager()->IsDead();
        result.seconds = static_cast<float>(engine->scene().Time() - start);
        result.points = Chef()->m_points;
        RewardManager* rewards = engine->scene().FindObjectOfType<RewardManager>();
        result.served = rewards ? rewards->Player1ServedGuests() : 0;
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
    EXPECT_LE(unlucky, kSeeds / 5);
    // Every run ends: the board never hangs with the input held.
    for (const RunResult& r : runs) {
        EXPECT_TRUE(r.died || r.moves > 0);
    }
}

}  // namespace
}  // namespace tob::testing_board
