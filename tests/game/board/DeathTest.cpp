/*
 * Plays out the ways health is lost, through a failed serve, a hazard or expired guests, and
 * checks the timing of what follows. Each test sets a few cards by script, taps once and reads the
 * snapshot at chosen moments. The waits are cumulative and sit just before or just after a step of
 * the sequence, so changing a duration in the game can break them.
 */
#include <string>

#include "game/board/BoardFixture.h"

namespace tob::testing_board {
namespace {

class DeathTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        StartGame();
        // Food on all eight slots round the chef replaces the random deal, so only the cards a
        // test adds can cost health or run a timer.
        Script("set card 0 0 food SpongeCake 1\nset card 0 1 food SpongeCake 1\nset card 0 2 food SpongeCake 1\n"
               "set card 1 0 food SpongeCake 1\nset card 1 2 food SpongeCake 1\nset card 2 0 food SpongeCake 1\n"
               "set card 2 1 food SpongeCake 1\nset card 2 2 food SpongeCake 1\n");
    }
    // The chef's slot as [row, col], so that one comparison checks both.
    nlohmann::json HeroAt() {
        nlohmann::json hero = Snap()["hero"];
        return nlohmann::json::array({hero["row"], hero["col"]});
    }
    bool AnyTimerSubscribed() {
        for (Card* card : Registry()->LiveCards()) {
            if (card->IsTimerSubscribed()) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(DeathTest, EachCauseOfDeathEndsTheRunInOneResultsPopupAndHoldsTheBoard) {
    struct Case {
        const char* name;
        const char* fixture;
        const char* tap;
        int row, col;  // where the chef ends
    };
    const Case cases[] = {
        {"failed serve", "set card 1 2 guest HaGow:2 timer 6\n", "tap 1 2\n", 1, 1},
        {"hazard", "set card 1 2 hazard timer 4\n", "tap 1 2\n", 1, 1},
        {"expired guest", "set card 0 1 guest HaGow:2 timer 0\n", "tap 1 0\n", 1, 0},
        {"two expired guests", "set card 0 0 guest HaGow:2 timer 0\nset card 0 2 guest SiewMai:1 timer 0\n",
         "tap 1 0\n", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new run, since the one before ended in death. That deals random cards
        // again, so the ones that matter are overwritten below.
        StartGame();
        Script("set card 1 0 food SpongeCake 1\nset card 1 2 food SpongeCake 1\nset card 0 1 food SpongeCake 1\n"
               "set card 0 0 food SpongeCake 1\nset card 0 2 food SpongeCake 1\nset hero health 1\n");
        // Death comes first and the popup later: after 2.5 s the run is dead with no popup open,
        // and within 4 s more exactly one is. A failed serve or a hazard leaves the chef on 1 1,
        // while with an expired guest the step to 1 0 has been made.
        Script(std::string(c.fixture) + c.tap + "wait 2.5\nexpect /dead == true\nexpect /popups == []\n");
        Script("wait 4\nexpect /popups == [\"PopUps/ResultsPopup\"]\nexpect /busy >= 1\n");
        EXPECT_EQ(HeroAt(), nlohmann::json::array({c.row, c.col}));
        EXPECT_LE(Snap()["hero"]["health"].get<int>(), 0);
        EXPECT_EQ(Snap()["reward"]["score"], Snap()["hero"]["points"]);
        EXPECT_FALSE(AnyTimerSubscribed());
        // The board stays still; the popup is not opened again.
        Script("tap 1 1\ntap 2 1\nwait 3\nexpect /popups == [\"PopUps/ResultsPopup\"]\n");
        EXPECT_EQ(HeroAt(), nlohmann::json::array({c.row, c.col}));
    }
}

TEST_F(DeathTest, AGuestThatTakesTheLastHealthIsNotReplaced) {
    Script("set hero health 1\nset card 0 1 guest HaGow:2 timer 0\ntap 1 0\nwait 8\n");
    EXPECT_EQ(CardJson(0, 1)["entity"], "Guest");
    EXPECT_EQ(Snap()["dead"], true);
}

TEST_F(DeathTest, TwoGuestsExpiringInOneMoveCostOneHealthEachAndHoldTheBoardUntilBothEnd) {
    Script("set card 0 0 guest HaGow:2 timer 0\nset card 0 2 guest SiewMai:1 timer 0\ntap 1 0\n");
    // The move's event runs 0.1 s after the touch; each expiry holds the board 1.1 + 0.6 s.
    Script("wait 0.3\nexpect /hero/health == 3\nexpect /busy == 3\n");
    // The holds last until about 0.1 + 1.1 + 0.6 = 1.8 s after the touch. This looks at 1.65 s,
    // when both must still hold the board, and at 1.95 s, when it must be free.
    Script("wait 1.35\nexpect /busy >= 2\nwait 0.3\nexpect /busy == 0\n");
    // The expired guest is gone; what is dealt in its place may be a fresh guest (full timer).
    EXPECT_TRUE(CardJson(0, 0)["entity"] != "Guest" || CardJson(0, 0)["timer"]["current"] > 0) << CardJson(0, 0);
    EXPECT_TRUE(CardJson(0, 2)["entity"] != "Guest" || CardJson(0, 2)["timer"]["current"] > 0) << CardJson(0, 2);
    EXPECT_EQ(Snap()["cards"].size(), 9u);
    EXPECT_EQ(Snap()["dead"], false);
    Script("tap 1 1\nwait 1\n");
    EXPECT_EQ(HeroAt(), nlohmann::json::array({1, 1}));
}

TEST_F(DeathTest, AHazardCostsOneHealthThenTheChefEntersItsSlot) {
    // Health drops within 0.1 s, but the chef is still on 1 1 at 0.55 s and on 1 2 by 0.75 s.
    Script("set card 1 2 hazard timer 4\ntap 1 2\nwait 0.1\nexpect /hero/health == 4\nwait 0.45\n");
    EXPECT_EQ(HeroAt(), nlohmann::json::array({1, 1}));
    Script("wait 0.2\n");
    EXPECT_EQ(HeroAt(), nlohmann::json::array({1, 2}));
    Script("wait 0.6\nexpect /busy == 0\n");
}

TEST_F(DeathTest, AHazardAtZeroIsReplacedInPlaceOnTheNextMoveAndTheEdgeCardIsMadeToo) {
    // The hazard is beside the chef's path, not in it, so health must stay at 5.
    Script("set card 0 1 hazard timer 0\ntap 1 2\nwait 0.2\n");
    // The old hazard turns away for 0.3 s before it leaves the registry.
    EXPECT_EQ(CardJson(0, 1)["entity"], "Hazard");
    Script("wait 0.3\n");
    nlohmann::json cards = Snap()["cards"];
    EXPECT_EQ(cards.size(), 9u);
    EXPECT_EQ(cards.back()["row"], 0);  // the replacement came after the edge card
    EXPECT_EQ(cards.back()["col"], 1);
    EXPECT_EQ(Snap()["hero"]["health"], 5);
}

}  // namespace
}  // namespace tob::testing_board
