#pragma once

#include "ui/Popup.h"

namespace tob {

// The popup that holds the three boards (the boards themselves are LeaderboardPopup, inside it).
class LeaderboardManagerPopup : public Popup {
public:
    static constexpr const char* kResourcePath = "PopUps/LeaderboardManagerPopup";

    // The close button.
    void CloseLeaderboards() {
        Close();
    }
};

}  // namespace tob
