#include "app/GameWiring.h"

#include "app/GameScriptExtension.h"
#include "app/ScriptRunner.h"
#include "game/board/GameScreen.h"
#include "game/board/MapManager.h"
#include "platform/Engine.h"
#include "screens/Popup.h"

#if __has_include("screens/GamePopups.h")
#include "screens/GamePopups.h"
#define TOBBERLY_HAS_GAME_POPUPS 1
#endif
#if __has_include("screens/MetaScreens.h")
#include "screens/MetaScreens.h"
#define TOBBERLY_HAS_META_SCREENS 1
#endif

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
#ifdef TOBBERLY_HAS_GAME_POPUPS
    RegisterGamePopups(engine);
#endif
#ifdef TOBBERLY_HAS_META_SCREENS
    RegisterMetaScreens(engine);
#endif
    if (runner) {
        static GameScriptExtension extension;
        runner->AddExtension(&extension);
    }
}

}  // namespace tob
