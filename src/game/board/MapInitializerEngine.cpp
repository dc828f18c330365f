/*
 * Turns a random roll into the content of a card and swaps an opened fortune cookie for its
 * reward. GenerateCard draws the roll, KindForRoll maps it to a kind using the pacing system's
 * settings, and the matching Create method fetches a record, obtains an entity object, fills its
 * component and hands both to the card. The Convert methods share ConvertCookie, which refills the
 * entity it is given instead of making a new one. Records are checked before anything is built, so
 * a failed lookup logs an error and leaves no stray object in the scene.
 */
#include "game/board/MapInitializerEngine.h"

#include "data/FoodRepository.h"
#include "data/GuestRepository.h"
#include "data/HazardRepository.h"
#include "data/HeroRepository.h"
#include "data/ItemRepository.h"
#include "game/cards/Card.h"
#include "game/cards/Extensions.h"
#include "game/cards/Food.h"
#include "game/cards/Guest.h"
#include "game/cards/Hazards.h"
#include "game/cards/Item.h"
#include "game/rules/PacingSystem.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace tob {

namespace {

bool InWindow(int roll, int floor, int ceiling) {
    return Extensions::IsBetween(roll, floor, ceiling);
}

// Gives the active chef's item filter for the food lookup, or a default-constructed list when
// there is no hero repository or no active chef, so the caller needs no null check.
SharedList<std::string> CurrentItemFilter() {
    HeroRepository* heroes = HeroRepository::Instance();
    if (!heroes) {
        return {};
    }
    std::shared_ptr<const HeroData> chef = heroes->GetCurrentActiveHero();
    return chef ? chef->itemFilter : SharedList<std::string>{};
}

}  // namespace

GeneratedCardKind MapInitializerEngine::KindForRoll(int roll, const PacingSystem& pacing) {
    if (pacing.IsTutorial()) {
        // The force flags count only in tutorial mode and win over any roll; if both are set, the
        // guest comes first.
        if (pacing.ForceGuestSpawn()) {
            return GeneratedCardKind::Guest;
        }
        if (pacing.ForceFoodSpawn()) {
            return GeneratedCardKind::Food;
        }
        // Because the first matching window wins, overlaps favour the earlier test: if the cookie
        // window were 1 to 5 and the hazard window 5 to 10, a roll of 5 would make a cookie.
        if (InWindow(roll, pacing.TutorialCookieMinStat(), pacing.TutorialCookieMaxStat())) {
            return GeneratedCardKind::FortuneCookie;
        }
        if (InWindow(roll, pacing.TutorialHazardMinStat(), pacing.TutorialHazardMaxStat())) {
            return GeneratedCardKind::Hazard;
        }
        if (InWindow(roll, pacing.TutorialGuestMinStat(), pacing.TutorialGuestMaxStat())) {
            return GeneratedCardKind::Guest;
        }
        return GeneratedCardKind::Food;
    }
    if (InWindow(roll, pacing.CookieMinStat(), pacing.CookieMaxStat())) {
        return GeneratedCardKind::FortuneCookie;
    }
    if (InWindow(roll, pacing.HazardMinStat(), pacing.HazardMaxStat())) {
        return GeneratedCardKind::Hazard;
    }
    if (InWindow(roll, pacing.GuestMinStat(), pacing.GuestMaxStat())) {
        return GeneratedCardKind::Guest;
    }
    return GeneratedCardKind::Food;
}

// The returned kind is the one decided on, even if the Create method found no record and left the
// card empty, so it does not prove that an entity exists.
GeneratedCardKind MapInitializerEngine::GenerateCard(Card* cardOnMap) {
    // Drawn before the pacing system is consulted, so a roll is used up for each card even when a
    // tutorial flag forces the kind or no pacing system exists.
    const int roll = eng::Random::RangeExclusive(kRollMin, kRollMaxExclusive);
    PacingSystem* pacing = PacingSystem::Instance();
    const GeneratedCardKind kind = pacing ? KindForRoll(roll, *pacing) : GeneratedCardKind::Food;
    switch (kind) {
        case GeneratedCardKind::FortuneCookie:
            CreateFortuneCookie(cardOnMap);
            break;
        case GeneratedCardKind::Hazard:
            CreateHazard(cardOnMap);
            break;
        case GeneratedCardKind::Guest:
            CreateGuest(cardOnMap);
            break;
        case GeneratedCardKind::Food:
            // With no pacing system the kind is food as well, so this line also has to supply a
            // food name of its own.
            CreateFood(cardOnMap, pacing ? pacing->GetAvailableFoodType() : std::string(food::kCharSiewBao));
            break;
    }
    return kind;
}

// Falls back to a bare named object when the template is empty or yields nothing. Such an object
// has no entity component, which is why each Create method adds its component if GetComponent
// finds none.
eng::GameObject* MapInitializerEngine::MakeEntityObject(const eng::Template& builder, const char* fallbackName) {
    if (builder) {
        if (eng::GameObject* object = scene().Instantiate(builder)) {
            return object;
        }
    }
    return scene().CreateObject(fallbackName);
}

