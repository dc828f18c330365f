#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace tob {

// The template registered at "PopUps/QuitPopup": the menu's question before the game closes, with
// "StayButton" (closes the popup) and "QuitButton" (ends the game).
eng::GameObject* BuildQuitPopup(eng::Scene& scene);

}  // namespace tob
