/*
 * Reads a pawn's map position through its card, without a copy.
 */
#include "game/cards/Pawn.h"

namespace tob {

MapPoint Pawn::MapPosition() const {
    return Card ? Card->MapPosition : MapPoint{};
}

}  // namespace tob
