/*
 * Runs a board card: what it shows, how it moves and how it ends. Awake finds the child objects,
 * then an Init function gives the card content and sets the active entity, which later decides the
 * look and outcome of its timer. Guests and hazards subscribe to the move event and count down one
 * per move; an expired hazard replaces itself, while a guest is reported to the board. The destroy
 * functions remove the content at once and the card after a tween. Missing child objects are
 * tolerated, so a template may leave parts out.
 */
#include "game/cards/Card.h"

#include <cctype>

#include "data/Singleton.h"
#include "game/cards/CardBoard.h"
#include "game/cards/CardRepository.h"
#include "game/cards/Food.h"
#include "game/cards/FortuneCookie.h"
#include "game/cards/Guest.h"
#include "game/cards/Hazards.h"
#include "game/cards/Hero.h"
#include "game/cards/HeroCardArrows.h"
#include "game/cards/Item.h"
#include "game/rules/MoveEvent.h"
#include "game/rules/PacingSystem.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "platform/WorldText.h"

namespace tob {

namespace {

constexpr eng::Color kFlashColor{1.0f, 0.92f, 0.016f, 1.0f};

// At 0 moves the next move is the last: the timer says so instead of showing 0.
constexpr const char* kLastMoveMark = "!";

std::string Decimal(int value) {
    return std::to_string(value);
}

// Labels are optional: without a text object the call does nothing, which lets the setters run on
// a card that lacks that label.
void SetText(const eng::Ref<eng::WorldText>& text, const std::string& value) {
    if (text) {
        text->text = value;
    }
}

}  // namespace

const char* ActiveEntityName(ActiveEntity entity) {
    // There is no default case, so a compiler that checks enum switches can point out a value
    // added later. The return after the switch covers a number outside the enum.
    switch (entity) {
        case ActiveEntity::None:
            return "None";
        case ActiveEntity::Enemy:
            return "Enemy";
        case ActiveEntity::Hero:
            return "Hero";
        case ActiveEntity::Item:
            return "Item";
        case ActiveEntity::Weapon:
            return "Weapon";
        case ActiveEntity::Food:
            return "Food";
        case ActiveEntity::Guest:
            return "Guest";
        case ActiveEntity::Hazard:
            return "Hazard";
    }
    return "None";
}

// Fills only references that are still empty, so anything assigned beforehand wins over the lookup
// by child name. The objects must be found first, since the renderers and texts are taken from
// them.
void Card::Awake() {
    eng::GameObject& self = gameObject();
    auto findObject = [&](eng::Ref<eng::GameObject>& field, const char* name) {
        if (!field) {
            field = self.Find(name);
        }
    };
    findObject(_entitySprite, "EntitySprite");
    findObject(_weaponSprite, "WeaponSprite");
    findObject(_damageTextObject, "DamageText");
    findObject(_healthTextObject, "HealthText");
    findObject(_nameTextObject, "NameText");
    findObject(_valueTextObject, "ValueText");
    if (_entitySprite && !_entitySpriteRenderer) {
        _entitySpriteRenderer = _entitySprite->GetComponent<eng::SpriteRenderer>();
    }
    if (_weaponSprite && !_weaponSpriteRenderer) {
        _weaponSpriteRenderer = _weaponSprite->GetComponent<eng::SpriteRenderer>();
    }
    auto findText = [](eng::Ref<eng::WorldText>& field, const eng::Ref<eng::GameObject>& object) {
        if (!field && object) {
            field = object->GetComponent<eng::WorldText>();
        }
    };
    findText(_damageText, _damageTextObject);
    findText(_healthText, _healthTextObject);
    findText(_nameText, _nameTextObject);
    findText(_valueText, _valueTextObject);
}

void Card::OnDestroy() {
    // The move event holds this card's address and lives longer than the card, so a remaining
    // entry would be called on a dead object.
    UnsubscribeTimer();
    // DestroyCard and DestroyCardFlyShrink may already have asked for the item's destruction; the
    // test avoids asking twice.
    if (m_itemObject && !m_itemObject->IsDestroyRequested()) {
        scene().Destroy(m_itemObject.Get());
    }
}

eng::Transform* Card::EntitySpriteTransform() const {
    return _entitySprite ? &_entitySprite->transform() : nullptr;
}

eng::Transform* Card::TimerObjectTransform() const {
    return m_timerObject ? &m_timerObject->transform() : nullptr;
}

float Card::GetTimerPercentage() const {
    // A timer of zero moves counts as empty and avoids a division by zero. Otherwise 3 moves left
    // out of 4 give 0.75; the casts keep the integer division from cutting that to 0.
    if (m_maxHazardTime == 0) {
        return 0.0f;
    }
    return static_cast<float>(m_currentHazardTime) / static_cast<float>(m_maxHazardTime);
}

// Hangs the content's sprite under the card's entity sprite, so it travels with the card, centres
// it there and scales it to targetScale. Without an entity sprite the content keeps its own parent
// and is only centred and scaled.
void Card::Place(eng::GameObject* spriteObject, float seconds, eng::Vec3 targetScale) {
    if (!spriteObject) {
        return;
    }
    eng::Transform& t = spriteObject->transform();
    if (_entitySprite) {
        t.SetParent(&_entitySprite->transform(), true);
        t.SetPosition(_entitySprite->transform().Position());
    }
    t.localPosition = {0, 0, 0};
    eng::tween::Scale(t, targetScale, seconds);
}

namespace {

// A content key as a player reads it on the card's name plate: "HaGow" → "Ha Gow".
std::string Readable(const std::string& key) {
    std::string out;
    for (size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        // A space goes in only where a capital follows a small letter, so runs of capitals stay
        // together: "PorkBBQ" becomes "Pork BBQ" and "BBQ" is unchanged. The casts matter because
        // the character tests are undefined for negative char values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(c)) &&
            std::islower(static_cast<unsigned char>(key[i - 1]))) {
            out += ' ';
        }
        out += c;
    }
    return out;
}

}  // namespace

