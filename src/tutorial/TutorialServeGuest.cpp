/*
 * Drives the guest lesson as a state machine on m_currentDialogueIndex. SetUpStep prepares the
 * board and sets index 1; from there NextButtonPressed starts the step for the current index, and
 * the step sets or closes the index for the next press. Index 6 is the exception: there the player
 * has to serve the guest, and the board's TutorialGuestServed event calls the same handler in
 * place of the button. If the guest's timer runs out first, m_guestTimerExpired diverts the next
 * press into a retry that leaves the index alone. Index 12 leaves the screen.
 */
#include "tutorial/TutorialServeGuest.h"

#include "game/board/MapManager.h"
#include "game/cards/Card.h"
#include "game/cards/CardRepository.h"
#include "game/cards/GuestCard.h"
#include "game/cards/Hero.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Tween.h"
#include "tutorial/TutorialDialogueBox.h"

namespace tob {

namespace {

// Where a point `offsetY` world units above the target lies on the canvas the pointer lives on.
// A target on a canvas is measured in canvas units already; a board object is seen through the
// main camera.
eng::Vec3 CanvasPointAbove(const eng::Transform& target, float offsetY) {
    const eng::CanvasMetrics& metrics = eng::Canvas::CurrentMetrics();
    eng::Camera* camera = eng::Camera::Main(target.gameObject().scene());
    eng::Vec3 at = target.Position();
    if (target.gameObject().GetComponentInParent<eng::Canvas>()) {
        // Turns a world-unit offset into canvas units by dividing out the canvas scale. With 100
        // pixels per world unit and a scale of 2, an offset of 1 raises the point by 50.
        const float unitsPerWorldUnit = camera ? camera->PixelsPerUnit() / metrics.scale : 1.0f;
        return {at.x, at.y + offsetY * unitsPerWorldUnit, 0};
    }
    if (!camera) {
        return {at.x, at.y + offsetY, 0};
    }
    eng::Vec2 canvas = eng::ScreenToCanvas(camera->WorldToScreen({at.x, at.y + offsetY, at.z}), metrics);
    return {canvas.x, canvas.y, 0};
}

}  // namespace

void TutorialServeGuest::ExecuteEventAction() {
    LockBoard();
    SetBoxBusy(true);
    TutorialDialogueBox::NextButtonPressed.Subscribe(this, &TutorialServeGuest::NextButtonPressed);
    SetUpStep();
}

void TutorialServeGuest::EventCompleteAction() {
    StopAllCoroutines();
    TutorialDialogueBox::NextButtonPressed.Unsubscribe(this, &TutorialServeGuest::NextButtonPressed);
}

// Undoes the two subscriptions made in GoServeStep. TutorialGuestServed is wired to the button's
// handler, so leaving it subscribed would let a board event advance the later text steps.
void TutorialServeGuest::UnsubscribeGameEvents() {
    MapManager::TutorialGuestTimerExpired.Unsubscribe(this, &TutorialServeGuest::GuestTimerExpired);
    MapManager::TutorialGuestServed.Unsubscribe(this, &TutorialServeGuest::NextButtonPressed);
}

void TutorialServeGuest::NextButtonPressed() {
    // Tested before StopAllCoroutines, so an ignored call cannot kill the timer step that set the
    // flag and still has to clear it.
    if (m_isBusy) {
        return;
    }
    StopAllCoroutines();
    // Comes before the switch, so the press after an expiry restarts the serving instead of moving
    // on as if the guest had been served.
    if (m_guestTimerExpired) {
        ResetGuestTimerExpired();
        return;
    }
    switch (m_currentDialogueIndex) {
        case 1:
            GuestShownStep();
            break;
        case 2:
            StartCoroutine(
                ExplainTimerStep(kTimerText, m_guestCard ? m_guestCard->TimerObjectTransform() : nullptr, 3));
            break;
        case 3:
            // With a null target MovePointer does nothing, so the pointer stays on the timer from
            // the step before.
            StartCoroutine(ExplainTimerStep(kTimerMeaningText, nullptr, 4));
            break;
        case 4:
            StartCoroutine(OrderStep());
            break;
        case 5:
            StartCoroutine(GoServeStep());
            break;
        case 6:
            StartCoroutine(ServedStep());
            break;
        case 7:
            StartCoroutine(RewardsStep());
            break;
        case 8:
            StartCoroutine(HealthStep());
            break;
        case 9:
            StartCoroutine(TextStep(kHealthLossText));
            break;
        case 10:
            StartCoroutine(TextStep(kGameOverText));
            break;
        case 11:
            StartCoroutine(ClosingStep());
            break;
        case 12:
            // Unsubscribing before the fade means that another press while the screen fades out
            // cannot request the change a second time.
            EventCompleteAction();
            eng::Engine::Get().screens().ChangeWithFade(kNextScreen, kLeaveFadeSeconds, eng::Color::Black());
            break;
        default:
            break;
    }
}

// Runs in one go, without waits. The chef card is placed before the registry is asked for it, and
// the reference is kept because GoServeStep turns the border back on. Without a dialogue box the
// index stays 0, for which the handler has no step.
void TutorialServeGuest::SetUpStep() {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        return;
    }
    box->SetText(kSetUpText);
    MapManager* board = Board();
    if (board) {
        board->TutorialInitializeHeroCard();
    }
    if (CardRepository* registry = CardRepository::Instance()) {
        m_heroCard = registry->HeroCard();
    }
    if (m_heroCard) {
        m_heroCard->ActivateHeroBorder(false);
    }
    if (board && board->Hero) {
        board->Hero->TutorialFoodInitialize(kSetUpCharSiewBao, kSetUpSiewMai);
    }
    if (board) {
        board->TutorialGuestCard();
    }
    box->ShowVisibleNextButton(kShowButtonSeconds);
    SetBoxBusy(false);
    m_currentDialogueIndex = 1;
}

