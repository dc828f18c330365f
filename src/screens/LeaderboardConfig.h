#pragma once

#include <array>
#include <string>

namespace eng {
class ScreenTuning;
class SettingsStore;
}  // namespace eng

namespace tob {

// Where the boards live: the board service's base address (ending in "/lb/") and each board's
// write and read codes (the daily kitchen's board's too). They come from the leaderboard popup's tuning
// (assets/screens/LeaderboardPopup.json); the base address can be replaced by the command line
// (--leaderboard-url, which wins) or by the settings key "leaderboard_url".
struct LeaderboardConfig {
    static constexpr const char* kTuningName = "LeaderboardPopup";

    struct Board {
        std::string writeCode;
        std::string readCode;
    };

    std::string baseAddress;
    // By LeaderboardPopup::LeaderboardType: best run, total score, total guests.
    std::array<Board, 3> boards;
    // The daily kitchen's board, which takes a run only with its replay.
    Board daily;

    static LeaderboardConfig Read(const eng::ScreenTuning& tuning, const eng::SettingsStore& settings);
    // The address given on the command line for this run (empty: none).
    static void SetCommandLineAddress(std::string address);
    static const std::string& CommandLineAddress();
    // A base address ends in "/": one without it gets it (and a warning), so that the codes
    // appended to it stay path segments of their own.
    static std::string WithTrailingSlash(std::string address);
};

}  // namespace tob
