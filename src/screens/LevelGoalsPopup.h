#pragma once

#include "platform/Coroutine.h"
#include "ui/Popup.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace tob {

// The goals of a run, shown from the start of the screen that places it in its layout (it is not
// on the popup stack and takes no presses) and closed by itself kShowSeconds after its first frame.
class LevelGoalsPopup : public Popup {
public:
    static constexpr const char* kResourcePath = "PopUps/LevelGoalsPopup";
    static constexpr float kShowSeconds = 2.4f;

    static eng::GameObject* BuildTemplate(eng::Scene& scene);

protected:
    // Fills the rect of whatever it was placed in, then the base creation step.
    void Awake() override;
    void Start() override;

private:
    eng::Task CloseAfterShowing();
};

}  // namespace tob
