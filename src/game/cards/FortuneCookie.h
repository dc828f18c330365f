#pragma once

#include <string>

#include "platform/Object.h"

namespace eng {
class Animator;
class WorldText;
}  // namespace eng

namespace tob {

// The picture object of a fortune cookie: whole until opened, then broken, and after the loot the
// icon of its reward with "+" and the amount. Every part may be missing; what is missing is
// skipped.
class FortuneCookie : public eng::Component {
public:
    static constexpr const char* kBreakState = "Break";

    eng::Ref<eng::GameObject> m_fullCookie;
    eng::Ref<eng::GameObject> m_brokenCookie;
    eng::Ref<eng::Animator> m_animator;
    eng::Ref<eng::GameObject> m_coins;
    eng::Ref<eng::GameObject> m_hp;
    eng::Ref<eng::GameObject> m_points;
    eng::Ref<eng::WorldText> m_displayText;

    void BreakCookie();
    void ShowCoins(int amount);
    void ShowHearts(int amount);
    void ShowPoints(int amount);

    bool IsBroken() const {
        return m_broken;
    }
    // The reward text shown ("" before a reward).
    const std::string& ShownText() const {
        return m_shownText;
    }

    // The cookie's template: whole and broken pictures, the three reward icons and the text.
    static eng::GameObject* BuildTemplate(eng::Scene& scene);

protected:
    void Awake() override;

private:
    void ShowReward(eng::Ref<eng::GameObject>& icon, int amount);

    bool m_broken = false;
    std::string m_shownText;
};

}  // namespace tob
