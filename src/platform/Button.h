#pragma once

#include <functional>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Object.h"

namespace eng {

// Listeners of a widget event. Invoke calls a copy of the list, so a listener may add or remove
// listeners (or destroy the widget) safely.
template <typename... Args>
class Callbacks {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        m_listeners.push_back(std::move(listener));
    }
    void RemoveAllListeners() {
        m_listeners.clear();
    }
    size_t Count() const {
        return m_listeners.size();
    }
    void Invoke(Args... args) const {
        std::vector<Listener> copy = m_listeners;
        for (auto& listener : copy) {
            if (listener) {
                listener(args...);
            }
        }
    }

private:
    std::vector<Listener> m_listeners;
};

// A widget that presses reach (through UiInput, or Press() from code). It is interactable when
// its own flag is set, it is active and enabled, and no CanvasGroup above it says otherwise.
class Selectable : public Component {
public:
    bool interactable = true;

    bool IsInteractable() const;
    // What a press on the widget does; nothing when it is not interactable.
    virtual void Press() = 0;
};

// A press plays the object's "Pressed" animator trigger at once (when it has an Animator) and
// raises onClick kClickDelay seconds later, from a sequence of the button: deactivating or
// destroying the button in between cancels the click.
class Button : public Selectable {
public:
    static constexpr float kClickDelay = 0.1f;

    Callbacks<> onClick;

    void Press() override;

private:
    Task ClickAfterDelay();
};

}  // namespace eng
