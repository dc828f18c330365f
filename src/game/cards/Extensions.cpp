/*
 * Stateless tests on map positions and numbers. A position is not its own neighbour and diagonals
 * do not count: from (1, 1), (1, 2) passes but (2, 2) fails.
 */
#include "game/cards/Extensions.h"

namespace tob {

bool Extensions::CanMoveTo(MapPoint current, MapPoint target) {
    const MapPoint neighbours[] = {
        {current.x + 1, current.y},
        {current.x - 1, current.y},
        {current.x, current.y + 1},
        {current.x, current.y - 1},
    };
    for (const MapPoint& neighbour : neighbours) {
        if (neighbour == target) {
            return true;
        }
    }
    return false;
}

bool Extensions::IsBetween(int evalNumber, int floor, int ceiling) {
    return floor <= evalNumber && evalNumber <= ceiling;
}

}  // namespace tob
