/*
 * Pairs each popup's resource path with the function that builds it; the functions are handed over
 * as pointers, so this code calls none of them itself.
 */
#include "screens/GamePopups.h"

#include "game/board/PausePopup.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "screens/LevelGoalsPopup.h"
#include "screens/ResultsPopup.h"

namespace tob {

void RegisterGamePopups(eng::Engine& engine) {
    eng::Resources& resources = engine.resources();
    resources.RegisterTemplate(PausePopup::kResourcePath, &PausePopup::BuildTemplate);
    resources.RegisterTemplate(ResultsPopup::kResourcePath, &ResultsPopup::BuildTemplate);
    resources.RegisterTemplate(LevelGoalsPopup::kResourcePath, &LevelGoalsPopup::BuildTemplate);
}

}  // namespace tob
