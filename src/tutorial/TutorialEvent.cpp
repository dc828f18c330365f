/*
 * Shared steps for tutorial lessons: finding the dialogue box and board, holding or freeing them,
 * moving the box and timing waits. The helpers look the box and board up on each call and skip the
 * part whose object is missing. OnDestroy() drops the lesson's subscriptions to the static events,
 * which would otherwise still hold a destroyed listener.
 */
#include "tutorial/TutorialEvent.h"

#include "game/board/MapManager.h"
#include "game/board/MovementEngine.h"
#include "platform/Tween.h"
#include "tutorial/TutorialDialogueBox.h"
#include "tutorial/TutorialManager.h"

namespace tob {

void TutorialEvent::OnDestroy() {
    TutorialDialogueBox::NextButtonPressed.UnsubscribeAll(this);
    MovementEngine::Movement.UnsubscribeAll(this);
    MapManager::TutorialGuestServed.UnsubscribeAll(this);
    MapManager::TutorialGuestTimerExpired.UnsubscribeAll(this);
}

TutorialDialogueBox* TutorialEvent::DialogueBox() const {
    return m_dialogueObject ? m_dialogueObject->GetComponent<TutorialDialogueBox>() : nullptr;
}

MapManager* TutorialEvent::Board() const {
    return m_tutorialManager ? m_tutorialManager->MapManager() : nullptr;
}

void TutorialEvent::SetBoxBusy(bool busy) const {
    if (TutorialDialogueBox* box = DialogueBox()) {
        box->m_isBusy = busy;
    }
}

void TutorialEvent::LockBoard() const {
    if (MapManager* board = Board()) {
        board->SetTutorialBusy(true);
    }
}

void TutorialEvent::OpenBoard() const {
    if (MapManager* board = Board()) {
        board->SetTutorialBusy(false);
    }
}

void TutorialEvent::MoveBox(const eng::Ref<eng::GameObject>& target, float seconds) const {
    if (m_dialogueObject && target) {
        eng::tween::Move(m_dialogueObject->transform(), target->transform().Position(), seconds, false);
    }
}

void TutorialEvent::StepClose(int& dialogueIndex) const {
    if (TutorialDialogueBox* box = DialogueBox()) {
        box->ShowVisibleNextButton(kStepCloseButtonSeconds);
        box->m_isBusy = false;
    }
    // The index moves on even when there is no box.
    ++dialogueIndex;
}

eng::Task TutorialEvent::LessonSeconds(float seconds) const {
    // Float rounding can leave a tiny rest: 0.3 s less three 0.1 s frames leaves about 7e-9, which
    // would cost a fourth frame.
    constexpr double kSlack = 1e-5;
    double left = seconds;
    while (left > kSlack) {
        co_await eng::NextFrame{};
        MapManager* board = Board();
        // With no board there is no popup count to ask for, so the frame counts.
        if (!board || board->PopupCount() == 0) {
            left -= scene().DeltaTime();
        }
    }
}

}  // namespace tob
