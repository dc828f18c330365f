/*
 * Gathers the game's state into a JSON object by looking up components in the scene and writing a
 * section only where its component exists. Popups, profile and coins come first and do not depend
 * on a board. Without a MapManager the work ends there, so the busy flags, chef, tray, cards,
 * pacing and reward appear on board screens alone. A reader of the snapshot therefore has to
 * expect absent keys.
 */
#include "app/GameSnapshot.h"

#include <algorithm>
#include <cctype>

#include "data/CoinManager.h"
#include "data/FoodData.h"
#include "data/UserSettingsRepository.h"
#include "game/board/MapInitializerEngine.h"
#include "game/board/MapManager.h"
#include "game/cards/Card.h"
#include "game/cards/CardRepository.h"
#include "game/cards/Food.h"
#include "game/cards/Guest.h"
#include "game/cards/Hazards.h"
#include "game/cards/Hero.h"
#include "game/cards/Item.h"
#include "game/rules/FoodTypeGoal.h"
#include "game/rules/PacingSystem.h"
#include "game/rules/RewardManager.h"
#include "game/tray/FoodTrayController.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "ui/BaseEngine.h"

namespace tob {

namespace {

using json = nlohmann::json;

// Matches the three entries of the order arrays in CardJson, which are indexed below this limit.
constexpr int kMaxOrderLines = 3;

// --- snapshot parts -------------------------------------------------------------------------

json Pair(IntPair pair) {
    // A two-element array with x first, so a range of 2 to 5 reads as [2,5].
    return json::array({pair.x, pair.y});
}

// Raises the first letter of an item's name, so `heart` becomes `Heart`, the spelling the script's
// reward command uses. The cookie's name stays as it is, and an empty name is returned before its
// first letter is touched.
std::string RewardName(const std::string& itemName) {
    if (itemName.empty() || itemName == MapInitializerEngine::kFortuneCookieName) {
        return itemName;
    }
    std::string name = itemName;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold.
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// Position and entity are written for every card; the other keys depend on the entity. When the
// card names a kind but the component is absent, those details are left out and the card is still
// listed.
json CardJson(const Card& card) {
    json c = json::object();
    c["row"] = static_cast<int>(card.MapPosition.x);
    c["col"] = static_cast<int>(card.MapPosition.y);
    c["entity"] = ActiveEntityName(card.GetEntity());
    auto timer = [&]() { return json{{"current", card.m_currentHazardTime}, {"max", card.m_maxHazardTime}}; };
    switch (card.GetEntity()) {
        case ActiveEntity::Food:
            if (Food* food = card.GetFood()) {
                c["name"] = food->Name;
                c["amount"] = food->m_amount;
            }
            break;
        case ActiveEntity::Guest:
            // Stands outside the test for the guest because the timer belongs to the card, so it
            // is written even without the component.
            c["timer"] = timer();
            if (Guest* guest = card.GetGuest()) {
                // Created as an array, so a guest without order lines gives [] and not null.
                json order = json::array();
                const std::string* kinds[] = {&guest->m_item1FoodType, &guest->m_item2FoodType,
                                              &guest->m_item3FoodType};
                const int amounts[] = {guest->m_item1FoodAmount, guest->m_item2FoodAmount, guest->m_item3FoodAmount};
                // The smaller of the two counts keeps the index inside the arrays: a total of 2
                // writes two lines, and a total of 5 would still write three.
                for (int i = 0; i < std::min(guest->m_totalFoodItems, kMaxOrderLines); ++i) {
                    order.push_back({{"food", *kinds[i]}, {"amount", amounts[i]}});
                }
                c["order"] = order;
            }
            break;
        case ActiveEntity::Hazard:
            c["timer"] = timer();
            if (Hazards* hazard = card.GetHazard()) {
                c["name"] = hazard->Name;
            }
            break;
        case ActiveEntity::Item:
            if (Item* item = card.GetItem()) {
                c["name"] = RewardName(item->Name);
                // A cookie gets no `value` key, so a value marks an item that is already a reward.
                if (item->Name != MapInitializerEngine::kFortuneCookieName) {
                    c["value"] = item->Value;
                }
            }
            break;
        // Other entities, the chef among them, are described by position and entity alone.
        default:
            break;
    }
    return c;
}

}  // namespace

void AddGameSnapshot(json& snapshot, eng::Engine& engine) {
    eng::Scene& scene = engine.scene();
    if (BaseEngine* controller = scene.FindObjectOfType<BaseEngine>()) {
        snapshot["popups"] = controller->OpenPopupPaths();
    }
    if (UserSettingsRepository* profile = scene.FindObjectOfType<UserSettingsRepository>()) {
        snapshot["profile"] = profile->UserData.ToJson();
    }
    CoinManager* coins = scene.FindObjectOfType<CoinManager>();
    MapManager* manager = scene.FindObjectOfType<MapManager>();
    if (coins) {
        json c = json::object();
        // Two separate counters: the coin manager's own under `run`, and the saved profile's under
        // `profile`, which is missing when there is no profile.
        c["run"] = coins->Coins;
        if (UserSettingsRepository* profile = scene.FindObjectOfType<UserSettingsRepository>()) {
            c["profile"] = profile->UserData.coins;
        }
        snapshot["coins"] = c;
    }
    // What follows belongs to the board, so other screens finish here with the sections written so
    // far.
    if (!manager) {
        return;
    }
    snapshot["busy"] = manager->m_isBusy;
    snapshot["tutorialBusy"] = manager->m_isTutorialBusy;
    snapshot["dead"] = manager->_deathAlready;

    Hero* hero = manager->Hero.Get();
    // The same fallback that the script's `set hero` commands use to find the chef.
    if (!hero) {
        hero = manager->GetComponent<Hero>();
    }
    if (hero) {
        json h = json::object();
        MapPoint at = hero->MapPosition();
        h["row"] = static_cast<int>(at.x);
        h["col"] = static_cast<int>(at.y);
        h["name"] = hero->Name;
        h["health"] = hero->Health;
        h["maxHealth"] = hero->MaxHealth;
        h["points"] = hero->m_points;
        json food = json::object();
        // Walks the fixed list of food keys, so each key is present whatever its amount.
        for (const char* key : FoodData::kFoodKeys) {
            food[key] = hero->GetFoodAmount(key);
        }
        h["food"] = food;
        snapshot["hero"] = h;
        // These are the figures the tray shows, kept apart from the chef's own above, so a label
        // that lags behind the state can be noticed by comparing the two.
        if (FoodTrayController* tray = hero->m_foodTrayController.Get()) {
            json t = json::object();
            for (const char* key : FoodData::kFoodKeys) {
                t[key] = tray->ShownFoodCount(key);
            }
            t["points"] = tray->ShownPoints();
            t["guests"] = tray->ShownGuests();
            t["health"] = tray->ShownHealth();
            snapshot["tray"] = t;
        }
    }
    if (CardRepository* registry = scene.FindObjectOfType<CardRepository>()) {
        json cards = json::array();
        for (Card* card : registry->LiveCards()) {
            cards.push_back(CardJson(*card));
        }
        snapshot["cards"] = cards;
    }
    if (PacingSystem* pacing = scene.FindObjectOfType<PacingSystem>()) {
        json p = json::object();
        p["level"] = pacing->CurrentPacingLevel();
        p["movesInLevel"] = pacing->MovesLevelUp().currentLevelUpAmount;
        p["levelLength"] = pacing->MovesLevelUp().levelUpAmount;
        const CardTypeSpawnPercentages& shares = pacing->CurrentSpawnPercentages();
        // The cookie's share is keyed `fortuneCookie` here but its window below is keyed `cookie`;
        // a reader has to use both spellings.
        p["percentages"] = {{"fortuneCookie", shares.fortuneCookie},
                            {"hazard", shares.hazard},
                            {"guest", shares.guest},
                            {"food", shares.food}};
        p["windows"] = {{"cookie", Pair(pacing->CookieSpawnRange())},
                        {"hazard", Pair(pacing->HazardSpawnRange())},
                        {"guest", Pair(pacing->GuestSpawnRange())},
                        {"food", Pair(pacing->FoodSpawnRange())}};
        p["guestTimerRange"] = Pair(pacing->CurrentGuestTimerRange());
        p["hazardTimerRange"] = Pair(pacing->CurrentHazardTimerRange());
        json enabled = json::array();
        for (const FoodType& type : pacing->EnabledFoodTypes()) {
            enabled.push_back(FoodKeyOf(type.m_foodType));
        }
        p["enabledFoods"] = enabled;
        snapshot["pacing"] = p;
    }
    if (RewardManager* rewards = scene.FindObjectOfType<RewardManager>()) {
        snapshot["reward"] = {{"combo", rewards->CurrentComboCount()},
                              {"score", rewards->Player1CurrentScore()},
                              {"guestsServed", rewards->Player1ServedGuests()},
                              {"scoreToAdd", rewards->AddedScoreValue()},
                              {"coinsToAdd", rewards->AddedCoins()}};
    }
}

}  // namespace tob
