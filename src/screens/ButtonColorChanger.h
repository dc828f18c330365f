#pragma once

#include "platform/Math.h"
#include "platform/Object.h"

namespace eng {
class Image;
}

namespace tob {

// Tints a glow image with an on or an off colour; the screen binds SetEnabled or SwapColor to
// a button.
class ButtonColorChanger : public eng::Component {
public:
    eng::Color m_enabledColor = eng::Color::White();
    eng::Color m_disabledColor = eng::Color::White();
    eng::Ref<eng::Image> m_glowImage;
    bool m_enabled = true;

    void SetEnabled(bool spriteEnabled);
    // SetEnabled with the opposite of the current state.
    void SwapColor();
};

}  // namespace tob
