#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Coroutine.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Tween.h"

namespace eng {
class SpriteRenderer;
class WorldText;
}  // namespace eng

namespace tob {

class Food;
class Guest;
class Hazards;
class Hero;
class HeroCardArrows;
class Item;
class Pawn;

// What a card holds. `Enemy` and `Weapon` are never dealt in play.
enum class ActiveEntity : std::int32_t {
    None = 0,
    Enemy = 1,
    Hero = 2,
    Item = 3,
    Weapon = 4,
    Food = 5,
    Guest = 6,
    Hazard = 7,
};

// "None", "Hero", "Food", ...: the name the snapshots and logs use.
const char* ActiveEntityName(ActiveEntity entity);

// A map position: x is the row (0 at the top), y the column (0 at the left). Both always hold
// whole numbers; two positions are equal when both coordinates are.
using MapPoint = eng::Vec2;

// One slot of the 3-by-3 board and whatever stands in it: food, a guest, a hazard, a fortune
// cookie or its reward, or the chef. The card shows its entity's picture, name and numbers, keeps
// the move-counted timer of guests and hazards, and plays its own small animations. Its content
// changes only through the Init family, ResetCard and ResetActiveEntity.
//
// A card holds its entity in two objects: the entity object (m_itemObject), which the card
// destroys when it goes, and the entity's sprite object, re-parented under _entitySprite so it
// goes with the card.
class Card : public eng::Component {
public:
    static constexpr const char* kTag = "Card";

    static constexpr float kMoveSeconds = 0.4f;
    static constexpr float kPlaceScaleSeconds = 0.2f;
    static constexpr float kHeroPlaceScaleSeconds = 0.8f;
    static constexpr float kFlipHalfSeconds = 0.5f;
    static constexpr float kFlipDegrees = 180.0f;
    static constexpr float kDestroyScaleSeconds = 0.2f;
    static constexpr float kFlyShrinkJumpPower = 2.0f;
    static constexpr int kFlyShrinkJumps = 1;
    static constexpr float kFlyShrinkJumpSeconds = 0.3f;
    static constexpr float kFlyShrinkScaleDelaySeconds = 0.2f;
    static constexpr float kFlyShrinkScaleSeconds = 0.2f;
    static constexpr float kShakeSeconds = 0.5f;
    static constexpr float kShakeStrength = 0.1f;
    static constexpr int kShakeVibrato = 20;
    static constexpr float kShakeRandomness = 90.0f;
    static constexpr float kNumberFlashSeconds = 0.1f;
    static constexpr float kNumberFlashScale = 1.5f;
    static constexpr float kGreenTimerRatio = 0.7f;
    static constexpr float kYellowTimerRatio = 0.4f;
    static constexpr float kReplaceWaitSeconds = 0.3f;
    static constexpr float kReplaceFrontZ = -20.0f;
    static constexpr float kReplaceTurnDegrees = 90.0f;
    static constexpr float kReplaceTurnSeconds = 0.3f;
    // The board's edge rows and columns, for the chef's arrows.
    static constexpr float kFirstLine = 0.0f;
    static constexpr float kLastLine = 2.0f;

    static constexpr const char* kShakeEffect = "shake";
    // The timer's pictures: guests count down in a ring, hazards in an octagon.
    static constexpr const char* kGuestTimerRing = "Cards/TimerRing";
    static constexpr const char* kGuestTimerBack = "Cards/TimerRingBack";
    static constexpr const char* kHazardTimerRing = "Cards/HazardTimer";
    static constexpr const char* kHazardTimerBack = "Cards/HazardTimerBack";
    static constexpr const char* kCoinReward = "Coin";
    static constexpr const char* kHeartReward = "Heart";
    static constexpr const char* kPointsReward = "Points";

    MapPoint MapPosition;
    eng::Ref<HeroCardArrows> m_heroCardArrows;
    bool IsHeroCard = false;
    eng::Ref<eng::SpriteRenderer> _entitySpriteRenderer;
    eng::Ref<eng::SpriteRenderer> _weaponSpriteRenderer;
    eng::Ref<eng::GameObject> _weaponSprite;
    eng::Ref<eng::GameObject> _entitySprite;
    eng::Ref<eng::GameObject> _damageTextObject;
    eng::Ref<eng::WorldText> _damageText;
    eng::Ref<eng::GameObject> _heartImage;
    eng::Ref<eng::GameObject> _healthTextObject;
    eng::Ref<eng::WorldText> _healthText;
    eng::Ref<eng::GameObject> _nameTextObject;
    eng::Ref<eng::WorldText> _nameText;
    eng::Ref<eng::GameObject> _valueTextObject;
    eng::Ref<eng::WorldText> _valueText;
    eng::Ref<eng::WorldText> m_foodAmountText;
    eng::Ref<eng::GameObject> m_amountBadge;
    eng::Ref<eng::GameObject> m_timerObject;
    eng::Ref<eng::SpriteRenderer> m_timerFillImage;
    eng::Ref<eng::WorldText> m_timerTextAmount;
    eng::Color m_greenTimeColor = eng::Color::Rgba8(0x5c, 0xb8, 0x5c);
    eng::Color m_yellowTimeColor = eng::Color::Rgba8(0xf0, 0xc0, 0x3c);
    eng::Color m_redTimerColor = eng::Color::Rgba8(0xd9, 0x45, 0x3c);
    int m_maxHazardTime = 0;
    int m_currentHazardTime = 0;
    eng::Ref<eng::GameObject> _heroBorder;
    ActiveEntity _activeEntity = ActiveEntity::None;
    eng::Ref<Pawn> _activeEnemy;
    eng::Ref<Item> _activeItem;
    eng::Ref<eng::Component> _activeWeapon;
    eng::Ref<Food> _activeFood;
    eng::Ref<Guest> _activeGuest;
    eng::Ref<Hazards> _activeHazard;
    eng::Ref<eng::GameObject> m_itemObject;
    std::string Name;
    std::optional<int> Damage;
    std::optional<int> Value;
    std::optional<int> Health;
    std::optional<int> MaxHealth;