void MapInitializerEngine::CreateFood(Card* cardOnMap, const std::string& itemName) {
    FoodRepository* foods = FoodRepository::Instance();
    // The lookup takes the chef's filter along with the name, so the record can depend on who is
    // playing.
    std::shared_ptr<const FoodData> record = foods ? foods->GetFoodByName(itemName, CurrentItemFilter()) : nullptr;
    if (!cardOnMap || !record) {
        eng::Log::Error("MapInitializerEngine: no food record \"" + itemName + "\"; the card stays empty");
        return;
    }
    eng::GameObject* object = MakeEntityObject(_itemGameObject, "Food");
    Food* food = object->GetComponent<Food>();
    if (!food) {
        food = object->AddComponent<Food>();
    }
    PacingSystem* pacing = PacingSystem::Instance();
    // The amount is asked for separately from the food type and is 1 without a pacing system.
    const int amount = pacing ? pacing->GetFoodAmount() : 1;
    food->Init(record->value, record->name, record->effect, record->sprite, cardOnMap, amount);
    cardOnMap->Init(food, object);
}

void MapInitializerEngine::CreateGuest(Card* cardOnMap) {
    GuestRepository* guests = GuestRepository::Instance();
    std::shared_ptr<const GuestData> record = guests ? guests->GetGuestByName() : nullptr;
    if (!cardOnMap || !record) {
        eng::Log::Error("MapInitializerEngine: no guest record; the card stays empty");
        return;
    }
    eng::GameObject* object = MakeEntityObject(m_guestGameObject, "Guest");
    Guest* guest = object->GetComponent<Guest>();
    if (!guest) {
        guest = object->AddComponent<Guest>();
    }
    // The guest is filled from its record before the card receives it, so the card's Init is
    // handed a guest that is already set up. The other Create methods keep the same order.
    guest->Init(cardOnMap, *record);
    cardOnMap->Init(guest, object);
}

void MapInitializerEngine::CreateHazard(Card* cardOnMap) {
    HazardRepository* hazards = HazardRepository::Instance();
    std::shared_ptr<const HazardData> record = hazards ? hazards->GetRandomHazard() : nullptr;
    if (!cardOnMap || !record) {
        eng::Log::Error("MapInitializerEngine: no hazard record; the card stays empty");
        return;
    }
    eng::GameObject* object = MakeEntityObject(_itemGameObject, "Hazard");
    Hazards* hazard = object->GetComponent<Hazards>();
    if (!hazard) {
        hazard = object->AddComponent<Hazards>();
    }
    // Set directly because the hazard's Init below takes only the effects and the picture, not the
    // name.
    hazard->Name = record->name;
    hazard->Init(record->healthEffect, record->coinsEffect, record->foodEffect, record->sprite);
    cardOnMap->Init(hazard, object);
}

void MapInitializerEngine::CreateFortuneCookie(Card* cardOnMap) {
    ItemRepository* items = ItemRepository::Instance();
    std::shared_ptr<const ItemData> record = items ? items->GetItemByName(kFortuneCookieName) : nullptr;
    if (!cardOnMap || !record) {
        eng::Log::Error("MapInitializerEngine: no fortune-cookie record; the card stays empty");
        return;
    }
    eng::GameObject* object = MakeEntityObject(_itemGameObject, "FortuneCookie");
    Item* item = object->GetComponent<Item>();
    if (!item) {
        item = object->AddComponent<Item>();
    }
    item->InitFortuneCookie(record->value, record->name, record->effect, record->sprite, cardOnMap);
    // Uses the card's separate cookie entry point, not the Init overloads that take food, guests
    // and hazards. The object itself is the shared item entity, so its Food and Hazards components
    // are present but left unfilled here.
    cardOnMap->InitFortuneCookie(item, object);
}

namespace {

// Common path of the three rewards. The record is empty when the item repository is missing or has
// nothing for the amount; the cookie then stays as it is and the log names the reward that failed.
void ConvertCookie(Card* cardOnMap, eng::GameObject* existingObject, const std::optional<ItemData>& record,
                   const char* rewardName) {
    if (!cardOnMap || !existingObject || !record) {
        eng::Log::Error(std::string("MapInitializerEngine: cannot turn the cookie into its ") + rewardName + " reward");
        return;
    }
    Item* item = existingObject->GetComponent<Item>();
    if (!item) {
        item = existingObject->AddComponent<Item>();
    }
    // Overwrites the cookie's own Item with the reward's values on the same object, so the card
    // keeps one entity throughout. The card is told afterwards, with the reward name to tell
    // coins, hearts and points apart.
    item->Init(record->value, record->name, record->effect, record->sprite, cardOnMap);
    cardOnMap->InitFortuneCookieReward(rewardName, item, existingObject);
}

}  // namespace

void MapInitializerEngine::ConvertCookieToCoin(Card* cardOnMap, eng::GameObject* existingObject, int coinAmount) {
    ItemRepository* items = ItemRepository::Instance();
    ConvertCookie(cardOnMap, existingObject, items ? items->GetCoin(coinAmount) : std::nullopt, Card::kCoinReward);
}

void MapInitializerEngine::ConvertCookieToHP(Card* cardOnMap, eng::GameObject* existingObject, int hpAmount) {
    ItemRepository* items = ItemRepository::Instance();
    ConvertCookie(cardOnMap, existingObject, items ? items->GetHP(hpAmount) : std::nullopt, Card::kHeartReward);
}

void MapInitializerEngine::ConvertCookieToPoints(Card* cardOnMap, eng::GameObject* existingObject, int pointsAmount) {
    ItemRepository* items = ItemRepository::Instance();
    ConvertCookie(cardOnMap, existingObject, items ? items->GetPoints(pointsAmount) : std::nullopt,
                  Card::kPointsReward);
}

}  // namespace tob
