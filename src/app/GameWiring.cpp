#include "app/GameWiring.h"

#include "app/GameScriptExtension.h"
#include "app/ScriptRunner.h"
#include "game/board/GameScreen.h"
#include "platform/Engine.h"
#include "screens/GamePopups.h"
#include "screens/MetaScreens.h"
#include "screens/Popup.h"

namespace tob {

namespace {

constexpr const char* kLeaderboardPopup = "PopUps/LeaderboardManagerPopup";

void RegisterGameScreen(eng::Screens& screens, const char* name, bool tutorial, bool onlyIfFree) {
    if (onlyIfFree && screens.Has(name)) {
        return;
    }
    screens.Register(name, [tutorial](eng::Scene& scene, const eng::ScreenTuning& tuning) {
        GameScreen::Build(scene, tuning, tutorial);
    });
}

}  // namespace

void RegisterGame(eng::Engine& engine, ScriptRunner* runner) {
    GameScreen::RegisterTemplates(engine.resources());
    RegisterGameScreen(engine.screens(), GameScreen::kScreenName, false, false);
    // Until the tutorial has its own screens, they are the game screen in tutorial mode.
    RegisterGameScreen(engine.screens(), GameScreen::kTutorialScreenName, true, true);
    RegisterGameScreen(engine.screens(), GameScreen::kTutorial2ScreenName, true, true);
    RegisterGamePopups(engine);
    RegisterMetaScreens(engine);
    // The online boards come with the leaderboard service; until then their button opens a plain
    // window instead of logging a missing template.
    engine.resources().RegisterTemplate(kLeaderboardPopup,
                                        [](eng::Scene& scene) { return BuildPlainPopup(scene, "Leaderboards"); });
    if (runner) {
        static GameScriptExtension extension;
        runner->AddExtension(&extension);
    }
}

}  // namespace tob
