/*
 * Stores what a food card offers and creates its picture object; the map position is read through
 * the card, with a default position when there is none.
 */
#include "game/cards/Food.h"

namespace tob {

MapPoint Food::MapPosition() const {
    return Card ? Card->MapPosition : MapPoint{};
}

void Food::Init(int value, const std::string& name, const std::string& effect, const std::string& spriteLoc,
                tob::Card* card, int amount) {
    Value = value;
    Name = name;
    Effect = effect;
    Card = card;
    m_amount = amount;
    Sprite = spriteLoc;
    m_spriteObject = tob::Card::MakeFromTemplate(scene(), spriteLoc);
}

}  // namespace tob
