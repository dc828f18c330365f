/*
 * Routes three stats through one helper that writes a number and fills a bar; either widget may be
 * missing without stopping the other.
 */
#include "screens/CharacterStatDisplay.h"

#include <string>

#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Text.h"

namespace tob {

void CharacterStatDisplay::SetCharisma(int value) {
    SetStat(m_charismaAmount, m_charismaFill, value);
}

void CharacterStatDisplay::SetFortune(int value) {
    SetStat(m_fortuneAmount, m_fortuneFill, value);
}

void CharacterStatDisplay::SetLuck(int value) {
    SetStat(m_luckAmount, m_luckFill, value);
}

void CharacterStatDisplay::SetStat(const eng::Ref<eng::Text>& amount, const eng::Ref<eng::Image>& fill,
                                   int value) const {
    if (amount) {
        amount->text = std::to_string(value);
    }
    if (fill) {
        // A maximum of 0 (a bad screen setting) shows any positive stat as a full bar.
        const float share =
            m_maxStatAmountValue > 0 ? static_cast<float>(value) / m_maxStatAmountValue : (value > 0 ? 1.0f : 0.0f);
        // With a maximum of 50, a value of 20 fills 0.4 of the bar; 60 gives 1.2, cut to 1, while
        // the text still reads 60.
        fill->fillAmount = eng::Clamp01(share);
    }
}

}  // namespace tob
