#pragma once

#include <string>

#include "data/BaseRepository.h"
#include "data/DataSources.h"
#include "data/Singleton.h"
#include "data/UserData.h"

namespace tob {

// Holds the player's profile for the screen. It is read from "/userData.json" in the data
// directory when the service is created; when there is no readable profile the first-run profile
// is made and saved at once, and sound and music are switched on.
//
// A profile file that exists but cannot be used (malformed, a key of the wrong type, unreadable)
// is never overwritten: it is moved aside to userData.json.damaged (or .damaged.2, .damaged.3, ...
// when older ones exist) before the new profile is written, and the log says where it went.
// Every save replaces the file atomically, so a crash leaves the old profile or the new one.
class UserSettingsRepository : public Singleton<UserSettingsRepository> {
public:
    static constexpr const char* kProfileFileName = "/userData.json";
    static constexpr const char* kDamagedSuffix = ".damaged";

    UserSettingsRepository();
    explicit UserSettingsRepository(DataSources sources);

    // The profile in memory. Other parts change its fields directly and then call Save.
    tob::UserData UserData;

    // Writes the profile; false (and an error line naming the file and the reason) when it could
    // not be written, in which case the file on disk is unchanged. Every outcome goes to
    // SaveStatus. A profile that could not be written is what the next screen's service starts
    // from (in this process), so the next save carries it to disk.
    bool Save();
    // The upgrade level of the entry whose heroName equals name exactly, or -1 (locked).
    int GetUpgradesForHero(const std::string& name) const;
    // Adds {name, 0} for a chef that has no entry, then saves.
    void Unlock(const std::string& name);
    // Adds 1 to the chef's level; a chef without an entry gets {name, 1}. Then saves.
    void Upgrade(const std::string& name);

    // Where the profile is kept.
    std::string ProfilePath() const;

protected:
    void OnCreate() override;

private:
    void Load();
    // Moves an unusable profile file out of the way of the new one; see the class comment.
    void KeepDamagedProfile();
    HeroUpgrades* FindEntry(const std::string& name);

    BaseRepository<tob::UserData> _baseRepo;
};

}  // namespace tob
