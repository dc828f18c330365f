#pragma once

#include "ui/Popup.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace tob {

// The credits window of the main menu: a plain popup whose content is all in its template.
class CreditsPopup : public Popup {};

// The template registered at "PopUps/CreditsPopup": who made the game, the font and its licence,
// and the libraries it is built on, with a close button named "CloseButton".
eng::GameObject* BuildCreditsPopup(eng::Scene& scene);

}  // namespace tob
