#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "game/board/BoardFraming.h"
#include "game/board/MapManager.h"
#include "game/cards/SpeechBubble.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"
#include "platform/WorldText.h"
#include "support/GameScenario.h"

namespace tob::testing_tutorial {
namespace {

using json = nlohmann::json;

// The real tutorial, headless and seeded, played through the script runner as a player would.
class TutorialScenarioTest : public testing_support::GameScenario {
protected:
    TutorialScenarioTest() : GameScenario("tobberly-tutorial", 5) {
    }

    json Now() {
        return runner->Snapshot("");
    }

    // The dialogue's text as the snapshot shows it, for an expect line.
    static std::string Said(const std::string& text) {
        return "expect /texts/dialogue == " + json(text).dump() + "\n";
    }

    // A press of the next button starts exactly one step: once the click lands the button is gone
    // and the box busy, until the step closes with the wanted text at the next index.
    void Step(int step, const std::string& text, float seconds) {
        Run("press NextButton\nwait 0.15\nexpect /tutorial/nextButton == \"hidden\"\n"
            "expect /tutorial/boxBusy == true\n");
        Run("wait " + std::to_string(seconds) +
            "\nexpect /tutorial/nextButton == \"shown\"\n"
            "expect /tutorial/boxBusy == false\nexpect /tutorial/step == " +
            std::to_string(step) + "\n" + Said(text));
    }

    // Moves the chef sideways in the middle row, away from the guest in the top-left corner.
    void MoveAside() {
        json hero = Now()["hero"];
        Run(hero["col"] == 1 ? "tap 1 2\nwait 1.2\n" : "tap 1 1\nwait 1.2\n");
    }

    int GuestTimer() {
        const json cards = Now()["cards"];
        for (const json& card : cards) {
            if (card["entity"] == "Guest") {
                return card["timer"]["current"].get<int>();
            }
        }
        return -1;
    }

    // Tutorial2 up to the go-serve step, the chef in the middle and the guest in the top-left.
    void UpToGoServe() {
        Run("screen Tutorial2\nwait 0.6\nexpect /tutorial/step == 1\n"
            "expect /cards/0/entity == \"Guest\"\n");
        Run("press NextButton\nwait 0.15\n" + Said("Look, a Guest Card has appeared!") +
            "expect /tutorial/step == 2\nexpect /tutorial/nextButton == \"shown\"\nexpect /tutorial/pointer == "
            "\"shown\"\n");
        Step(3, "Guest Cards have a Timer.", 2);
        Step(4, "The Timer shows how much time a guest will \n wait for Dim Sum.", 2);
        Step(5, "Each Guest card also shows the Dim Sum they want.", 2);
        Run("press NextButton\nwait 2.2\nexpect /tutorial/step == 6\nexpect /tutorial/glove == \"shown\"\n"
            "expect /tutorial/nextButton == \"hidden\"\nexpect /tutorialBusy == false\n" +
            Said("Move to the Guest card and serve them Dim Sum!"));
    }

