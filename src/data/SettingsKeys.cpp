/*
 * Reads and flips the values kept in the settings store, supplying the fallback for an absent key
 * at each read.
 */
#include "data/SettingsKeys.h"

#include "platform/SettingsStore.h"

namespace tob {

bool SettingsKeys::IsSwitchOn(const eng::SettingsStore& settings, const char* key) {
    return settings.GetInt(key, kSwitchAbsent) == kSwitchOn;
}

int SettingsKeys::ToggleSwitch(eng::SettingsStore& settings, const char* key) {
    // Swaps 0 and 1, and relies on the store holding nothing else: -1 would become 2, which
    // IsSwitchOn reads as off.
    const int toggled = kSwitchOn - settings.GetInt(key, kSwitchAbsent);
    settings.SetInt(key, toggled);
    return toggled;
}

bool SettingsKeys::IsFirstTime(const eng::SettingsStore& settings) {
    return settings.GetInt(kFirstTime, kFirstTimeAbsent) == kFirstTimeYes;
}

std::string SettingsKeys::PlayerName(const eng::SettingsStore& settings) {
    return settings.GetString(kPlayerName, "");
}

}  // namespace tob
