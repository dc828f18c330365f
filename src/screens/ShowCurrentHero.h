#pragma once

#include "platform/Math.h"
#include "platform/Object.h"

namespace tob {

// Shows the portrait of the chef in use wherever it is placed, from its first frame.
class ShowCurrentHero : public eng::Component {
public:
    // The size of the portrait's rect on the canvas (a setting of the screen).
    eng::Vec2 m_portraitSize{480, 480};

protected:
    void Start() override;
};

}  // namespace tob
