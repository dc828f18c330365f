#pragma once

#include <string>

#include "platform/Event.h"

namespace tob {

// Whether the player's progress reaches the disk, for whatever tells the player. The profile
// reports every save here; the notice on screen (or anything else) listens. Process-wide: it
// outlives the screens whose services save.
class SaveStatus {
public:
    // A save failed; the text says which file and why. Fired for every failed save.
    static eng::Event<const std::string&>& Failed();
    // The first save that succeeds after one or more failures.
    static eng::Event<>& Recovered();

    static void ReportFailure(const std::string& reason);
    static void ReportSuccess();
    // Whether the last save failed.
    static bool Failing();
};

}  // namespace tob
