#pragma once

#include "platform/Object.h"

namespace tob {

// Fills the coin texts of the game-over panel with the coins of the last run that earned any,
// on its first frame.
class GameOverScreenInitializer : public eng::Component {
public:
    // Objects holding rich-text widgets (set in the panel's template); either may be absent.
    eng::Ref<eng::GameObject> coinsLastRoundText;
    eng::Ref<eng::GameObject> incentivizedCoinsText;

protected:
    void Start() override;
};

}  // namespace tob
