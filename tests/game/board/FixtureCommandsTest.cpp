/*
 * Checks the script commands that set up a board. Badly written lines must be refused with exit
 * status 2 and a message naming the line. Well-formed lines can still fail if the current screen
 * or card does not suit them. Profile and setting values must reach the store and survive a change
 * of screen.
 */
#include <string>

#include "game/board/BoardFixture.h"

namespace tob::testing_board {
namespace {

class FixtureCommandsTest : public BoardFixture {};

// The first group is about form: each line is malformed or holds a value out of range, whatever
// the board looks like.
TEST_F(FixtureCommandsTest, AGarbledFixtureLineIsRefusedNamingItsLineAndWhatIsWrong) {
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"tap 3 1", "\"3\" is not a board row or column"},
        {"tap 1", "tap ROW COL"},
        {"set card 1 1 food Dumpling 2", "\"Dumpling\" is not a food key"},
        {"set card 0 0 food HaGow 0", "food amount \"0\""},
        {"set card 0 0 guest HaGow2 timer 3", "is not KEY:N"},
        {"set card 0 0 guest HaGow:1,HaGow:2 timer 3", "ordered twice"},
        {"set card 0 0 guest HaGow:1,SiewMai:1,EggTart:1,SpongeCake:1 timer 3", "1 to 3 lines"},
        {"set card 0 0 guest HaGow:1 timer 5 max 4", "guest timer max"},
        {"set card 0 0 guest HaGow:1 time 5", "expected \"timer\""},
        {"set card 0 0 hazard timer -1", "hazard timer \"-1\""},
        {"set card 0 0 reward Jade 3", "reward Coin|Heart|Points VALUE"},
        {"set card 0 0 dragon", "unknown content \"dragon\""},
        {"set hero health x", "health \"x\""},
        {"set hero food Dumpling 1", "\"Dumpling\" is not a food key"},
        {"set profile favouriteColour blue", "unknown field \"favouriteColour\""},
        {"set profile coins many", "\"many\" is not a whole number"},
        {"set weather sunny", "unknown fixture \"weather\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptResult result = runner->RunText(std::string("screen Game\n") + c.line + "\n");
        EXPECT_EQ(result.exitStatus, 2);
        ASSERT_FALSE(result.failures.empty());
        EXPECT_NE(result.failures[0].find("line 2"), std::string::npos) << result.failures[0];
        EXPECT_NE(result.failures[0].find(c.says), std::string::npos) << result.failures[0];
    }
}

TEST_F(FixtureCommandsTest, BoardFixturesWithoutABoardOrOnTheChefFailWhenTheyRun) {
    // A screen that builds nothing, and so has no board to find.
    engine->screens().Register("Plain", [](eng::Scene&, const eng::ScreenTuning&) {});
    struct Case {
        const char* script;
        const char* says;
    };
    const Case cases[] = {
        {"screen Plain\nset card 0 0 cookie\n", "this screen has no board"},
        {"screen Plain\ntap 1 1\n", "this screen has no board"},
        {"screen Game\nwait 3\nset card 1 1 food HaGow 1\n", "is the chef's card"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptResult result = runner->RunText(c.script);
        // Only a non-zero status is asked for here, unlike the exact 2 for malformed lines.
        EXPECT_NE(result.exitStatus, 0);
        ASSERT_FALSE(result.failures.empty());
        EXPECT_NE(result.failures[0].find(c.says), std::string::npos) << result.failures[0];
    }
}

TEST_F(FixtureCommandsTest, ProfileAndSettingFixturesAreSavedAsTheGameWould) {
    StartGame();
    // The name 007 must stay the text "007"; read as a number it would lose its zeros. The 0 for
    // music_enabled, in contrast, must come back as a number.
    Script(
        "set profile coins 120\nset profile currentHero Dravi\nset setting playerName 007\n"
        "set setting music_enabled 0\n");
    nlohmann::json s = Snap();
    EXPECT_EQ(s["profile"]["coins"], 120);
    EXPECT_EQ(s["profile"]["currentHero"], "Dravi");
    EXPECT_EQ(s["settings"]["playerName"], "007");
    EXPECT_EQ(s["settings"]["music_enabled"], 0);
    // The next screen reads the saved profile again.
    Script("screen Game\nwait 3\nexpect /profile/coins == 120\nexpect /hero/name == \"Dravi\"\n");
}

}  // namespace
}  // namespace tob::testing_board
