#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "game/cards/Pawn.h"
#include "ui/Labels.h"
#include "platform/Coroutine.h"
#include "platform/Math.h"

namespace tob {

class FoodTrayController;
class Guest;
class Hazards;
class HeroCard;
class Item;
struct HeroData;

// The chef of a game screen: health, the run's points, the seven food counts on the tray and the
// chef's speech. The one place where the chef's numbers change; every change goes to the food
// tray at once. Counts never go below 0; health may (the screen's sequences end the run).
class Hero : public Pawn {
public:
    static constexpr float kSpeechSeconds = 2.0f;
    static constexpr float kStartDialogueDelaySeconds = 2.0f;
    static constexpr float kRewardDisplayWaitSeconds = 1.0f;

    int m_playerNumber = 0;
    // The health this run has lost, by cause (the balance lab reports them).
    int m_healthLostToFailedServes = 0;
    int m_healthLostToExpiredGuests = 0;
    int m_healthLostToHazards = 0;
    int m_points = 0;
    int m_coints = 0;
    std::string Effect;
    eng::Ref<FoodTrayController> m_foodTrayController;
    Label m_hpText;
    int m_charSiewBaoAmount = 0;
    int m_siewMaiAmount = 0;
    int m_haGowAmount = 0;
    int m_eggTartAmount = 0;
    int m_springRollAmount = 0;
    int m_spongeCakeAmount = 0;
    int m_chickenFeetAmount = 0;
    eng::Ref<HeroCard> m_heroCard;

    Hero();
    ~Hero() override;

    // Sets the chef up for a run: health, name, effect, the board card, and the visible object
    // made from the record's `objectlocation` template. `spriteLoc` and `weaponString` are unused.
    void Init(const HeroData& heroData, int health, const std::string& name, const std::string& spriteLoc,
              const std::string& effect, const std::string& weaponString, tob::Card* card);

    // The chef's record for this run (with its upgrade level); null before Init.
    const HeroData* ChefData() const { return m_chefData.get(); }
    void SetChefData(const HeroData& heroData);

    void AddPlayerPoints(int points);
    int GetPlayerPoints() const { return m_points; }
    float GetFoodThrowIntervalTime() const;

    void HeroTakeDamage(int damageamount);
    void HeroFailedServe(Guest* guest, int damageamount);
    void HeroTimerFailedServe(Guest* guest, int damageamount);
    void HeroHazardHit(Hazards* hazard, int damageamount);
    void HeroSuccessfulServe(Guest* guest);
    void HeroSuccessfulServeRewardUI(Guest* guest, float waittime, int coinsgained, int heartAmount);
    void FortuneCookieDialogue();
    void ItemRewardObtained(Item* item);
    // Health := min(Health + value, MaxHealth); returns the gain reported (0 when capped).
    int HeroGainHp(int value);
    void HeroGainPoints(int value);

    // The count of a food key; 0 for a key outside the table.
    int GetFoodAmount(const std::string& foodname) const;
    void CollectFood(const std::string& foodname, int amount, eng::Vec3 cardPosition);
    // Hands over order lines 1 to foodNum (1 to 3; anything else hands over nothing).
    void ServeGuest(Guest* guest, int foodNum);
    void TutorialFoodInitialize(int charsiewbaoamount, int siewmaiamount);

    // Sets a count directly (fixtures); the tray shows it at once.
    void SetFoodAmount(const std::string& foodname, int amount);
    // Sets health (and the maximum) directly (fixtures); the health label follows.
    void SetHealth(int health, std::optional<int> maxHealth = std::nullopt);

    // The state snapshot's "hero" part: position, name, health, points and the seven counts.
    nlohmann::json Snapshot() const;

private:
    int* Counter(const std::string& foodname);
    const int* Counter(const std::string& foodname) const;
    void ShowHealth();
    void CheckFoodItemAmount(const std::string& foodname, int requested, eng::Vec3 position);
    void Speak(int which);
    eng::Task StartDialogue();
    FoodTrayController* Tray() const;

    std::unique_ptr<HeroData> m_chefData;
};

}  // namespace tob
