/*
 * Keeps the player's profile in memory and on disk, so that progress outlives each screen's
 * service object. OnCreate calls Load, which takes the first source that works: a profile whose
 * save failed earlier in this process, then the file, then a new first-run profile. Unlock and
 * Upgrade change the list in memory and end in Save, which writes the whole profile. Load and Save
 * share g_unsaved: a failed write fills it, and a later successful write to the same path empties
 * it.
 */
#include "data/UserSettingsRepository.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "data/SaveStatus.h"
#include "data/SettingsKeys.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/SettingsStore.h"

namespace tob {

namespace {

// The first damaged copy is "<file>.damaged"; later ones count on from 2.
constexpr int kFirstNumberedDamagedCopy = 2;

// The last profile whose save failed, with the path it belongs to. Each screen loads the profile
// anew, so without this a purchase that could not be written would be gone at the next screen;
// instead the next screen starts from it and the next save tries again.
struct UnsavedProfile {
    std::string path;
    UserData profile;
};
// There is one slot for the process, so a failed save for another path replaces what it holds.
std::optional<UnsavedProfile> g_unsaved;

}  // namespace

UserSettingsRepository::UserSettingsRepository() : UserSettingsRepository(DataSources::Current()) {
}

UserSettingsRepository::UserSettingsRepository(DataSources sources) : _baseRepo(std::move(sources)) {
}

void UserSettingsRepository::OnCreate() {
    Load();
}

std::string UserSettingsRepository::ProfilePath() const {
    return _baseRepo.PersistentPath(kProfileFileName);
}

void UserSettingsRepository::Load() {
    // Tested before the file is read, because the file still holds the older progress. Comparing
    // paths keeps a service on another data directory from picking up this profile.
    if (g_unsaved && g_unsaved->path == ProfilePath()) {
        UserData = g_unsaved->profile;
        eng::Log::Warning("the profile in " + ProfilePath() +
                          " is older than the one in memory, which could not be saved; trying again");
        Save();
        return;
    }
    std::optional<tob::UserData> loaded = _baseRepo.GetPersistentData(kProfileFileName);
    if (loaded) {
        UserData = std::move(*loaded);
        // Corrections are made in memory only; the file keeps its old values until the next Save.
        for (const std::string& change : UserData.ClampToSaneRanges()) {
            eng::Log::Warning(ProfilePath() + ": " + change);
        }
        return;
    }
    // Has to run before Save, which writes to the same path and would replace the file that could
    // not be used.
    KeepDamagedProfile();
    UserData = tob::UserData::FirstRun();
    eng::Log::Info("starting a new profile at " + ProfilePath());
    Save();
    // Reached only for a new profile, whether or not its save succeeded. A profile that loads
    // leaves the player's own sound and music choices as they are.
    if (eng::SettingsStore* settings = _baseRepo.Sources().Settings) {
        settings->SetInt(SettingsKeys::kSoundEnabled, SettingsKeys::kSwitchOn);
        settings->SetInt(SettingsKeys::kMusicEnabled, SettingsKeys::kSwitchOn);
    } else {
        eng::Log::Error("no settings store: sound and music of the new profile not switched on");
    }
}

void UserSettingsRepository::KeepDamagedProfile() {
    const std::string path = ProfilePath();
    if (_baseRepo.Sources().DataDirectory.empty() || !eng::files::Exists(path)) {
        return;
    }
    if (eng::files::FileSize(path) == std::uintmax_t{0}) {
        // An empty file holds no progress; the new profile simply replaces it.
        return;
    }
    std::string aside = path + kDamagedSuffix;
    // Stops at the first free name so that an earlier copy is not replaced: with .damaged and
    // .damaged.2 present, this one becomes .damaged.3.
    for (int number = kFirstNumberedDamagedCopy; eng::files::Exists(aside); ++number) {
        aside = path + kDamagedSuffix + "." + std::to_string(number);
    }
    if (eng::files::Rename(path, aside)) {
        eng::Log::Error("the profile " + path + " could not be used; it is kept as " + aside +
                        " and a new profile is started");
        return;
    }
    // Moving failed; a copy still keeps the progress that the new profile would overwrite.
    std::string error;
    const std::optional<std::string> text = eng::files::ReadText(path);
    if (text && eng::files::WriteTextAtomic(aside, *text, &error)) {
        eng::Log::Error("the profile " + path + " could not be used; a copy is kept as " + aside +
                        " and a new profile is started");
        return;
    }
    eng::Log::Error("the profile " + path + " could not be used and could not be kept aside as " + aside +
                    (error.empty() ? "" : " (" + error + ")") + "; a new profile is started");
}

bool UserSettingsRepository::Save() {
    const std::string path = ProfilePath();
    if (_baseRepo.Sources().DataDirectory.empty()) {
        eng::Log::Error("profile not saved: there is no data directory (the profile lives in memory only)");
        return false;
    }
    std::string error;
    if (!eng::files::WriteTextAtomic(path, UserData.ToText(), &error)) {
        eng::Log::Error("profile not saved: " + error);
        // Holds copies of the path and the profile, since this service may be gone when the next
        // one loads.
        g_unsaved = UnsavedProfile{path, UserData};
        SaveStatus::ReportFailure(path, error);
        return false;
    }
    if (g_unsaved && g_unsaved->path == path) {
        g_unsaved.reset();
    }
    SaveStatus::ReportSuccess(path);
    return true;
}

// The result points into the vector, where a push_back can invalidate it; Unlock and Upgrade
// append only when it is null.
HeroUpgrades* UserSettingsRepository::FindEntry(const std::string& name) {
    for (HeroUpgrades& entry : UserData.heroUpgrades) {
        if (entry.heroName == name) {
            return &entry;
        }
    }
    return nullptr;
}

int UserSettingsRepository::GetUpgradesForHero(const std::string& name) const {
    for (const HeroUpgrades& entry : UserData.heroUpgrades) {
        if (entry.heroName == name) {
            return entry.upgradeLevel;
        }
    }
    return HeroUpgrades::kLockedLevel;
}

void UserSettingsRepository::Unlock(const std::string& name) {
    // A chef that already has an entry keeps its level. The save follows either way.
    if (!FindEntry(name)) {
        UserData.heroUpgrades.push_back({name, HeroUpgrades::kOwnedLevel});
    }
    Save();
}

void UserSettingsRepository::Upgrade(const std::string& name) {
    if (HeroUpgrades* entry = FindEntry(name)) {
        // Level 3 becomes 4, while 1000 goes to 1001 and is held at 1000.
        entry->upgradeLevel =
            std::min(eng::SaturatingAdd(entry->upgradeLevel, HeroUpgrades::kLevelsPerUpgrade), HeroUpgrades::kMaxLevel);
    } else {
        UserData.heroUpgrades.push_back({name, HeroUpgrades::kOwnedLevel + HeroUpgrades::kLevelsPerUpgrade});
    }
    Save();
}

}  // namespace tob