void Card::Init(Hero* hero) {
    if (hero && hero->m_spriteObject) {
        eng::Transform& t = hero->m_spriteObject->transform();
        // The template's own scale is saved before it is zeroed, so the hero grows from nothing to
        // its intended width and height. Reading it after the reset would leave the hero at zero
        // size.
        eng::Vec3 before = t.localScale;
        t.localScale = {0, 0, 0};
        Place(hero->m_spriteObject.Get(), kHeroPlaceScaleSeconds, {before.x, before.y, 1});
    }
    if (hero) {
        SetText(_nameText, hero->Name);
    }
    if (_heroBorder) {
        _heroBorder->SetActive(true);
    }
    _activeEntity = ActiveEntity::Hero;
}

void Card::Init(Food* food, eng::GameObject* itemObject) {
    // The card keeps the item object so that it can remove it when the card itself is destroyed. A
    // null food still makes this a food card, with neither picture nor amount set.
    m_itemObject = itemObject;
    if (food) {
        Place(food->m_spriteObject.Get(), kPlaceScaleSeconds, eng::Vec3::One());
        SetAmount(food->m_amount);
        SetText(_nameText, Readable(food->Name));
    }
    _activeEntity = ActiveEntity::Food;
    _activeFood = food;
}

void Card::InitFortuneCookie(Item* item, eng::GameObject* itemObject) {
    m_itemObject = itemObject;
    if (item) {
        Place(item->m_spriteObject.Get(), kPlaceScaleSeconds, eng::Vec3::One());
        SetText(_nameText, Readable(item->Name));
    }
    _activeEntity = ActiveEntity::Item;
    _activeItem = item;
}

void Card::InitFortuneCookieReward(const std::string& rewardname, Item* item, eng::GameObject* itemObject) {
    m_itemObject = itemObject;
    SetText(_nameText, Readable(rewardname));
    // Unlike the other Init functions this one does not call Place: the sprite keeps its parent
    // and position and is only scaled. The reward name picks which display the cookie shows, with
    // item->Value as the amount; an unknown name shows none.
    if (item && item->m_spriteObject) {
        eng::tween::Scale(item->m_spriteObject->transform(), 1.0f, kPlaceScaleSeconds);
        if (auto* cookie = item->m_spriteObject->GetComponent<FortuneCookie>()) {
            if (rewardname == kCoinReward) {
                cookie->ShowCoins(item->Value);
            } else if (rewardname == kHeartReward) {
                cookie->ShowHearts(item->Value);
            } else if (rewardname == kPointsReward) {
                cookie->ShowPoints(item->Value);
            }
        }
    }
    _activeEntity = ActiveEntity::Item;
    _activeItem = item;
}

