#pragma once

#include "game/cards/Card.h"

namespace tob {

// The board's adjacency rule and an inclusive range test.
class Extensions {
public:
    // True when target is one of the four orthogonal neighbours of current (no bounds test).
    static bool CanMoveTo(MapPoint current, MapPoint target);
    // floor <= evalNumber <= ceiling.
    static bool IsBetween(int evalNumber, int floor, int ceiling);
};

}  // namespace tob
