// The real game screen, headless, played by the same kind of greedy bot through the arrow keys:
// it waits until the board takes input, reads the board and the chef, and presses the key of the
// best neighbour. It checks the progression tuning against the whole game rather than a model.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "data/CoinManager.h"
#include "game/board/GameScreen.h"
#include "game/board/MapManager.h"
#include "game/cards/Card.h"
#include "game/cards/CardRepository.h"
#include "game/cards/Food.h"
#include "game/cards/Guest.h"
#include "game/cards/Hero.h"
#include "game/cards/Item.h"
#include "game/rules/PacingSystem.h"
#include "game/rules/RewardManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "support/GreedyBot.h"
#include "support/TempDir.h"

namespace tob {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Time a person would spend choosing a move. It is never simulated, only added per action to the
// reported minutes.
constexpr float kThinkSeconds = 0.8f;
// Thirty minutes of scene time, without the thinking time, after which a run stops even if the
// chef is alive.
constexpr float kMaxGameSeconds = 30 * 60;

// The outcome of one run. The minutes include the thinking time, and the actions count keys
// pressed, whether or not the chef moved.
struct RealRun {
    int served = 0;
    int points = 0;
    int coins = 0;
    int level = 0;
    int actions = 0;
    float minutes = 0;
    bool died = false;
};

// Plays one game on an engine it only borrows, so the engine must outlive it. Play steps the
// frames, Choose picks a neighbour by Score, and Score asks Need how much of a food is still
// missing.
class RealGameBot {
public:
    explicit RealGameBot(eng::Engine& engine) : m_engine(engine) {
    }

    RealRun Play() {
        RealRun run;
        m_engine.screens().LoadNow(GameScreen::kScreenName);
        MapManager* manager = m_engine.scene().FindObjectOfType<MapManager>();
        if (!manager) {
            // A fatal assertion cannot be used in a function that returns a value, so the failure
            // is recorded and an empty run goes back.
            ADD_FAILURE() << "no MapManager on the game screen";
            return run;
        }
        while (m_engine.scene().Time() < kMaxGameSeconds) {
            Frame();
            // Death is tested before input, so a dead chef ends the run even if the board would
            // not take input again.
            if (manager->IsDead()) {
                run.died = true;
                break;
            }
            if (!manager->AcceptsInput()) {
                continue;
            }
            const eng::Key key = Choose();
            // No neighbour to go to in this frame: nothing is pressed or counted, and the loop
            // looks again after the next frame.
            if (key == eng::Key::None) {
                continue;
            }
            m_engine.input().QueueKey(key, true);
            Frame();
            // The release is seen by the frame at the top of the loop, so the key is up again
            // before another can be pressed.
            m_engine.input().QueueKey(key, false);
            ++run.actions;
        }
        const Hero* hero = m_engine.scene().FindObjectOfType<Hero>();
        run.points = hero ? hero->GetPlayerPoints() : 0;
        run.served = RewardManager::Instance()->Player1ServedGuests();
        run.coins = CoinManager::Instance()->Coins;
        run.level = PacingSystem::Instance()->CurrentPacingLevel();
        // For example, 300 s on the scene clock and 150 actions give (300 + 0.8 x 150) / 60 = 7
        // minutes.
        run.minutes = (static_cast<float>(m_engine.scene().Time()) + kThinkSeconds * run.actions) / 60.0f;
        return run;
    }

private:
    void Frame() {
        m_engine.Frame(kFrame);
    }

    // Units of a food that the guests on the board want beyond what the chef holds. Two guests
    // asking for 2 and 3 with 1 held give 4; a surplus gives 0, never a negative number.
    int Need(const Hero& hero, const std::string& food) const {
        int wanted = 0;
        for (const auto& ref : CardRepository::Instance()->GetCards()) {
            const Guest* guest = ref ? ref->GetGuest() : nullptr;
            // Both tests are needed: the pointer must be there to be read, and the card must
            // currently be acting as a guest.
            if (!guest || ref->GetEntity() != ActiveEntity::Guest) {
                continue;
            }
            const std::pair<std::string, int> lines[3] = {{guest->m_item1FoodType, guest->m_item1FoodAmount},
                                                          {guest->m_item2FoodType, guest->m_item2FoodAmount},
                                                          {guest->m_item3FoodType, guest->m_item3FoodAmount}};
            // Only the first TotalFoodTypes lines belong to the order; the rest are not read.
            for (int i = 0; i < guest->TotalFoodTypes(); ++i) {
                if (lines[i].first == food) {
                    wanted += lines[i].second;
                }
            }
        }
        return std::max(0, wanted - hero.GetFoodAmount(food));
    }

