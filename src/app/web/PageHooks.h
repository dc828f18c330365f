#pragma once

namespace tob {

class ScriptRunner;

// Gives the page's script the runner's view of the game: `tobberly.snapshot()` returns the text
// a `dump` writes, `tobberly.press(NAME)` does what the script command `press NAME` does.
void InstallPageHooks(ScriptRunner& runner);

}  // namespace tob
