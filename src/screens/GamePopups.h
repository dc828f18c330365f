#pragma once

namespace eng {
class Engine;
}  // namespace eng

namespace tob {

// Registers the templates of the game screen's popups: "PopUps/PausePopup",
// "PopUps/ResultsPopup" and "PopUps/LevelGoalsPopup" (replacing any stand-ins registered before).
void RegisterGamePopups(eng::Engine& engine);

}  // namespace tob
