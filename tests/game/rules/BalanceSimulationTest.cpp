// A seeded greedy bot plays the progression rules (pacing, orders, rewards) on a 3-by-3 board that
// slides and refills as the game's does, with the tuning the game screen ships. It judges whether
// a first run is fair: a new player should serve several guests and last a few minutes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>

#include "data/DataSources.h"
#include "data/HeroData.h"
#include "data/HeroRepository.h"
#include "game/cards/Guest.h"
#include "game/rules/PacingSystem.h"
#include "game/rules/RewardManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "support/GreedyBot.h"
#include "support/SceneDriver.h"

namespace tob {
namespace {

// Rough seconds of one action as a player sees it: the animations of the rules plus a moment to
// choose (a plain move takes 0.1 + 0.5 s, a serve t × m + 3 s and 0.75 s of moving).
constexpr float kThinkSeconds = 0.8f;
constexpr float kMoveSeconds = 0.6f;
constexpr float kServeExtraSeconds = 3.2f;
constexpr float kCookieSeconds = 1.2f;
constexpr float kRewardExtraSeconds = 1.0f;
constexpr float kHazardExtraSeconds = 0.6f;
// Stops a run in which the bot never loses, so that the test ends.
constexpr int kMaxActions = 3000;

enum class Kind { Empty, Chef, Food, Guest, Hazard, Cookie, Reward };

// One square of the board. Which fields count depends on the kind: food and amount for Food,
// order, lines and the timers for Guest, the timers for Hazard, reward and amount for Reward. The
// others keep their defaults.
struct Cell {
    Kind kind = Kind::Empty;
    std::string food;
    int amount = 0;
    // The first entries, as many as lines says, are the order. Unused ones stay empty with amount
    // 0, which lets Serve hand all three amounts to the reward rules.
    std::array<std::pair<std::string, int>, 3> order{};
    int lines = 0;
    // Moves left before the cell runs out. A cell at 0 lasts until the next move, so a timer of 2
    // goes to 1, then 0, and expires on the third move.
    int timer = 0;
    int maxTimer = 0;
    std::string reward;
};

// The tally of one run. Refused guests, expired guests and hazard hits are kept apart, though each
// costs one health, so the printout can show what ends the runs.
struct RunResult {
    int moves = 0;
    int served = 0;
    int refused = 0;
    int expired = 0;
    int hazardHits = 0;
    int points = 0;
    int coins = 0;
    int level = 1;
    float seconds = 0;
};

// Plays a run without the real board. Run fills the squares and repeats Act, which picks a
// neighbour of the chef, applies what is on it and hands over to Slide. Slide moves the row or
// column along, fires the move event, ticks the timers and refills the gaps through Generate.
class Simulation {
public:
    Simulation(eng::Scene& scene, const nlohmann::json& tuning, const HeroData& chef, float randomMoveChance)
        : m_scene(scene), m_chef(chef), m_randomMoveChance(randomMoveChance) {
        m_pacing = PacingSystem::Instance();
        // A missing section becomes an empty object instead of an error.
        m_pacing->Configure(tuning.value("PacingSystem", nlohmann::json::object()));
        m_pacing->SetMoveEvent(&m_moves);
        m_rewards = RewardManager::Instance();
        m_rewards->Configure(tuning.value("RewardManager", nlohmann::json::object()));
        // One hidden guest serves as the drawing machine for orders. Its result is copied into a
        // cell, so the board needs no guest objects.
        m_guestObject = scene.CreateObject("SimGuest");
        m_guest = m_guestObject->AddComponent<Guest>();
    }

    RunResult Run() {
        // The pacing system must be started, and the chef's buffs applied, before the board is
        // filled, because Generate takes its ranges, timers and amounts from there.
        m_pacing->StartPacingSystem();
        m_rewards->ResetScore();
        m_rewards->InitializeHeroRewardManagerBuffs(m_chef);
        m_pacing->InitializeHeroBuffStats(m_chef);
        m_health = m_chef.health;
        m_maxHealth = m_chef.health;
        m_have.clear();
        m_board = {};
        m_chefRow = 1;
        m_chefCol = 1;
        At(1, 1).kind = Kind::Chef;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                // Skips the middle, where the chef already stands.
                if (r != 1 || c != 1) {
                    Generate(At(r, c));
                }
            }
        }
        RunResult result;
        for (int action = 0; action < kMaxActions && m_health > 0; ++action) {
            Act(result);
        }
        result.points = m_points;
        // The level is read before the reset, which would otherwise wipe the value being reported.
        result.level = m_pacing->CurrentPacingLevel();
        m_pacing->ResetPacing();
        m_points = 0;
        return result;
    }

private:
    Cell& At(int r, int c) {
        // Squares are stored row by row: row 2, column 1 is 2 * 3 + 1 = slot 7.
        return m_board[static_cast<size_t>(r * 3 + c)];
    }
    static bool OnBoard(int r, int c) {
        return r >= 0 && r < 3 && c >= 0 && c < 3;
    }

