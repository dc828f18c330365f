#pragma once

namespace eng {
class Engine;
}

namespace tob {

// The engine's own test screen "Empty": a picture, a text, a button that counts clicks and a
// world picture that can be picked. It shows the engine works before any game screen exists.
void RegisterEmptyScreen(eng::Engine& engine);

}  // namespace tob
