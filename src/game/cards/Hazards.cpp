/*
 * Fills a hazard's entity: the effect numbers are only stored, and the picture object is made in
 * the entity's own scene.
 */
#include "game/cards/Hazards.h"

#include "game/cards/Card.h"

namespace tob {

void Hazards::Init(int healthEffect, int coinEffect, int foodEffect, const std::string& spriteLoc) {
    m_healthEffect = healthEffect;
    m_coinsEffect = coinEffect;
    m_foodEffect = foodEffect;
    m_spriteObject = Card::MakeFromTemplate(scene(), spriteLoc);
}

}  // namespace tob
