/*
 * Feeds the content repositories data files with one kind of problem each and checks both the log
 * line and the value that results. Small builders make sound records, the test breaks a field or
 * two, and File wraps the records in the gameData list the loaders expect. Each case gets its own
 * folder and DataWorld, so nothing loaded for one case reaches the next. The repositories load on
 * first use, which is why the log capture has to start before the case's check runs.
 */
#include <functional>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "DataTestSupport.h"
#include "data/FoodRepository.h"
#include "data/GuestRepository.h"
#include "data/HazardRepository.h"
#include "data/HeroRepository.h"
#include "data/ItemRepository.h"

namespace {

using data_test::DataWorld;
using data_test::LogCapture;
using data_test::TempDir;
using nlohmann::json;

// A sound chef with three levels: upgradeCosts has three entries, so the per-level lists have
// three as well, or the loader would log a second problem. Callers choose the precedence, because
// chefs in one file must count 0, 1, 2 without gaps or repeats. The empty filters use
// json::array() because bare braces would not make an empty JSON array.
json Hero(const std::string& name, int precedence) {
    return {{"heroLevel", 0},
            {"health", 5},
            {"name", name},
            {"sprite", "Chefs/" + name + "/Portrait"},
            {"weapon", ""},
            {"effect", ""},
            {"description", ""},
            {"upgradeCosts", {100, 200, 300}},
            {"Charisma", {1, 2, 3}},
            {"Fortune", {1, 2, 3}},
            {"Luck", {1, 2, 3}},
            {"pointsEarnedBuff", {1.0, 1.0, 1.0}},
            {"coinsEarnedBuff", {1.0, 1.0, 1.0}},
            {"cookieHeartSpawnBuff", {0, 0, 0}},
            {"cookiePointSpawnBuff", {0, 0, 0}},
            {"hazardTimerBuff", {0, 0, 0}},
            {"guestTimerBuff", {0, 0, 0}},
            {"foodAmountBuff", {0, 0, 0}},
            {"weaponFilter", json::array()},
            {"itemFilter", json::array()},
            {"nextUpgradeCost", 0},
            {"precedence", precedence},
            {"objectlocation", "Chefs/" + name + "/Board"},
            {"StartDialogue", {"Hi."}},
            {"HappyDialogue", {"Yay."}},
            {"AngryDialogue", {"Ow."}}};
}

json Food(const std::string& name) {
    return {{"name", name}, {"value", 10}, {"effect", ""}, {"rarity", 1}, {"sprite", "Foods/" + name}};
}

json Hazard(const std::string& name) {
    return {{"name", name},       {"tier", 1},        {"sprite", "Hazards/" + name},
            {"healthEffect", -1}, {"coinsEffect", 0}, {"foodEffect", 0}};
}

// Takes any JSON values, not just objects, which lets one case slip a plain 7 in among the
// records.
std::string File(std::vector<json> records) {
    return json{{"gameData", records}}.dump();
}

// One problem and its expected outcome. All parts in logged must occur in the same log line, so a
// case cannot pass on pieces of several lines. The check runs while the case's DataWorld is alive
// and is also what triggers the load.
struct BrokenCase {
    const char* what;
    const char* file;  // resource name
    std::string text;
    // Parts of the one log line that names the place.
    std::vector<std::string> logged;
    // Checks the defined result on the loaded repository.
    std::function<void()> check;
};

TEST(ContentErrorsTest, EachProblemIsLoggedWhereItIsAndHasADefinedResult) {
    json wrongType = Hero("Pavok", 0);
    wrongType["health"] = "5";
    // 1.5 is not cut down to 1: the field falls back to 0, as it does for a wrong type.
    json floatForInt = Hazard("Spill");
    floatForInt["tier"] = 1.5;
    json missingKey = Food("SiewMai");
    missingKey.erase("sprite");
    // A single bad entry costs the whole list; the 100 and 300 beside it are dropped too.
    json badEntry = Hero("Pavok", 0);
    badEntry["upgradeCosts"] = {100, "200", 300};
    // Two entries for three levels: level index 2 has none of its own and reads the last one, 5.
    json shortArray = Hero("Dravi", 1);
    shortArray["Luck"] = {4, 5};
    // Moves the value to a key that differs only in its capital. The field then stays empty, and
    // the log must name the stray key so that the slip can be found.
    json misspelt = Food("HaGow");
    misspelt.erase("sprite");
    misspelt["Sprite"] = "Foods/HaGow";
    // One past each end of a 32-bit int; the largest int itself still reads.
    json tooBig = Hero("Pavok", 0);
    // 2147483648 is one more than a 32-bit int can hold, while 2147483647 in the list below is the
    // largest that fits. Together they pin the limit exactly.
    tooBig["health"] = 2147483648u;
    tooBig["upgradeCosts"] = {100, 200, 2147483647};
    json tooSmall = Hazard("Spill");
    // The same at the lower end: -2147483649 is refused and reads 0, while -2147483648 is kept.
    tooSmall["healthEffect"] = -2147483649LL;
    tooSmall["coinsEffect"] = -2147483648LL;
    json tooGreedy = Hero("Enzi", 0);
    // A chance of 100 or more would stack food without end, so entries are held at 99: 20, 100,
    // 150 becomes 20, 99, 99. The log names entry 1, the first one over.
    tooGreedy["foodAmountBuff"] = {20, 100, 150};

    // Log places count from 0, so gameData[1] is the second record. Cases that expect it put a
    // sound record first, which also shows that the index is really counted.
    const std::vector<BrokenCase> cases = {
        {"a text where a whole number belongs",
         "heroes",
         File({wrongType}),
         {"data/heroes.json: gameData[0] \"Pavok\": key \"health\"", "found a string", "using 0"},
         [] { EXPECT_EQ(tob::HeroRepository::Instance()->Heroes.at(0)->health, 0); }},
        {"a fraction where a whole number belongs",
         "hazards",
         File({floatForInt}),
         {"data/hazards.json: gameData[0] \"Spill\": key \"tier\"", "the number 1.5"},
         [] { EXPECT_EQ(tob::HazardRepository::Instance()->Hazards.at(0)->tier, 0); }},
        {"a whole number past the largest 32-bit int",
         "heroes",
         File({tooBig}),
         {"data/heroes.json: gameData[0] \"Pavok\": key \"health\"", "fits 32 bits", "2147483648", "using 0"},
         [] {
             EXPECT_EQ(tob::HeroRepository::Instance()->Heroes.at(0)->health, 0);
             // A bad health value does not spoil the rest of the record.
             EXPECT_EQ(tob::HeroRepository::Instance()->Heroes.at(0)->upgradeCosts[2], 2147483647);
         }},
        {"a whole number below the smallest 32-bit int",
         "hazards",
         File({tooSmall}),
         {"data/hazards.json: gameData[0] \"Spill\": key \"healthEffect\"", "fits 32 bits", "-2147483649"},
         [] {
             EXPECT_EQ(tob::HazardRepository::Instance()->Hazards.at(0)->healthEffect, 0);
             EXPECT_EQ(tob::HazardRepository::Instance()->Hazards.at(0)->coinsEffect, std::numeric_limits<int>::min());
         }},
        {"a missing key",
         "foods",
         File({Food("CharSiewBao"), missingKey}),
         {"data/foods.json: gameData[1] \"SiewMai\": key \"sprite\" is missing"},
         [] {
             // A record with a missing key is still loaded and can still be found. The ASSERT
             // below leaves only this lambda, so the log check in the loop still runs.
             auto food = tob::FoodRepository::Instance()->GetFoodByName("SiewMai");
             ASSERT_NE(food, nullptr);
             EXPECT_EQ(food->sprite, "");
             EXPECT_EQ(food->value, 10) << "the record's other keys still count";
         }},
        {"one bad entry in a list",
         "heroes",
         File({badEntry}),
         {"data/heroes.json: gameData[0] \"Pavok\": key \"upgradeCosts\": entry 1 is a string"},
         [] { EXPECT_TRUE(tob::HeroRepository::Instance()->Heroes.at(0)->upgradeCosts.empty()); }},
        {"a key that is not a field (case matters)",
         "foods",
         File({misspelt}),
         {"data/foods.json: gameData[0] \"HaGow\": key \"Sprite\" is not a field"},
         [] { EXPECT_EQ(tob::FoodRepository::Instance()->GetFoodByName("HaGow")->sprite, ""); }},
        {"a repeated name",
         "hazards",
         File({Hazard("Spill"), Hazard("spill")}),
         {"data/hazards.json: gameData[1] \"spill\": key \"name\" repeats", "gameData[0]"},
         [] { EXPECT_EQ(tob::HazardRepository::Instance()->Hazards.size(), 2u); }},
        {"a per-level list shorter than upgradeCosts",
         "heroes",
         File({Hero("Pavok", 0), shortArray}),
         {"data/heroes.json: gameData[1] \"Dravi\": key \"Luck\" has 2 entries for 3 levels"},
         [] { EXPECT_EQ(tob::HeroRepository::Instance()->Heroes.at(1)->Luck[2], 5) << "reads the last entry"; }},
        {"a food stack chance that never stops",
         "heroes",
         File({tooGreedy}),
         {"data/heroes.json: gameData[0] \"Enzi\": key \"foodAmountBuff\": entry 1 is 100"},
         [] {
             const auto& buff = tob::HeroRepository::Instance()->Heroes.at(0)->foodAmountBuff;
             EXPECT_EQ(buff.Values(), (std::vector<int>{20, 99, 99}));
         }},
        {"a gap in the precedences",
         "heroes",
         File({Hero("Pavok", 0), Hero("Dravi", 2)}),
         {"data/heroes.json: gameData[1] \"Dravi\": key \"precedence\" is 2", "taken as 1"},
         [] { EXPECT_EQ(tob::HeroRepository::Instance()->GetHeroWithUpgradesByPrecedence(1)->name, "Dravi"); }},
        {"a repeated precedence keeps file order",
         "heroes",
         File({Hero("Pavok", 0), Hero("Dravi", 0)}),
         {"data/heroes.json: gameData[1] \"Dravi\": key \"precedence\" is 0", "taken as 1"},
         [] {
             // Both chefs claim 0. The first in the file keeps it and the second moves to 1, so
             // the order is settled and the highest precedence is 1.
             auto sorted = tob::HeroRepository::Instance()->GetHeroesByPrecedence();
             ASSERT_EQ(sorted.size(), 2u);
             EXPECT_EQ(sorted[0]->name, "Pavok");
             EXPECT_EQ(sorted[1]->name, "Dravi");
             EXPECT_EQ(tob::HeroRepository::Instance()->GetMaxPrecedence(), 1);
         }},
        {"a record that is not an object",
         "hazards",
         File({Hazard("Spill"), 7}),
         {"data/hazards.json: gameData[1] (no name): is the number 7, expected an object; left out"},
         [] { EXPECT_EQ(tob::HazardRepository::Instance()->Hazards.size(), 1u); }},
        {"malformed JSON",
         "guests",
         "{\"gameData\": [{\"name\": \"Alpha\",",
         {"data/guests.json: not valid JSON", "line 1"},
         [] {
             EXPECT_TRUE(tob::GuestRepository::Instance()->Guests.empty());
             // Called without a name, this picks a guest at random, and with no guests there is
             // nothing to pick.
             EXPECT_EQ(tob::GuestRepository::Instance()->GetGuestByName(), nullptr) << "an empty pick gives nothing";
         }},
        {"a number beyond any double",
         "heroes",
         "{\"gameData\": [\n  {\"name\": \"Pavok\",\n   \"health\": 1e400}]}",
         {"data/heroes.json: not valid JSON", "number overflow", "1e400", "line 3"},
         [] { EXPECT_TRUE(tob::HeroRepository::Instance()->Heroes.empty()); }},
        {"no gameData list",
         "items",
         "{\"records\": []}",
         {"data/items.json: key \"gameData\" is missing"},
         [] { EXPECT_TRUE(tob::ItemRepository::Instance()->Items.empty()); }},
    };

    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir assets;
        data_test::WriteFile(assets.File(std::string("data/") + c.file + ".json"), c.text);
        // The file is written before the world is built on its folder. Both the folder and the
        // world end with this pass of the loop.
        DataWorld world(assets.Path());
        LogCapture log;
        c.check();
        // Find gives an empty string when no single line holds all the parts.
        EXPECT_NE(log.Find(c.logged), "") << "expected a line with: " << ::testing::PrintToString(c.logged);
    }
}

TEST(ContentErrorsTest, AnEmptyFileLogsItsFixedLineAndLoadsNothing) {
    TempDir assets;
    // A file with no text at all takes a different path from malformed JSON: it has one fixed
    // message, without a place in the file.
    data_test::WriteFile(assets.File("data/hazards.json"), "");
    DataWorld world(assets.Path());
    LogCapture log;
    EXPECT_TRUE(tob::HazardRepository::Instance()->Hazards.empty());
    EXPECT_TRUE(log.Has("error: Cannot load hazards data!"));
    EXPECT_EQ(tob::HazardRepository::Instance()->GetRandomHazard(), nullptr);
}

TEST(ContentErrorsTest, AMissingFileLeavesTheListEmpty) {
    TempDir assets;
    DataWorld world(assets.Path());
    LogCapture log;
    EXPECT_TRUE(tob::FoodRepository::Instance()->Foods.empty());
    EXPECT_EQ(tob::FoodRepository::Instance()->GetFoodByName("HaGow"), nullptr);
    // This line comes from the lookup, not from the load: asking for a name that is not there is
    // logged and returns null.
    EXPECT_TRUE(log.Has("error: data/foods.json: no food is named \"HaGow\""));
}

}  // namespace
