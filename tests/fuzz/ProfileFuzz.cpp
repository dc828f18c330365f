// The profile as the game reads it at every screen: whatever bytes userData.json holds, loading
// never crashes, a profile always comes out, its values are in range, and what is saved reloads
// to the same profile.
#include <cstdint>
#include <fstream>

#include "FuzzSupport.h"
#include "data/DataSources.h"
#include "data/UserSettingsRepository.h"
#include "platform/Files.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"

namespace {

struct World {
    fuzz::ScratchDir dir;
    eng::Scene scene;
};

World& TheWorld() {
    static World world;
    return world;
}

void CheckRanges(const tob::UserData& profile) {
    for (int counter : {profile.coins, profile.coinsLastRound, profile.highestScore, profile.totalScore,
                        profile.highestGuest, profile.totalGuest}) {
        if (counter < 0) {
            fuzz::Broken("a negative counter survived loading");
        }
    }
    for (const tob::HeroUpgrades& entry : profile.heroUpgrades) {
        if (entry.upgradeLevel < tob::HeroUpgrades::kOwnedLevel || entry.upgradeLevel > tob::HeroUpgrades::kMaxLevel) {
            fuzz::Broken("an upgrade level out of range survived loading");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietLog(), true);
    (void)quiet;
    World& world = TheWorld();
    world.dir.Clear();
    eng::SettingsStore settings(eng::files::Join(world.dir.Path(), "settings.json"));
    tob::DataSources sources;
    sources.Settings = &settings;
    sources.DataDirectory = world.dir.Path();
    tob::DataSources::Use(sources);

    const std::string path = world.dir.Path() + tob::UserSettingsRepository::kProfileFileName;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    tob::UserSettingsRepository* profile = tob::UserSettingsRepository::Instance();
    if (!profile) {
        fuzz::Broken("no profile service");
    }
    CheckRanges(profile->UserData);
    if (!eng::files::Exists(path)) {
        fuzz::Broken("the profile file is gone after loading");
    }
    // Save, then load it again as the next screen would: the same profile.
    if (!profile->Save()) {
        fuzz::Broken("saving into a writable folder failed");
    }
    const tob::UserData saved = profile->UserData;
    const std::string savedText = saved.ToText();
    world.scene.DestroyAll(false);
    tob::UserSettingsRepository* reloaded = tob::UserSettingsRepository::Instance();
    // Texts that were not valid UTF-8 are written with replacement characters, so compare what
    // was written with what writing the reloaded profile gives.
    if (reloaded->UserData.ToText() != savedText) {
        fuzz::Broken("the reloaded profile differs from the saved one:\n" + savedText + "\n" +
                     reloaded->UserData.ToText());
    }
    world.scene.DestroyAll(false);
    eng::Log::Clear();
    return 0;
}
