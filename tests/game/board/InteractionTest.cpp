#include <string>

#include "game/board/BoardFixture.h"
#include "game/rules/PacingSystem.h"

namespace tob::testing_board {
namespace {

class InteractionTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        StartGame();
        // A quiet board: food all round, so nothing but the fixture under test acts.
        Script(
            "set card 0 0 food SpongeCake 1\nset card 0 1 food SpongeCake 1\nset card 0 2 food SpongeCake 1\n"
            "set card 1 0 food SpongeCake 1\nset card 1 2 food SpongeCake 1\nset card 2 0 food SpongeCake 1\n"
            "set card 2 1 food SpongeCake 1\nset card 2 2 food SpongeCake 1\n");
    }
    nlohmann::json HeroAt() {
        nlohmann::json hero = Snap()["hero"];
        return nlohmann::json::array({hero["row"], hero["col"]});
    }
};

// Points of a serve, worked by hand with the shipped tuning: 10 points a unit, score multiplier 1,
// the first chef's points buff 1.1, combo multiplier 1 + 0.1 per serve of the streak before it;
// points = floor(buff x combo x units x 10 x time left / time given).

// The worked example: 2 HaGow and 1 SiewMai ordered, 3 HaGow and 1 SiewMai held.
TEST_F(InteractionTest, ASuccessfulServeHandsTheFoodOverScoresAndTheChefTakesTheGuestsSlot) {
    Script(
        "set hero food HaGow 3\nset hero food SiewMai 1\n"
        "set card 1 2 guest HaGow:2,SiewMai:1 timer 5 max 8\ntap 1 2\n");
    // (t x 2 + 1) + 1 + 1 = 3.2 s with t = 0.1, then 0.25 s before the slide.
    Script("wait 3.3\n");
    EXPECT_EQ(HeroAt(), nlohmann::json::array({1, 1}));
    EXPECT_EQ(Snap()["hero"]["food"]["HaGow"], 1);
    EXPECT_EQ(Snap()["hero"]["food"]["SiewMai"], 0);
    Script("wait 0.3\n");
    EXPECT_EQ(HeroAt(), nlohmann::json::array({1, 2}));
    EXPECT_EQ(Snap()["busy"], 1);
    Script("wait 0.5\nexpect /busy == 0\n");
    nlohmann::json s = Snap();
    EXPECT_EQ(s["hero"]["points"], 20);  // 1.1 x 1.0 x 30 x 5/8 = 20.6
    EXPECT_EQ(s["hero"]["health"], 5);
    EXPECT_EQ(s["reward"]["guestsServed"], 1);
    EXPECT_EQ(s["reward"]["combo"], 1);
    EXPECT_EQ(s["cards"].size(), 9u);
}

