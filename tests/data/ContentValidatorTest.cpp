/*
 * Tests the content validator, which returns whether a content folder is sound and appends one
 * line per problem to a list. The shipped assets must give an empty list, and a deliberately
 * broken folder must give particular lines. Further tests show that checking file by file gives
 * the same result as checking the whole, and that a registered template counts as present.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/ContentValidator.h"

namespace {

using data_test::FixtureAssets;

// Compares whole lines, so any change to a message's wording must be made in the expected texts as
// well.
bool HasProblem(const std::vector<std::string>& problems, const std::string& text) {
    return std::find(problems.begin(), problems.end(), text) != problems.end();
}

TEST(ContentValidatorTest, TheShippedContentPasses) {
    data_test::LogCapture log;
    eng::Resources resources(TOBBERLY_TEST_ASSETS);
    std::vector<std::string> problems;
    EXPECT_TRUE(tob::ValidateContent(resources, problems));
    // Comparing with an empty list, rather than asking for its size, makes a failure print the
    // problems themselves.
    EXPECT_EQ(problems, std::vector<std::string>{});
}

TEST(ContentValidatorTest, ABrokenFolderFailsNamingEachPlace) {
    data_test::LogCapture log;
    eng::Resources resources(FixtureAssets("broken_content"));
    std::vector<std::string> problems;
    EXPECT_FALSE(tob::ValidateContent(resources, problems));
    // One fault can give two lines. The string in guestTimerBuff is reported first as a wrong type
    // and then, once read as an empty list, as 0 entries for 2 levels. Likewise "Hagow" is both an
    // unknown key and the reason that "HaGow" has no record.
    const std::vector<std::string> expected = {
        "data/heroes.json: gameData[1] \"Dravi\": key \"guestTimerBuff\": expected an array of whole numbers that "
        "fit 32 bits, found a string; using an empty list",
        "data/heroes.json: gameData[1] \"Dravi\": key \"guestTimerBuff\" has 0 entries for 2 levels (the length of "
        "\"upgradeCosts\"); every level reads 0",
        "data/heroes.json: no chef is named \"Enzi\" (spelled exactly), a chef every new profile owns",
        "data/heroes.json: gameData[0] \"Pavok\": key \"sprite\": \"Chefs/Pavok/Portrait\" is not a registered "
        "template or a picture under art/",
        "data/foods.json: gameData[2] \"Hagow\": key \"name\" is not one of the seven food keys (spelled exactly)",
        "data/foods.json: no record has the name \"HaGow\"; every food key needs one",
        "data/guests.json: gameData[1] \"Beta\": key \"IdleDialogue\" has no lines; the guest says nothing there",
        "data/guests.json: gameData[0] \"Alpha\": key \"GuestPrefabLocation\": \"Guests/Alpha\" is not a registered "
        "template or the picture Guests/Alpha/Waiting under art/",
        "data/items.json: no record has the name \"points\"",
    };
    // Only asks that these lines are present; the folder may produce others as well.
    for (const std::string& problem : expected) {
        EXPECT_TRUE(HasProblem(problems, problem)) << "missing: " << problem << "\nall:\n"
                                                   << ::testing::PrintToString(problems);
    }
}

// The fuzz targets check one file at a time: the five one-file checks add up to the whole check.
TEST(ContentValidatorTest, TheOneFileChecksTogetherAreTheWholeCheck) {
    data_test::LogCapture log;
    eng::Resources resources(FixtureAssets("broken_content"));
    std::vector<std::string> whole;
    tob::ValidateContent(resources, whole);
    std::vector<std::string> byFile;
    // The order matters: the joined lists are compared entry by entry with the whole check, so the
    // files must be visited in the order it uses.
    for (const char* file : {"heroes", "foods", "guests", "hazards", "items"}) {
        std::vector<std::string> problems;
        const bool ok = tob::ValidateContentFile(resources, file, problems);
        EXPECT_EQ(ok, problems.empty()) << file;
        for (const std::string& problem : problems) {
            // rfind with start position 0 can match only at the beginning, so this tests that each
            // line starts with the name of the file being checked.
            EXPECT_EQ(problem.rfind(std::string("data/") + file + ".json", 0), 0u) << problem;
        }
        byFile.insert(byFile.end(), problems.begin(), problems.end());
    }
    EXPECT_EQ(byFile, whole);

    std::vector<std::string> unknown;
    // An unknown name must fail with a line of its own; passing quietly would let a mistyped file
    // name look like sound content.
    EXPECT_FALSE(tob::ValidateContentFile(resources, "recipes", unknown));
    EXPECT_EQ(unknown, std::vector<std::string>{"no content file is named \"recipes\""});
}

TEST(ContentValidatorTest, RegisteredTemplatesCountAsPresent) {
    data_test::LogCapture log;
    eng::Resources resources(FixtureAssets("fixture_content"));
    std::vector<std::string> before;
    tob::ValidateContent(resources, before);
    // Added between two checks of the same Resources object, so the template is the only thing
    // that differs between the two lists.
    resources.RegisterTemplate("Chefs/Pavok/Board", [](eng::Scene& scene) { return scene.CreateObject("Board"); });
    std::vector<std::string> after;
    tob::ValidateContent(resources, after);
    const std::string boardProblem =
        "data/heroes.json: gameData[0] \"Pavok\": key \"objectlocation\": "
        "\"Chefs/Pavok/Board\" is not a registered template or a picture under art/";
    // Without this first check the second would prove nothing, as the line might never have been
    // there.
    EXPECT_TRUE(HasProblem(before, boardProblem));
    EXPECT_FALSE(HasProblem(after, boardProblem));
}

}  // namespace