    void LetTheTimerRunOut() {
        for (int moves = GuestTimer() + 1; moves > 0; --moves) {
            MoveAside();
        }
    }
};

constexpr const char* kGoServe = "Move to the Guest card and serve them Dim Sum!";
constexpr const char* kExpired = "The Guest card timer expired! \n Serve the guest Dim Sum \n before it expires!";

TEST_F(TutorialScenarioTest, AFirstStartPlaysBothScreensToTheMenuAndWritesOnlyTheFirstRunKey) {
    Run("screen Menu\n");
    const json before = Now();
    Run("wait 3.2\nexpect /screen == \"Tutorial\"\nexpect /tutorial/lesson == \"TutorialIntroductionEvent\"\n"
        "expect /tutorial/step == 1\nexpect /tutorial/nextButton == \"shown\"\n" +
        Said("Welcome to Tobberly!"));
    const json settings = Now()["settings"];
    EXPECT_EQ(settings["firstTime"], 0);

    Step(2, "In this card game, you \n Collect DIM SUM and \n Serve guests the correct food", 1.2f);
    Step(3, "This is your Chef card.", 1.2f);
    Step(4, "These are the amount of Dim Sum collected by your Chef!", 2.7f);
    Step(5, "These are Dim Sum cards.", 3.5f);
    Run("expect /tutorialBusy == true\nexpect /pacing/percentages/food == 100\n");
    Step(6, "You collect Dim Sum by moving your Chef Card.", 0.7f);

    // The hand-over starts the food lesson within the same press.
    Run("press NextButton\nwait 0.4\nexpect /tutorial/lesson == \"TutorialGetFood\"\nexpect /tutorial/lessonIndex == "
        "1\n"
        "expect /tutorial/glove == \"shown\"\nexpect /tutorial/arrows == [\"up\",\"down\",\"left\",\"right\"]\n"
        "expect /tutorialBusy == false\n" +
        Said("Click on a Dim Sum card \n beside your Chef Card \n to collect it!"));

    // Six moves; the glove's arrows follow the chef (corners show two).
    struct Move {
        const char* tap;
        const char* arrows;
        std::string text;
    };
    const Move moves[] = {
        {"1 0", R"(["up","down","right"])", "Good! \n Collect another Dim Sum card!"},
        {"0 0", R"(["down","right"])", "Now, collect 4 Dim Sum cards!"},
        {"0 1", R"(["down","left","right"])", "Now, collect 3 Dim Sum cards!"},
        {"0 2", R"(["down","left"])", "Now, collect 2 Dim Sum cards!"},
        {"1 2", R"(["up","down","left"])", "Now, collect 1 Dim Sum cards!"},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.tap);
        Run(std::string("tap ") + move.tap + "\nwait 1.2\nexpect /tutorial/arrows == " + move.arrows +
            "\nexpect /tutorial/nextButton == \"hidden\"\nexpect /tutorialBusy == false\n" + Said(move.text));
    }
    Run("tap 2 2\nwait 1\nexpect /tutorial/glove == \"hidden\"\nexpect /tutorial/nextButton == \"hidden\"\n"
        "expect /tutorialBusy == true\n" +
        Said("Great job!  You have now collected a lot of Dim Sum cards."));
    Run("wait 1.2\nexpect /tutorial/step == 7\nexpect /tutorial/nextButton == \"shown\"\n"
        "expect /tutorial/panelAlpha == 0.859375\nexpect /hero/row == 2\nexpect /hero/col == 2\n");

    Run("press NextButton\nwait 1\nexpect /screen == \"Tutorial2\"\nexpect /tutorial/lesson == "
        "\"TutorialServeGuest\"\n" +
        Said("We collect Dim Sum to serve them to Guest Cards") +
        "expect /hero/food/CharSiewBao == 3\nexpect /hero/food/SiewMai == 3\n");
    // Serve the guest from the side: its order is always within the set-up's food.
    Run("press NextButton\nwait 0.2\npress NextButton\nwait 2\npress NextButton\nwait 2\npress NextButton\nwait 2\n"
        "press NextButton\nwait 2.2\nexpect /tutorial/step == 6\ntap 1 0\nwait 1.2\ntap 0 0\nwait 7\n"
        "expect /tutorial/step == 7\nexpect /reward/guestsServed == 1\n" +
        Said("Excellent! You gave the Guest card the Dim Sum it wanted!"));
    const json chef = Now()["hero"];
    EXPECT_EQ(chef["health"], chef["maxHealth"]) << "the serve met the order";
    Step(8, "You can see the Coins and Points you earned from the Guest.", 1.2f);
    // From here the button stays while each step plays; the busy box ignores presses.
    struct Late {
        int step;
        std::string text;
    };
    const Late late[] = {
        {9, "Your Chef Health and the number of Guests Served is also displayed."},
        {10, "Your chef loses Health if you make a mistake."},
        {11, "When your Health reaches 0, the game is over!"},
        {12, "So serve the most Guests and \n gain the most points to \n become the best Dim Sum Chef! \n Good luck!"},
    };
    for (const Late& step : late) {
        SCOPED_TRACE(step.step);
        Run("press NextButton\nwait 0.15\nexpect /tutorial/boxBusy == true\npress NextButton\nwait 1.2\n"
            "expect /tutorial/step == " +
            std::to_string(step.step) + "\n" + Said(step.text));
    }
    Run("press NextButton\nwait 1\nexpect /screen == \"Menu\"\nexpect /popups == []\n");

