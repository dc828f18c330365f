/*
 * Fills an item from its caller's values and reads the map position through its card, so the item
 * keeps no position of its own.
 */
#include "game/cards/Item.h"

namespace tob {

MapPoint Item::MapPosition() const {
    return Card ? Card->MapPosition : MapPoint{};
}

void Item::Init(int value, const std::string& name, const std::string& effect, const std::string& spriteLoc,
                tob::Card* card) {
    Value = value;
    Name = name;
    Effect = effect;
    Card = card;
    Sprite = spriteLoc;
}

void Item::InitFortuneCookie(int value, const std::string& name, const std::string& effect,
                             const std::string& spriteLoc, tob::Card* card) {
    Value = value;
    Name = name;
    Effect = effect;
    Card = card;
    // The path is used for the template alone; Sprite stays as it was.
    m_spriteObject = tob::Card::MakeFromTemplate(scene(), spriteLoc);
}

}  // namespace tob
