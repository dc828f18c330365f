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
constexpr Step kSteps[] = {
    {-1, 0, eng::Key::Up}, {1, 0, eng::Key::Down}, {0, -1, eng::Key::Left}, {0, 1, eng::Key::Right}};

// Below the smallest gap between two worths: ties are broken at random, nothing else.
constexpr float kTieSpread = 0.5f;
// The cautious bot's last resorts sit below anything else beside the chef.
constexpr float kCautiousLastResort = -500.0f;
// How much more the cautious bot makes of a guest about to run out (urgency 1: its last move),
// and of the food such a guest still waits for.
constexpr float kCautiousServeUrgency = 150.0f;
constexpr float kCautiousFoodUrgency = 80.0f;
// A heart, when hurt, is worth this much more for each share of health lost: at one heart of
// three it beats serving a guest that can wait.
constexpr float kCautiousHeartPerLostShare = 240.0f;
// Per card beside the place stepped to that the chef would not want to take next (a hazard or
// a guest it cannot fill), and for a place with no other card beside it worth taking.
constexpr float kCautiousRiskyNeighbour = 15.0f;
constexpr float kCautiousCornered = 60.0f;

// 1 on a guest's last move, falling as it has more moves left.
float Urgency(const Card& guest) {
    return 1.0f / (1.0f + static_cast<float>(std::max(0, guest.m_currentHazardTime)));
}

}  // namespace

BalanceBot::BalanceBot(Kind kind, uint64_t seed, float noviceErrorShare)
    : m_kind(kind), m_errorShare(std::clamp(noviceErrorShare, 0.0f, 1.0f)), m_state(seed ^ 0x5DEECE66Dull) {
}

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
    const float worth = GreedyWorth(view);
    return m_kind == Kind::Cautious ? worth + CautiousShift(chef, registry, card, view) : worth;
}

bool BalanceBot::Risky(const Hero& chef, Card& card) {
    if (card.GetEntity() == ActiveEntity::Hazard) {
        return true;
    }
    Guest* guest = card.GetEntity() == ActiveEntity::Guest ? card.GetGuest() : nullptr;
    return guest && !CanFill(chef, *guest);
}

float BalanceBot::CautiousShift(const Hero& chef, const CardRepository& registry, Card& card, const BotView& view) {
    float shift = 0;
    switch (view.kind) {
        case BotView::Kind::Hazard:
            return kCautiousLastResort;
        case BotView::Kind::Guest:
            if (!view.servable) {
                return kCautiousLastResort;
            }
            shift += kCautiousServeUrgency * Urgency(card);
            break;
        case BotView::Kind::Food: {
            // The food that the guest closest to running out still waits for comes first.
            Food* food = card.GetFood();
            float most = 0;
            for (Card* other : registry.LiveCards()) {
                Guest* guest = other->GetEntity() == ActiveEntity::Guest ? other->GetGuest() : nullptr;
                if (!food || !guest) {
                    continue;
                }
                const std::string* kinds[] = {&guest->m_item1FoodType, &guest->m_item2FoodType,
                                              &guest->m_item3FoodType};
                const int amounts[] = {guest->m_item1FoodAmount, guest->m_item2FoodAmount, guest->m_item3FoodAmount};
                for (int i = 0; i < guest->m_totalFoodItems && i < 3; ++i) {
                    if (*kinds[i] == food->Name && chef.GetFoodAmount(food->Name) < amounts[i]) {
                        most = std::max(most, Urgency(*other));
                    }
                }
            }
            shift += kCautiousFoodUrgency * most;
            break;
        }
        case BotView::Kind::Reward:
            if (view.heart && view.hurt && chef.MaxHealth > 0) {
                const float lost =
                    static_cast<float>(chef.MaxHealth - chef.Health) / static_cast<float>(chef.MaxHealth);
                shift += kCautiousHeartPerLostShare * lost;
            }
            break;
        default:
            break;
    }
    // One move ahead: rather not step where the next move has only bad cards to take.
    const MapPoint from = chef.MapPosition();
    const MapPoint to = card.MapPosition;
    int risky = 0;
    int safe = 0;
    for (const Step& step : kSteps) {
        const MapPoint next{to.x + static_cast<float>(step.dRow), to.y + static_cast<float>(step.dCol)};
        if (next.x == from.x && next.y == from.y) {
            // Where the chef stands now gets a new card, unknown yet: it does not count.
            continue;
        }
        Card* beyond = registry.GetCardAtPoint(next);
        if (!beyond) {
            continue;
        }
        ++(Risky(chef, *beyond) ? risky : safe);
    }
    shift -= kCautiousRiskyNeighbour * static_cast<float>(risky);
    if (safe == 0) {
        shift -= kCautiousCornered;
    }
    return shift;
}

std::optional<eng::Key> BalanceBot::ChooseKey(const Hero& chef, const CardRepository& registry) {
    const MapPoint at = chef.MapPosition();
    std::optional<eng::Key> choice;
    std::vector<eng::Key> beside;
    float best = -1e9f;
    for (const Step& step : kSteps) {
        Card* card =
            registry.GetCardAtPoint({at.x + static_cast<float>(step.dRow), at.y + static_cast<float>(step.dCol)});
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
    // A novice that never errs draws nothing more, and plays exactly as the greedy bot.
    if (m_kind == Kind::Novice && m_errorShare > 0 && !beside.empty() && Unit() < m_errorShare) {
        return beside[Next() % beside.size()];
    }
    return choice;
}

}  // namespace tob
