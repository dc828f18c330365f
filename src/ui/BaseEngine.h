#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Object.h"
#include "ui/Popup.h"

namespace eng {
class Image;
}

namespace tob {


// Base of every screen controller: a stack of popups opened over the screen by resource path,
// each behind its own full-screen panel that can darken what lies under it. A popup counts as
// open from the moment it is placed until the start of its Close; popups nest and close newest
// first, each taking its own panel.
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

    // Starts loading the popup and returns at once; the popup is open on a later frame.
    // onOpened (may be empty) receives the popup's Popup component once it is placed.
    void OpenPopup(const std::string& popupName, std::function<void(Popup*)> onOpened, bool darkenBackground);
    // The same, handing onOpened the popup's component of type T (null when it has none).
    template <typename T>
    void OpenPopupAs(const std::string& popupName, std::function<void(T*)> onOpened, bool darkenBackground);

    // The top popup object, or null when none is open.
    eng::GameObject* GetCurrentPopup() const;
    int PopupCount() const {
        return static_cast<int>(currentPopups.size());
    }
    // The resource paths of the open popups, bottom first.
    std::vector<std::string> OpenPopupPaths() const;
    void CloseCurrentPopup();
    // Takes the top popup and its panel off the stacks and fades the panel away.
    void ClosePopup();

    eng::Task FadeIn(eng::Image* image, float time);
    eng::Task FadeOut(eng::Image* image, float time, std::function<void()> onComplete);

private:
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