void Card::Init(Guest* guest, eng::GameObject* guestObject) {
    m_itemObject = guestObject;
    if (guest) {
        Place(guest->m_spriteObject.Get(), kPlaceScaleSeconds, eng::Vec3::One());
        // A guest's order bubble sits on the plate: no name under it.
    }
    // The entity has to be set before StartTimer, because ShowTimerKind reads it to choose between
    // the guest and hazard pictures. With no pacing system the timer starts at 0 and expires on
    // the next move.
    _activeEntity = ActiveEntity::Guest;
    _activeGuest = guest;
    PacingSystem* pacing = PacingSystem::Instance();
    StartTimer(pacing ? pacing->GetGuestTimer() : 0);
}

void Card::Init(Hazards* hazard, eng::GameObject* hazardObject) {
    m_itemObject = hazardObject;
    if (hazard) {
        Place(hazard->m_spriteObject.Get(), kPlaceScaleSeconds, eng::Vec3::One());
        SetText(_nameText, Readable(hazard->Name));
    }
    _activeEntity = ActiveEntity::Hazard;
    _activeHazard = hazard;
    PacingSystem* pacing = PacingSystem::Instance();
    StartTimer(pacing ? pacing->GetHazardTimer() : 0);
}

// Starts a full countdown and joins the move event. With moves = 2 the first move shows 1, the
// second shows the last move mark, and the third finds the count at 0 and ends the timer.
void Card::StartTimer(int moves) {
    m_maxHazardTime = moves;
    m_currentHazardTime = moves;
    SubscribeTimer();
    ShowTimerKind();
    SetCardTimer();
}

// Puts the timer at a given point without subscribing; a card that was not counting before stays
// that way.
void Card::SetTimerValues(int currentMoves, int maxMoves) {
    m_maxHazardTime = maxMoves;
    m_currentHazardTime = currentMoves;
    ShowTimerKind();
    SetCardTimer();
    // ShowTimerKind has just painted the ring in its starting colour, so a guest's ring is
    // coloured again to match the remaining share. A hazard's ring stays red throughout.
    if (_activeEntity == ActiveEntity::Guest) {
        SetCardTimerColor();
    }
}

// The flag keeps the card to one entry in the event; a second one would take two moves off the
// timer for each move made.
void Card::SubscribeTimer() {
    if (m_timerSubscribed) {
        return;
    }
    MoveEvent().Subscribe(this, &Card::HazardMove);
    m_timerSubscribed = true;
}

void Card::UnsubscribeTimer() {
    if (!m_timerSubscribed) {
        return;
    }
    // HazardMove is a card's only subscription. Removing every entry under this address also
    // drops entries left by a dead object that lived here before (an engine that ended without
    // running OnDestroy), which a by-method removal could take for this card's own.
    MoveEvent().UnsubscribeAll(this);
    m_timerSubscribed = false;
}

// Makes a number swell and shrink back to scale 1, and on request turn yellow and back to white at
// the same time. The two effects are separate sequences, so they run side by side.
void Card::FlashText(eng::WorldText* text, bool colourFlash) {
    if (!text) {
        return;
    }
    eng::Scene& s = scene();
    eng::Transform& t = text->gameObject().transform();
    auto grow = eng::tween::MakeSequence(s);
    grow.Append(eng::tween::Scale(t, kNumberFlashScale, kNumberFlashSeconds));
    grow.Append(eng::tween::Scale(t, 1.0f, kNumberFlashSeconds));
    if (!colourFlash) {
        return;
    }
    // The colour tween calls these functions over several frames, so they hold a checked reference
    // in case the text disappears before the tween ends.
    eng::Ref<eng::WorldText> ref(text);
    auto get = [ref]() { return ref ? ref->color : eng::Color::White(); };
    auto set = [ref](eng::Color c) {
        if (ref) {
            ref->color = c;
        }
    };
    auto colour = eng::tween::MakeSequence(s);
    colour.Append(eng::tween::To(s, text->LifeToken(), get, set, kFlashColor, kNumberFlashSeconds));
    colour.Append(eng::tween::To(s, text->LifeToken(), get, set, eng::Color::White(), kNumberFlashSeconds));
}

