#pragma once

#include <vector>

#include "data/Singleton.h"
#include "game/cards/Card.h"

namespace tob {

// The registry of the cards on the board, one per screen. At most one card stands at a map
// position; the list's order is the order the deal and the death sequence walk. The registry
// only refers to cards: removing one leaves the card object alone.
class CardRepository : public Singleton<CardRepository> {
public:
    // The chef's card (null when the screen has none).
    Card* HeroCard() const {
        return m_heroCard.Get();
    }
    // The card at `point`, or null. A second card at one position is a broken board: it is
    // logged as an error and the first one is returned.
    Card* GetCardAtPoint(MapPoint point) const;
    // Takes the card at `point` off the list; logs the error "null" when there is none.
    void RemoveCardAtPoint(MapPoint point);
    void AddCard(Card* card);
    // Takes a card off the list by identity (whatever its position); false when not listed.
    bool RemoveCard(Card* card);
    const std::vector<eng::Ref<Card>>& GetCards() const {
        return _cards;
    }
    // The listed cards that are still live, in list order.
    std::vector<Card*> LiveCards() const;

protected:
    // Collects every card object tagged "Card" in scene order and finds the chef's card.
    void OnCreate() override;

private:
    std::vector<eng::Ref<Card>> _cards;
    eng::Ref<Card> m_heroCard;
};

}  // namespace tob
