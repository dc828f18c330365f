#pragma once

#include <vector>

#include "data/Singleton.h"
#include "game/cards/Card.h"
#include "game/cards/CardBoard.h"
#include "game/rules/MoveEvent.h"
#include "platform/Event.h"
#include "platform/Scene.h"

namespace tob {

class MapInitializerEngine;
class MapManager;

// Turns one step of the chef into a slide of the board: the chef's card enters the touched slot,
// the cards behind it slide one slot along and a new card flies into the slot freed at the far
// edge. It owns the board's geometry, the places new cards fly in from, and the move event, the
// game's clock. One per game screen.
class MovementEngine : public Singleton<MovementEngine>, public CardBoard {
public:
    using MoveMade = void();

    static constexpr float kNewCardJumpPower = 2.0f;
    static constexpr int kNewCardJumps = 1;
    static constexpr float kNewCardJumpSeconds = 0.3f;
    static constexpr float kConvertStartDegrees = -90.0f;
    static constexpr float kConvertTurnSeconds = 0.3f;

    // The move event (MoveEvent): fires exactly once per move of the chef, after the slides have
    // started and before the new card is made. It outlives every screen.
    static inline eng::Event<>& Movement = MoveEvent();

    eng::Ref<MapInitializerEngine> _mapInitializer;
    eng::Template _cardPrefab;
    eng::Ref<eng::GameObject> m_p1GuestUILocation;
    std::vector<eng::Ref<eng::GameObject>> m_cardSpawnLocations;
    // (rows, columns); the column count is the row stride of m_boardPositions.
    eng::Vec2 m_boardDimension{3, 3};
    // One per slot, row by row from the top-left.
    std::vector<eng::Ref<eng::GameObject>> m_boardPositions;
    eng::Ref<tob::MapManager> m_mapManager;

    tob::MapManager* MapManager() const;
    void SetMapManager(tob::MapManager* manager);
    eng::Vec2 BoardDimensions() const {
        return m_boardDimension;
    }

    // The world position of a slot on the board (a position off the board is an error, logged,
    // and gives the origin).
    eng::Vec3 GetPosition(MapPoint mapPosition) const;
    // The slot's world position, or unrefinedPosition when the position is off the board.
    eng::Vec3 GetPosition(MapPoint mapPosition, eng::Vec3 unrefinedPosition) const;
    // One spawn place, uniformly at random (the origin, logged, when the screen has none).
    eng::Vec3 GetACardSpawnPosition() const;
    // Moves the card to mapPosDest and slides every card behind it one slot along; at the edge,
    // fires Movement once and makes the new card.
    void MoveAndFill(Card* cardToMove, eng::Vec3 dest, MapPoint mapPosDest);
    // Makes a new generated card in the slot, turning in from edge-on.
    Card* HazardCardConvert(eng::Vec3 startingPos, MapPoint startingMapPos) override;
    // Starts the game screen's guest-timer-expired sequence for that card.
    void GuestTimerOver(Card* guestCard) override;
    // Makes a card from the template at the spawn place and jumps it onto the slot.
    Card* CreateNewCard(eng::Vec3 startingPos, MapPoint startingMapPos);

private:
    Card* MakeCard(eng::Vec3 worldPosition);
};

}  // namespace tob
