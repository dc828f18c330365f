#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/BotWorth.h"
#include "platform/Input.h"

namespace tob {

class Card;
class CardRepository;
class Guest;
class Hero;

// A player for balance runs and the board's bot tests: it looks at the cards beside the chef and
// answers the arrow key of the one it steps onto, as a player would press it.
//  - greedy: the best card by GreedyWorth (BotWorth.h, which the model balance tests share);
//  - novice: the greedy choice, except that a given share of its moves goes to any card beside the
//    chef at random;
//  - cautious: like greedy, but it never takes a hazard or a guest it cannot fill while any other
//    card is beside the chef; it serves the guest closest to running out first and fetches that
//    guest's food first, makes more of a heart the less health the chef has, and looks one move
//    ahead so as not to step where only hazards and guests it cannot fill are beside it.
// Its own generator breaks ties and makes the novice's errors, so the bot never draws from the
// game's stream: the same seed deals the same board whichever bot plays.
class BalanceBot {
public:
    enum class Kind { Greedy, Novice, Cautious };
    static constexpr float kDefaultNoviceErrorShare = 0.25f;

    BalanceBot(Kind kind, uint64_t seed, float noviceErrorShare = kDefaultNoviceErrorShare);

    static std::optional<Kind> ParseKind(std::string_view name);
    static const char* KindName(Kind kind);

    // The key to press now; nothing when no card is beside the chef.
    std::optional<eng::Key> ChooseKey(const Hero& chef, const CardRepository& registry);

private:
    // What the card is to the bot, and its worth (GreedyWorth, shifted for the cautious bot).
    static BotView View(const Hero& chef, const CardRepository& registry, Card& card);
    float Worth(const Hero& chef, const CardRepository& registry, Card& card) const;
    static float CautiousShift(const Hero& chef, const CardRepository& registry, Card& card, const BotView& view);
    // A hazard, or a guest the chef cannot fill: what the cautious bot takes only as a last resort.
    static bool Risky(const Hero& chef, Card& card);
    static bool CanFill(const Hero& chef, const Guest& guest);
    static int Wanted(const CardRepository& registry, const std::string& kind);
    uint64_t Next();
    float Unit();

    Kind m_kind;
    float m_errorShare;
    uint64_t m_state;
};

}  // namespace tob