    // Refills a square from a single roll. The cookie, hazard and guest ranges are tried in that
    // order with both ends included; the first that holds the roll wins, and a roll outside all
    // three gives food.
    void Generate(Cell& cell) {
        cell = {};
        // The upper end is left out, so the roll is 1 to 99.
        const int roll = eng::Random::RangeExclusive(1, 100);
        auto in = [roll](int low, int high) { return roll >= low && roll <= high; };
        if (in(m_pacing->CookieMinStat(), m_pacing->CookieMaxStat())) {
            cell.kind = Kind::Cookie;
        } else if (in(m_pacing->HazardMinStat(), m_pacing->HazardMaxStat())) {
            cell.kind = Kind::Hazard;
            cell.timer = cell.maxTimer = m_pacing->GetHazardTimer();
        } else if (in(m_pacing->GuestMinStat(), m_pacing->GuestMaxStat())) {
            cell.kind = Kind::Guest;
            // The guest is shared between cells. Without this, a one-line order could carry the
            // second and third foods of an earlier draw into the cell.
            m_guest->m_item2FoodType.clear();
            m_guest->m_item3FoodType.clear();
            m_guest->m_item2FoodAmount = m_guest->m_item3FoodAmount = 0;
            m_guest->TestGuestInitialize();
            cell.lines = m_guest->TotalFoodTypes();
            cell.order = {{{m_guest->m_item1FoodType, m_guest->m_item1FoodAmount},
                           {m_guest->m_item2FoodType, m_guest->m_item2FoodAmount},
                           {m_guest->m_item3FoodType, m_guest->m_item3FoodAmount}}};
            // The starting value is kept beside the running timer because Serve needs the share of
            // patience left.
            cell.timer = cell.maxTimer = m_pacing->GetGuestTimer();
        } else {
            cell.kind = Kind::Food;
            cell.food = m_pacing->GetAvailableFoodType();
            cell.amount = m_pacing->GetFoodAmount();
        }
    }

    // True when the food held covers each line in full. A food never collected counts as 0:
    // holding 2 HaGow, an order of 2 HaGow and 1 EggTart fails on the second line. Looking up with
    // find keeps the map unchanged.
    bool CanServe(const Cell& guest) const {
        for (int i = 0; i < guest.lines; ++i) {
            auto it = m_have.find(guest.order[static_cast<size_t>(i)].first);
            if ((it == m_have.end() ? 0 : it->second) < guest.order[static_cast<size_t>(i)].second) {
                return false;
            }
        }
        return true;
    }

    // Units of a food still missing for all the guests on the board together, never below 0. With
    // two guests asking for 2 and 1 HaGow and 1 held, the answer is 3 - 1 = 2.
    int Need(const std::string& food) const {
        int wanted = 0;
        for (const Cell& cell : m_board) {
            if (cell.kind != Kind::Guest) {
                continue;
            }
            for (int i = 0; i < cell.lines; ++i) {
                if (cell.order[static_cast<size_t>(i)].first == food) {
                    wanted += cell.order[static_cast<size_t>(i)].second;
                }
            }
        }
        auto it = m_have.find(food);
        return std::max(0, wanted - (it == m_have.end() ? 0 : it->second));
    }

