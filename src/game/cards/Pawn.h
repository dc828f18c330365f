#pragma once

#include <string>

#include "game/cards/Card.h"
#include "platform/Object.h"

namespace tob {

// A figure that stands on a card with health: the base of the chef (Hero). It lives on its own
// entity object; its picture object stands under its card's entity picture.
class Pawn : public eng::Component {
public:
    std::string Sprite;
    eng::Ref<eng::GameObject> m_spriteObject;
    eng::Ref<tob::Card> Card;
    int Health = 0;
    int MaxHealth = 0;
    std::string Name;

    // Its card's map position ((0, 0) without a card).
    MapPoint MapPosition() const;
    bool IsAlive() const {
        return Health > 0;
    }
};

}  // namespace tob
