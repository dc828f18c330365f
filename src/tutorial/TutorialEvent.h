#pragma once

#include <string>

#include "platform/Coroutine.h"
#include "platform/Object.h"
#include "tutorial/TutorialManager.h"

namespace tob {

class MapManager;
class TutorialDialogueBox;

// Base of the lessons of a tutorial screen. The manager hands a lesson the dialogue object and
// itself, then calls ExecuteEventAction; the lesson ends with EventCompleteAction, from the
// manager's CurrentEventFinished or from the lesson itself just before it leaves the screen.
//
// The helpers below are the conventions every lesson shares: box busy and freeing it, the step
// close, locking and opening the board, and moves of the dialogue box.
class TutorialEvent : public eng::Component {
public:
    static constexpr float kStepCloseButtonSeconds = 0.5f;

    // The lesson's usual place for the dialogue box.
    eng::Ref<eng::GameObject> m_dialogueUITransformPoint;
    eng::Ref<eng::GameObject> m_dialogueObject;
    eng::Ref<TutorialManager> m_tutorialManager;

    void SetDialogueObject(eng::GameObject* dialogueObject) {
        m_dialogueObject = dialogueObject;
    }
    void SetTutorialManager(TutorialManager* manager) {
        m_tutorialManager = manager;
    }

    virtual void ExecuteEventAction() {
    }
    virtual void EventCompleteAction() {
    }

    // The lesson's class name and dialogue index, for snapshots and logs.
    virtual std::string LessonName() const = 0;
    virtual int DialogueIndex() const = 0;

protected:
    // Whatever subscriptions a lesson still holds go with it: the events outlive the screen.
    void OnDestroy() override;

    TutorialDialogueBox* DialogueBox() const;
    MapManager* Board() const;
    void SetBoxBusy(bool busy) const;
    void LockBoard() const;
    void OpenBoard() const;
    // A move-to tween of the dialogue object to the target's position, without snapping.
    void MoveBox(const eng::Ref<eng::GameObject>& target, float seconds) const;
    // ShowVisibleNextButton(0.5), free the box, dialogue index + 1.
    void StepClose(int& dialogueIndex) const;
    // Waits `seconds` of lesson time: frames while a popup (the pause popup) is open do not
    // count, so a paused lesson holds still.
    eng::Task LessonSeconds(float seconds) const;
};

}  // namespace tob