    // Translates a square into the view shared by the test bots and leaves the judgement to
    // GreedyWorth, so the preferences are not repeated here.
    float Score(const Cell& cell) const {
        using View = testing_support::BotView;
        View view;
        switch (cell.kind) {
            case Kind::Food:
                view.kind = View::Kind::Food;
                // Units beyond the need earn nothing extra: a square of 5 counts as 2 when 2 are
                // missing.
                view.neededUnits = std::min(cell.amount, Need(cell.food));
                break;
            case Kind::Guest:
                view.kind = View::Kind::Guest;
                view.servable = CanServe(cell);
                // At 0 the guest leaves on the next move, so this is the last chance to serve.
                view.outOfPatience = cell.timer == 0;
                break;
            case Kind::Hazard:
                view.kind = View::Kind::Hazard;
                break;
            case Kind::Cookie:
                view.kind = View::Kind::Cookie;
                break;
            case Kind::Reward:
                view.kind = View::Kind::Reward;
                view.heart = cell.reward == "Heart";
                view.hurt = m_health < m_maxHealth;
                break;
            case Kind::Empty:
                view.kind = View::Kind::Empty;
                break;
            // Act scores the chef's neighbours, never his own square, so the view can keep its
            // defaults here.
            case Kind::Chef:
                break;
        }
        return testing_support::GreedyWorth(view);
    }

