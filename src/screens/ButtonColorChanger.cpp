/*
 * Remembers an on or off state and tints the glow image to match; without an image only the state
 * changes.
 */
#include "screens/ButtonColorChanger.h"

#include "platform/Image.h"

namespace tob {

void ButtonColorChanger::SetEnabled(bool spriteEnabled) {
    m_enabled = spriteEnabled;
    if (m_glowImage) {
        m_glowImage->color = m_enabled ? m_enabledColor : m_disabledColor;
    }
}

void ButtonColorChanger::SwapColor() {
    SetEnabled(!m_enabled);
}

}  // namespace tob
