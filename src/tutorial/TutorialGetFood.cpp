/*
 * Runs the food lesson as a small state machine in which m_currentDialogueIndex names the next
 * step. Movement events and next-button clicks share one handler, NextButtonPressed(), which stops
 * running coroutines and starts the step for the index: 1 for the first collection, 2 to 5 for
 * counting, 6 for praise and 7 for leaving. The collection and counting steps lock the board,
 * wait, change the text, place the glove and open the board again before the index moves on.
 */
#include "tutorial/TutorialGetFood.h"

#include "game/board/MapManager.h"
#include "game/board/MovementEngine.h"
#include "game/cards/Card.h"
#include "game/cards/Hero.h"
#include "game/rules/PacingSystem.h"
#include "platform/Engine.h"
#include "tutorial/TutorialCursor.h"
#include "tutorial/TutorialDialogueBox.h"

namespace tob {

void TutorialGetFood::ExecuteEventAction() {
    TutorialDialogueBox::NextButtonPressed.Subscribe(this, &TutorialGetFood::NextButtonPressed);
    MapManager* board = Board();
    if (board && board->Hero) {
        m_heroCard = board->Hero->Card.Get();
    }
    StartCoroutine(InstructionStep());
}

void TutorialGetFood::EventCompleteAction() {
    if (PacingSystem* pacing = PacingSystem::Instance()) {
        pacing->SetForceFoodSpawn(false);
        pacing->SetForceGuestSpawn(false);
    }
    // Movement needs no line here in the normal run, as PraiseStep() has already dropped it.
    TutorialDialogueBox::NextButtonPressed.Unsubscribe(this, &TutorialGetFood::NextButtonPressed);
}

void TutorialGetFood::NextButtonPressed() {
    // Tested before StopAllCoroutines(), so an event in a busy step cannot cut off the coroutine
    // that will clear the flag.
    if (m_isBusy) {
        return;
    }
    StopAllCoroutines();
    switch (m_currentDialogueIndex) {
        case 1:
            StartCoroutine(FirstCollectionStep());
            break;
        case 2:
        case 3:
        case 4:
        case 5:
            StartCoroutine(CountingStep());
            break;
        case 6:
            PraiseStep();
            break;
        case 7:
            // Unsubscribes before the fade, so another click while the screen leaves cannot start
            // a second change.
            EventCompleteAction();
            eng::Engine::Get().screens().ChangeWithFade(kNextScreen, kLeaveFadeSeconds, eng::Color::Black());
            break;
        default:
            break;
    }
}

void TutorialGetFood::ShowHeroArrows(bool shown) const {
    if (m_heroCard) {
        m_heroCard->ActivateHeroBorder(shown);
    }
}

void TutorialGetFood::PlaceGlove() {
    if (!m_gloveContainer || !m_heroCard) {
        return;
    }
    eng::Vec3 at = m_heroCard->transform().Position();
    m_gloveContainer->transform().SetPosition({at.x, at.y, 0});
    if (auto* cursor = m_gloveContainer->GetComponent<TutorialCursor>()) {
        // The callers hide the glove first, so it reappears at the card's new place with its
        // arrows already set.
        cursor->ShowArrows(m_heroCard->MapPosition);
    }
    m_gloveContainer->SetActive(true);
}

eng::Task TutorialGetFood::InstructionStep() {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        co_return;
    }
    m_isBusy = true;
    box->FadeOutBG(kFadeSeconds);
    MoveBox(m_dialogueUITransformPoint, kBoxMoveSeconds);
    // Moves now drive the same handler as clicks; m_isBusy, set above, holds them off until the
    // index is 1.
    MovementEngine::Movement.Subscribe(this, &TutorialGetFood::NextButtonPressed);
    SetBoxBusy(true);
    // The glove's arrows stand for the chef card's own while the lesson guides the moves: one set,
    // where the card's would be.
    ShowHeroArrows(false);
    box->SetText(kInstructionText);
    co_await LessonSeconds(kInstructionWaitSeconds);
    if (m_gloveContainer) {
        m_gloveContainer->SetActive(true);
    }
    OpenBoard();
    SetBoxBusy(false);
    m_isBusy = false;
    m_currentDialogueIndex = 1;
}

eng::Task TutorialGetFood::FirstCollectionStep() {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        co_return;
    }
    m_isBusy = true;
    if (m_gloveContainer) {
        m_gloveContainer->SetActive(false);
    }
    SetBoxBusy(true);
    LockBoard();
    co_await LessonSeconds(kFirstCollectionWaitSeconds);
    box->SetText(kFirstCollectionText);
    PlaceGlove();
    OpenBoard();
    m_isBusy = false;
    m_currentDialogueIndex = 2;
}

eng::Task TutorialGetFood::CountingStep() {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        co_return;
    }
    if (m_gloveContainer) {
        m_gloveContainer->SetActive(false);
    }
    SetBoxBusy(true);
    LockBoard();
    // Counted before the wait, so the text shows the new number; the four passes lower it by four
    // in all.
    --m_foodRemaining;
    co_await LessonSeconds(kCountingWaitSeconds);
    box->SetText(kCountingPrefix + std::to_string(m_foodRemaining) + kCountingSuffix);
    PlaceGlove();
    OpenBoard();
    // Entered at 5 this gives 6, so the next move leads to PraiseStep().
    ++m_currentDialogueIndex;
}

void TutorialGetFood::PraiseStep() {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        return;
    }
    m_isBusy = true;
    box->FadeInBG(kFadeSeconds);
    if (m_gloveContainer) {
        m_gloveContainer->SetActive(false);
    }
    ShowHeroArrows(false);
    // From here only the next button can move the lesson on.
    MovementEngine::Movement.Unsubscribe(this, &TutorialGetFood::NextButtonPressed);
    LockBoard();
    SetBoxBusy(true);
    MoveBox(m_endingTransform, kBoxMoveSeconds);
    box->SetText(kPraiseText);
    // The index is still 6 here; ButtonWait() makes it 7 when it frees the button, so the next
    // click leaves the lesson.
    StartCoroutine(ButtonWait(kPraiseButtonWaitSeconds));
}

eng::Task TutorialGetFood::ButtonWait(float seconds) {
    co_await LessonSeconds(seconds);
    if (TutorialDialogueBox* box = DialogueBox()) {
        box->ShowVisibleNextButton(kShowButtonSeconds);
    }
    SetBoxBusy(false);
    m_currentDialogueIndex = 7;
    StopAllCoroutines();
    m_isBusy = false;
}

}  // namespace tob