void Card::SetHealth(std::optional<int> health, std::optional<int> maxHealth) {
    // Setting the same health again must not replay the flash.
    if (health == Health) {
        return;
    }
    if (maxHealth) {
        MaxHealth = maxHealth;
    }
    // Zero and negative health count as no health: the field is emptied, the number blanked and
    // the heart hidden. Going from 3 to 0 therefore leaves Health without a value, not with 0.
    if (health && *health > 0) {
        Health = health;
        SetText(_healthText, Decimal(*health));
        if (_heartImage) {
            _heartImage->SetActive(true);
        }
    } else {
        Health.reset();
        SetText(_healthText, "");
        if (_heartImage) {
            _heartImage->SetActive(false);
        }
    }
    FlashText(_healthText.Get(), true);
}

void Card::SetDamage(std::optional<int> damage) {
    // Damage of 0 is treated like no damage and shows nothing, while SetValue below does display a
    // 0. Only a real number flashes, and without the colour change.
    if (damage && *damage != 0) {
        Damage = damage;
        SetText(_damageText, Decimal(*damage));
        FlashText(_damageText.Get(), false);
        return;
    }
    Damage.reset();
    SetText(_damageText, "");
}

void Card::SetValue(std::optional<int> value) {
    Value = value;
    SetText(_valueText, value ? Decimal(*value) : std::string());
}

// Changes both the field and the label. The Init functions write the label alone, so Name does not
// follow the content they show.
void Card::SetName(const std::string& name) {
    Name = name;
    SetText(_nameText, name);
}

void Card::SetSprite(const std::string& sprite) {
    if (_entitySpriteRenderer) {
        _entitySpriteRenderer->picture = sprite;
    }
}

std::string Card::GetSprite() const {
    return _entitySpriteRenderer ? _entitySpriteRenderer->picture : std::string();
}

void Card::MoveTo(eng::Vec3 worldPos, MapPoint mapPos) {
    // The logical slot changes at once while the picture is still sliding, so board code sees the
    // new place before the tween ends. ArrowDisplay also depends on this, since it reads
    // MapPosition.
    MapPosition = mapPos;
    eng::tween::Move(transform(), worldPos, kMoveSeconds, false);
    if (IsHeroCard) {
        ArrowDisplay();
    }
}

// Shows an arrow only towards a side where the board continues. The column y decides left and
// right, the row x up and down; a card in the first row and last column shows just the left and
// down arrows.
void Card::ArrowDisplay() {
    HeroCardArrows* arrows = m_heroCardArrows.Get();
    if (!arrows) {
        return;
    }
    if (MapPosition.y != kFirstLine) {
        arrows->ShowLeftArrow();
    } else {
        arrows->HideLeftArrow();
    }
    if (MapPosition.y != kLastLine) {
        arrows->ShowRightArrow();
    } else {
        arrows->HideRightArrow();
    }
    if (MapPosition.x != kFirstLine) {
        arrows->ShowUpArrow();
    } else {
        arrows->HideUpArrow();
    }
    if (MapPosition.x != kLastLine) {
        arrows->ShowDownArrow();
    } else {
        arrows->HideDownArrow();
    }
}

// Switches the object that carries the arrows. The _heroBorder object is separate: Init turns it
// on and ResetCard turns it off.
void Card::ActivateHeroBorder(bool activate) {
    if (m_heroCardArrows) {
        m_heroCardArrows->gameObject().SetActive(activate);
    }
}

// Refills the timer like StartTimer but leaves the subscription and pictures alone. The ring is
// set to green directly because SetCardTimer updates only the number and the fill.
void Card::TutorialResetGuestTimer() {
    PacingSystem* pacing = PacingSystem::Instance();
    int moves = pacing ? pacing->GetGuestTimer() : 0;
    m_maxHazardTime = moves;
    m_currentHazardTime = moves;
    if (m_timerFillImage) {
        m_timerFillImage->color = m_greenTimeColor;
    }
    SetCardTimer();
}

void Card::GuestCardExpired() {
    // The card stays subscribed during the wait in HazardDestroyed, so another move can arrive
    // with the count still at 0. The flag keeps that from starting a second replacement. Expired
    // hazards take this path as well, through HazardMove.
    if (m_replacing) {
        return;
    }
    m_replacing = true;
    StartCoroutine(HazardDestroyed());
}

