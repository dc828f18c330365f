#include "game/board/BalanceBot.h"

#include <algorithm>

#include "game/cards/Card.h"
#include "game/cards/CardRepository.h"
#include "game/cards/Food.h"
#include "game/cards/Guest.h"
#include "game/cards/Hero.h"
#include "game/cards/Item.h"

namespace tob {

namespace {

struct Step {
    int dRow;
    int dCol;
    eng::Key key;
};
constexpr Step kSteps[] = {{-1, 0, eng::Key::Up}, {1, 0, eng::Key::Down}, {0, -1, eng::Key::Left}, {0, 1, eng::Key::Right}};

// Below the smallest gap between two worths: ties are broken at random, nothing else.
constexpr float kTieSpread = 0.5f;
// The cautious bot's last resorts sit below anything else beside the chef.
constexpr float kCautiousLastResort = -500.0f;
// How much sooner the cautious bot serves a guest with fewer moves left.
constexpr float kCautiousUrgency = 4.0f;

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

float BalanceBot::Unit() {
    return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24);
}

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

int BalanceBot::Wanted(const CardRepository& registry, const std::string& kind) {
    int wanted = 0;
    for (Card* card : registry.LiveCards()) {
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

BotView BalanceBot::View(const Hero& chef, const CardRepository& registry, Card& card) {
    BotView view;
    switch (card.GetEntity()) {
    case ActiveEntity::Guest: {
        Guest* guest = card.GetGuest();
        view.kind = BotView::Kind::Guest;
        view.servable = guest && CanFill(chef, *guest);
        view.outOfPatience = card.m_currentHazardTime == 0;
        break;
    }
    case ActiveEntity::Item: {
        Item* item = card.GetItem();
        const std::string name = item ? item->Name : "";
        view.kind = name == "FortuneCookie" ? BotView::Kind::Cookie : BotView::Kind::Reward;
        view.heart = name == "heart" || name == "Heart";
        view.hurt = chef.Health < chef.MaxHealth;
        break;
    }
    case ActiveEntity::Food: {
        Food* food = card.GetFood();
        view.kind = BotView::Kind::Food;
        if (food) {
            const int need = std::max(0, Wanted(registry, food->Name) - chef.GetFoodAmount(food->Name));
            view.neededUnits = std::min(food->FoodAmount(), need);
        }
        break;
    }
    case ActiveEntity::None:
        view.kind = BotView::Kind::Empty;
        break;
    case ActiveEntity::Hazard:
        view.kind = BotView::Kind::Hazard;
        break;
    default:
        break;
    }
    return view;
}

float BalanceBot::Worth(const Hero& chef, const CardRepository& registry, Card& card) const {
    const BotView view = View(chef, registry, card);
    float worth = GreedyWorth(view);
    if (m_kind == Kind::Cautious) {
        if (view.kind == BotView::Kind::Hazard || (view.kind == BotView::Kind::Guest && !view.servable)) {
            worth += kCautiousLastResort;
        } else if (view.kind == BotView::Kind::Guest) {
            worth += kCautiousUrgency * (1.0f - card.GetTimerPercentage());
        }
    }
    return worth;
}

std::optional<eng::Key> BalanceBot::ChooseKey(const Hero& chef, const CardRepository& registry) {
    const MapPoint at = chef.MapPosition();
    std::optional<eng::Key> choice;
    std::vector<eng::Key> beside;
    float best = -1e9f;
    for (const Step& step : kSteps) {
        Card* card = registry.GetCardAtPoint(
            {at.x + static_cast<float>(step.dRow), at.y + static_cast<float>(step.dCol)});
        if (!card) {
            continue;
        }
        beside.push_back(step.key);
        const float worth = Worth(chef, registry, *card) + kTieSpread * Unit();
        if (worth > best) {
            best = worth;
            choice = step.key;
        }
    }
    if (m_kind == Kind::Novice && !beside.empty() && Unit() < m_errorShare) {
        return beside[Next() % beside.size()];
    }
    return choice;
}

}  // namespace tob
