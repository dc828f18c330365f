/*
 * Hooks the game's screens, popups, save notice and save watching into the engine, and its script
 * extensions into the runner when there is one.
 */
#include "app/GameWiring.h"

#include "app/GameScriptExtension.h"
#include "app/ScriptRunner.h"
#include "app/TutorialScriptExtension.h"
#include "data/SaveStatus.h"
#include "game/board/GameScreen.h"
#include "platform/Engine.h"
#include "screens/GamePopups.h"
#include "screens/LeaderboardTemplates.h"
#include "screens/MetaScreens.h"
#include "screens/SaveNotice.h"
#include "tutorial/TutorialScreens.h"

namespace tob {

void RegisterGame(eng::Engine& engine, ScriptRunner* runner) {
    GameScreen::RegisterTemplates(engine.resources());
    engine.screens().Register(GameScreen::kScreenName, [](eng::Scene& scene, const eng::ScreenTuning& tuning) {
        GameScreen::Build(scene, tuning, false);
    });
    RegisterTutorialScreens(engine);
    RegisterGamePopups(engine);
    RegisterMetaScreens(engine);
    SaveNotice::Install(engine.scene());
    SaveStatus::Watch(engine.settings());
    RegisterLeaderboardPopups(engine);
    if (runner) {
        // The runner is given the extensions' addresses, so they are static and outlive this call.
        // A later call would hand over the same two objects again.
        static GameScriptExtension extension;
        runner->AddExtension(&extension);
        static TutorialScriptExtension tutorial;
        runner->AddExtension(&tutorial);
    }
}

}  // namespace tob
