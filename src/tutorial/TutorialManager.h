#pragma once

#include <vector>

#include "platform/Object.h"

namespace tob {

class MapManager;
class TutorialEvent;

// Runs the fixed chain of lessons of a tutorial screen, one after the other. On creation it puts
// the game screen (the board and the pacing) into tutorial mode, before the board's first frame;
// on its own first frame it starts the first lesson.
class TutorialManager : public eng::Component {
public:
    eng::Ref<tob::MapManager> m_mapManager;
    // The dialogue box's object, handed to every lesson.
    eng::Ref<eng::GameObject> m_dialogueObject;
    std::vector<eng::Ref<TutorialEvent>> m_tutorialEvents;
    bool m_currentlyBusy = false;
    int m_currentEventIndex = -1;

    tob::MapManager* MapManager() const {
        return m_mapManager.Get();
    }
    bool IsBusy() const {
        return m_currentlyBusy;
    }
    void SetIsBusy(bool busy) {
        m_currentlyBusy = busy;
    }

    // Starts the next lesson; nothing while one runs or once the chain is over.
    void NextEvent();
    // Ends the running lesson (its EventCompleteAction) and starts the next one.
    void CurrentEventFinished();
    // The lesson at the current index, or null before the first and after the last.
    TutorialEvent* CurrentEvent() const;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace tob
