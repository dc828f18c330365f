#pragma once

#include <string>

#include "ui/Popup.h"

namespace eng {
class Animator;
class InputField;
}  // namespace eng

namespace tob {

// The name entry: the player types the name the boards show. An empty name shakes the field
// (its animation trigger "Error") and the popup stays; any other text, spaces and all, is stored
// as typed under the settings key "playerName" and the popup closes. The field has the focus
// (a phone shows its keyboard) from the popup's first frame.
class EnterNamePopup : public Popup {
public:
    static constexpr const char* kResourcePath = "PopUps/EnterNamePopup";
    static constexpr const char* kErrorTrigger = "Error";

    eng::Ref<eng::InputField> m_inputField;
    eng::Ref<eng::Animator> m_inputFieldAnim;
    std::string m_playerName;

    // The submit button (and Return in the field).
    void Submit();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace tob
