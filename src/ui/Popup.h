#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Object.h"

namespace eng {
class Animator;
}

namespace tob {

class BaseEngine;

// Base of every popup window. It raises onOpen on its first frame and onClose when it closes,
// and takes itself off its screen's stack the moment Close starts. With an animation player it
// plays "Close" and goes 0.5 s later; without one it goes at once. Close runs once.
class Popup : public eng::Component {
public:
    static constexpr float kCloseAnimationSeconds = 0.5f;
    static constexpr const char* kCloseState = "Close";

    eng::Ref<BaseEngine> parentScene;
    std::vector<std::function<void()>> onOpen;
    std::vector<std::function<void()>> onClose;
    eng::Ref<eng::Animator> animator;
    // The resource path it was opened from (empty for a popup placed in a screen directly).
    std::string resourcePath;

    void Close();
    bool IsClosing() const {
        return m_closing;
    }

protected:
    // On creation: finds the animation player. Derived popups that replace it call it.
    void Awake() override;
    // First frame: raises onOpen.
    void Start() override;

private:
    eng::Task DestroyAfterClose();

    bool m_closing = false;
};

// The template of a popup with nothing but a titled window and a close button named
// "CloseButton" (the stand-in for popups whose content comes later).
eng::GameObject* BuildPlainPopup(eng::Scene& scene, const std::string& title);

}  // namespace tob