    // Reduces a card to the plain view that GreedyWorth rates, so the weights live there and only
    // the reading of the real board lives here.
    float Score(const Hero& hero, const Card& card) const {
        using View = testing_support::BotView;
        View view;
        switch (card.GetEntity()) {
            case ActiveEntity::Food: {
                const Food* food = card.GetFood();
                view.kind = View::Kind::Food;
                // Only units somebody wants count: a card of 5 when 2 are missing is worth 2, and
                // 0 when nobody needs that food.
                view.neededUnits = std::min(food->FoodAmount(), Need(hero, food->Name));
                break;
            }
            case ActiveEntity::Guest: {
                const Guest* guest = card.GetGuest();
                view.kind = View::Kind::Guest;
                // Every line of the order must be covered by what is held. Lines the order does
                // not have pass without a look at their food, so a one-line order depends on the
                // first line alone.
                view.servable = hero.GetFoodAmount(guest->m_item1FoodType) >= guest->m_item1FoodAmount &&
                                (guest->TotalFoodTypes() < 2 ||
                                 hero.GetFoodAmount(guest->m_item2FoodType) >= guest->m_item2FoodAmount) &&
                                (guest->TotalFoodTypes() < 3 ||
                                 hero.GetFoodAmount(guest->m_item3FoodType) >= guest->m_item3FoodAmount);
                // At zero the guest is still on the board but has no turns left.
                view.outOfPatience = card.m_currentHazardTime == 0;
                break;
            }
            case ActiveEntity::Hazard:
                view.kind = View::Kind::Hazard;
                break;
            case ActiveEntity::Item: {
                const std::string name = card.GetItem() ? card.GetItem()->Name : "";
                // Any item that is not a cookie counts as a reward, including a card whose item is
                // missing, which gets an empty name.
                view.kind = name == "FortuneCookie" ? View::Kind::Cookie : View::Kind::Reward;
                view.heart = name == "heart" || name == "Heart";
                view.hurt = hero.Health < hero.MaxHealth;
                break;
            }
            case ActiveEntity::None:
                view.kind = View::Kind::Empty;
                break;
            default:
                break;
        }
        return testing_support::GreedyWorth(view);
    }

    // Looks one step ahead at the four neighbours and returns the key of the best one, or None
    // without a chef or a card beside him.
    eng::Key Choose() const {
        const Hero* hero = m_engine.scene().FindObjectOfType<Hero>();
        if (!hero) {
            return eng::Key::None;
        }
        const MapPoint at = hero->MapPosition();
        // The point's x is the row and y the column, so Up lowers x and Right raises y.
        const struct {
            eng::Key key;
            float dx, dy;
        } moves[] = {{eng::Key::Up, -1, 0}, {eng::Key::Down, 1, 0}, {eng::Key::Left, 0, -1}, {eng::Key::Right, 0, 1}};
        eng::Key best = eng::Key::None;
        float bestScore = -1e9f;
        for (const auto& move : moves) {
            Card* card = CardRepository::Instance()->GetCardAtPoint({at.x + move.dx, at.y + move.dy});
            if (!card) {
                continue;
            }
            const float score = Score(*hero, *card);
            // Strictly greater, so a tie keeps the earlier entry, in the order up, down, left,
            // right.
            if (score > bestScore) {
                bestScore = score;
                best = move.key;
            }
        }
        return best;
    }

    eng::Engine& m_engine;
};

TEST(RealGameBalance, AGreedyPlayerServesSeveralGuestsAndLastsMinutes) {
    eng::Log::SetEcho(false);
    const int seeds = 8;
    std::vector<RealRun> runs;
    for (int seed = 1; seed <= seeds; ++seed) {
        eng::EngineOptions options;
        options.headless = true;
        options.headlessWidth = 270;
        options.headlessHeight = 480;
        options.assetsDir = TOBBERLY_TEST_ASSETS;
        // A directory per seed keeps whatever one run saves from reaching the next.
        options.dataDir = testing_support::UniqueTempDir("realgame-" + std::to_string(seed));
        auto engine = eng::Engine::Create(options);
        ASSERT_TRUE(engine);
        GameScreen::RegisterTemplates(engine->resources());
        // The screen must be registered before Play, which loads it by name.
        engine->screens().Register(GameScreen::kScreenName, [](eng::Scene& scene, const eng::ScreenTuning& tuning) {
            GameScreen::Build(scene, tuning, false);
        });
        // Seeded before Play loads the screen, so the opening deal depends on the seed too.
        eng::Random::Seed(static_cast<uint64_t>(seed));
        RealGameBot bot(*engine);
        runs.push_back(bot.Play());
    }
    eng::Log::SetEcho(true);
    auto median = [&](auto field) {
        std::vector<float> values;
        for (const RealRun& run : runs) {
            values.push_back(static_cast<float>(field(run)));
        }
        std::sort(values.begin(), values.end());
        // Eight runs make this index 4, the fifth smallest value.
        return values[values.size() / 2];
    };
    const float served = median([](const RealRun& r) { return r.served; });
    const float minutes = median([](const RealRun& r) { return r.minutes; });
    std::printf(
        "[balance] real game, greedy bot (%d seeds): median served %.0f, actions %.0f, ~%.1f min, points %.0f, "
        "coins %.0f, level %.0f\n",
        seeds, served, median([](const RealRun& r) { return r.actions; }), minutes,
        median([](const RealRun& r) { return r.points; }), median([](const RealRun& r) { return r.coins; }),
        median([](const RealRun& r) { return r.level; }));
    EXPECT_GE(served, 8);
    // These minutes include 0.8 s of thinking per action, so a change to that constant moves this
    // check as well.
    EXPECT_GE(minutes, 3.0f);
}

}  // namespace
}  // namespace tob
