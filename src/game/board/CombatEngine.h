#pragma once

#include "platform/Math.h"
#include "platform/Object.h"

namespace tob {

class Food;
class Guest;
class Hazards;
class Hero;
class Item;

// Works out what an encounter on the board does to the chef and the entity, triggers its
// feedback, and says how many seconds the caller's next step waits. A component of the game
// screen.
class CombatEngine : public eng::Component {
public:
    static constexpr float kFeedbackSeconds = 0.0f;
    static constexpr float kServeExtraSeconds = 1.0f;
    static constexpr float kRewardSeconds = 1.0f;
    static constexpr float kItemRewardSeconds = 1.0f;
    static constexpr float kExpireFeedbackSeconds = 0.1f;
    static constexpr int kFailedServeDamage = 1;
    static constexpr int kHazardDamage = 1;
    static constexpr int kExpiredGuestDamage = 1;
    static constexpr int kServeHeartsGained = 0;
    static constexpr const char* kHazardSound = "NOGO";

    bool m_successfulServe = false;

    bool IsRecentServeSuccessful() const {
        return m_successfulServe;
    }

    void GrabFood(Hero* hero, Food* food, eng::Vec3 cardPosition);
    // Decides the serve, prices a success, hands the food over; returns the seconds the thrown
    // pieces need (0 when the chef holds none of the ordered food).
    float SuccessfulGuestServe(Hero* hero, Guest* guest);
    float GuestServeFeedback(Hero* hero, Guest* guest);
    float GuestServeReward(Hero* hero, Guest* guest);
    float ItemReward(Hero* hero, Item* item);
    float HazardFeedback(Hero* hero, Hazards* hazard);
    float GuestExpireFeedback(Hero* hero, Guest* guest);
    float TutorialGuestExpireFeedback(Hero* hero, Guest* guest);

private:
    void ShakeCamera();
};

}  // namespace tob
