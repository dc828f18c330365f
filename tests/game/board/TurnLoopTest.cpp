#include <string>
#include <vector>

#include "game/board/BoardFixture.h"
#include "game/board/MovementEngine.h"
#include "platform/Camera.h"
#include "platform/Input.h"

namespace tob::testing_board {
namespace {

// Counts the move event.
struct MoveCounter {
    int moves = 0;
    void OnMove() {
        ++moves;
    }
};

class TurnLoopTest : public BoardFixture {
protected:
    // Every card but the chef's becomes one HaGow card whose amount marks where it started:
    // 1 + row * 3 + col.
    void MarkBoard() {
        std::string lines;
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                if (row == 1 && col == 1) {
                    continue;
                }
                lines += "set card " + std::to_string(row) + " " + std::to_string(col) + " food HaGow " +
                         std::to_string(Marker(row, col)) + "\n";
            }
        }
        Script(lines);
    }
    static int Marker(int row, int col) {
        return 1 + row * 3 + col;
    }

    eng::Vec2 ScreenPointOf(int row, int col) {
        return eng::Camera::Main(engine->scene())->WorldToScreen(CardAt(row, col)->transform().Position());
    }
    nlohmann::json HeroAt() {
        nlohmann::json hero = Snap()["hero"];
        return nlohmann::json::array({hero["row"], hero["col"]});
    }
};

