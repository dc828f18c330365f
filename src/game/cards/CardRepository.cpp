/*
 * Keeps the list of cards on the board and answers lookups by position or identity. OnCreate fills
 * it from the scene once; from then on it changes through AddCard and the two removal calls.
 * Entries are references that can outlive their card, so lookups and LiveCards skip the dead ones.
 */
#include "game/cards/CardRepository.h"

#include <algorithm>

#include "platform/Log.h"

namespace tob {

void CardRepository::OnCreate() {
    Singleton<CardRepository>::OnCreate();
    _cards.clear();
    m_heroCard.Reset();
    for (Card* card : scene().FindObjectsOfType<Card>()) {
        if (card->gameObject().tag != Card::kTag) {
            continue;
        }
        _cards.emplace_back(card);
        // The first hero card in scene order is kept. AddCard and RemoveCard leave m_heroCard
        // alone, so taking the chef's card off the list does not clear it.
        if (card->IsHeroCard && !m_heroCard) {
            m_heroCard = card;
        }
    }
}

Card* CardRepository::GetCardAtPoint(MapPoint point) const {
    Card* found = nullptr;
    for (const eng::Ref<Card>& ref : _cards) {
        Card* card = ref.Get();
        if (!card || !(card->MapPosition == point)) {
            continue;
        }
        if (found) {
            eng::Log::Error("CardRepository: two cards at (" + std::to_string(static_cast<int>(point.x)) + ", " +
                            std::to_string(static_cast<int>(point.y)) + ")");
            return found;
        }
        // The search goes on after a match, because only a full walk can reveal a second card on
        // the same position.
        found = card;
    }
    return found;
}

void CardRepository::RemoveCardAtPoint(MapPoint point) {
    Card* card = GetCardAtPoint(point);
    if (!card) {
        eng::Log::Error("null");
        return;
    }
    RemoveCard(card);
}

bool CardRepository::RemoveCard(Card* card) {
    auto it = std::find_if(_cards.begin(), _cards.end(), [card](const eng::Ref<Card>& ref) { return ref == card; });
    if (it == _cards.end()) {
        return false;
    }
    _cards.erase(it);
    return true;
}

void CardRepository::AddCard(Card* card) {
    _cards.emplace_back(card);
}

std::vector<Card*> CardRepository::LiveCards() const {
    std::vector<Card*> out;
    for (const eng::Ref<Card>& ref : _cards) {
        if (Card* card = ref.Get()) {
            out.push_back(card);
        }
    }
    return out;
}

}  // namespace tob
