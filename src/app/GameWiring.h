#pragma once

namespace eng {
class Engine;
}

namespace tob {

class ScriptRunner;

// Registers the game's screens and templates with the engine, and the game's script commands
// and snapshot fields with the runner (null in a window).
void RegisterGame(eng::Engine& engine, ScriptRunner* runner);

}  // namespace tob
