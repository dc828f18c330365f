#pragma once

#include <string>

#include "game/cards/Card.h"
#include "platform/Object.h"

namespace tob {

// An item card's entity: an unopened fortune cookie, or the coin, heart or points reward it
// turned into. `Value` is the amount the chef receives when he takes a reward.
class Item : public eng::Component {
public:
    eng::Ref<eng::GameObject> m_spriteObject;
    std::string Sprite;
    eng::Ref<tob::Card> Card;
    int Value = 0;
    std::string Name;
    std::string Effect;

    MapPoint MapPosition() const;

    // Stores the values and the picture path; makes no picture object (a reward keeps the
    // cookie's).
    void Init(int value, const std::string& name, const std::string& effect, const std::string& spriteLoc,
              tob::Card* card);
    // Stores the values and makes the cookie's picture object from the template at spriteLoc.
    void InitFortuneCookie(int value, const std::string& name, const std::string& effect, const std::string& spriteLoc,
                           tob::Card* card);
};

}  // namespace tob
