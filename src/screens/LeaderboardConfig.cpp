/*
 * Resolves where the leaderboards live into one plain struct. Read takes the base address from
 * three sources in rising priority: the screen tuning, the settings store, then the process-wide
 * command line address, which must therefore be set before Read runs. Missing values are logged
 * and left empty, so the caller still gets a config.
 */
#include "screens/LeaderboardConfig.h"

#include "data/SettingsKeys.h"
#include "platform/Log.h"
#include "platform/Screens.h"
#include "platform/SettingsStore.h"

namespace tob {

namespace {

std::string g_commandLineAddress;

// Tuning keys of the three boards, in LeaderboardType order.
constexpr const char* kBoardKeys[3] = {"highestScore", "totalScore", "totalGuests"};

}  // namespace

void LeaderboardConfig::SetCommandLineAddress(std::string address) {
    g_commandLineAddress = std::move(address);
}

const std::string& LeaderboardConfig::CommandLineAddress() {
    return g_commandLineAddress;
}

// An empty address stays empty rather than turning into "/", so a missing address can still be
// told from a present one.
std::string LeaderboardConfig::WithTrailingSlash(std::string address) {
    if (!address.empty() && address.back() != '/') {
        eng::Log::Warning("Leaderboard: the base address " + address + " does not end in \"/\"; using " + address +
                          "/");
        address += '/';
    }
    return address;
}

LeaderboardConfig LeaderboardConfig::Read(const eng::ScreenTuning& tuning, const eng::SettingsStore& settings) {
    LeaderboardConfig config;
    config.baseAddress = tuning.String("baseAddress", "");
    const std::string fromSettings = settings.GetString(SettingsKeys::kLeaderboardUrl, "");
    // An empty string counts as not given, so a blank setting leaves the tuning's address in
    // place.
    if (!g_commandLineAddress.empty()) {
        config.baseAddress = g_commandLineAddress;
    } else if (!fromSettings.empty()) {
        config.baseAddress = fromSettings;
    }
    if (config.baseAddress.empty()) {
        eng::Log::Error("Leaderboard: no base address in " + tuning.File() + " (key baseAddress)");
    }
    config.baseAddress = WithTrailingSlash(config.baseAddress);
    for (size_t i = 0; i < config.boards.size(); ++i) {
        // One stem yields both tuning keys of a board: "highestScore" gives
        // "highestScoreWriteCode" and "highestScoreReadCode".
        const std::string key = kBoardKeys[i];
        config.boards[i].writeCode = tuning.String(key + "WriteCode", "");
        config.boards[i].readCode = tuning.String(key + "ReadCode", "");
        if (config.boards[i].writeCode.empty() || config.boards[i].readCode.empty()) {
            eng::Log::Error("Leaderboard: board " + key + " has no write or read code in " + tuning.File());
        }
    }
    config.daily.writeCode = tuning.String("dailyWriteCode", "");
    config.daily.readCode = tuning.String("dailyReadCode", "");
    if (config.daily.writeCode.empty() || config.daily.readCode.empty()) {
        eng::Log::Error("Leaderboard: board daily has no write or read code in " + tuning.File());
    }
    return config;
}

}  // namespace tob
