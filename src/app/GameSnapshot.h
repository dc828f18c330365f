#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}  // namespace eng

namespace tob {

// The game's parts of a state snapshot: the open popups, the profile and the coins on every
// screen; on the game screen also the board, the chef, the tray as it shows, the pacing and the
// reward state.
void AddGameSnapshot(nlohmann::json& snapshot, eng::Engine& engine);

}  // namespace tob
