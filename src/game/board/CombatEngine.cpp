/*
 * Settles what happens when the chef meets food, a guest, an item or a hazard, passing the effects
 * on to the hero, the guest, the reward manager and the camera shake. A guest serve takes three
 * calls in order: SuccessfulGuestServe stores its verdict in m_successfulServe, GuestServeFeedback
 * acts on that verdict, and GuestServeReward pays out a success. The points and coins are worked
 * out in the first call and collected in the last, so another serve must not come between them.
 */
#include "game/board/CombatEngine.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "game/cards/Card.h"
#include "game/cards/Food.h"
#include "game/cards/Guest.h"
#include "game/cards/Hazards.h"
#include "game/cards/Hero.h"
#include "game/cards/Item.h"
#include "game/rules/RewardManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace tob {

namespace {

constexpr int kOrderLines = 3;

}  // namespace

// Looks on the main camera first and then through the whole scene; with no shake component in
// either place it does nothing.
void CombatEngine::ShakeCamera() {
    eng::Camera* camera = eng::Camera::Main(scene());
    eng::CameraShake* shake = camera ? camera->GetComponent<eng::CameraShake>() : nullptr;
    if (!shake) {
        shake = scene().FindObjectOfType<eng::CameraShake>();
    }
    if (shake) {
        shake->Shake();
    }
}

void CombatEngine::GrabFood(Hero* hero, Food* food, eng::Vec3 cardPosition) {
    if (!hero || !food) {
        return;
    }
    hero->CollectFood(food->Name, food->m_amount, cardPosition);
}

float CombatEngine::SuccessfulGuestServe(Hero* hero, Guest* guest) {
    if (!hero || !guest) {
        m_successfulServe = false;
        return 0.0f;
    }
    float interval = hero->GetFoodThrowIntervalTime();
    int lines = guest->m_totalFoodItems;
    const std::array<const std::string*, kOrderLines> kinds = {&guest->m_item1FoodType, &guest->m_item2FoodType,
                                                               &guest->m_item3FoodType};
    const std::array<int, kOrderLines> ordered = {guest->m_item1FoodAmount, guest->m_item2FoodAmount,
                                                  guest->m_item3FoodAmount};
    std::array<int, kOrderLines> have{};
    std::array<int, kOrderLines> shortBy{};
    // Lines past the guest's count keep a difference of zero, so they cannot turn a serve into a
    // failure.
    if (lines >= 1 && lines <= kOrderLines) {
        for (int i = 0; i < lines; ++i) {
            have[i] = hero->GetFoodAmount(*kinds[i]);
            shortBy[i] = have[i] - ordered[i];
        }
    }
    // The worst line decides: with 3 and 1 ordered and 1 and 1 held, the differences are -2 and 0,
    // so the serve fails and the wait below is two throw intervals plus one second.
    int worst = *std::min_element(shortBy.begin(), shortBy.end());
    float seconds = 0.0f;
    if (worst < 0) {
        m_successfulServe = false;
        int held = have[0] + have[1] + have[2];
        if (held >= 1) {
            seconds = interval * static_cast<float>(std::abs(worst)) + kServeExtraSeconds;
        }
        hero->ServeGuest(guest, lines);
        return seconds;
    }
    m_successfulServe = true;
    int most = *std::max_element(ordered.begin(), ordered.end());
    // Priced before the food is handed over; GuestServeReward reads the added score and coins back
    // from the same manager. A guest without a card is priced with a timer ratio of 0.
    if (RewardManager* rewards = RewardManager::Instance()) {
        float ratio = guest->Card ? guest->Card->GetTimerPercentage() : 0.0f;
        rewards->CalculateAddedPoints(ratio, ordered[0], ordered[1], ordered[2]);
        rewards->CalculateCoinsGained(ordered[0], ordered[1], ordered[2]);
    }
    // The largest line sets the wait: an order of 2, 3 and 1 takes three intervals plus one
    // second.
    seconds = interval * static_cast<float>(most) + kServeExtraSeconds;
    hero->ServeGuest(guest, lines);
    return seconds;
}

float CombatEngine::GuestServeFeedback(Hero* hero, Guest* guest) {
    if (!hero || !guest) {
        return kFeedbackSeconds;
    }
    if (m_successfulServe) {
        guest->SuccessfulServe();
        hero->HeroSuccessfulServe(guest);
    } else {
        guest->FailedServe();
        hero->HeroFailedServe(guest, kFailedServeDamage);
        ShakeCamera();
    }
    return kFeedbackSeconds;
}

float CombatEngine::GuestServeReward(Hero* hero, Guest* guest) {
    RewardManager* rewards = RewardManager::Instance();
    // A failed serve or a missing hero resets the combo and adds no wait.
    if (!m_successfulServe || !hero) {
        if (rewards) {
            rewards->ResetCombo();
        }
        return 0.0f;
    }
    if (!rewards) {
        return kRewardSeconds;
    }
    rewards->IncreaseCombo();
    rewards->SetPlayer1ServedGuests(rewards->Player1ServedGuests() + 1);
    hero->AddPlayerPoints(rewards->AddedScoreValue());
    hero->HeroSuccessfulServeRewardUI(guest, kRewardSeconds, rewards->AddedCoins(), kServeHeartsGained);
    return kRewardSeconds;
}

float CombatEngine::ItemReward(Hero* hero, Item* item) {
    hero->ItemRewardObtained(item);
    return kItemRewardSeconds;
}

float CombatEngine::HazardFeedback(Hero* hero, Hazards* hazard) {
    hero->HeroHazardHit(hazard, kHazardDamage);
    if (eng::Engine* engine = eng::Engine::TryGet()) {
        engine->sound().Play(kHazardSound);
    }
    ShakeCamera();
    return kFeedbackSeconds;
}

// The guest may be null, but the hero must be valid, since the damage goes through it.
float CombatEngine::GuestExpireFeedback(Hero* hero, Guest* guest) {
    if (guest) {
        guest->FailedTimeServe();
    }
    hero->HeroTimerFailedServe(guest, kExpiredGuestDamage);
    ShakeCamera();
    return kExpireFeedbackSeconds;
}

// Unlike GuestExpireFeedback, this leaves the hero alone, so an expired guest costs no health
// here.
float CombatEngine::TutorialGuestExpireFeedback(Hero* hero, Guest* guest) {
    if (guest) {
        guest->FailedTimeServe();
    }
    ShakeCamera();
    return kExpireFeedbackSeconds;
}

}  // namespace tob