    ActiveEntity CardEntityType() const {
        return _activeEntity;
    }
    int HazardLifeTime() const {
        return m_currentHazardTime;
    }
    eng::Transform* EntitySpriteTransform() const;
    eng::Transform* TimerObjectTransform() const;
    eng::GameObject* ItemObject() const {
        return m_itemObject.Get();
    }
    // Moves left over the timer's start value (0 for a card without a timer).
    float GetTimerPercentage() const;
    // Whether HazardMove is subscribed to the move event now.
    bool IsTimerSubscribed() const {
        return m_timerSubscribed;
    }

    // The Init family: each puts one entity on the card (see the board rules for what each shows).
    void Init(Hero* hero);
    void Init(Food* food, eng::GameObject* itemObject);
    void InitFortuneCookie(Item* item, eng::GameObject* itemObject);
    void InitFortuneCookieReward(const std::string& rewardname, Item* item, eng::GameObject* itemObject);
    void Init(Guest* guest, eng::GameObject* guestObject);
    void Init(Hazards* hazard, eng::GameObject* hazardObject);

    // A health equal to the shown one changes nothing; 0 or absent empties the number.
    void SetHealth(std::optional<int> health, std::optional<int> maxHealth);
    // 0 counts as absent.
    void SetDamage(std::optional<int> damage);
    void SetValue(std::optional<int> value);
    // A food card's amount in its badge; absent hides the badge.
    void SetAmount(std::optional<int> amount);
    void SetName(const std::string& name);
    void SetSprite(const std::string& sprite);
    std::string GetSprite() const;

    ActiveEntity GetEntity() const {
        return _activeEntity;
    }
    Item* GetItem() const {
        return _activeItem.Get();
    }
    Food* GetFood() const {
        return _activeFood.Get();
    }
    Guest* GetGuest() const {
        return _activeGuest.Get();
    }
    Hazards* GetHazard() const {
        return _activeHazard.Get();
    }

    // The map position changes at once; the card then glides to worldPos. The chef's card also
    // updates its arrows.
    void MoveTo(eng::Vec3 worldPos, MapPoint mapPos);
    void ActivateHeroBorder(bool activate);
    // Restarts the timer from a fresh guest timer of the pacing system; the subscription stays.
    void TutorialResetGuestTimer();
    // Starts the in-place replacement of this card (an expired guest).
    void GuestCardExpired();
    // Stops this card's timer: it no longer counts moves.
    void HazardRemoveReset();
    void ResetCard();
    void ResetActiveEntity();
    eng::TweenHandle FlipAnimation();
    // Destroys the entity object, shrinks the card away and destroys it.
    eng::TweenHandle DestroyCard();
    // Destroys the entity object, jumps the card to `location` shrinking on the way, destroys it.
    eng::SequenceHandle DestroyCardFlyShrink(eng::Vec3 location);
    // "shake" shakes the entity picture; any other name does nothing and returns an empty handle.
    eng::TweenHandle PlayEffect(const std::string& effectName);

    // Shows the timer's moves left ("!" at 0: the next move is its last).
    void SetCardTimer();
    void SetCardTimerColor();
    // The move event's handler: counts the timer down, or expires the card when it is at 0.
    void HazardMove();
    void ArrowDisplay();

    // Starts a timer of `moves` (start value and moves left), green, subscribed to the move event.
    void StartTimer(int moves);
    // Puts `maxMoves` and `currentMoves` on the timer directly (fixtures); the colour follows.
    void SetTimerValues(int currentMoves, int maxMoves);

    // A card object with the child objects a card needs (pictures, texts, timer ring, border),
    // the tag "Card" and a collider; the game's card template.
    static eng::GameObject* BuildTemplate(eng::Scene& scene);
    // An object made from the template at a resource path (a picture path gets the picture
    // object); a bare object named after the path when the path gives nothing.
    static eng::GameObject* MakeFromTemplate(eng::Scene& scene, const std::string& path);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Place(eng::GameObject* spriteObject, float seconds, eng::Vec3 targetScale);
    // The timer's shape and start colour for what the card holds.
    void ShowTimerKind();
    void SubscribeTimer();
    void UnsubscribeTimer();
    eng::Task HazardDestroyed();
    void FlashText(eng::WorldText* text, bool colourFlash);

    bool m_timerSubscribed = false;
    bool m_replacing = false;
};

}  // namespace tob
