#pragma once

#include <string>

#include "platform/Event.h"

namespace eng {
class SettingsStore;
}

namespace tob {

// Whether the player's progress reaches the disk, for whatever tells the player. The profile and
// the settings report every save here, each under its own file; the notice on screen (or anything
// else) listens. Process-wide: it outlives the screens whose services save.
class SaveStatus {
public:
    // A save failed; the text says which file and why. Fired for every failed save.
    static eng::Event<const std::string&>& Failed();
    // The first moment every file that failed has been saved again.
    static eng::Event<>& Recovered();

    static void ReportFailure(const std::string& file, const std::string& reason);
    static void ReportSuccess(const std::string& file);
    // Whether the last save of some file failed.
    static bool Failing();

    // Reports every save of `settings` from now on (the store cannot reach this layer itself).
    static void Watch(eng::SettingsStore& settings);
};

}  // namespace tob
