#include "app/GameWiring.h"

#include "app/GameScriptExtension.h"
#include "app/ScriptRunner.h"
#include "game/board/GameScreen.h"
#include "game/board/MapManager.h"
#include "platform/Engine.h"
#include "screens/Popup.h"

namespace tob {

namespace {

void RegisterGameScreen(eng::Screens& screens, const char* name, bool tutorial, bool onlyIfFree) {
    if (onlyIfFree && screens.Has(name)) {
        return;
    }
    screens.Register(name, [tutorial](eng::Scene& scene, const eng::ScreenTuning& tuning) {
        GameScreen::Build(scene, tuning, tutorial);
    });
}

void RegisterPlainPopup(eng::Resources& resources, const char* path, const char* title) {
    if (resources.HasTemplate(path)) {
        return;
    }
    resources.RegisterTemplate(path, [title](eng::Scene& scene) { return BuildPlainPopup(scene, title); });
}

}  // namespace

void RegisterGame(eng::Engine& engine, ScriptRunner* runner) {
    GameScreen::RegisterTemplates(engine.resources());
    RegisterGameScreen(engine.screens(), GameScreen::kScreenName, false, false);
    // Until the tutorial has its own screens, they are the game screen in tutorial mode.
    RegisterGameScreen(engine.screens(), GameScreen::kTutorialScreenName, true, true);
    RegisterGameScreen(engine.screens(), GameScreen::kTutorial2ScreenName, true, true);
    // Stand-ins until the results and pause popups have their content.
    RegisterPlainPopup(engine.resources(), MapManager::kResultsPopup, "Results");
    RegisterPlainPopup(engine.resources(), MapManager::kPausePopup, "Paused");
    if (runner) {
        static GameScriptExtension extension;
        runner->AddExtension(&extension);
    }
}

}  // namespace tob
