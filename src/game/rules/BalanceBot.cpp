/*
 * Picks the next key for a simulated player by looking one step ahead. ChooseKey goes over the
 * four cells beside the chef, has Worth rate the card in each against the chef's food and the
 * guests' orders, and returns the key of the best. The cautious kind shifts some of the worths;
 * the novice kind sometimes takes a random neighbour instead. Chance comes from the bot's own
 * seeded state, so the same seed and the same boards give the same keys.
 */
#include "game/rules/BalanceBot.h"

#include <algorithm>

#include "game/cards/Card.h"
#include "game/cards/CardRepository.h"
#include "game/cards/Food.h"
#include "game/cards/Guest.h"
#include "game/cards/Hero.h"

namespace tob {

namespace {

// The row step is added to the map point's x and the column step to its y.
struct Step {
    int dRow;
    int dCol;
    eng::Key key;
};
constexpr Step kSteps[] = {{-1, 0, eng::Key::Up}, {1, 0, eng::Key::Down}, {0, -1, eng::Key::Left}, {0, 1, eng::Key::Right}};

// Worths, higher is better; a tie is broken at random below one step of these.
constexpr int kServe = 100;
constexpr int kWantedFood = 80;
constexpr int kItem = 60;
constexpr int kOtherFood = 40;
constexpr int kEmpty = 30;
constexpr int kUnfillableGuest = 1;
constexpr int kHazard = 0;
constexpr int kTieSpread = 10;
// The cautious bot's last resorts sit below anything else beside the chef.
constexpr int kCautiousLastResort = -50;

}  // namespace

BalanceBot::BalanceBot(Kind kind, uint64_t seed, float noviceErrorShare)
    : m_kind(kind), m_errorShare(std::clamp(noviceErrorShare, 0.0f, 1.0f)), m_state(seed ^ 0x5DEECE66Dull) {}

std::optional<BalanceBot::Kind> BalanceBot::ParseKind(std::string_view name) {
    if (name == "greedy") {
        return Kind::Greedy;
    }
    if (name == "novice") {
        return Kind::Novice;
    }
    if (name == "cautious") {
        return Kind::Cautious;
    }
    return std::nullopt;
}

const char* BalanceBot::KindName(Kind kind) {
    switch (kind) {
    case Kind::Greedy:
        return "greedy";
    case Kind::Novice:
        return "novice";
    case Kind::Cautious:
        return "cautious";
    }
    return "greedy";
}

uint64_t BalanceBot::Next() {
    // splitmix64: the bot's own stream.
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and stays below
// 1. An error share of 0 therefore never errs, and a share of 1 always takes the random pick.
float BalanceBot::Unit() {
    return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24);
}

// Looks at the first m_totalFoodItems lines, at most three. Holding exactly the amount is enough,
// and a guest with no lines counts as fillable.
bool BalanceBot::CanFill(const Hero& chef, const Guest& guest) {
    const std::string* kinds[] = {&guest.m_item1FoodType, &guest.m_item2FoodType, &guest.m_item3FoodType};
    const int amounts[] = {guest.m_item1FoodAmount, guest.m_item2FoodAmount, guest.m_item3FoodAmount};
    for (int i = 0; i < guest.m_totalFoodItems && i < 3; ++i) {
        if (chef.GetFoodAmount(*kinds[i]) < amounts[i]) {
            return false;
        }
    }
    return true;
}

// Gives the largest single order line for the kind, not the sum: lines of 2 and 5 give 5. It is 0
// when no guest on the board names the kind.
int BalanceBot::Wanted(const CardRepository& registry, const std::string& kind) {
    int most = 0;
    for (Card* card : registry.LiveCards()) {
        Guest* guest = card->GetEntity() == ActiveEntity::Guest ? card->GetGuest() : nullptr;
        if (!guest) {
            continue;
        }
        const std::pair<const std::string*, int> lines[] = {{&guest->m_item1FoodType, guest->m_item1FoodAmount},
                                                            {&guest->m_item2FoodType, guest->m_item2FoodAmount},
                                                            {&guest->m_item3FoodType, guest->m_item3FoodAmount}};
        for (const auto& [food, amount] : lines) {
            if (*food == kind) {
                most = std::max(most, amount);
            }
        }
    }
    return most;
}

// For the cautious bot a fillable guest with 0.25 of its timer left is worth 100 + 7 = 107, and
// one with a full timer 100. Its last resorts are -49 for an unfillable guest and -50 for a
// hazard, so the guest still comes first.
int BalanceBot::Worth(const Hero& chef, const CardRepository& registry, Card& card) const {
    const bool cautious = m_kind == Kind::Cautious;
    switch (card.GetEntity()) {
    case ActiveEntity::Guest: {
        Guest* guest = card.GetGuest();
        if (guest && CanFill(chef, *guest)) {
            // The cautious bot serves the guest with the fewest moves left first.
            return cautious ? kServe + static_cast<int>((1.0f - card.GetTimerPercentage()) * kTieSpread) : kServe;
        }
        return cautious ? kCautiousLastResort + kUnfillableGuest : kUnfillableGuest;
    }
    case ActiveEntity::Item:
        return kItem;
    case ActiveEntity::Food: {
        Food* food = card.GetFood();
        // Food stops being wanted once the chef holds as much as the largest line: with 5 held and
        // 5 asked it is worth 40, not 80.
        return food && Wanted(registry, food->Name) > chef.GetFoodAmount(food->Name) ? kWantedFood : kOtherFood;
    }
    case ActiveEntity::None:
        return kEmpty;
    case ActiveEntity::Hazard:
        return cautious ? kCautiousLastResort + kHazard : kHazard;
    default:
        return -1000;
    }
}

std::optional<eng::Key> BalanceBot::ChooseKey(const Hero& chef, const CardRepository& registry) {
    const MapPoint at = chef.MapPosition();
    std::optional<eng::Key> choice;
    std::vector<eng::Key> beside;
    int best = -1000000;
    for (const Step& step : kSteps) {
        Card* card = registry.GetCardAtPoint(
            {at.x + static_cast<float>(step.dRow), at.y + static_cast<float>(step.dCol)});
        if (!card) {
            continue;
        }
        beside.push_back(step.key);
        // The factor leaves room for a random digit: worth 80 becomes 800 to 809, below the 810 of
        // worth 81. If the digits are equal too, the earlier entry of kSteps wins.
        const int worth = Worth(chef, registry, *card) * kTieSpread + static_cast<int>(Next() % kTieSpread);
        if (worth > best) {
            best = worth;
            choice = step.key;
        }
    }
    // Unit comes last in the test, so the other kinds spend no extra draw. The random pick may
    // also hit the best neighbour.
    if (m_kind == Kind::Novice && !beside.empty() && Unit() < m_errorShare) {
        return beside[Next() % beside.size()];
    }
    return choice;
}

}  // namespace tob