    // One turn: choose a neighbouring square, apply it, then slide. Two cases skip the slide, a
    // freshly opened cookie and the loss of the last health.
    void Act(RunResult& result) {
        static const int kDirections[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        std::vector<std::pair<int, int>> options;
        for (const auto& d : kDirections) {
            if (OnBoard(m_chefRow + d[0], m_chefCol + d[1])) {
                options.emplace_back(d[0], d[1]);
            }
        }
        // The list is never empty, as even a corner of the board has two neighbours.
        std::pair<int, int> choice = options.front();
        // The number is drawn on each action, whatever the chance. Below the chance, any neighbour
        // is as likely as another, even a harmful one.
        if (eng::Random::Value() < m_randomMoveChance) {
            choice = options[static_cast<size_t>(eng::Random::RangeExclusive(0, static_cast<int>(options.size())))];
        } else {
            float best = -1e9f;
            for (const auto& option : options) {
                const float score = Score(At(m_chefRow + option.first, m_chefCol + option.second));
                // A tie keeps the earlier option, in the order up, down, left, right.
                if (score > best) {
                    best = score;
                    choice = option;
                }
            }
        }
        const int tr = m_chefRow + choice.first;
        const int tc = m_chefCol + choice.second;
        // This is the square itself and not a copy. Slide writes the chef over it, so its contents
        // have to be used before that.
        Cell& target = At(tr, tc);
        result.seconds += kThinkSeconds;
        switch (target.kind) {
            case Kind::Food:
                m_have[target.food] += target.amount;
                break;
            case Kind::Guest:
                Serve(target, result);
                break;
            case Kind::Hazard:
                --m_health;
                ++result.hazardHits;
                result.seconds += kHazardExtraSeconds;
                break;
            case Kind::Cookie: {
                const std::string kind = m_rewards->CalculateFortuneCookieDrop();
                // An opened cookie turns into its reward on the spot and the turn ends. No move is
                // counted and no timer ticks; the bot needs another action to collect it.
                target.kind = Kind::Reward;
                target.reward = kind;
                const int level = m_pacing->CurrentPacingLevel();
                // A heart is worth 1 at any level, while coins and points depend on the pacing
                // level. Any other kind is treated as points, here and when it is collected.
                target.amount = kind == "Heart"  ? 1
                                : kind == "Coin" ? m_rewards->CalculateFortuneCoinAmount(level)
                                                 : m_rewards->CalculateFortunePointAmount(level);
                result.seconds += kCookieSeconds;
                return;  // the chef stays
            }
            case Kind::Reward:
                if (target.reward == "Heart") {
                    m_health = std::min(m_maxHealth, m_health + target.amount);
                } else if (target.reward == "Coin") {
                    result.coins += target.amount;
                } else {
                    m_points += target.amount;
                }
                result.seconds += kRewardExtraSeconds;
                break;
            case Kind::Empty:
            case Kind::Chef:
                break;
        }
        // A fatal hit ends the turn before the slide, so it adds no move and the remaining guests
        // do not lose patience.
        if (m_health <= 0) {
            return;
        }
        Slide(choice.first, choice.second, result);
    }

    // Settles a visit to a guest. The food is taken even when it falls short: asked for 3 with 2
    // held, the count drops to 0, one health is lost and the combo is reset.
    void Serve(Cell& guest, RunResult& result) {
        // Decided before the loop below takes the food, since afterwards the counts would no
        // longer show what was there.
        const bool success = CanServe(guest);
        int largest = 0;
        for (int i = 0; i < guest.lines; ++i) {
            auto& [food, units] = guest.order[static_cast<size_t>(i)];
            int& have = m_have[food];
            have = std::max(0, have - units);
            largest = std::max(largest, units);
        }
        // The lines are handed over side by side, so the largest sets the time: lines of 1 and 3
        // take 3.2 + 0.3 = 3.5 seconds.
        result.seconds += kServeExtraSeconds + 0.1f * static_cast<float>(largest);
        if (!success) {
            --m_health;
            ++result.refused;
            m_rewards->ResetCombo();
            return;
        }
        // Share of patience left, such as 3 of 12 giving 0.25. The casts matter, as whole-number
        // division would give 0 for anything below the full timer.
        const float ratio = static_cast<float>(guest.timer) / static_cast<float>(guest.maxTimer);
        m_rewards->CalculateAddedPoints(ratio, guest.order[0].second, guest.order[1].second, guest.order[2].second);
        m_rewards->CalculateCoinsGained(guest.order[0].second, guest.order[1].second, guest.order[2].second);
        // Raised after the points and coins are worked out, so this serve is counted with the
        // combo that came before it.
        m_rewards->IncreaseCombo();
        ++result.served;
        m_points += m_rewards->AddedScoreValue();
        result.coins += m_rewards->AddedCoins();
    }

    // Moves the chef one step and pulls the squares behind him along. From the middle going up,
    // the chef lands on row 0, the square from row 2 comes up to row 1, and row 2 is left to be
    // refilled.
    void Slide(int dr, int dc, RunResult& result) {
        ++result.moves;
        result.seconds += kMoveSeconds;
        At(m_chefRow + dr, m_chefCol + dc) = At(m_chefRow, m_chefCol);
        int r = m_chefRow;
        int c = m_chefCol;
        m_chefRow += dr;
        m_chefCol += dc;
        // Walks away from the direction of travel, copying from behind, so no square is
        // overwritten before it has been copied. If the chef started at the edge, the loop does
        // nothing and his old square is the gap.
        while (OnBoard(r - dr, c - dc)) {
            At(r, c) = At(r - dr, c - dc);
            r -= dr;
            c -= dc;
        }
        At(r, c) = {};
        // The move event: the pacing system counts first (it subscribed first), then the timers.
        m_moves.Invoke();
        // Expired squares are noted here and refilled after the pass, so a new guest does not lose
        // a move of patience at once.
        std::vector<int> expiredSlots;
        for (int i = 0; i < 9; ++i) {
            Cell& cell = m_board[static_cast<size_t>(i)];
            if (i == r * 3 + c || (cell.kind != Kind::Guest && cell.kind != Kind::Hazard)) {
                continue;
            }
            // An expired guest costs one health. An expired hazard just gives way to something
            // new.
            if (cell.timer <= 0) {
                expiredSlots.push_back(i);
                if (cell.kind == Kind::Guest) {
                    --m_health;
                    ++result.expired;
                }
            } else {
                --cell.timer;
            }
        }
        // The gap is filled after the timers have ticked, so the newcomer starts with its full
        // timer.
        Generate(At(r, c));
        if (m_health <= 0) {
            return;
        }
        for (int slot : expiredSlots) {
            Generate(m_board[static_cast<size_t>(slot)]);
        }
    }

    eng::Scene& m_scene;
    // Held by reference, so the chef record must outlive the simulation.
    const HeroData& m_chef;
    float m_randomMoveChance;
    eng::Event<> m_moves{"simulated moves"};
    PacingSystem* m_pacing = nullptr;
    RewardManager* m_rewards = nullptr;
    eng::GameObject* m_guestObject = nullptr;
    Guest* m_guest = nullptr;
    std::array<Cell, 9> m_board{};
    // Units held by food key; a missing key means none.
    std::map<std::string, int> m_have;
    int m_chefRow = 1;
    int m_chefCol = 1;
    int m_health = 0;
    int m_maxHealth = 0;
    int m_points = 0;
};

struct Summary {
    float medianServed, medianMoves, medianMinutes, medianPoints, medianCoins, medianLevel;
    float shareUnder3Served;
};

// Sorts a copy of one value from each run and takes the middle, leaving the runs in their order.
// An even count takes the upper of the two middle values: with 200 runs that is index 100, the
// 101st smallest. The list must not be empty.
template <typename F>
float Median(std::vector<RunResult>& runs, F field) {
    std::vector<float> values;
    for (const RunResult& run : runs) {
        values.push_back(static_cast<float>(field(run)));
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

class BalanceSimulation : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetEcho(false);
        // The sources get a plain pointer, so the fixture owns the resources and TearDown resets
        // the sources before they are freed.
        resources = std::make_unique<eng::Resources>(TOBBERLY_TEST_ASSETS);
        DataSources sources;
        sources.Assets = resources.get();
        DataSources::Use(sources);
        std::ifstream file(std::string(TOBBERLY_TEST_ASSETS) + "/screens/Game.progression.json");
        tuning = nlohmann::json::parse(file);
        auto heroes = HeroRepository::Instance()->GetHeroesByPrecedence();
        // Stops here when no hero is found, since front() on an empty list is undefined.
        ASSERT_FALSE(heroes.empty());
        chef = heroes.front()->Project();
    }
    void TearDown() override {
        DataSources::Reset();
        eng::Log::SetEcho(true);
    }

    // Plays one run for each seed from 1 up and sums them up by medians, so a few extreme runs do
    // not sway the result. Both bots meet the same seeds, and a repeated test gives the same
    // figures. At least one run is needed.
    Summary Play(float randomMoveChance, int runs, const char* label) {
        std::vector<RunResult> results;
        for (int seed = 1; seed <= runs; ++seed) {
            eng::Random::Seed(static_cast<uint64_t>(seed));
            // A new simulation per seed starts with an empty stock and a fresh board.
            Simulation simulation(driver.scene, tuning, chef, randomMoveChance);
            results.push_back(simulation.Run());
        }
        Summary s{};
        s.medianServed = Median(results, [](const RunResult& r) { return r.served; });
        s.medianMoves = Median(results, [](const RunResult& r) { return r.moves; });
        s.medianMinutes = Median(results, [](const RunResult& r) { return r.seconds / 60.0f; });
        s.medianPoints = Median(results, [](const RunResult& r) { return r.points; });
        s.medianCoins = Median(results, [](const RunResult& r) { return r.coins; });
        s.medianLevel = Median(results, [](const RunResult& r) { return r.level; });
        // Counts runs with 0, 1 or 2 guests served. With 60 such runs out of 200 the share is 0.3.
        const auto few = std::count_if(results.begin(), results.end(), [](const RunResult& r) { return r.served < 3; });
        s.shareUnder3Served = static_cast<float>(few) / static_cast<float>(runs);
        // The medians of the losses go to the printout alone and are not part of the returned
        // summary.
        const float refused = Median(results, [](const RunResult& r) { return r.refused; });
        const float expired = Median(results, [](const RunResult& r) { return r.expired; });
        const float hazards = Median(results, [](const RunResult& r) { return r.hazardHits; });
        std::printf(
            "[balance] %s (%d seeds, chef %s): median served %.0f, moves %.0f, ~%.1f min, points %.0f, "
            "coins %.0f, level %.0f; losses: refused %.0f, expired %.0f, hazards %.0f; under 3 served: %.0f%%\n",
            label, runs, chef.name.c_str(), s.medianServed, s.medianMoves, s.medianMinutes, s.medianPoints,
            s.medianCoins, s.medianLevel, refused, expired, hazards, 100.0f * s.shareUnder3Served);
        return s;
    }

    testing_support::SceneDriver driver;
    std::unique_ptr<eng::Resources> resources;
    nlohmann::json tuning;
    HeroData chef;
};

TEST_F(BalanceSimulation, AFirstRunServesSeveralGuestsAndLastsAFewMinutes) {
    const Summary careful = Play(0.0f, 200, "greedy bot");
    // About a third of the novice's actions ignore the scores, which stands in for a player still
    // learning. The limits are therefore lower than for the careful bot.
    const Summary novice = Play(0.35f, 200, "novice bot (35% random moves)");
    EXPECT_GE(novice.medianServed, 4);
    EXPECT_GE(novice.medianMinutes, 2.0f);
    // Allows up to 60 of the 200 novice runs to end with fewer than three guests served.
    EXPECT_LE(novice.shareUnder3Served, 0.3f);
    EXPECT_GE(careful.medianServed, 8);
    EXPECT_GE(careful.medianMinutes, 3.0f);
    // Runs end: the pacing makes a run harder until even careful play loses.
    EXPECT_LE(careful.medianMinutes, 20.0f);
}

}  // namespace
}  // namespace tob
