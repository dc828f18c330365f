#pragma once

namespace eng {
class Engine;
}

namespace tob {

// Registers the screens around the game, "Menu", "Hub" and "HeroSelect", and the credits popup's
// template "PopUps/CreditsPopup".
void RegisterMetaScreens(eng::Engine& engine);

}  // namespace tob