    const json after = Now();
    EXPECT_EQ(after["profile"], before["profile"]) << "the lessons write no profile data";
    EXPECT_EQ(after["settings"], settings) << "nothing but the menu's first-run key is written";
    Run("screen Menu\nwait 2\nexpect /screen == \"Menu\"\n");
}

TEST_F(TutorialScenarioTest, AGuestWhoseTimerRunsOutIsRestoredByAPressAsOftenAsItTakes) {
    UpToGoServe();
    for (int expiry = 1; expiry <= 2; ++expiry) {
        SCOPED_TRACE(expiry);
        LetTheTimerRunOut();
        Run("wait 0.2\nexpect /tutorialBusy == true\nexpect /tutorial/glove == \"hidden\"\n"
            "expect /tutorial/nextButton == \"hidden\"\nexpect /tutorial/step == 6\n" +
            Said(kExpired) +
            "wait 2\nexpect /tutorial/panelAlpha > 0.01\nexpect /tutorial/nextButton == \"hidden\"\n"
            "wait 2.1\nexpect /tutorial/nextButton == \"shown\"\nexpect /tutorial/panelAlpha == 0.859375\n");
        // Locked until the press: a tap does not move the chef.
        json hero = Now()["hero"];
        Run("tap 1 " + std::to_string(hero["col"].get<int>() == 1 ? 2 : 1) +
            "\nwait 1\nexpect /hero/col == " + std::to_string(hero["col"].get<int>()) + "\n");
        Run("press NextButton\nwait 0.2\nexpect /tutorialBusy == false\nexpect /tutorial/glove == \"shown\"\n"
            "expect /tutorial/nextButton == \"hidden\"\nexpect /tutorial/step == 6\n" +
            Said(kGoServe));
        json guest = Now()["cards"][0];
        ASSERT_EQ(guest["entity"], "Guest");
        EXPECT_EQ(guest["timer"]["current"], guest["timer"]["max"]);
    }
    json hero = Now()["hero"];
    Run(std::string(hero["col"] == 2 ? "tap 1 1\nwait 1.2\n" : "") + "tap 1 0\nwait 1.2\ntap 0 0\nwait 7\n" +
        "expect /tutorial/step == 7\n" + Said("Excellent! You gave the Guest card the Dim Sum it wanted!"));
    EXPECT_EQ(MapManager::TutorialGuestServed.SubscriberCount(), 0u);
    EXPECT_EQ(MapManager::TutorialGuestTimerExpired.SubscriberCount(), 0u);
}

TEST_F(TutorialScenarioTest, TheGuestAlwaysOrdersWhatTheChefWasGiven) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        eng::Random::Seed(seed);
        Run("screen Tutorial2\nwait 0.6\n");
        json order = Now()["cards"][0]["order"];
        ASSERT_FALSE(order.empty());
        for (const json& line : order) {
            EXPECT_TRUE(line["food"] == "CharSiewBao" || line["food"] == "SiewMai") << line;
            EXPECT_LE(line["amount"].get<int>(), 3) << line;
        }
    }
}

TEST_F(TutorialScenarioTest, RestartInTheTutorialStartsTheLessonScreenAgain) {
    Run("screen Tutorial2\nwait 0.6\npress PauseButton\nwait 0.8\npress RestartButton\nwait 1.2\n"
        "expect /screen == \"Tutorial2\"\nexpect /tutorial/step == 1\nexpect /popups == []\n");
    const json log = Now()["log"];
    for (const json& line : log) {
        EXPECT_EQ(line.get<std::string>().find("skipped a subscriber"), std::string::npos) << line;
    }
}

