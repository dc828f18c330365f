/*
 * Answers where a board slot lies in the world and carries out a move as a chain of slides, each
 * card taking the place the one before it left. The chain ends at the first point with no card;
 * there the move event fires and a new card is made for the last slot vacated. New cards, whether
 * they fly in or replace an expired one, get their slot first, then registration, then content.
 * Cards reach this code through the CardBoard interface, and expired guests are passed on to the
 * map manager.
 */
#include "game/board/MovementEngine.h"

#include "game/board/MapInitializerEngine.h"
#include "game/board/MapManager.h"
#include "game/cards/CardRepository.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Tween.h"

namespace tob {

CardBoard* CurrentCardBoard() {
    return MovementEngine::Instance();
}

namespace {

// Here x is the row and y the column, so x is multiplied by the column count held in dimension.y.
// On a 3 by 3 board {2, 1} gives 1 + 2 * 3 = 7.
int SlotIndex(MapPoint mapPosition, eng::Vec2 dimension) {
    return static_cast<int>(mapPosition.y + mapPosition.x * dimension.y);
}

}  // namespace

tob::MapManager* MovementEngine::MapManager() const {
    return m_mapManager.Get();
}

void MovementEngine::SetMapManager(tob::MapManager* manager) {
    m_mapManager = manager;
}

eng::Vec3 MovementEngine::GetPosition(MapPoint mapPosition) const {
    int index = SlotIndex(mapPosition, m_boardDimension);
    if (index < 0 || index >= static_cast<int>(m_boardPositions.size()) || !m_boardPositions[index]) {
        eng::Log::Error("MovementEngine: no board slot for map position (" +
                        std::to_string(static_cast<int>(mapPosition.x)) + ", " +
                        std::to_string(static_cast<int>(mapPosition.y)) + ")");
        return {};
    }
    return m_boardPositions[index]->transform().Position();
}

eng::Vec3 MovementEngine::GetPosition(MapPoint mapPosition, eng::Vec3 unrefinedPosition) const {
    int index = SlotIndex(mapPosition, m_boardDimension);
    if (index < 0 || index >= static_cast<int>(m_boardPositions.size()) || !m_boardPositions[index]) {
        return unrefinedPosition;
    }
    return m_boardPositions[index]->transform().Position();
}

eng::Vec3 MovementEngine::GetACardSpawnPosition() const {
    if (m_cardSpawnLocations.empty()) {
        eng::Log::Error("MovementEngine: the screen has no card spawn locations");
        return {};
    }
    // The upper bound is exclusive, so with 4 places the index runs from 0 to 3. An empty list is
    // turned away first because it leaves no index to pick.
    int index = eng::Random::RangeExclusive(0, static_cast<int>(m_cardSpawnLocations.size()));
    const eng::Ref<eng::GameObject>& place = m_cardSpawnLocations[index];
    return place ? place->transform().Position() : eng::Vec3{};
}

void MovementEngine::MoveAndFill(Card* cardToMove, eng::Vec3 dest, MapPoint mapPosDest) {
    if (!cardToMove) {
        return;
    }
    // Both old places are read before MoveTo, which overwrites MapPosition at once; they become
    // the target of the next card in the chain.
    eng::Vec3 previousWorld = cardToMove->transform().Position();
    MapPoint previousMap = cardToMove->MapPosition;
    cardToMove->MoveTo(GetPosition(mapPosDest, dest), mapPosDest);

    // The follower is the neighbour on the side away from the move. A chef going from {1, 1} to
    // {1, 2} looks at {1, 0}; that card slides to {1, 1} and looks at {1, -1}, past the edge, so
    // the new card goes to {1, 0}. A move to the same slot returns without firing the event.
    MapPoint behind;
    if (mapPosDest.x > previousMap.x) {
        behind = {previousMap.x - 1, previousMap.y};
    } else if (mapPosDest.x < previousMap.x) {
        behind = {previousMap.x + 1, previousMap.y};
    } else if (mapPosDest.y > previousMap.y) {
        behind = {previousMap.x, previousMap.y - 1};
    } else if (mapPosDest.y < previousMap.y) {
        behind = {previousMap.x, previousMap.y + 1};
    } else {
        return;
    }

    CardRepository* registry = CardRepository::Instance();
    Card* next = registry ? registry->GetCardAtPoint(behind) : nullptr;
    if (next) {
        MoveAndFill(next, previousWorld, previousMap);
        return;
    }
    // Fired before the new card exists, so a timer started while that card is generated does not
    // lose a move to the step that brought it in.
    Movement.Invoke();
    CreateNewCard(previousWorld, previousMap);
}

Card* MovementEngine::MakeCard(eng::Vec3 worldPosition) {
    if (!_cardPrefab) {
        eng::Log::Error("MovementEngine: the card template is not set");
        return nullptr;
    }
    eng::GameObject* object = scene().Instantiate(_cardPrefab);
    if (!object) {
        return nullptr;
    }
    object->transform().SetPosition(worldPosition);
    object->transform().localEulerAngles = {0, 0, 0};
    Card* card = object->GetComponent<Card>();
    if (!card) {
        eng::Log::Error("MovementEngine: the card template makes no Card");
        scene().Destroy(object);
    }
    // Null when the template had no Card, so callers test the result before using it.
    return card;
}

Card* MovementEngine::CreateNewCard(eng::Vec3 startingPos, MapPoint startingMapPos) {
    Card* card = MakeCard(GetACardSpawnPosition());
    if (!card) {
        return nullptr;
    }
    // The slot is set before registering and generating, so both receive a card that already holds
    // its place.
    card->MapPosition = startingMapPos;
    if (CardRepository* registry = CardRepository::Instance()) {
        registry->AddCard(card);
    }
    if (_mapInitializer) {
        _mapInitializer->GenerateCard(card);
    }
    eng::tween::Jump(card->transform(), GetPosition(startingMapPos, startingPos), kNewCardJumpPower, kNewCardJumps,
                     kNewCardJumpSeconds);
    return card;
}

Card* MovementEngine::HazardCardConvert(eng::Vec3 startingPos, MapPoint startingMapPos) {
    Card* card = MakeCard(GetPosition(startingMapPos, startingPos));
    if (!card) {
        return nullptr;
    }
    card->MapPosition = startingMapPos;
    if (CardRepository* registry = CardRepository::Instance()) {
        registry->AddCard(card);
    }
    if (_mapInitializer) {
        _mapInitializer->GenerateCard(card);
    }
    // MakeCard leaves the rotation at zero, so the start angle is set afterwards and the tween
    // turns the card from -90 back to 0 degrees.
    card->transform().localEulerAngles = {0, kConvertStartDegrees, 0};
    eng::tween::LocalRotate(card->transform(), {0, 0, 0}, kConvertTurnSeconds);
    return card;
}

void MovementEngine::GuestTimerOver(Card* guestCard) {
    if (m_mapManager) {
        m_mapManager->GuestCardTimerExpired(guestCard);
    } else {
        eng::Log::Error("MovementEngine: a guest's timer ran out before the game screen started");
    }
}

}  // namespace tob
