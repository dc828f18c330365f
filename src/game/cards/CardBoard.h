#pragma once

#include "game/cards/Card.h"
#include "platform/Math.h"

namespace tob {

// The board as a card sees it: what a card asks of the board it stands on when its guest's
// patience runs out or its hazard is gone. The board (MovementEngine) implements it.
class CardBoard {
public:
    // Starts the game screen's guest-timer-expired sequence for that card.
    virtual void GuestTimerOver(Card* guestCard) = 0;
    // Makes a new generated card in the slot, turning in from edge-on.
    virtual Card* HazardCardConvert(eng::Vec3 startingPos, MapPoint startingMapPos) = 0;

protected:
    ~CardBoard() = default;
};

// The current screen's board, made on first use like every service; null without a screen.
// Defined by the board.
CardBoard* CurrentCardBoard();

}  // namespace tob
