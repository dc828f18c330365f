/*
 * Shows what happens on the board in the tray at the top layer: food, coins, hearts and points fly
 * as pooled objects, and the counters and labels change with them. Public calls set the numbers or
 * start a coroutine, which takes objects through Take, starts their tweens and waits between them.
 * Two coordinate spaces meet here: Take places an object in the tray's local space, while the
 * tweens are given targets in canvas space. Counters and labels are optional, and the last shown
 * texts are kept in strings for when they are absent. Coins are paid at the end of their
 * coroutine, not when they are announced.
 */
#include "game/tray/FoodTrayController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/CoinManager.h"
#include "game/rules/RewardManager.h"
#include "game/rules/TuningReads.h"
#include "game/tray/FoodTrayUI.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/ObjectPool.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "ui/FloatingText.h"

namespace tob {

namespace {

// The values index kItemPools, kCounters, m_foodLabels and m_shownFood, and the result of
// FoodKeyIndex is used as one of them, so all these orders must agree. kKinds is the count and
// stays last.
enum Kind { kCharSiewBao, kSiewMai, kHaGow, kEggTart, kSpringRoll, kSpongeCake, kChickenFeet, kKinds };

// Where a canvas without a camera puts a world unit (the board's camera shows 100 canvas units
// per world unit on every supported screen).
constexpr float kFallbackCanvasUnitsPerWorldUnit = 100.0f;

using PoolField = eng::Ref<eng::ObjectPool> FoodTrayController::*;
using CounterField = eng::Ref<FoodTrayUI> FoodTrayController::*;

// Pointers to members, in the order of Kind. A new kind needs an entry here and in kCounters,
// since a missing one would be a null member pointer.
constexpr std::array<PoolField, kKinds> kItemPools = {
    &FoodTrayController::m_chaSiewBaoPool,  &FoodTrayController::m_siewMaiPool,
    &FoodTrayController::m_haGowPool,       &FoodTrayController::m_eggTartPool,
    &FoodTrayController::m_springRollPool,  &FoodTrayController::m_spongeCakePool,
    &FoodTrayController::m_chickenFeetPool,
};

constexpr std::array<CounterField, kKinds> kCounters = {
    &FoodTrayController::m_charSiewBaoUI, &FoodTrayController::m_siewMaiUI,    &FoodTrayController::m_haGowUI,
    &FoodTrayController::m_eggTartUI,     &FoodTrayController::m_springRollUI, &FoodTrayController::m_spongeCakeUI,
    &FoodTrayController::m_chickenFeetUI,
};

// The text of a pooled object: on the object itself or on a child.
eng::Text* TextOf(eng::GameObject& object) {
    // A text on the object itself wins over one on a child.
    if (auto* own = object.GetComponent<eng::Text>()) {
        return own;
    }
    return object.GetComponentInChildren<eng::Text>(true);
}

// The sign is put in front of the number as it is, so value should not be negative: '-' with 3
// gives "-3", but with -3 it would give "--3".
std::string Signed(char sign, int value) {
    return std::string(1, sign) + std::to_string(value);
}

}  // namespace

// The wait is read again at each step of the coroutines, so a new value also changes flights
// already under way. It spaces the coins as well as the food.
void FoodTrayController::Configure(const nlohmann::json& section) {
    tuning::Read(section, kTuningSection, "foodMoveWaitTime", m_foodMoveWaitTime);
}

void FoodTrayController::Start() {
    ResetUIValues();
}

// Keeps m_guestCounterPlace in the world at the spot where the guest label appears on the canvas,
// going the opposite way to CanvasPointOfWorld. On a 1000 by 2000 canvas a label at (250, 1500) is
// at viewport (0.25, 0.75), which the camera turns into a world point. Running each frame lets it
// follow a moved label or a changed canvas size.
void FoodTrayController::Update() {
    eng::GameObject* display = LabelObject(m_guestDisplay);
    eng::Camera* camera = eng::Camera::Main(scene());
    if (!m_guestCounterPlace || !display || !camera) {
        return;
    }
    const eng::Vec2 canvas = eng::Canvas::CurrentMetrics().size;
    const eng::Vec3 point = display->transform().Position();
    eng::Vec3 world = camera->ViewportToWorld({point.x / canvas.x, point.y / canvas.y, 0});
    // The depth that comes back from the camera is dropped so that the place stays on the z = 0
    // plane.
    world.z = 0;
    m_guestCounterPlace->transform().SetPosition(world);
}

// --- coordinates ----------------------------------------------------------------------------

eng::Vec3 FoodTrayController::CanvasPointOfWorld(eng::Vec3 world) const {
    // Without a camera the world point is returned unchanged. Otherwise viewport (0.5, 0.25) on a
    // 1000 by 2000 canvas becomes (500, 500).
    eng::Camera* camera = eng::Camera::Main(scene());
    if (!camera) {
        return world;
    }
    const eng::Vec3 viewport = camera->WorldToViewport(world);
    const eng::Vec2 canvas = eng::Canvas::CurrentMetrics().size;
    return {viewport.x * canvas.x, viewport.y * canvas.y, 0};
}

// Goes from world to canvas and then into the tray's local space, which is what Take expects. The
// result is not a valid target for a tween here, as those are given canvas points.
eng::Vec3 FoodTrayController::TrayPositionOfWorld(eng::Vec3 world) const {
    return eng::Vec3(transform().InverseTransformPoint(CanvasPointOfWorld(world).XY()));
}

// A display already has its position in canvas units, so the camera step of TrayPositionOfWorld is
// left out.
eng::Vec3 FoodTrayController::TrayPositionOfDisplay(const eng::GameObject& display) const {
    return eng::Vec3(transform().InverseTransformPoint(display.transform().Position().XY()));
}

float FoodTrayController::JumpPowerCanvasUnits() const {
    eng::Camera* camera = eng::Camera::Main(scene());
    // Also guards the division below against a half height of zero.
    if (!camera || camera->HalfHeight() <= 0) {
        return kJumpPowerWorldUnits * kFallbackCanvasUnitsPerWorldUnit;
    }
    const float canvasHeight = eng::Canvas::CurrentMetrics().size.y;
    // The camera sees twice its half height, so a canvas 1600 high with a half height of 8 has
    // 1600 / 16 = 100 canvas units to a world unit.
    return kJumpPowerWorldUnits * canvasHeight / (2.0f * camera->HalfHeight());
}

eng::GameObject* FoodTrayController::CoinTarget() const {
    CoinManager* coins = CoinManager::Instance();
    return coins ? coins->GetCoinsUITextObject() : nullptr;
}

eng::GameObject* FoodTrayController::LabelObject(const Label& label) const {
    eng::Component* component = label.Get();
    return component ? &component->gameObject() : nullptr;
}

// --- pooled objects -------------------------------------------------------------------------

eng::GameObject* FoodTrayController::Take(const eng::Ref<eng::ObjectPool>& pool, eng::Vec3 trayPosition) {
    return Take(pool.Get(), trayPosition);
}

// Lends an object from the pool, made ready at a tray position. The result is null when there is
// no pool or it gives no object, so callers check it before use.
eng::GameObject* FoodTrayController::Take(eng::ObjectPool* pool, eng::Vec3 trayPosition) {
    if (!pool) {
        return nullptr;
    }
    eng::GameObject* object = pool->Spawn(transform().Position());
    if (!object) {
        return nullptr;
    }
    // A lent object may still carry the tweens of its last flight.
    scene().Tweens().KillTweensOf(*object);
    // The parent is set before the local position and scale below, because those are relative to
    // it.
    if (object->transform().Parent() != &transform()) {
        object->transform().SetParent(&transform(), false);
    }
    object->transform().SetAsLastSibling();
    object->transform().localPosition = trayPosition;
    // Needed for reused objects: a heart ends its flight shrunk to zero and would otherwise come
    // back invisible.
    object->transform().localScale = eng::Vec3::One();
    return object;
}

// A null outline leaves the colour the pooled object already has. A negative rise makes the text
// sink, which is how texts under the tray move.
eng::GameObject* FoodTrayController::FloatText(const eng::Ref<eng::ObjectPool>& pool, const std::string& text,
                                               eng::Vec3 trayPosition, const eng::Color* outline, float rise) {
    eng::GameObject* object = Take(pool, trayPosition);
    if (!object) {
        return nullptr;
    }
    if (eng::Text* label = TextOf(*object)) {
        label->text = text;
        if (outline) {
            label->outlineColor = *outline;
        }
    }
    if (auto* floating = object->GetComponent<FloatingText>()) {
        floating->Rise(rise);
    }
    return object;
}

// Finds the tray position just below the tray bar, under the given display. Without a bar the
// position of the display itself is used.
eng::Vec3 FoodTrayController::UnderTray(const eng::GameObject& display) const {
    const eng::Vec3 at = display.transform().Position();
    if (!m_trayBar) {
        return TrayPositionOfDisplay(display);
    }
    const auto* bar = m_trayBar->GetComponent<eng::RectTransform>();
    // Half the height is taken off the position, which treats that position as the middle of the
    // bar.
    const float barBottom = m_trayBar->transform().Position().y - (bar ? bar->SizeDelta().y / 2 : 0.0f);
    float x = at.x;
    if (m_pauseButton) {
        const auto* pause = m_pauseButton->GetComponent<eng::RectTransform>();
        const float pauseLeft = m_pauseButton->transform().Position().x - (pause ? pause->SizeDelta().x / 2 : 0.0f);
        // Keeps the text's right half clear of the pause button. With the button's left edge at
        // 850 and a half width of 60, a display at 830 moves to 790, while one at 700 stays.
        x = std::min(x, pauseLeft - kUnderTrayHalfWidth);
    }
    return eng::Vec3(transform().InverseTransformPoint({x, barBottom - kUnderTrayDrop}));
}

// Without a display the text starts at the tray's own origin and rises instead of sinking.
eng::GameObject* FoodTrayController::FloatTextUnder(const eng::Ref<eng::ObjectPool>& pool, const std::string& text,
                                                    const eng::GameObject* display, const eng::Color* outline) {
    return FloatText(pool, text, display ? UnderTray(*display) : eng::Vec3{}, outline,
                     display ? -kUnderTraySink : kFloatRise);
}

void FoodTrayController::Punch(eng::GameObject& display) {
    // A punch during a punch starts from the resting scale, not from the middle of a swing.
    scene().Tweens().KillTweensOf(display.transform().gameObject(), true);
    eng::tween::PunchScale(display.transform(), kPunch, kPunchSeconds, kPunchVibrato, kPunchElasticity);
}

// --- food -----------------------------------------------------------------------------------

FoodTrayUI* FoodTrayController::Counter(int kind) const {
    // The index is not checked, here or in ItemPool, so kind must be from 0 to kKinds - 1.
    return (this->*kCounters[static_cast<size_t>(kind)]).Get();
}

eng::ObjectPool* FoodTrayController::ItemPool(int kind) const {
    return (this->*kItemPools[static_cast<size_t>(kind)]).Get();
}

// With a counter, the wait and the animation are left to it and m_shownFood is not touched.
// Without one, the plain label changes at once and both arguments have no effect.
void FoodTrayController::ShowFoodCount(int kind, int amount, float waittime, bool playanimation) {
    if (FoodTrayUI* counter = Counter(kind)) {
        counter->SetAmountTextValue(amount, waittime, playanimation);
        return;
    }
    m_shownFood[static_cast<size_t>(kind)] = std::to_string(amount);
    SetLabelText(m_foodLabels[static_cast<size_t>(kind)], m_shownFood[static_cast<size_t>(kind)]);
}

void FoodTrayController::ResetUIValues() {
    for (int kind = 0; kind < kKinds; ++kind) {
        if (FoodTrayUI* counter = Counter(kind)) {
            counter->ResetValues();
        } else {
            ShowFoodCount(kind, 0, 0, false);
        }
    }
}

// Reads back the text on display, from the counter if there is one. An unknown key, or a kind
// without a counter that was not shown yet, gives "0".
std::string FoodTrayController::ShownFoodCount(const std::string& foodKey) const {
    const int index = FoodKeyIndex(foodKey);
    if (index < 0) {
        return "0";
    }
    if (FoodTrayUI* counter = Counter(index)) {
        // A counter without a text object has nothing to read back, so its stored amount is used.
        return counter->m_amountText ? counter->ShownText() : std::to_string(counter->m_myAmount);
    }
    const std::string& shown = m_shownFood[static_cast<size_t>(index)];
    return shown.empty() ? "0" : shown;
}

void FoodTrayController::SetShownFoodCount(const std::string& foodKey, int amount) {
    const int index = FoodKeyIndex(foodKey);
    if (index >= 0) {
        ShowFoodCount(index, amount, 0, false);
    }
}

// The new total is amount and the gain is collectedamount: going from 2 to 5 shows 5 on the
// counter, floats "+3" and sends three pieces flying from the card to the counter.
void FoodTrayController::Collect(int kind, int amount, int collectedamount, eng::Vec3 cardPosition) {
    FoodTrayUI* counter = Counter(kind);
    ShowFoodCount(kind, amount, kCollectFeedbackWaitSeconds, true);
    eng::GameObject* text = Take(m_addAmountPool, {});
    if (text) {
        if (eng::Text* label = TextOf(*text)) {
            label->text = Signed('+', collectedamount);
            // Collect and Serve share m_addAmountPool, so each sets its own outline; otherwise a
            // reused text would keep the other's colour.
            label->outlineColor = kCollectOutline;
        }
    }
    StartCoroutine(GrabFoodCoroutine(kind, collectedamount, TrayPositionOfWorld(cardPosition), counter));
    if (text) {
        text->transform().localPosition = counter ? UnderTray(counter->gameObject()) : eng::Vec3{};
        if (auto* floating = text->GetComponent<FloatingText>()) {
            floating->Rise(counter ? -kUnderTraySink : kFloatRise);
        }
    }
}

// The arguments are taken by value because the coroutine goes on after its caller has returned.
// The counter is held as a Ref and tested again for each piece, since it may go away during a
// wait.
eng::Task FoodTrayController::GrabFoodCoroutine(int kind, int units, eng::Vec3 start, eng::Ref<FoodTrayUI> counter) {
    for (int i = 0; i < units; ++i) {
        eng::GameObject* item = Take(ItemPool(kind), start);
        if (item && counter) {
            eng::tween::Jump(item->transform(), counter->transform().Position(), JumpPowerCanvasUnits(), kJumps,
                             kFoodJumpSeconds);
        }
        // The wait comes even when no object could be taken, so the rhythm of the remaining pieces
        // stays the same.
        co_await eng::WaitSeconds{m_foodMoveWaitTime};
    }
}

// The reverse of Collect: the new total shows at once and the pieces fly from the counter to the
// card. The start is a tray position and the target a canvas point, hence the two different
// conversions.
void FoodTrayController::Serve(int kind, int amount, int servedamount, eng::Vec3 cardposition) {
    ShowFoodCount(kind, amount, 0, false);
    FoodTrayUI* counter = Counter(kind);
    const eng::Vec3 from = counter ? TrayPositionOfDisplay(counter->gameObject()) : eng::Vec3{};
    FloatTextUnder(m_addAmountPool, Signed('-', servedamount), counter ? &counter->gameObject() : nullptr,
                   &kServeOutline);
    StartCoroutine(ThrowFoodCoroutine(kind, servedamount, from, CanvasPointOfWorld(cardposition)));
}

// The target is fixed when the serve begins, unlike in GrabFoodCoroutine, which reads the
// counter's position again for each piece.
eng::Task FoodTrayController::ThrowFoodCoroutine(int kind, int units, eng::Vec3 start, eng::Vec3 canvasTarget) {
    for (int i = 0; i < units; ++i) {
        if (eng::GameObject* item = Take(ItemPool(kind), start)) {
            eng::tween::Jump(item->transform(), canvasTarget, JumpPowerCanvasUnits(), kJumps, kFoodJumpSeconds);
        }
        co_await eng::WaitSeconds{m_foodMoveWaitTime};
    }
}

// This and the calls below only choose the kind, which in turn selects the pool, the counter and
// the label.
void FoodTrayController::CollectCharSiewBao(int amount, int collectedamount, eng::Vec3 cardPosition) {
    Collect(kCharSiewBao, amount, collectedamount, cardPosition);
}
void FoodTrayController::CollectSiewMai(int amount, int collectedamount, eng::Vec3 cardPosition) {
    Collect(kSiewMai, amount, collectedamount, cardPosition);
}
void FoodTrayController::CollectHaGow(int amount, int collectedamount, eng::Vec3 cardPosition) {
    Collect(kHaGow, amount, collectedamount, cardPosition);
}
void FoodTrayController::CollectEggTart(int amount, int collectedamount, eng::Vec3 cardPosition) {
    Collect(kEggTart, amount, collectedamount, cardPosition);
}
void FoodTrayController::CollectSpringRoll(int amount, int collectedamount, eng::Vec3 cardPosition) {
    Collect(kSpringRoll, amount, collectedamount, cardPosition);
}
void FoodTrayController::CollectSpongeCake(int amount, int collectedamount, eng::Vec3 cardPosition) {
    Collect(kSpongeCake, amount, collectedamount, cardPosition);
}
void FoodTrayController::CollectChickenFeet(int amount, int collectedamount, eng::Vec3 cardPosition) {
    Collect(kChickenFeet, amount, collectedamount, cardPosition);
}
void FoodTrayController::ServeCharSiewBao(int amount, int servedamount, eng::Vec3 cardposition) {
    Serve(kCharSiewBao, amount, servedamount, cardposition);
}
void FoodTrayController::ServeSiewMai(int amount, int servedamount, eng::Vec3 cardposition) {
    Serve(kSiewMai, amount, servedamount, cardposition);
}
void FoodTrayController::ServeHaGow(int amount, int servedamount, eng::Vec3 cardposition) {
    Serve(kHaGow, amount, servedamount, cardposition);
}
void FoodTrayController::ServeEggTart(int amount, int servedamount, eng::Vec3 cardposition) {
    Serve(kEggTart, amount, servedamount, cardposition);
}
void FoodTrayController::ServeSpringRoll(int amount, int servedamount, eng::Vec3 cardposition) {
    Serve(kSpringRoll, amount, servedamount, cardposition);
}
void FoodTrayController::ServeSpongeCake(int amount, int servedamount, eng::Vec3 cardposition) {
    Serve(kSpongeCake, amount, servedamount, cardposition);
}
void FoodTrayController::ServeChickenFeet(int amount, int servedamount, eng::Vec3 cardposition) {
    Serve(kChickenFeet, amount, servedamount, cardposition);
}

// Sets just these two kinds; the others keep what they show.
void FoodTrayController::TutorialFoodInitialize(int charsiewbaoamount, int siewmaiamount) {
    ShowFoodCount(kCharSiewBao, charsiewbaoamount, kTutorialFoodWaitSeconds, false);
    ShowFoodCount(kSiewMai, siewmaiamount, kTutorialFoodWaitSeconds, false);
}

// --- coins ----------------------------------------------------------------------------------

void FoodTrayController::CoinRewardUI(eng::Vec3 cardPosition, int coinsGained) {
    // A reward of zero or less starts no coroutine and leaves m_pendingCoins alone.
    if (coinsGained < 1) {
        return;
    }
    StartCoins(TrayPositionOfWorld(cardPosition), coinsGained);
}

void FoodTrayController::StartCoins(eng::Vec3 start, int coins) {
    // Added before the coroutine starts, so coins that are promised but not yet paid are counted
    // from the first moment.
    m_pendingCoins += coins;
    StartCoroutine(CoinsCoroutine(start, coins));
}

eng::Task FoodTrayController::CoinsCoroutine(eng::Vec3 start, int coins) {
    // Only the number of flying coins is capped. With a cap of 10, a reward of 30 sends 10 coins,
    // but the text says "+30" and 30 are paid.
    const int flying = std::min(coins, kMaxFlyingRewards);
    for (int i = 0; i < flying; ++i) {
        eng::GameObject* coin = Take(m_coinPool, start);
        // Looked up again for each coin, and once more after the loop, because the target may
        // change or go away during the waits.
        eng::GameObject* target = CoinTarget();
        if (coin && target) {
            eng::tween::Move(coin->transform(), target->transform().Position(), kCoinFlySeconds);
        }
        co_await eng::WaitSeconds{m_foodMoveWaitTime};
        PlaySound(kCoinSound);
    }
    eng::GameObject* target = CoinTarget();
    if (target) {
        FloatTextUnder(m_coinAmountAddPool, Signed('+', coins), target);
    } else {
        FloatText(m_coinAmountAddPool, Signed('+', coins), start);
    }
    PlaySound(kCoinSound);
    co_await eng::WaitSeconds{kCoinPayDelaySeconds};
    // No wait lies between these two changes, so the sum of pending and paid coins stays right for
    // anyone who reads it.
    m_pendingCoins -= coins;
    m_paidCoins += coins;
    // A set onCoinsPaid takes the place of CoinManager. Calling both could credit the same coins
    // twice.
    if (onCoinsPaid) {
        onCoinsPaid(coins);
    } else if (CoinManager* coinManager = CoinManager::Instance()) {
        coinManager->AddCoins(coins);
    }
}

// --- hearts and health ----------------------------------------------------------------------

void FoodTrayController::HPRewardUI(eng::Vec3 cardPosition, Label hpText, int newHPAmount, int hpGained) {
    // The label and the new health are stored at once, but the number is not shown until
    // HeartsCoroutine has finished its flights.
    m_healthLabel = hpText;
    m_latestHealth = newHPAmount;
    StartCoroutine(HeartsCoroutine(TrayPositionOfWorld(cardPosition), std::min(hpGained, kMaxFlyingRewards)));
}

eng::Task FoodTrayController::HeartsCoroutine(eng::Vec3 start, int hearts) {
    // A gain of zero still sends one heart, and its text then reads "+0".
    const int flying = hearts <= 0 ? 1 : hearts;
    const int shownGain = hearts <= 0 ? 0 : hearts;
    for (int i = 0; i < flying; ++i) {
        eng::GameObject* heart = Take(m_loseHeartPool, start);
        if (heart) {
            if (eng::Text* label = TextOf(*heart)) {
                // The same pool also lends the "+" and "-" texts, so a reused heart could still
                // carry a number.
                label->text.clear();
            }
            if (m_heartIconUI) {
                eng::SequenceHandle flight = eng::tween::MakeSequence(scene());
                flight.Append(eng::tween::Jump(heart->transform(), m_heartIconUI->transform().Position(),
                                               JumpPowerCanvasUnits(), kJumps, kHeartJumpSeconds));
                // Inserted at a set time rather than appended, so that the shrinking is placed by
                // the clock and does not wait for the jump to end.
                flight.Insert(kHeartShrinkAtSeconds, eng::tween::Scale(heart->transform(), 0.0f, kHeartShrinkSeconds));
                flight.SetLink(*heart);
            }
        }
        co_await eng::WaitSeconds{kHeartFlySpacingSeconds};
        PlaySound(kCoinSound);
    }
    co_await eng::WaitSeconds{kHeartIconDelaySeconds};
    if (m_heartIconUI) {
        Punch(*m_heartIconUI);
        FloatTextUnder(m_loseHeartPool, Signed('+', shownGain), m_heartIconUI.Get());
    }
    co_await eng::WaitSeconds{kHealthLabelDelaySeconds};
    // The newest health the chef reported: a hit taken while the hearts flew is not undone.
    ShowHealth(m_latestHealth);
}

// Also updates m_latestHealth, which a running HeartsCoroutine reads at its end. If a gain
// reported 4 and a hit then sets 3 here, the coroutine finishes by showing 3.
void FoodTrayController::SetHealthLabel(const Label& hpText, int health) {
    m_healthLabel = hpText;
    m_latestHealth = health;
    ShowHealth(health);
}

void FoodTrayController::ShowHealth(int health) {
    m_shownHealth = std::to_string(health);
    SetLabelText(m_healthLabel, m_shownHealth);
}

// The label's own text comes first; the stored string answers when there is no label. ShownPoints
// and ShownGuests work the same way.
std::string FoodTrayController::ShownHealth() const {
    return m_healthLabel ? LabelText(m_healthLabel) : m_shownHealth;
}

// Plays the feedback only. The health number changes through SetHealthLabel or HPRewardUI.
void FoodTrayController::MinusHP() {
    if (!m_heartIconUI) {
        return;
    }
    Punch(*m_heartIconUI);
    FloatTextUnder(m_loseHeartPool, Signed('-', kHeartLoss), m_heartIconUI.Get());
}

// --- points and guests ----------------------------------------------------------------------

void FoodTrayController::ScoreRewardUI(eng::Vec3 cardPosition, int newPoints, float) {
    // The added score is read now and handed to the coroutine, so a later serve cannot change the
    // number this flight shows.
    RewardManager* rewards = RewardManager::Instance();
    StartCoroutine(
        PointsCoroutine(TrayPositionOfWorld(cardPosition), newPoints, rewards ? rewards->AddedScoreValue() : 0));
}

// An icon carries the gain to the points label, and the total changes only after both waits.
// Without a label the icon stays where it started and the closing text floats at the card.
eng::Task FoodTrayController::PointsCoroutine(eng::Vec3 start, int newPoints, int added) {
    if (eng::GameObject* icon = Take(m_pointsIconAmountPool, start)) {
        if (eng::Text* label = TextOf(*icon)) {
            label->text = Signed('+', added);
        }
        if (eng::GameObject* display = LabelObject(m_pointsDisplay)) {
            eng::tween::Move(icon->transform(), display->transform().Position(), kPointsFlySeconds);
        }
    }
    co_await eng::WaitSeconds{kPointsSoundDelaySeconds};
    PlaySound(kCoinSound);
    co_await eng::WaitSeconds{kPointsLandDelaySeconds};
    // Looked up again because the label may have gone during the waits.
    eng::GameObject* display = LabelObject(m_pointsDisplay);
    if (display) {
        FloatTextUnder(m_addPointsPool, Signed('+', added) + "pts", display);
    } else {
        FloatText(m_addPointsPool, Signed('+', added) + "pts", start);
    }
    ShowPoints(newPoints);
}

// Unlike ScoreRewardUI, the points total changes at once, without an icon in flight. The guest
// count follows later and the coins run in their own coroutine.
void FoodTrayController::SuccessfulRewardUI(eng::Vec3 cardPosition, int newPoints, float waittime, int coinsGained,
                                            int) {
    RewardManager* rewards = RewardManager::Instance();
    const int added = rewards ? rewards->AddedScoreValue() : 0;
    const eng::Vec3 start = TrayPositionOfWorld(cardPosition);
    FloatText(m_addPointsPool, Signed('+', added) + "pts", start);
    ShowPoints(newPoints);
    // The served guest is counted whatever the coins: a serve worth no coins still counts.
    StartCoroutine(GuestCounterCoroutine(waittime));
    if (coinsGained < 1) {
        return;
    }
    StartCoins(start, coinsGained);
}

eng::Task FoodTrayController::GuestCounterCoroutine(float waittime) {
    co_await eng::WaitSeconds{waittime + kGuestCounterExtraSeconds};
    // The count is read after the wait, so it is the newest one: if a sixth guest is served while
    // the fifth is waiting to be shown, both updates show 6.
    if (RewardManager* rewards = RewardManager::Instance()) {
        ShowGuests(rewards->Player1ServedGuests());
    }
}

void FoodTrayController::ShowPoints(int points) {
    // Kept even when there is a label, so ShownPoints has an answer if the label goes away.
    m_shownPoints = std::to_string(points);
    SetLabelText(m_pointsDisplay, m_shownPoints);
    if (eng::GameObject* display = LabelObject(m_pointsDisplay)) {
        Punch(*display);
    }
}

void FoodTrayController::ShowGuests(int guests) {
    m_shownGuests = std::to_string(guests);
    SetLabelText(m_guestDisplay, m_shownGuests);
    if (eng::GameObject* display = LabelObject(m_guestDisplay)) {
        Punch(*display);
    }
}

std::string FoodTrayController::ShownPoints() const {
    return m_pointsDisplay ? LabelText(m_pointsDisplay) : m_shownPoints;
}

std::string FoodTrayController::ShownGuests() const {
    return m_guestDisplay ? LabelText(m_guestDisplay) : m_shownGuests;
}

// --- outcomes -------------------------------------------------------------------------------

void FoodTrayController::Outcome(const eng::Ref<eng::ObjectPool>& pool, eng::Vec3 cardPosition) {
    if (eng::GameObject* popup = Take(pool, TrayPositionOfWorld(cardPosition))) {
        if (auto* floating = popup->GetComponent<FloatingText>()) {
            floating->Rise();
        }
    }
}

void FoodTrayController::SuccessfulServeUI(eng::Vec3 cardPosition) {
    Outcome(m_successPool, cardPosition);
}

void FoodTrayController::FailedServeUI(eng::Vec3 cardPosition) {
    Outcome(m_failPool, cardPosition);
    MinusHP();
}

// Differs from FailedServeUI only in the pool its popup comes from; the heart feedback is the
// same.
void FoodTrayController::FailedTimerServeUI(eng::Vec3 cardPosition) {
    Outcome(m_timeOverPool, cardPosition);
    MinusHP();
}

// No popup appears here, only the heart feedback.
void FoodTrayController::HazardHit(eng::Vec3 cardPosition) {
    MinusHP();
}

// Collects the texts as displayed, so the values are strings, and they can lag behind the game's
// own numbers while a reward is still in flight.
nlohmann::json FoodTrayController::Snapshot() const {
    nlohmann::json shown = nlohmann::json::object();
    for (const std::string_view key : food::kAllKeys) {
        shown[std::string(key)] = ShownFoodCount(std::string(key));
    }
    shown["points"] = ShownPoints();
    shown["guests"] = ShownGuests();
    shown["health"] = ShownHealth();
    return shown;
}

}  // namespace tob
