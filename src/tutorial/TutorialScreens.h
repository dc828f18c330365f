#pragma once

namespace eng {
class Engine;
}

namespace tob {

// The two tutorial screens: "Tutorial" (the introduction, then the food lesson) and "Tutorial2"
// (the guest lesson). Each is the game screen in tutorial mode with the dialogue box, the
// darkening panel behind it, the pointers and the places the lessons move the box to.
void RegisterTutorialScreens(eng::Engine& engine);

}  // namespace tob