// A window losing focus while a lesson talks (the board held) pauses it as the pause button
// would, and the lesson's timed step holds still under the pause popup: the step's next button
// comes only once the popup has closed and the step's own time has gone by.
TEST_F(TutorialScenarioTest, LosingFocusWhileALessonTalksPausesItAndTheLessonHoldsStill) {
    Run("screen Tutorial\nwait 2.2\nexpect /tutorial/step == 1\nexpect /tutorial/nextButton == \"shown\"\n");
    Run("press NextButton\nwait 0.15\nexpect /tutorialBusy == true\nfocus lost\nwait 0.1\n"
        "expect /popups == [\"PopUps/PausePopup\"]\n");
    Run("wait 5\nexpect /tutorial/nextButton == \"hidden\"\nexpect /tutorial/boxBusy == true\n"
        "expect /tutorial/step == 1\n");
    Run("focus gained\nkey escape\nwait 0.3\nexpect /popups == []\nexpect /tutorial/nextButton == \"hidden\"\n");
    Run("wait 1.2\nexpect /tutorial/nextButton == \"shown\"\nexpect /tutorial/step == 2\n" +
        Said("In this card game, you \n Collect DIM SUM and \n Serve guests the correct food"));
}

struct Shape {
    int width, height;
};

// Each phone shape the tutorial is checked on: 9:16, 9:21 and 3:4.
class TutorialLayoutTest : public TutorialScenarioTest, public ::testing::WithParamInterface<Shape> {
protected:
    // The canvas y (up from the bottom) of the board's lower edge, or of the speech strip's under it.
    float BoardBottom(bool withStrip) {
        const eng::Camera* camera = eng::Camera::Main(engine->scene());
        const BoardFraming* framing = engine->scene().FindObjectOfType<BoardFraming>();
        EXPECT_TRUE(camera && framing);
        if (!camera || !framing) {
            return 0;
        }
        const eng::Vec3 bottom{
            framing->boardCenter.x,
            framing->boardCenter.y - framing->boardSize.y / 2 - (withStrip ? framing->speechStrip : 0.0f), 0};
        return eng::ScreenToCanvas(camera->WorldToScreen(bottom), eng::Canvas::CurrentMetrics()).y;
    }

    // Whether a line of speech opened now would be drawn.
    bool SpeechShows() {
        std::vector<SpeechBubble*> bubbles = engine->scene().FindObjectsOfType<SpeechBubble>(true);
        EXPECT_FALSE(bubbles.empty());
        if (bubbles.empty()) {
            return false;
        }
        bubbles.front()->gameObject().SetActive(true);
        Run("frames 1\n");
        const bool shows = bubbles.front()->GetComponent<eng::SpriteRenderer>()->Enabled() &&
                           bubbles.front()->gameObject().GetComponentInChildren<eng::WorldText>()->Enabled();
        bubbles.front()->gameObject().SetActive(false);
        return shows;
    }

    eng::Rect Box() {
        eng::GameObject* box = engine->scene().FindObject("TutorialDialogue");
        EXPECT_TRUE(box);
        return box ? box->GetComponent<eng::RectTransform>()->CanvasRect() : eng::Rect{};
    }
};

// In the lower place the box lies under the board, on the screen, and under the speech strip where
// the screen is tall enough (9:21). Where it is not (9:16, 3:4) the box takes the strip's place
// and speech waits: no bubble shows under the box.
TEST_P(TutorialLayoutTest, TheLowerBoxLeavesTheBoardUncoveredAndSpeechNeverShowsUnderIt) {
    Run("size " + std::to_string(GetParam().width) + " " + std::to_string(GetParam().height) + "\n");
    for (const char* screen : {"Tutorial", "Tutorial2"}) {
        SCOPED_TRACE(screen);
        if (std::string(screen) == "Tutorial") {
            Run("screen Tutorial\nwait 2.2\npress NextButton\nwait 1.2\npress NextButton\nwait 1.5\n"
                "expect /texts/dialogue == \"This is your Chef card.\"\n");
        } else {
            Run("screen Tutorial2\nwait 0.6\npress NextButton\nwait 1\nexpect /tutorial/step == 2\n");
        }
        const eng::Rect box = Box();
        EXPECT_LE(box.y + box.h, BoardBottom(false) + 1) << "the box reaches over the board";
        EXPECT_GE(box.y, -1.0f) << "the box leaves the screen";
        const bool overStrip = box.y + box.h > BoardBottom(true) + 1;
        EXPECT_EQ(overStrip, GetParam().height * 9 < GetParam().width * 20) << "tall screens keep the strip free";
        EXPECT_EQ(SpeechShows(), !overStrip);
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, TutorialLayoutTest,
                         ::testing::Values(Shape{1080, 1920}, Shape{1080, 2520}, Shape{1536, 2048}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace tob::testing_tutorial
