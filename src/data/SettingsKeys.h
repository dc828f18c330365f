#pragma once

#include <string>

namespace eng {
class SettingsStore;
}  // namespace eng

namespace tob {

// The switches kept apart from the profile, in the settings store, and how each reads when
// absent. Sound and music are on exactly when their value is 1.
class SettingsKeys {
public:
    // Integers: 1 on, 0 off. Absent reads as 0, except in the main menu (kAbsentInMenu), which
    // then writes 1.
    static constexpr const char* kSoundEnabled = "sound_enabled";
    static constexpr const char* kMusicEnabled = "music_enabled";
    // Integer: 1 on the first start, 0 later. Absent reads as 1.
    static constexpr const char* kFirstTime = "firstTime";
    // Text: the name posted to the leaderboard. Absent reads as an empty text.
    static constexpr const char* kPlayerName = "playerName";
    // Text: the board service's base address, replacing the one the leaderboard tuning names.
    // Absent or empty: the tuning's.
    static constexpr const char* kLeaderboardUrl = "leaderboard_url";

    static constexpr int kSwitchOn = 1;
    static constexpr int kSwitchOff = 0;
    static constexpr int kSwitchAbsent = 0;
    static constexpr int kAbsentInMenu = -1;
    static constexpr int kFirstTimeYes = 1;
    static constexpr int kFirstTimeNo = 0;
    static constexpr int kFirstTimeAbsent = kFirstTimeYes;

    // On exactly when the stored value is 1 (absent is off).
    static bool IsSwitchOn(const eng::SettingsStore& settings, const char* key);
    // Stores 1 - the old value (absent counts as 0, so it turns on). Returns the new value.
    static int ToggleSwitch(eng::SettingsStore& settings, const char* key);
    static bool IsFirstTime(const eng::SettingsStore& settings);
    static std::string PlayerName(const eng::SettingsStore& settings);
};

}  // namespace tob
