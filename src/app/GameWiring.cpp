#include "app/GameWiring.h"

namespace tob {

void RegisterGame(eng::Engine&, ScriptRunner*) {}

}  // namespace tob