// Stops the countdown but keeps the number and ring as they are.
void Card::HazardRemoveReset() {
    UnsubscribeTimer();
}

void Card::ResetCard() {
    SetDamage(std::nullopt);
    SetHealth(std::nullopt, std::nullopt);
    SetValue(std::nullopt);
    SetName("");
    SetSprite("");
    _activeEntity = ActiveEntity::None;
    _activeItem.Reset();
    _activeWeapon.Reset();
    _activeEnemy.Reset();
    if (_heroBorder) {
        _heroBorder->SetActive(false);
    }
}

// The narrow form of ResetCard: it clears the entity kind and these references but keeps the
// numbers, name and picture on display.
void Card::ResetActiveEntity() {
    _activeEntity = ActiveEntity::None;
    _activeItem.Reset();
    _activeWeapon.Reset();
    _activeEnemy.Reset();
}

// Turns the card about its y axis to kFlipDegrees and then to 0, whatever y was at the start. The
// x and z angles are kept as they were when the flip began.
eng::TweenHandle Card::FlipAnimation() {
    eng::Transform& t = transform();
    eng::Vec3 start = t.localEulerAngles;
    auto flip = eng::tween::MakeSequence(scene());
    flip.Append(eng::tween::LocalRotate(t, {start.x, kFlipDegrees, start.z}, kFlipHalfSeconds));
    flip.Append(eng::tween::LocalRotate(t, {start.x, 0.0f, start.z}, kFlipHalfSeconds));
    return flip;
}

// Removes the content immediately and the card once it has shrunk. Until then the card object
// still exists and keeps its timer subscription, unless HazardRemoveReset was called first.
eng::TweenHandle Card::DestroyCard() {
    if (m_itemObject) {
        scene().Destroy(m_itemObject.Get());
    }
    // The card may be destroyed some other way during the shrink, so the callback tests a
    // reference. The scene pointer is captured now because scene() could not be called on a card
    // that is gone.
    eng::Ref<eng::GameObject> self(&gameObject());
    eng::Scene* s = &scene();
    auto shrink = eng::tween::Scale(transform(), 0.0f, kDestroyScaleSeconds);
    shrink.OnComplete([self, s]() {
        if (self) {
            s->Destroy(self.Get());
        }
    });
    return shrink;
}

eng::SequenceHandle Card::DestroyCardFlyShrink(eng::Vec3 location) {
    if (m_itemObject) {
        scene().Destroy(m_itemObject.Get());
    }
    eng::Ref<eng::GameObject> self(&gameObject());
    eng::Scene* s = &scene();
    auto fly = eng::tween::MakeSequence(scene());
    fly.Append(eng::tween::Jump(transform(), location, kFlyShrinkJumpPower, kFlyShrinkJumps, kFlyShrinkJumpSeconds));
    // Insert places the shrink at a fixed time from the start of the sequence, so it can overlap
    // the jump; Append would hold it back until the landing.
    fly.Insert(kFlyShrinkScaleDelaySeconds, eng::tween::Scale(transform(), 0.0f, kFlyShrinkScaleSeconds));
    fly.OnComplete([self, s]() {
        if (self) {
            s->Destroy(self.Get());
        }
    });
    fly.SetLink(gameObject());
    return fly;
}

eng::TweenHandle Card::PlayEffect(const std::string& effectName) {
    // Any other effect name gives an empty handle and changes nothing. The shake acts on the
    // entity sprite, not on the card's own transform, so it does not compete with a slide started
    // by MoveTo.
    if (effectName != kShakeEffect || !_entitySprite) {
        return {};
    }
    return eng::tween::ShakePosition(_entitySprite->transform(), kShakeSeconds, kShakeStrength, kShakeVibrato,
                                     kShakeRandomness, false, true);
}

void Card::ShowTimerKind() {
    // Hazards count down in an octagon, guests in a ring: told apart by shape, not colour alone.
    const bool hazard = _activeEntity == ActiveEntity::Hazard;
    if (m_timerObject) {
        if (auto* back = m_timerObject->GetComponent<eng::SpriteRenderer>()) {
            back->picture = hazard ? kHazardTimerBack : kGuestTimerBack;
        }
    }
    if (m_timerFillImage) {
        m_timerFillImage->picture = hazard ? kHazardTimerRing : kGuestTimerRing;
        m_timerFillImage->color = hazard ? m_redTimerColor : m_greenTimeColor;
    }
}

