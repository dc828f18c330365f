/*
 * Checks where the leaderboard's address and board codes come from. The tests build a ScreenTuning
 * from the shipped JSON and a settings store in a temporary directory, pass both to
 * LeaderboardConfig::Read and compare the result. One test holds the tuning against the server's
 * own board list; the other lays the overrides on top of each other and takes them away again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "data/SettingsKeys.h"
#include "platform/Log.h"
#include "platform/Screens.h"
#include "platform/SettingsStore.h"
#include "screens/LeaderboardConfig.h"
#include "support/TempDir.h"

using tob::LeaderboardConfig;

namespace {

// A missing or malformed file makes parse throw, so the test fails here rather than on an empty
// object later.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

eng::ScreenTuning ShippedTuning() {
    const auto file = std::filesystem::path(TOBBERLY_TEST_ASSETS) / "screens" / "LeaderboardPopup.json";
    return eng::ScreenTuning(file.string(), ReadJson(file));
}

// A fresh checkout works end to end only while the game asks the boards the server keeps.
TEST(LeaderboardConfigTest, TheShippedTuningNamesTheBoardsOfTheShippedServer) {
    const auto serverBoards = std::filesystem::path(TOBBERLY_TEST_ASSETS) / ".." / "server" / "boards.json";
    const nlohmann::json boards = ReadJson(serverBoards).at("boards");
    // The order must match config.boards, because the loop below pairs names and boards by index.
    const char* names[3] = {"highestScore", "totalScore", "totalGuests"};
    const std::filesystem::path settingsFile =
        std::filesystem::path(testing_support::TestTempDir("leaderboard-config")) / "settings.json";
    eng::SettingsStore settings(settingsFile.string());
    const LeaderboardConfig config = LeaderboardConfig::Read(ShippedTuning(), settings);
    EXPECT_EQ(config.baseAddress, "http://127.0.0.1:8090/lb/");
    for (size_t i = 0; i < 3; ++i) {
        // Boards are looked up by name, so their order in the server's file does not matter.
        const auto board = std::find_if(boards.begin(), boards.end(),
                                        [&](const nlohmann::json& b) { return b.at("name") == names[i]; });
        ASSERT_NE(board, boards.end()) << names[i];
        EXPECT_EQ(config.boards[i].writeCode, board->at("writeCode")) << names[i];
        EXPECT_EQ(config.boards[i].readCode, board->at("readCode")) << names[i];
    }
}

TEST(LeaderboardConfigTest, TheCommandLineBeatsTheSettingWhichBeatsTheTuning) {
    // Clears earlier log lines, so the message searched for at the end comes from this test.
    eng::Log::TakeRecent();
    const std::filesystem::path settingsFile =
        std::filesystem::path(testing_support::TestTempDir("leaderboard-config")) / "settings.json";
    eng::SettingsStore settings(settingsFile.string());
    settings.SetString(tob::SettingsKeys::kLeaderboardUrl, "http://boards.example:9000/lb");
    EXPECT_EQ(LeaderboardConfig::Read(ShippedTuning(), settings).baseAddress, "http://boards.example:9000/lb/")
        << "a missing final slash is added";
    // This address is set on the class and not in `settings`, so it would carry over into later
    // reads, also in other tests of the same process, until it is cleared below.
    LeaderboardConfig::SetCommandLineAddress("http://127.0.0.2:8091/lb/");
    EXPECT_EQ(LeaderboardConfig::Read(ShippedTuning(), settings).baseAddress, "http://127.0.0.2:8091/lb/");
    LeaderboardConfig::SetCommandLineAddress("");
    settings.SetString(tob::SettingsKeys::kLeaderboardUrl, "");
    // With both overrides cleared, the address from the tuning applies again.
    EXPECT_EQ(LeaderboardConfig::Read(ShippedTuning(), settings).baseAddress, "http://127.0.0.1:8090/lb/");

    // A tuning without content leaves the codes empty and is reported in the log under the
    // tuning's file name.
    const LeaderboardConfig empty = LeaderboardConfig::Read(eng::ScreenTuning("none.json", {}), settings);
    EXPECT_TRUE(empty.boards[0].writeCode.empty());
    const auto log = eng::Log::TakeRecent();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("no base address in none.json") != std::string::npos;
    }));
}

}  // namespace
