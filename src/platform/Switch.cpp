/*
 * Keeps a switch's flag, its two objects and its picture in step, with presses going through
 * SetIsOn.
 */
#include "platform/Switch.h"

#include "platform/Image.h"

namespace eng {

void Switch::Press() {
    if (!IsInteractable()) {
        return;
    }
    SetIsOn(!isOn);
    Button::Press();
}

void Switch::SetIsOn(bool on, bool notify) {
    bool changed = on != isOn;
    isOn = on;
    // Shown before listeners run, and also when nothing changed, so setting the same value again
    // refreshes the display.
    ApplyState();
    if (changed && notify) {
        onValueChanged.Invoke(isOn);
    }
}

void Switch::ApplyState() {
    if (onObject) {
        onObject->SetActive(isOn);
    }
    if (offObject) {
        offObject->SetActive(!isOn);
    }
    const std::string& picture = isOn ? onPicture : offPicture;
    if (!picture.empty()) {
        if (auto* image = GetComponent<Image>()) {
            image->picture = picture;
        }
    }
}

void Switch::OnEnable() {
    ApplyState();
}

}  // namespace eng
