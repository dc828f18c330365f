/*
 * Walks an index through the lesson list: NextEvent raises it from -1, gives the lesson its
 * manager and box and executes it, and the lesson reports its own end through
 * CurrentEventFinished.
 */
#include "tutorial/TutorialManager.h"

#include "game/board/MapManager.h"
#include "game/rules/PacingSystem.h"
#include "tutorial/TutorialEvent.h"

namespace tob {

void TutorialManager::Awake() {
    if (!m_mapManager) {
        return;
    }
    m_mapManager->SetIsTutorial(true);
    if (PacingSystem* pacing = PacingSystem::Instance()) {
        pacing->SetIsTutorial(true);
    }
}

void TutorialManager::Start() {
    if (!m_tutorialEvents.empty()) {
        NextEvent();
    }
}

void TutorialManager::NextEvent() {
    if (m_currentlyBusy) {
        return;
    }
    ++m_currentEventIndex;
    if (m_currentEventIndex >= static_cast<int>(m_tutorialEvents.size())) {
        return;
    }
    TutorialEvent* lesson = m_tutorialEvents[static_cast<size_t>(m_currentEventIndex)].Get();
    if (!lesson) {
        return;
    }
    lesson->SetTutorialManager(this);
    lesson->SetDialogueObject(m_dialogueObject.Get());
    // Set before the call, because a lesson that finishes inside ExecuteEventAction clears it
    // again through CurrentEventFinished.
    m_currentlyBusy = true;
    lesson->ExecuteEventAction();
}

void TutorialManager::CurrentEventFinished() {
    if (TutorialEvent* lesson = CurrentEvent()) {
        lesson->EventCompleteAction();
    }
    // Has to be cleared first, as NextEvent returns at once while it is set.
    m_currentlyBusy = false;
    NextEvent();
}

TutorialEvent* TutorialManager::CurrentEvent() const {
    if (m_currentEventIndex < 0 || m_currentEventIndex >= static_cast<int>(m_tutorialEvents.size())) {
        return nullptr;
    }
    return m_tutorialEvents[static_cast<size_t>(m_currentEventIndex)].Get();
}

}  // namespace tob
