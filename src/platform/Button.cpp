/*
 * Checks whether a widget can be pressed and turns a button press into a delayed click.
 */
#include "platform/Button.h"

#include "platform/Animator.h"
#include "platform/Canvas.h"

namespace eng {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupsInteractable(gameObject());
}

void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    if (auto* animator = GetComponent<Animator>()) {
        animator->SetTrigger("Pressed");
    }
    // Interactability is not checked again after the delay, so clearing the flag meanwhile doesn't
    // stop the click.
    StartCoroutine(ClickAfterDelay());
}

Task Button::ClickAfterDelay() {
    co_await WaitSeconds{kClickDelay};
    onClick.Invoke();
}

}  // namespace eng