// Does not stop at the first match, so with several guests the last one in the registry's list is
// kept. With none, m_guestCard keeps its value, and the steps that use it check for null.
void TutorialServeGuest::FindGuestCard() {
    CardRepository* registry = CardRepository::Instance();
    if (!registry) {
        return;
    }
    for (const eng::Ref<Card>& card : registry->GetCards()) {
        if (card && card->GetEntity() == ActiveEntity::Guest) {
            m_guestCard = card;
        }
    }
}

void TutorialServeGuest::MovePointer(eng::Transform* target, float offsetY) {
    if (!m_pointerObject || !target) {
        return;
    }
    eng::tween::Move(m_pointerObject->transform(), CanvasPointAbove(*target, offsetY), kPointerMoveSeconds, false);
}

// A hidden pointer appears where it points, rather than sweeping in from wherever it was last.
void TutorialServeGuest::ShowPointer(eng::Transform* target, float offsetY) {
    if (!m_pointerObject) {
        return;
    }
    if (!m_pointerObject->ActiveSelf() && target) {
        m_pointerObject->transform().SetPosition(CanvasPointAbove(*target, offsetY));
    }
    m_pointerObject->SetActive(true);
    // For a pointer that has just appeared this is a move to the place it already has; one that
    // was visible glides over from its old target.
    MovePointer(target, offsetY);
}

// Has no wait, so the busy flags hold only during this call, and the index is already 2 while the
// fade and the box move are still running.
void TutorialServeGuest::GuestShownStep() {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        return;
    }
    m_isBusy = true;
    box->FadeOutBG(kFadeSeconds);
    SetBoxBusy(true);
    MoveBox(m_dialogueUITransformPoint, kBoxMoveSeconds);
    box->SetText(kGuestShownText);
    FindGuestCard();
    ShowPointer(m_guestCard ? m_guestCard->EntitySpriteTransform() : nullptr, kPointerAboveGuest);
    box->ShowVisibleNextButton(kShowButtonSeconds);
    SetBoxBusy(false);
    m_isBusy = false;
    m_currentDialogueIndex = 2;
}

// The two timer steps: the lesson and the box busy while the text shows (and the pointer moves,
// when there is a target), then the button, the box and the lesson free again at the next index.
eng::Task TutorialServeGuest::ExplainTimerStep(const char* text, eng::Transform* pointerTarget, int nextIndex) {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        co_return;
    }
    box->HideVisibleNextButton(kHideButtonSeconds);
    m_isBusy = true;
    SetBoxBusy(true);
    box->SetText(text);
    // The raw target is used before the first wait; after a suspension the card it belongs to
    // might be gone.
    MovePointer(pointerTarget, kPointerAboveTimer);
    co_await LessonSeconds(kExplainWaitSeconds);
    box->ShowVisibleNextButton(kShowButtonSeconds);
    SetBoxBusy(false);
    // Cleared only here, so the coroutine has to reach its end; until then the handler turns calls
    // away.
    m_isBusy = false;
    m_currentDialogueIndex = nextIndex;
}

eng::Task TutorialServeGuest::OrderStep() {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        co_return;
    }
    box->HideVisibleNextButton(kHideButtonSeconds);
    SetBoxBusy(true);
    box->SetText(kOrderText);
    MovePointer(m_guestCard ? m_guestCard->EntitySpriteTransform() : nullptr, kPointerAtOrder);
    co_await LessonSeconds(kExplainWaitSeconds);
    StepClose(m_currentDialogueIndex);
}

// Hands control to the player. The index is set by hand and the next button stays hidden, so that
// serving the guest, not a press, leads on to ServedStep.
eng::Task TutorialServeGuest::GoServeStep() {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        co_return;
    }
    box->HideVisibleNextButton(kHideButtonSeconds);
    if (m_pointerObject) {
        m_pointerObject->SetActive(false);
    }
    SetBoxBusy(true);
    OpenBoard();
    box->SetText(kGoServeText);
    if (m_heroCard) {
        m_heroCard->ActivateHeroBorder(true);
    }
    // Subscribed only now that the board is open, so the earlier explanations cannot be
    // interrupted by these events.
    MapManager::TutorialGuestTimerExpired.Subscribe(this, &TutorialServeGuest::GuestTimerExpired);
    MapManager::TutorialGuestServed.Subscribe(this, &TutorialServeGuest::NextButtonPressed);
    eng::Transform* guestPicture = m_guestCard ? m_guestCard->EntitySpriteTransform() : nullptr;
    if (m_glovePointer && guestPicture) {
        m_glovePointer->SetActive(true);
        // Parented to the guest's picture so that the glove follows the card; the local position
        // is set afterwards because it is relative to the new parent.
        m_glovePointer->transform().SetParent(guestPicture, false);
        m_glovePointer->transform().localPosition = kGloveOnGuest;
    }
    co_await LessonSeconds(kGoServeWaitSeconds);
    SetBoxBusy(false);
    m_currentDialogueIndex = 6;
}

