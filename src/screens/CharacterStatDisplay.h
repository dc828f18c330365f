#pragma once

#include "platform/Object.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace tob {

// The three stat bars of a chef card. Each shows its value as a number and fills its bar by the
// share of m_maxStatAmountValue (a full bar at or above it, an empty one at or below 0).
class CharacterStatDisplay : public eng::Component {
public:
    static constexpr float kDefaultMaxStatAmount = 50.0f;

    float m_maxStatAmountValue = kDefaultMaxStatAmount;
    eng::Ref<eng::Text> m_charismaAmount;
    eng::Ref<eng::Image> m_charismaFill;
    eng::Ref<eng::Text> m_fortuneAmount;
    eng::Ref<eng::Image> m_fortuneFill;
    eng::Ref<eng::Text> m_luckAmount;
    eng::Ref<eng::Image> m_luckFill;

    void SetCharisma(int value);
    void SetFortune(int value);
    void SetLuck(int value);

private:
    void SetStat(const eng::Ref<eng::Text>& amount, const eng::Ref<eng::Image>& fill, int value) const;
};

}  // namespace tob
