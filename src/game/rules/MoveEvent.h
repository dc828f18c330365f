#pragma once

#include "platform/Event.h"

namespace tob {

// The game's clock: fires exactly once per move of the chef, after the slides have started and
// before the new card is made (MovementEngine fires it). It outlives every screen: subscribers
// remove themselves before they go.
eng::Event<>& MoveEvent();

}  // namespace tob
