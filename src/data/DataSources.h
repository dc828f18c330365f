#pragma once

#include <optional>
#include <string>

namespace eng {
class Resources;
class SettingsStore;
}  // namespace eng

namespace tob {

// Where the data layer reads and writes: the game's resources (content files, pictures and
// templates), the settings store and the data directory that holds the profile. Services made
// through Singleton take the current sources when they are created; tests and tools that run
// without an engine put their own in place with Use.
struct DataSources {
    const eng::Resources* Assets = nullptr;
    eng::SettingsStore* Settings = nullptr;
    // No trailing separator; empty when there is nowhere to keep the profile.
    std::string DataDirectory;

    // The sources given to Use, else the running engine's, else none (every field empty: the
    // services then log what they could not reach and work with empty data).
    static DataSources Current();
    // Replaces the engine's sources until Reset (a test, a content check without an engine).
    static void Use(DataSources sources);
    static void Reset();

private:
    static std::optional<DataSources>& Override();
};

}  // namespace tob