void Card::SetAmount(std::optional<int> amount) {
    SetText(m_foodAmountText, amount ? Decimal(*amount) : std::string());
    // The badge is hidden along with the number, so a card without an amount does not show an
    // empty badge.
    if (m_amountBadge) {
        m_amountBadge->SetActive(amount.has_value());
    }
}

void Card::SetCardTimer() {
    if (!m_timerObject) {
        return;
    }
    m_timerObject->SetActive(true);
    SetText(m_timerTextAmount, m_currentHazardTime > 0 ? Decimal(m_currentHazardTime) : kLastMoveMark);
    if (m_timerFillImage) {
        m_timerFillImage->fillAmount = GetTimerPercentage();
    }
}

void Card::SetCardTimerColor() {
    if (!m_timerFillImage) {
        return;
    }
    // The ratio is the share of moves left, so it falls as the timer runs. Both limits are
    // inclusive and the higher one is tested first; a ratio exactly at kGreenTimerRatio is still
    // green.
    float ratio = GetTimerPercentage();
    if (ratio >= kGreenTimerRatio) {
        m_timerFillImage->color = m_greenTimeColor;
    } else if (ratio >= kYellowTimerRatio) {
        m_timerFillImage->color = m_yellowTimeColor;
    } else {
        m_timerFillImage->color = m_redTimerColor;
    }
}

// Called by the move event once per move. The count is tested before it is lowered, so reaching 0
// still leaves the player one move and the one after it ends the timer. A hazard then replaces
// itself, while for other cards the board decides what follows.
void Card::HazardMove() {
    if (m_currentHazardTime <= 0) {
        if (_activeEntity == ActiveEntity::Hazard) {
            GuestCardExpired();
        } else if (CardBoard* board = CurrentCardBoard()) {
            board->GuestTimerOver(this);
        }
        return;
    }
    --m_currentHazardTime;
    SetCardTimer();
    if (_activeEntity == ActiveEntity::Guest) {
        SetCardTimerColor();
    }
}

eng::Task Card::HazardDestroyed() {
    // Gives the expired card a moment on screen before the swap. Moves can still happen meanwhile,
    // so the position and slot are read after the wait, not before.
    co_await eng::WaitSeconds{kReplaceWaitSeconds};
    UnsubscribeTimer();
    if (CardRepository* registry = CardRepository::Instance()) {
        // The old card must leave the registry before HazardCardConvert registers its successor at
        // the same point. In the opposite order, removal by point could hit the new card.
        registry->RemoveCardAtPoint(MapPosition);
    }
    eng::Vec3 position = transform().Position();
    position.z = kReplaceFrontZ;
    transform().SetPosition(position);
    if (CardBoard* board = CurrentCardBoard()) {
        // The board takes the slot from MapPosition and uses the world position only if that slot
        // has no board object, so the changed z normally stays with the old card.
        board->HazardCardConvert(position, MapPosition);
    }
    eng::Ref<eng::GameObject> self(&gameObject());
    eng::Scene* s = &scene();
    eng::Vec3 angles = transform().localEulerAngles;
    // The old card turns away while its successor turns in, and is destroyed only when its own
    // turn is complete.
    auto turn = eng::tween::LocalRotate(transform(), {angles.x, kReplaceTurnDegrees, angles.z}, kReplaceTurnSeconds);
    turn.OnComplete([self, s]() {
        if (self) {
            s->Destroy(self.Get());
        }
    });
}

}  // namespace tob

namespace tob {

eng::GameObject* Card::MakeFromTemplate(eng::Scene& scene, const std::string& path) {
    // The builder stays empty when there is no engine or the path is empty. That case, like a
    // template that fails to load or produce an object, falls through to a bare object, so callers
    // still get something to attach components to.
    eng::Template builder;
    if (eng::Engine* engine = eng::Engine::TryGet(); engine && !path.empty()) {
        builder = engine->resources().LoadTemplate(path);
    }
    if (builder) {
        if (eng::GameObject* made = scene.Instantiate(builder)) {
            return made;
        }
    }
    // The bare object is named after the path, which shows in the scene which template was asked
    // for; "Entity" stands in when there is no path.
    return scene.CreateObject(path.empty() ? "Entity" : path);
}

}  // namespace tob
