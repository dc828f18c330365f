#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Object.h"
#include "platform/Tween.h"
#include "ui/Popup.h"

namespace eng {
class Image;
}

namespace tob {

// Base of every screen controller: a stack of popups opened over the screen by resource path,
// each behind its own full-screen panel that can darken what lies under it. A popup counts as
// open from the moment it is asked for (while its template loads) until the start of its Close, so
// "open only when none is open" holds in every frame; popups nest and close newest first, each
// taking its own panel.
class BaseEngine : public eng::Component {
public:
    static constexpr float kPanelFadeSeconds = 0.2f;
    // The darkened panel's alpha: 220 of 256.
    static constexpr float kDarkenedAlpha = 0.859375f;
    static constexpr const char* kPanelName = "Panel";

    // The screen's canvas; popups and their panels are placed on it.
    eng::Ref<eng::GameObject> canvas;
    std::vector<eng::Ref<eng::GameObject>> currentPopups;
    std::vector<eng::Ref<eng::GameObject>> currentPanels;

    // Starts loading the popup and returns at once; it counts from now, and is placed (and
    // listed in currentPopups) on a later frame.
    // onOpened (may be empty) receives the popup's Popup component once it is placed.
    void OpenPopup(const std::string& popupName, std::function<void(Popup*)> onOpened, bool darkenBackground);
    // The same, handing onOpened the popup's component of type T (null when it has none).
    template <typename T>
    void OpenPopupAs(const std::string& popupName, std::function<void(T*)> onOpened, bool darkenBackground);

    // The top popup object, or null when none is open.
    eng::GameObject* GetCurrentPopup() const;
    // The open popups, those still loading included.
    int PopupCount() const {
        return static_cast<int>(currentPopups.size()) + m_loadingPopups;
    }
    // The resource paths of the open popups, bottom first.
    std::vector<std::string> OpenPopupPaths() const;
    void CloseCurrentPopup();
    // Takes the top popup and its panel off the stacks and fades the panel away.
    void ClosePopup();

    // Fades the image's alpha to `alpha` over `seconds` with the engine's fade tween (linear), then
    // calls onComplete (may be empty). The completion comes at the end of the time on every path:
    // an image that is gone by then, or was never there, is simply not written. The fade dies with
    // this controller, and then nothing is called.
    eng::TweenHandle Fade(eng::Image* image, float alpha, float seconds, std::function<void()> onComplete = {});

private:
    int m_loadingPopups = 0;

    eng::Task OpenPopupAsync(std::string popupName, std::function<void(Popup*)> onOpened, bool darkenBackground);
    eng::GameObject* MakePanel();
    void PlaceOnCanvas(eng::GameObject* object);
};

template <typename T>
void BaseEngine::OpenPopupAs(const std::string& popupName, std::function<void(T*)> onOpened, bool darkenBackground) {
    std::function<void(Popup*)> forward;
    if (onOpened) {
        forward = [onOpened](Popup* popup) {
            onOpened(popup ? popup->gameObject().template GetComponent<T>() : nullptr);
        };
    }
    OpenPopup(popupName, std::move(forward), darkenBackground);
}

}  // namespace tob
