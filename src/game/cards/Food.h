#pragma once

#include <string>

#include "game/cards/Card.h"
#include "platform/Object.h"

namespace tob {

// The food on a food card: its food key, value and the pieces the chef takes with it.
class Food : public eng::Component {
public:
    eng::Ref<eng::GameObject> m_spriteObject;
    std::string Sprite;
    eng::Ref<tob::Card> Card;
    int Value = 0;
    std::string Name;
    std::string Effect;
    int m_amount = 1;

    int FoodAmount() const {
        return m_amount;
    }
    void SetFoodAmount(int amount) {
        m_amount = amount;
    }
    MapPoint MapPosition() const;

    // Stores the values and makes the food's picture object from the template at spriteLoc.
    void Init(int value, const std::string& name, const std::string& effect, const std::string& spriteLoc,
              tob::Card* card, int amount);
};

}  // namespace tob
