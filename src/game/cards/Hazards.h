#pragma once

#include <string>

#include "platform/Object.h"

namespace tob {

// A hazard card's entity. The three effects come from the hazard's content record; stepping on
// any hazard costs the chef 1 health whatever they hold.
class Hazards : public eng::Component {
public:
    eng::Ref<eng::GameObject> m_spriteObject;
    int m_healthEffect = 0;
    int m_coinsEffect = 0;
    int m_foodEffect = 0;
    // The record's name, for snapshots and logs.
    std::string Name;

    // Stores the effects and makes the hazard's picture object from the template at spriteLoc.
    void Init(int healthEffect, int coinEffect, int foodEffect, const std::string& spriteLoc);
};

}  // namespace tob
