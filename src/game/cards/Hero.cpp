/*
 * Keeps the chef's health, points and food counts, and passes each outcome on to the food tray,
 * the chef's card and the sounds. Init must come first, since it stores the chef's record and
 * makes the visible object that speech and hits need. Food is reached through Counter, which turns
 * a food key into the address of one count; collecting, serving and setting all go through it. The
 * number is changed before the tray is told, so the tray gets the new value. The tray is optional:
 * without it the numbers still change, and health is written straight to its label.
 */
#include "game/cards/Hero.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "data/HeroData.h"
#include "game/cards/Card.h"
#include "game/cards/Hazards.h"
#include "game/cards/Item.h"
#include "game/tray/FoodTrayController.h"
#include "game/cards/Guest.h"
#include "game/cards/HeroCard.h"
#include "game/rules/PacingSystem.h"
#include "game/rules/RewardManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace tob {

namespace {
// Selects the dialogue list in Speak, where a value other than kStart or kHappy falls through to
// the angry lines.
enum Speech { kStart, kHappy, kAngry };

// Comparing the sizes first matters, because std::equal with three iterators reads as many
// characters from the second string as the first one has.
bool SameWithoutCase(const std::string& a, const char* b) {
    const std::string other(b);
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, and a plain char
               // may be negative, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Effects start at the visible object; when there is none, the position of the fallback
// component's own object is used.
eng::Vec3 PositionOf(const eng::Ref<eng::GameObject>& visible, const eng::Component& fallback) {
    return visible ? visible->transform().Position() : fallback.transform().Position();
}
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares HeroData,
// and the unique_ptr member needs the full type to delete it.
Hero::Hero() = default;
Hero::~Hero() = default;

void Hero::Init(const HeroData& heroData, int health, const std::string& name, const std::string&,
                const std::string& effect, const std::string&, tob::Card* card) {
    Health = health;
    SetChefData(heroData);
    ShowHealth();
    Effect = effect;
    Name = name;
    // The starting health becomes the maximum, so this must come after Health is set; HeroGainHp
    // caps against it.
    MaxHealth = Health;
    Card = card;

    eng::GameObject* visible = nullptr;
    eng::Engine* engine = eng::Engine::TryGet();
    if (engine && !heroData.objectlocation.empty()) {
        eng::Template builder = engine->resources().LoadTemplate(heroData.objectlocation);
        if (builder) {
            visible = scene().Instantiate(builder);
        }
    }
    // A missing engine, an empty location or a template that does not load all end here with a
    // bare object, so the HeroCard always has something to attach to.
    if (!visible) {
        visible = scene().CreateObject("Chef");
    }
    m_spriteObject = visible;
    m_heroCard = HeroCard::AttachTo(*visible);
    // The opening speech waits 2 seconds, and Speak needs the record and the card set above.
    StartCoroutine(StartDialogue());
}

// Stores a copy, so later changes to the caller's record do not reach this chef. Calling it again
// replaces the record, which ends the life of a pointer taken earlier from ChefData.
void Hero::SetChefData(const HeroData& heroData) {
    m_chefData = std::make_unique<HeroData>(heroData);
}

eng::Task Hero::StartDialogue() {
    co_await eng::WaitSeconds{kStartDialogueDelaySeconds};
    Speak(kStart);
}

// Silent until both the record and the card exist.
void Hero::Speak(int which) {
    if (!m_chefData || !m_heroCard) {
        return;
    }
    const SharedList<std::string>& lines = which == kStart   ? m_chefData->StartDialogue
                                           : which == kHappy ? m_chefData->HappyDialogue
                                                             : m_chefData->AngryDialogue;
    m_heroCard->SelectDialogueLines(lines.Values(), kSpeechSeconds);
}

FoodTrayController* Hero::Tray() const {
    return m_foodTrayController.Get();
}

void Hero::AddPlayerPoints(int points) {
    m_points += points;
}

float Hero::GetFoodThrowIntervalTime() const {
    FoodTrayController* tray = Tray();
    return tray ? tray->GetFoodThrowIntervalTime() : FoodTrayController::kDefaultFoodMoveWaitTime;
}

// Health is not stopped at 0 here: with 1 left, a damage of 2 gives -1. Damage of 0 still brings
// the angry speech but no hit effect.
void Hero::HeroTakeDamage(int damageamount) {
    Speak(kAngry);
    Health -= damageamount;
    ShowHealth();
    if (m_heroCard && damageamount > 0) {
        // Read after the subtraction, so the flag is true for the hit that brings health to 0 or
        // below.
        m_heroCard->ShowHit(Health <= 0);
    }
}

// The loss is booked under its cause at the full damage, even where health drops below 0. The same
// holds for expired guests and hazards. A null guest is allowed and puts the tray's effect at the
// origin.
void Hero::HeroFailedServe(Guest* guest, int damageamount) {
    m_healthLostToFailedServes += damageamount;
    HeroTakeDamage(damageamount);
    if (FoodTrayController* tray = Tray()) {
        tray->FailedServeUI(guest ? guest->SpritePosition() : eng::Vec3{});
    }
}

void Hero::HeroTimerFailedServe(Guest* guest, int damageamount) {
    m_healthLostToExpiredGuests += damageamount;
    HeroTakeDamage(damageamount);
    if (FoodTrayController* tray = Tray()) {
        tray->FailedTimerServeUI(guest ? guest->SpritePosition() : eng::Vec3{});
    }
}

// The damage is the caller's number; the effects stored in the hazard are not read.
void Hero::HeroHazardHit(Hazards* hazard, int damageamount) {
    m_healthLostToHazards += damageamount;
    HeroTakeDamage(damageamount);
    if (FoodTrayController* tray = Tray()) {
        tray->HazardHit(hazard ? PositionOf(hazard->m_spriteObject, *hazard) : eng::Vec3{});
    }
}

// Speech and display only. The food leaves the counts in ServeGuest, and points are added through
// AddPlayerPoints.
void Hero::HeroSuccessfulServe(Guest* guest) {
    Speak(kHappy);
    if (FoodTrayController* tray = Tray()) {
        tray->SuccessfulServeUI(guest ? guest->SpritePosition() : eng::Vec3{});
    }
}

// Hands the tray the chef's running total, not the points of this guest alone. The last argument
// is ignored and 0 is passed in its place.
void Hero::HeroSuccessfulServeRewardUI(Guest* guest, float waittime, int coinsgained, int) {
    if (FoodTrayController* tray = Tray()) {
        tray->SuccessfulRewardUI(guest ? guest->SpritePosition() : eng::Vec3{}, m_points, waittime, coinsgained, 0);
    }
}

void Hero::FortuneCookieDialogue() {
    Speak(kHappy);
}

// The item's name picks the reward, and a name that matches no kind does nothing. Hearts and
// points change the chef's numbers here, while a coin item is only passed to the tray for display.
void Hero::ItemRewardObtained(Item* item) {
    if (!item) {
        return;
    }
    // The item file names its rewards in lower case ("coin"); the reward kinds match either way.
    const eng::Component& holder = item->Card ? static_cast<const eng::Component&>(*item->Card) : *item;
    // Starts from the item's picture; without one, from its board card, and without a card from
    // the item itself.
    const eng::Vec3 position = PositionOf(item->m_spriteObject, holder);
    FoodTrayController* tray = Tray();
    if (SameWithoutCase(item->Name, RewardManager::kCoinReward)) {
        if (tray) {
            tray->CoinRewardUI(position, item->Value);
        }
    } else if (SameWithoutCase(item->Name, RewardManager::kHeartReward)) {
        // Health must be raised before the tray is called, because the tray is given both the new
        // health and the gain.
        const int gained = HeroGainHp(item->Value);
        if (tray) {
            tray->HPRewardUI(position, m_hpText, Health, gained);
        } else {
            SetLabelText(m_hpText, std::to_string(Health));
        }
    } else if (SameWithoutCase(item->Name, RewardManager::kPointsReward)) {
        HeroGainPoints(item->Value);
        if (tray) {
            tray->ScoreRewardUI(position, m_points, kRewardDisplayWaitSeconds);
        }
    }
}

// With Health 4 and MaxHealth 5, a value of 1 gives 5 and returns 1. A value of 2 also gives 5 but
// returns 0, so the result is not the difference in health once the cap is passed.
int Hero::HeroGainHp(int value) {
    const int sum = Health + value;
    if (sum > MaxHealth) {
        Health = MaxHealth;
        return 0;
    }
    Health = sum;
    return value;
}

// The reward manager, when there is one, is told the added value, while the chef keeps the running
// total.
void Hero::HeroGainPoints(int value) {
    if (RewardManager* rewards = RewardManager::Instance()) {
        rewards->SetAddedScoreValue(value);
    }
    m_points += value;
}

// Returns the address of the count so that callers can read and write it in place. A key without a
// food type gives null, which callers must check.
int* Hero::Counter(const std::string& foodname) {
    switch (FoodTypeOfKey(foodname)) {
        case FoodTypeGoal::CharSiewBao:
            return &m_charSiewBaoAmount;
        case FoodTypeGoal::SiuMai:
            return &m_siewMaiAmount;
        case FoodTypeGoal::HarGow:
            return &m_haGowAmount;
        case FoodTypeGoal::EggTart:
            return &m_eggTartAmount;
        case FoodTypeGoal::EggRoll:
            return &m_springRollAmount;
        case FoodTypeGoal::SpongeCake:
            return &m_spongeCakeAmount;
        case FoodTypeGoal::ChickenFeet:
            return &m_chickenFeetAmount;
        case FoodTypeGoal::None:
            break;
    }
    return nullptr;
}

const int* Hero::Counter(const std::string& foodname) const {
    // The cast is harmless because the other overload only picks an address, and the result goes
    // out as a pointer to const.
    return const_cast<Hero*>(this)->Counter(foodname);
}

int Hero::GetFoodAmount(const std::string& foodname) const {
    const int* counter = Counter(foodname);
    return counter ? *counter : 0;
}

namespace {
using TrayOperation = void (FoodTrayController::*)(int, int, eng::Vec3);

// Must cover the same food types as Counter. CollectFood checks only the counter for null and then
// calls through this pointer, so a type added there but not here would call a null member pointer.
TrayOperation CollectOperation(FoodTypeGoal type) {
    switch (type) {
        case FoodTypeGoal::CharSiewBao:
            return &FoodTrayController::CollectCharSiewBao;
        case FoodTypeGoal::SiuMai:
            return &FoodTrayController::CollectSiewMai;
        case FoodTypeGoal::HarGow:
            return &FoodTrayController::CollectHaGow;
        case FoodTypeGoal::EggTart:
            return &FoodTrayController::CollectEggTart;
        case FoodTypeGoal::EggRoll:
            return &FoodTrayController::CollectSpringRoll;
        case FoodTypeGoal::SpongeCake:
            return &FoodTrayController::CollectSpongeCake;
        case FoodTypeGoal::ChickenFeet:
            return &FoodTrayController::CollectChickenFeet;
        case FoodTypeGoal::None:
            break;
    }
    return nullptr;
}

// Paired with Counter in the same way, for CheckFoodItemAmount.
TrayOperation ServeOperation(FoodTypeGoal type) {
    switch (type) {
        case FoodTypeGoal::CharSiewBao:
            return &FoodTrayController::ServeCharSiewBao;
        case FoodTypeGoal::SiuMai:
            return &FoodTrayController::ServeSiewMai;
        case FoodTypeGoal::HarGow:
            return &FoodTrayController::ServeHaGow;
        case FoodTypeGoal::EggTart:
            return &FoodTrayController::ServeEggTart;
        case FoodTypeGoal::EggRoll:
            return &FoodTrayController::ServeSpringRoll;
        case FoodTypeGoal::SpongeCake:
            return &FoodTrayController::ServeSpongeCake;
        case FoodTypeGoal::ChickenFeet:
            return &FoodTrayController::ServeChickenFeet;
        case FoodTypeGoal::None:
            break;
    }
    return nullptr;
}
}  // namespace

// An unknown key changes nothing and plays no sound. The tray gets the new total and the amount
// added: 2 held and 3 collected passes 5 and 3.
void Hero::CollectFood(const std::string& foodname, int amount, eng::Vec3 cardPosition) {
    int* counter = Counter(foodname);
    if (!counter) {
        return;
    }
    *counter += amount;
    if (FoodTrayController* tray = Tray()) {
        (tray->*CollectOperation(FoodTypeOfKey(foodname)))(*counter, amount, cardPosition);
    }
    PlaySound("foodCollect");
}

// Does not test whether the chef holds enough; each line hands over what there is. Whether the
// serve succeeds has to be decided by the caller.
void Hero::ServeGuest(Guest* guest, int foodNum) {
    if (!guest || foodNum < PacingSystem::kMinOrderLines || foodNum > PacingSystem::kMaxOrderLines) {
        return;
    }
    const eng::Vec3 position = guest->SpritePosition();
    CheckFoodItemAmount(guest->m_item1FoodType, guest->m_item1FoodAmount, position);
    if (foodNum >= 2) {
        CheckFoodItemAmount(guest->m_item2FoodType, guest->m_item2FoodAmount, position);
    }
    if (foodNum >= 3) {
        CheckFoodItemAmount(guest->m_item3FoodType, guest->m_item3FoodAmount, position);
    }
}

// Takes one order line from the count without going below 0. With 5 held and 3 requested, 2 remain
// and 3 are served; with 2 held and 3 requested, 0 remain and 2 are served.
void Hero::CheckFoodItemAmount(const std::string& foodname, int requested, eng::Vec3 position) {
    int* counter = Counter(foodname);
    if (!counter) {
        return;
    }
    const int have = *counter;
    int served = requested;
    if (have - requested < 0) {
        *counter = 0;
        served = have;
    } else {
        *counter = have - requested;
    }
    // The tray is given the served number, not the requested one, so it matches what really left
    // the count.
    if (FoodTrayController* tray = Tray()) {
        (tray->*ServeOperation(FoodTypeOfKey(foodname)))(*counter, served, position);
    }
    PlaySound("coin_pickup");
}

// Adds to the counts instead of replacing them, and the tray gets the resulting totals: 1 held
// plus 2 given passes 3.
void Hero::TutorialFoodInitialize(int charsiewbaoamount, int siewmaiamount) {
    m_charSiewBaoAmount += charsiewbaoamount;
    m_siewMaiAmount += siewmaiamount;
    eng::Log::Error("m_char is: " + std::to_string(m_charSiewBaoAmount) + ", m_siew is: " +
                    std::to_string(m_siewMaiAmount));
    eng::Log::Error("charsiew is: " + std::to_string(charsiewbaoamount) + ", siew is: " +
                    std::to_string(siewmaiamount));
    if (FoodTrayController* tray = Tray()) {
        tray->TutorialFoodInitialize(m_charSiewBaoAmount, m_siewMaiAmount);
    }
}

// A negative amount is stored as 0, which keeps the rule that counts never go below it. Unlike
// CollectFood, it plays no sound.
void Hero::SetFoodAmount(const std::string& foodname, int amount) {
    int* counter = Counter(foodname);
    if (!counter) {
        return;
    }
    *counter = std::max(0, amount);
    if (FoodTrayController* tray = Tray()) {
        tray->SetShownFoodCount(foodname, *counter);
    }
}

// The value is taken as given, not capped at the maximum. Leaving maxHealth out keeps the old
// maximum.
void Hero::SetHealth(int health, std::optional<int> maxHealth) {
    Health = health;
    if (maxHealth) {
        MaxHealth = *maxHealth;
    }
    ShowHealth();
}

// With a tray, the label is handed over for the tray to set; otherwise the number is written
// directly.
void Hero::ShowHealth() {
    if (FoodTrayController* tray = Tray()) {
        tray->SetHealthLabel(m_hpText, Health);
    } else {
        SetLabelText(m_hpText, std::to_string(Health));
    }
}

// Builds the food part from the full key list, so a food with a count of 0 is still present. Row
// comes from the map position's x and col from its y.
nlohmann::json Hero::Snapshot() const {
    const MapPoint position = MapPosition();
    nlohmann::json foodCounts = nlohmann::json::object();
    for (std::string_view key : food::kAllKeys) {
        foodCounts[std::string(key)] = GetFoodAmount(std::string(key));
    }
    return {
        {"row", static_cast<int>(position.x)},
        {"col", static_cast<int>(position.y)},
        {"name", Name},
        {"health", Health},
        {"maxHealth", MaxHealth},
        {"points", m_points},
        {"food", foodCounts},
    };
}

}  // namespace tob
