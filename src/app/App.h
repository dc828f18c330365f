#pragma once

namespace tob {

// Parses the command line, wires the backends and the screens, and runs the game (in a window,
// headless from a script, or as a content check). Returns the process exit status.
int RunApp(int argc, char** argv);

}  // namespace tob