TEST_F(TurnLoopTest, TheChefEntersTheTouchedSlotTheCardBehindSlidesAndTheFarEdgeGetsTheNewCard) {
    struct Case {
        int row, col;          // the card touched
        int behindRow, behindCol;  // the card that slides into the chef's old slot
    };
    const Case cases[] = {{1, 2, 1, 0}, {1, 0, 1, 2}, {0, 1, 2, 1}, {2, 1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("touch " + std::to_string(c.row) + " " + std::to_string(c.col));
        StartGame();
        MarkBoard();
        MoveCounter counter;
        MovementEngine::Movement.Subscribe(&counter, &MoveCounter::OnMove);
        Script("tap " + std::to_string(c.row) + " " + std::to_string(c.col) + "\nwait 1\n");
        MovementEngine::Movement.Unsubscribe(&counter, &MoveCounter::OnMove);

        EXPECT_EQ(counter.moves, 1);
        EXPECT_EQ(HeroAt(), nlohmann::json::array({c.row, c.col}));
        EXPECT_EQ(CardJson(1, 1)["amount"], Marker(c.behindRow, c.behindCol));
        nlohmann::json cards = Snap()["cards"];
        ASSERT_EQ(cards.size(), 9u);
        // The new card is appended to the registry, at the far edge behind the move.
        EXPECT_EQ(cards.back()["row"], c.behindRow);
        EXPECT_EQ(cards.back()["col"], c.behindCol);
        // Every other card stayed where it was.
        for (const nlohmann::json& card : cards) {
            const int row = card["row"];
            const int col = card["col"];
            const bool moved = (row == 1 && col == 1) || (row == c.row && col == c.col) ||
                               (row == c.behindRow && col == c.behindCol);
            if (!moved) {
                EXPECT_EQ(card["amount"], Marker(row, col)) << row << " " << col;
            }
        }
    }
}

TEST_F(TurnLoopTest, AMoveFromTheEdgeTowardTheMiddleSlidesNothingAndRefillsTheChefsOldSlot) {
    StartGame();
    MarkBoard();
    // To (1,0), then up to (0,0): the card at (2,0) slides to (1,0).
    Script("tap 1 0\nwait 1\ntap 0 0\nwait 1\n");
    EXPECT_EQ(HeroAt(), nlohmann::json::array({0, 0}));
    EXPECT_EQ(CardJson(1, 0)["amount"], Marker(2, 0));
    Script("set card 1 0 food SiewMai 5\n");
    // From (0,0) down to (1,0): nothing lies behind, the new card is made for (0,0).
    Script("tap 1 0\nwait 1\n");
    EXPECT_EQ(HeroAt(), nlohmann::json::array({1, 0}));
    nlohmann::json cards = Snap()["cards"];
    EXPECT_EQ(cards.back()["row"], 0);
    EXPECT_EQ(cards.back()["col"], 0);
    EXPECT_EQ(CardJson(2, 1)["amount"], Marker(2, 1));  // nothing else slid
    EXPECT_EQ(CardJson(1, 1)["amount"], Marker(1, 2));
    EXPECT_EQ(Snap()["hero"]["food"]["SiewMai"], 5);
}

TEST_F(TurnLoopTest, InputIsIgnoredDuringTheDealAndReturnsWhenItEnds) {
    Script("screen Game\nwait 1\ntap 1 2\nwait 0.5\n");
    EXPECT_EQ(HeroAt(), nlohmann::json::array({1, 1}));
    EXPECT_EQ(Snap()["busy"], 1);
    // The deal holds the input for 8 x 0.3 + 0.3 = 2.7 s from the first frame.
    Script("wait 1.05\nexpect /busy == 1\nwait 0.25\nexpect /busy == 0\n");
    Script("tap 1 2\nwait 1\n");
    EXPECT_EQ(HeroAt(), nlohmann::json::array({1, 2}));
}

TEST_F(TurnLoopTest, InputIsIgnoredWhileAMoveRunsAndReturnsHalfASecondAfterTheSlide) {
    StartGame();
    MarkBoard();
    Script("tap 1 2\nexpect /busy == 1\nwait 0.2\ntap 1 1\n");
    // 0.1 s before the slide, 0.5 s after it: busy until 0.6 s after the touch.
    Script("wait 0.15\nexpect /busy == 1\nwait 0.25\nexpect /busy == 0\n");
    EXPECT_EQ(HeroAt(), nlohmann::json::array({1, 2}));
}

TEST_F(TurnLoopTest, TheChefsOwnCardDiagonalsAndFarCardsDoNothing) {
    StartGame();
    MarkBoard();
    for (const char* tap : {"tap 1 1", "tap 0 0", "tap 2 2", "tap 0 2"}) {
        Script(std::string(tap) + "\nexpect /busy == 0\nwait 0.3\n");
    }
    Script("tap 1 0\nwait 1\n");
    Script("tap 1 2\nwait 1\n");  // two slots away now
    EXPECT_EQ(HeroAt(), nlohmann::json::array({1, 0}));
    EXPECT_EQ(Snap()["hero"]["food"]["HaGow"], Marker(1, 0));
}

TEST_F(TurnLoopTest, AFingerRestingOnTheCardAfterTheMoveDoesNothingMore) {
    StartGame();
    MarkBoard();
    eng::Vec2 point = ScreenPointOf(1, 2);
    Script("touch " + std::to_string(point.x) + " " + std::to_string(point.y) + "\nwait 2\n");
    // The chef now stands under the finger: CanMoveTo is false, nothing else moves.
    EXPECT_EQ(HeroAt(), nlohmann::json::array({1, 2}));
    EXPECT_EQ(Snap()["hero"]["food"]["HaGow"], Marker(1, 2));
    Script("release\n");
}

TEST_F(TurnLoopTest, ArrowKeysPickTheNeighbourTestedFirstAndATouchWinsOverAKey) {
    StartGame();
    MarkBoard();
    eng::Input& input = engine->input();
    // Up before down before left before right.
    input.QueueKey(eng::Key::Right, true);
    input.QueueKey(eng::Key::Up, true);
    Frames(1);
    input.QueueKey(eng::Key::Right, false);
    input.QueueKey(eng::Key::Up, false);
    Wait(1);
    EXPECT_EQ(HeroAt(), nlohmann::json::array({0, 1}));

    // A key toward the board's edge finds no card.
    Script("key up\nwait 0.2\nexpect /busy == 0\n");
    EXPECT_EQ(HeroAt(), nlohmann::json::array({0, 1}));

    // A touch and a key in one frame: the touch is used.
    eng::Vec2 point = ScreenPointOf(0, 2);
    input.QueueKey(eng::Key::Left, true);
    input.QueueFingerDown(0, point);
    Frames(1);
    input.QueueKey(eng::Key::Left, false);
    input.QueueFingerUp(0);
    Wait(1);
    EXPECT_EQ(HeroAt(), nlohmann::json::array({0, 2}));
}

TEST_F(TurnLoopTest, AnOpenPopupHoldsTheBoardAndPauseOpensOnlyOnce) {
    StartGame();
    Manager()->PauseGame();
    EXPECT_EQ(Manager()->PopupCount(), 1);  // counts while its template loads
    Script("wait 0.1\nexpect /popups == [\"PopUps/PausePopup\"]\n");
    Manager()->PauseGame();
    Script("wait 0.2\ntap 1 2\nwait 0.5\nexpect /popups == [\"PopUps/PausePopup\"]\n");
    EXPECT_EQ(HeroAt(), nlohmann::json::array({1, 1}));
    Manager()->CloseCurrentPopup();
    Script("tap 1 2\nwait 1\n");
    EXPECT_EQ(HeroAt(), nlohmann::json::array({1, 2}));
}

TEST_F(TurnLoopTest, AGuestTimerDealtAtThreeCountsDownToZeroAndExpiresOnTheFourthMove) {
    StartGame();
    MarkBoard();
    Script("set card 0 1 guest HaGow:9 timer 3\n");
    EXPECT_EQ(CardJson(0, 1)["timer"], (nlohmann::json{{"current", 3}, {"max", 3}}));
    // Four moves along the middle row; the guest in the top row is never touched.
    const char* moves[] = {"1 0", "1 1", "1 0", "1 1"};
    const int shown[] = {2, 1, 0};
    for (int i = 0; i < 3; ++i) {
        Script(std::string("set card ") + moves[i] + " food HaGow 1\ntap " + moves[i] + "\nwait 1\n");
        EXPECT_EQ(CardJson(0, 1)["timer"]["current"], shown[i]) << "after move " << i + 1;
        EXPECT_EQ(Snap()["hero"]["health"], 5);
    }
    Script(std::string("set card ") + moves[3] + " food HaGow 1\ntap " + moves[3] + "\nwait 0.2\n");
    EXPECT_EQ(Snap()["hero"]["health"], 4);
    EXPECT_EQ(Snap()["busy"], 2);  // the move and the expiry, side by side
    // The expiry began with the move's event, 0.1 s after the touch, and holds the board for
    // 1.1 + 0.6 s: longer than the move's own 0.6 s.
    Script("wait 0.6\nexpect /busy == 1\nwait 0.95\nexpect /busy == 1\nwait 0.2\nexpect /busy == 0\n");
    // The expired guest is gone; what is dealt in its place may be a fresh guest (full timer).
    EXPECT_TRUE(CardJson(0, 1)["entity"] != "Guest" || CardJson(0, 1)["timer"]["current"] > 0) << CardJson(0, 1);
    EXPECT_EQ(Snap()["cards"].size(), 9u);
}

}  // namespace
}  // namespace tob::testing_board
