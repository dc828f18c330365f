#pragma once

#include <string>

#include "platform/Button.h"

namespace eng {

// An on/off button (sound, music). A press flips isOn, shows the matching state and raises
// onValueChanged at once, then clicks like any Button. The state shows through onObject /
// offObject (the one that matches is active) and/or through onPicture / offPicture on the
// switch's own Image.
class Switch : public Button {
public:
    bool isOn = true;
    Ref<GameObject> onObject;
    Ref<GameObject> offObject;
    std::string onPicture;
    std::string offPicture;
    Callbacks<bool> onValueChanged;

    void Press() override;
    void SetIsOn(bool on, bool notify = true);
    // Shows the current state (after isOn was set directly).
    void ApplyState();

protected:
    void OnEnable() override;
};

}  // namespace eng
