#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameWiring.h"
#include "app/ScriptRunner.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "screens/GamePopups.h"
#include "support/GameScenario.h"

namespace tob::testing_popups {
namespace {

// The real game screen, driven by scripts as a player would: a run that ends on a hazard, the
// results popup over it, and the pause popup.
class GameScreenPopupsTest : public testing_support::GameScenario {
protected:
    GameScreenPopupsTest() : GameScenario("tobberly-game-popups", 17) {
    }
};

// The chef stands in the middle after the deal; a hazard above him with 1 health left ends the run.
constexpr const char* kEndTheRun = R"(
screen Game
wait 4
set profile highestScore 120
set profile coins 50
set hero health 1
set card 0 1 hazard timer 3
tap 0 1
wait 4.5
)";

TEST_F(GameScreenPopupsTest, TheRunEndsInTheResultsPopupWhichLeadsToANewRun) {
    Run(std::string("ads finish\n") + kEndTheRun + R"(
expect /popups == ["PopUps/ResultsPopup"]
expect /texts/currentPoints == "0"
expect /texts/highestPoints == "120"
expect /texts/newBest == "hidden"
expect /texts/totalCoins == "50"
expect /profile/totalScore == 0
press AdButton
wait 1.2
expect /texts/currentCoins == "20"
expect /texts/totalCoins == "70"
expect /profile/coins == 70
press PlayAgainButton
wait 1.2
expect /screen == "Game"
expect /popups == []
expect /profile/coins == 70
)");
}

TEST_F(GameScreenPopupsTest, PauseHoldsTheBoardAndClosingResumesIt) {
    Run(R"(
screen Game
wait 4
set card 1 0 food HaGow 2
press PauseButton
wait 0.6
expect /popups == ["PopUps/PausePopup"]
tap 1 0
wait 1
expect /hero/col == 1
press CloseButton
wait 0.6
expect /popups == []
tap 1 0
wait 1.2
expect /hero/col == 0
expect /tray/HaGow == "2"
press PauseButton
wait 0.6
press RestartButton
wait 1.2
expect /screen == "Game"
expect /popups == []
)");
}

TEST_F(GameScreenPopupsTest, ThePopupsDrawWithEveryPictureTheyName) {
    auto drawsCleanly = [this](const char* what) {
        engine->RenderNow();
        for (const std::string& line : eng::Log::TakeRecent()) {
            EXPECT_NE(line.rfind("error:", 0), 0u) << what << ": " << line;
        }
    };
    Run("ads ready\nscreen Game\nwait 4\n");
    eng::Log::TakeRecent();
    Run("press PauseButton\nwait 0.6\n");
    drawsCleanly("pause");
    Run(std::string("press CloseButton\nwait 0.6\n") + kEndTheRun);
    drawsCleanly("results");
    Run("press AdButton\nwait 0.7\n");
    drawsCleanly("results after the advert");
}

// Two presses on consecutive frames, before the first popup's template has loaded, open one popup:
// a popup counts from the moment it is asked for.
TEST_F(GameScreenPopupsTest, TwoPressesOnConsecutiveFramesOpenOnePopup) {
    struct Case {
        const char* setUp;
        const char* twice;
        const char* popup;
    };
    const Case cases[] = {
        {"screen Game\nwait 4\n", "press PauseButton", "PopUps/PausePopup"},
        {"screen Game\nwait 4\n", "key escape", "PopUps/PausePopup"},
        {"set setting firstTime 0\nscreen Menu\nwait 0.5\n", "press CreditsButton", "PopUps/CreditsPopup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twice);
        Run(std::string(c.setUp) + c.twice + "\n" + c.twice + "\nwait 0.5\nexpect /popups == [\"" + c.popup + "\"]\n");
    }
}

}  // namespace
}  // namespace tob::testing_popups