TEST_F(InteractionTest, AFailedServeCostsAHealthResetsTheComboAndTheChefStillTakesTheSlot) {
    struct Case {
        const char* held;
        float secondsToSlide;  // serve wait + 1 + next frame + 0.25
    };
    // Short by 1 on both lines: f = -1, t x 1 + 1 = 1.1 s. Holding none of it: no wait at all.
    const Case cases[] = {{"set hero food HaGow 1\n", 1.1f + 1.0f + 0.25f}, {"", 1.0f + 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        // A new game puts the chef back in the middle with 5 health; otherwise the second case
        // would start at (1,2) with 4.
        StartGame();
        Script("set card 1 2 guest HaGow:2,SiewMai:1 timer 5\nset card 1 0 food SpongeCake 1\n");
        Script(std::string(c.held) + "tap 1 2\n");
        // Looks 0.1 s before and 0.1 s after the slide: at 2.25 s and 2.45 s in the first case,
        // 1.15 s and 1.35 s in the second. The health is already gone at the first look.
        Wait(c.secondsToSlide - 0.1f);
        EXPECT_EQ(HeroAt(), nlohmann::json::array({1, 1}));
        EXPECT_EQ(Snap()["hero"]["health"], 4);
        Wait(0.2f);
        EXPECT_EQ(HeroAt(), nlohmann::json::array({1, 2}));
        Script("wait 0.6\nexpect /busy == 0\n");
        EXPECT_EQ(Snap()["reward"]["combo"], 0);
        EXPECT_EQ(Snap()["reward"]["guestsServed"], 0);
        EXPECT_EQ(Snap()["hero"]["points"], 0);
    }
}

TEST_F(InteractionTest, TheComboAndTheTimeLeftBothRaiseThePoints) {
    struct Serve {
        const char* place;  // where the guest stands, beside the chef
        int timer, max;
        int points;  // two units: 1.1 x combo x 20 x timer/max
    };
    // The chef walks right, then up, then left along the top, serving one guest per step.
    const Serve serves[] = {
        {"1 2", 4, 8, 11},  // 1.1 x 1.0 x 20 x 4/8 = 11
        {"0 2", 4, 8, 12},  // 1.1 x 1.1 x 20 x 4/8 = 12.1: the combo raises the points
        {"0 1", 8, 8, 26},  // 1.1 x 1.2 x 20 x 8/8 = 26.4: and so does the time left
    };
    int points = 0;
    for (int i = 0; i < 3; ++i) {
        const Serve& s = serves[i];
        Script("set hero food HaGow 2\nset card " + std::string(s.place) + " guest HaGow:2 timer " +
               std::to_string(s.timer) + " max " + std::to_string(s.max) + "\ntap " + s.place + "\nwait 4.2\n");
        points += s.points;
        EXPECT_EQ(Snap()["reward"]["scoreToAdd"], s.points) << "serve " << i + 1;
        EXPECT_EQ(Snap()["hero"]["points"], points) << "serve " << i + 1;
    }
    EXPECT_EQ(Snap()["reward"]["combo"], 3);
}

TEST_F(InteractionTest, ServingStopsTheGuestsTimerSoItCannotExpireDuringTheServe) {
    // A guest at 0 would expire on the next move, so this timer leaves no slack: if the serve did
    // not stop it, the chef would lose a health.
    Script("set hero food HaGow 1\nset card 1 2 guest HaGow:1 timer 0 max 6\ntap 1 2\nwait 4\n");
    nlohmann::json s = Snap();
    EXPECT_EQ(s["hero"]["health"], 5);
    EXPECT_EQ(s["reward"]["guestsServed"], 1);
    EXPECT_EQ(s["hero"]["points"], 0);  // no time left, no points
    EXPECT_EQ(s["busy"], 0);
}

TEST_F(InteractionTest, OpeningACookieLeavesTheChefInPlaceAndTurnsTheCardIntoItsReward) {
    Script("set card 1 2 cookie\n");
    // Read before the tap, so the check at the end shows that opening a cookie does not count as a
    // move.
    const int moves = Snap()["pacing"]["movesInLevel"];
    Script("tap 1 2\nwait 0.5\nexpect /busy == 1\nwait 0.9\nexpect /busy == 0\n");
    nlohmann::json card = CardJson(1, 2);
    EXPECT_EQ(card["entity"], "Item");
    // The reward is not fixed, so the test asks just for an item with a positive value that is no
    // longer the cookie.
    EXPECT_NE(card["name"], "FortuneCookie");
    EXPECT_GT(card["value"].get<int>(), 0);
    EXPECT_EQ(HeroAt(), nlohmann::json::array({1, 1}));
    EXPECT_EQ(Snap()["pacing"]["movesInLevel"], moves);
}

TEST_F(InteractionTest, TakingARewardGivesItAtOnceAndMovesTheChefASecondLater) {
    Script("set hero health 3\nset card 1 2 reward Heart 1\n");
    EXPECT_EQ(CardJson(1, 2)["name"], "Heart");
    EXPECT_EQ(CardJson(1, 2)["value"], 1);
    // The health rises from 3 to 4 within 0.1 s, but at 0.9 s the chef has yet to move; he has by
    // 1.2 s.
    Script("tap 1 2\nwait 0.1\nexpect /hero/health == 4\nwait 0.8\n");
    EXPECT_EQ(HeroAt(), nlohmann::json::array({1, 1}));
    Script("wait 0.3\n");
    EXPECT_EQ(HeroAt(), nlohmann::json::array({1, 2}));
    // The chef stands at (1,2) now, so his old slot is the neighbour to tap. No guest was served,
    // so the 12 points are the whole score.
    Script("wait 0.5\nexpect /busy == 0\nset card 1 1 reward Points 12\ntap 1 1\nwait 2\n");
    EXPECT_EQ(Snap()["hero"]["points"], 12);
}

}  // namespace
}  // namespace tob::testing_board
