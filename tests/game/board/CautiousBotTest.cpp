// The cautious balance bot against the greedy one on small boards set by hand: the chef in the
// middle, a choice beside it, and the key each bot presses. Each case is a place where a careful
// player and a greedy one part ways (or, for the hazard, where both must refuse it).

#include <optional>
#include <string>

#include "game/board/BalanceBot.h"
#include "game/board/BoardFixture.h"

namespace tob::testing_board {
namespace {

class CautiousBotTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        StartGame();
    }
    // Empty cards all round and a healthy chef with empty hands; each case sets what matters.
    void ClearBoard() {
        Script(
            "set card 0 0 empty\nset card 0 1 empty\nset card 0 2 empty\nset card 1 0 empty\nset card 1 2 empty\n"
            "set card 2 0 empty\nset card 2 1 empty\nset card 2 2 empty\nset hero health 5 max 5\n"
            "set hero food HaGow 0\nset hero food SiewMai 0\n");
    }
    // The key the bot presses on this board, the same over several bot seeds (ties are random).
    std::optional<eng::Key> Choice(BalanceBot::Kind kind) {
        std::optional<eng::Key> first;
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            BalanceBot bot(kind, seed);
            const std::optional<eng::Key> key = bot.ChooseKey(*Chef(), *Registry());
            if (seed == 1) {
                first = key;
            } else if (key != first) {
                return std::nullopt;  // not a choice, a coin toss
            }
        }
        return first;
    }
};

TEST_F(CautiousBotTest, ItPartsWaysWithTheGreedyOneWhereCareMatters) {
    struct Case {
        const char* what;
        std::string board;
        std::optional<eng::Key> greedy;  // nullopt: a coin toss for the greedy bot
        eng::Key cautious;
    };
    const Case cases[] = {
        {"a heart at one health of five beats serving a guest that can wait",
         "set hero health 1 max 5\nset hero food HaGow 1\nset card 1 0 guest HaGow:1 timer 8 max 8\n"
         "set card 1 2 reward Heart 1\n",
         eng::Key::Left, eng::Key::Right},
        {"of two guests it can serve, the one about to run out first",
         "set hero food HaGow 2\nset card 1 0 guest HaGow:1 timer 7 max 8\nset card 1 2 guest HaGow:1 timer 1 max 8\n",
         std::nullopt, eng::Key::Right},
        {"the food the guest closest to running out waits for",
         "set card 0 0 guest HaGow:1 timer 1 max 8\nset card 2 2 guest SiewMai:1 timer 8 max 8\n"
         "set card 1 0 food SiewMai 1\nset card 1 2 food HaGow 1\n",
         std::nullopt, eng::Key::Right},
        {"not into a corner where only hazards are beside it",
         "set card 0 0 hazard timer 5\nset card 0 2 hazard timer 5\nset card 1 0 hazard timer 5\n"
         "set card 1 2 hazard timer 5\n",
         std::nullopt, eng::Key::Down},
        {"a hazard only when nothing else is beside it, as the greedy bot",
         "set card 0 1 hazard timer 5\nset card 1 0 hazard timer 5\nset card 1 2 hazard timer 5\n", eng::Key::Down,
         eng::Key::Down},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearBoard();
        Script(c.board);
        EXPECT_EQ(Choice(BalanceBot::Kind::Greedy), c.greedy);
        EXPECT_EQ(Choice(BalanceBot::Kind::Cautious), c.cautious);
    }
}

}  // namespace
}  // namespace tob::testing_board
