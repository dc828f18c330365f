/*
 * Plays the opening lesson as a chain of coroutines chosen by m_currentDialogueIndex. The manager
 * starts WelcomeStep through ExecuteEventAction; after that a press of the next button lands in
 * NextButtonPressed, which starts the step for the current index, and the index moves on only when
 * a step ends. Start has to run before ExecuteEventAction, because it subscribes the handler and
 * shrinks the box that WelcomeStep grows again.
 */
#include "tutorial/TutorialIntroductionEvent.h"

#include "game/board/MapManager.h"
#include "game/cards/Card.h"
#include "game/cards/CardRepository.h"
#include "game/rules/PacingSystem.h"
#include "platform/Tween.h"
#include "tutorial/TutorialDialogueBox.h"
#include "tutorial/TutorialManager.h"

namespace tob {

namespace {

void HideHeroArrows() {
    CardRepository* registry = CardRepository::Instance();
    if (Card* hero = registry ? registry->HeroCard() : nullptr) {
        hero->ActivateHeroBorder(false);
    }
}

}  // namespace

// Relies on the m_dialogueObject assigned when the screen is built, since the manager hands over
// its own only when the lesson starts. The shrink takes 0.05 s and WelcomeStep waits 0.5 s before
// growing the box, so the growth starts from zero.
void TutorialIntroductionEvent::Start() {
    TutorialDialogueBox::NextButtonPressed.Subscribe(this, &TutorialIntroductionEvent::NextButtonPressed);
    if (TutorialDialogueBox* box = DialogueBox()) {
        box->FadeInBG(kFirstFadeInSeconds);
    }
    if (m_dialogueObject) {
        eng::tween::Scale(m_dialogueObject->transform(), 0.0f, kShrinkSeconds);
    }
}

void TutorialIntroductionEvent::ExecuteEventAction() {
    if (PacingSystem* pacing = PacingSystem::Instance()) {
        pacing->ModifyCurrentTutorialPacingStats(kFortuneShare, kHazardShare, kGuestShare, kFoodShare);
    }
    if (m_dialogueUITransformPoint) {
        StartCoroutine(WelcomeStep());
    }
}

// Runs before the manager starts the next lesson; a handler left subscribed would go on answering
// presses meant for that lesson.
void TutorialIntroductionEvent::EventCompleteAction() {
    StopAllCoroutines();
    TutorialDialogueBox::NextButtonPressed.Unsubscribe(this, &TutorialIntroductionEvent::NextButtonPressed);
}

void TutorialIntroductionEvent::NextButtonPressed() {
    // From index 1 on, a press that arrives mid-step cuts the step off, and as the index has not
    // moved yet, the switch starts the same step again from its beginning.
    StopAllCoroutines();
    switch (m_currentDialogueIndex) {
        case 1:
            StartCoroutine(GoalStep());
            break;
        case 2:
            StartCoroutine(ChefCardStep());
            break;
        case 3:
            StartCoroutine(FoodCountersStep());
            break;
        case 4:
            StartCoroutine(DimSumCardsStep());
            break;
        case 5:
            StartCoroutine(HowToCollectStep());
            break;
        case 6:
            if (TutorialDialogueBox* box = DialogueBox()) {
                box->HideVisibleNextButton(kHideButtonSeconds);
            }
            // The manager calls EventCompleteAction and starts the next lesson inside this call,
            // so this lesson must do no more work after it.
            if (m_tutorialManager) {
                m_tutorialManager->CurrentEventFinished();
            }
            break;
        default:
            break;
    }
}

eng::Task TutorialIntroductionEvent::WelcomeStep() {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        co_return;
    }
    LockBoard();
    SetBoxBusy(true);
    box->SetText(kWelcomeText);
    co_await LessonSeconds(kWelcomeWaitSeconds);
    // The growth is not awaited: it takes 0.5 s of the 1.5 s hold, which leaves the greeting at
    // full size for about a second.
    eng::tween::Scale(m_dialogueObject->transform(), 1.0f, kWelcomeGrowSeconds);
    co_await LessonSeconds(kWelcomeHoldSeconds);
    StepClose(m_currentDialogueIndex);
}

eng::Task TutorialIntroductionEvent::GoalStep() {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        co_return;
    }
    box->HideVisibleNextButton(kHideButtonSeconds);
    SetBoxBusy(true);
    box->SetText(kGoalText);
    co_await LessonSeconds(kGoalWaitSeconds);
    StepClose(m_currentDialogueIndex);
}

eng::Task TutorialIntroductionEvent::ChefCardStep() {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        co_return;
    }
    box->HideVisibleNextButton(kHideButtonSeconds);
    SetBoxBusy(true);
    MoveBox(m_dialogueUITransformPoint, kBoxMoveSeconds);
    box->FadeOutBG(kChefFadeSeconds);
    // The box move, the fade and this wait all take 1.0 s, so the text and the chef card appear
    // once the box has arrived.
    co_await LessonSeconds(kChefWaitSeconds);
    box->SetText(kChefCardText);
    if (MapManager* board = Board()) {
        board->TutorialInitializeHeroCard();
    }
    HideHeroArrows();
    SetBoxBusy(false);
    box->ShowVisibleNextButton(kShowButtonSeconds);
    ++m_currentDialogueIndex;
}

eng::Task TutorialIntroductionEvent::FoodCountersStep() {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        co_return;
    }
    box->HideVisibleNextButton(kHideButtonSeconds);
    SetBoxBusy(true);
    box->FadeInBG(kStepFadeSeconds);
    MoveBox(m_foodUIPosition, kBoxMoveSeconds);
    box->SetText(kFoodCountersText);
    co_await LessonSeconds(kCountersWaitSeconds);
    // The loop walks a copy because the coroutine is suspended inside it, and a change to m_foodUI
    // meanwhile would invalidate the iterators. A null counter still costs its 0.2 s; five
    // counters make the waits 0.9 + 5 x 0.2 + 0.2 = 2.1 s.
    std::vector<eng::Ref<eng::GameObject>> counters = m_foodUI;
    for (const eng::Ref<eng::GameObject>& counter : counters) {
        if (counter) {
            counter->SetActive(true);
        }
        co_await LessonSeconds(kCounterSeconds);
    }
    co_await LessonSeconds(kCounterSeconds);
    StepClose(m_currentDialogueIndex);
}

eng::Task TutorialIntroductionEvent::DimSumCardsStep() {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        co_return;
    }
    box->HideVisibleNextButton(kHideButtonSeconds);
    box->FadeOutBG(kStepFadeSeconds);
    SetBoxBusy(true);
    MoveBox(m_dialogueUITransformPoint, kBoxMoveSeconds);
    co_await LessonSeconds(kCardsWaitSeconds);
    box->SetText(kDimSumCardsText);
    LockBoard();
    if (MapManager* board = Board()) {
        board->TutorialCards();
    }
    co_await LessonSeconds(kDealWaitSeconds);
    StepClose(m_currentDialogueIndex);
}

eng::Task TutorialIntroductionEvent::HowToCollectStep() {
    TutorialDialogueBox* box = DialogueBox();
    if (!box) {
        co_return;
    }
    box->HideVisibleNextButton(kHideButtonSeconds);
    box->FadeInBG(kStepFadeSeconds);
    MoveBox(m_midMovePoint, kBoxMoveSeconds);
    SetBoxBusy(true);
    box->SetText(kHowToCollectText);
    // This is half of the 1.0 s box move, so the step closes while the box is still travelling.
    co_await LessonSeconds(kHowToCollectWaitSeconds);
    StepClose(m_currentDialogueIndex);
}

}  // namespace tob
