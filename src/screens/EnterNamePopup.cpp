/*
 * Awake looks up the animator on the field's own object, and Submit uses it to signal an empty
 * entry. A usable name is stored in the settings before the popup starts to close.
 */
#include "screens/EnterNamePopup.h"

#include "data/SettingsKeys.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/InputField.h"

namespace tob {

void EnterNamePopup::Awake() {
    Popup::Awake();
    if (m_inputField) {
        m_inputFieldAnim = m_inputField->GetComponent<eng::Animator>();
    }
}

void EnterNamePopup::Start() {
    Popup::Start();
    if (m_inputField) {
        m_inputField->Focus();
    }
}

void EnterNamePopup::Submit() {
    // A second submit during the closing would store the name and close again.
    if (IsClosing() || !m_inputField) {
        return;
    }
    const std::string typed = m_inputField->text;
    if (typed.empty()) {
        if (m_inputFieldAnim) {
            m_inputFieldAnim->SetTrigger(kErrorTrigger);
        }
        m_inputField->Focus();
        return;
    }
    m_playerName = typed;
    eng::Engine::Get().settings().SetString(SettingsKeys::kPlayerName, m_playerName);
    Close();
}

}  // namespace tob
