#pragma once

namespace tob {

// What a card beside the chef is to the greedy bot that the balance tests play with, whether it
// plays the real board or a model of it.
struct BotView {
    enum class Kind { Empty, Food, Guest, Hazard, Cookie, Reward, Other };
    Kind kind = Kind::Other;
    // Food: the units of the card that open orders on the board still need.
    int neededUnits = 0;
    // Guest: the chef holds all of the order; else whether its patience is already spent.
    bool servable = false;
    bool outOfPatience = false;
    // Reward: a heart, and whether the chef has lost health it would give back.
    bool heart = false;
    bool hurt = false;
};

// The bot's worth of stepping there; it steps onto the best neighbour. It serves a guest it can
// fill, takes the food that open orders need, cookies and rewards, walks onto empty cards, and
// steps on a hazard or an unfillable guest only when nothing else is beside the chef.
inline float GreedyWorth(const BotView& card) {
    switch (card.kind) {
        case BotView::Kind::Food:
            return 10.0f + 30.0f * static_cast<float>(card.neededUnits);
        case BotView::Kind::Guest:
            if (card.servable) {
                return 200.0f;
            }
            return card.outOfPatience ? -20.0f : -100.0f;
        case BotView::Kind::Hazard:
            return -80.0f;
        case BotView::Kind::Cookie:
            return 25.0f;
        case BotView::Kind::Reward:
            return card.heart ? (card.hurt ? 60.0f : 5.0f) : 20.0f;
        case BotView::Kind::Empty:
            return 5.0f;
        case BotView::Kind::Other:
            break;
    }
    return -1000.0f;
}

}  // namespace tob