eng::Task TutorialServeGuest::ServedStep() {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        co_return;
    }
    // Done first, so that a late expiry cannot replace the praise with the retry text.
    UnsubscribeGameEvents();
    if (m_glovePointer) {
        m_glovePointer->SetActive(false);
    }
    SetBoxBusy(true);
    LockBoard();
    box->SetText(kServedText);
    box->FadeInBG(kFadeSeconds);
    co_await LessonSeconds(kStepWaitSeconds);
    StepClose(m_currentDialogueIndex);
}

eng::Task TutorialServeGuest::RewardsStep() {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        co_return;
    }
    box->HideVisibleNextButton(kHideButtonSeconds);
    SetBoxBusy(true);
    MoveBox(m_uiDisplayTransform, kBoxMoveSeconds);
    if (m_uiObjects) {
        m_uiObjects->SetActive(true);
    }
    box->SetText(kRewardsText);
    co_await LessonSeconds(kStepWaitSeconds);
    StepClose(m_currentDialogueIndex);
}

eng::Task TutorialServeGuest::HealthStep() {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        co_return;
    }
    SetBoxBusy(true);
    // The pointer has been hidden since GoServeStep, so ShowPointer puts it straight at the heart
    // rather than moving it there from the guest.
    ShowPointer(m_heartUITransform ? &m_heartUITransform->transform() : nullptr, kPointerAboveHeart);
    box->SetText(kHealthText);
    co_await LessonSeconds(kStepWaitSeconds);
    StepClose(m_currentDialogueIndex);
}

// Shared by steps 9 and 10, which differ only in their text. It closes on the current index, so
// unlike ExplainTimerStep it needs no next index from the caller.
eng::Task TutorialServeGuest::TextStep(const char* text) {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        co_return;
    }
    SetBoxBusy(true);
    box->SetText(text);
    co_await LessonSeconds(kStepWaitSeconds);
    StepClose(m_currentDialogueIndex);
}

eng::Task TutorialServeGuest::ClosingStep() {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        co_return;
    }
    if (m_pointerObject) {
        m_pointerObject->SetActive(false);
    }
    SetBoxBusy(true);
    MoveBox(m_endingTransform, kBoxMoveSeconds);
    box->SetText(kClosingText);
    co_await LessonSeconds(kStepWaitSeconds);
    // Closes index 11, after which the next press reaches case 12 and leaves for the next screen.
    StepClose(m_currentDialogueIndex);
}

// Raises the flag that turns the next press into a retry and locks the board, so the guest cannot
// be served between the expiry and that press.
void TutorialServeGuest::GuestTimerExpired() {
    m_guestTimerExpired = true;
    LockBoard();
    if (m_glovePointer) {
        m_glovePointer->SetActive(false);
    }
    if (TutorialDialogueBox* box = DialogueBox()) {
        box->SetText(kExpiredText);
    }
    StartCoroutine(ExpirySequence());
}

eng::Task TutorialServeGuest::ExpirySequence() {
    co_await LessonSeconds(kExpiryFadeWaitSeconds);
    if (TutorialDialogueBox* box = DialogueBox()) {
        box->FadeInBG(kFadeSeconds);
    }
    co_await LessonSeconds(kExpiryButtonWaitSeconds);
    // The box is looked up again after each wait, since it may have gone in the meantime.
    // GoServeStep hid the button, so without this the player would have no way to start the retry.
    if (TutorialDialogueBox* box = DialogueBox()) {
        box->ShowVisibleNextButton(kShowButtonSeconds);
    }
}

// Rewinds to the state GoServeStep left, with the same guest card and without dealing a new one.
// The index and both game subscriptions are untouched, so the timer can run out again and the
// retry can repeat. The guest is reset before OpenBoard, so play resumes with the timer already
// restored.
void TutorialServeGuest::ResetGuestTimerExpired() {
    TutorialDialogueBox* box = DialogueBox();
    if (box) {
        box->SetText(kGoServeText);
        box->HideVisibleNextButton(kHideButtonSeconds);
    }
    m_guestTimerExpired = false;
    if (box) {
        box->FadeOutBG(kFadeSeconds);
    }
    if (m_guestCard) {
        m_guestCard->TutorialResetGuestTimer();
        if (auto* feedback = m_guestCard->gameObject().GetComponentInChildren<GuestCard>(true)) {
            feedback->TutorialResetGuestCardFeedback();
        }
    }
    OpenBoard();
    if (m_glovePointer) {
        m_glovePointer->SetActive(true);
    }
}

}  // namespace tob
