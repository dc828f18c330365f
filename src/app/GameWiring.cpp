#include "app/GameWiring.h"

#include "app/GameScriptExtension.h"
#include "app/ScriptRunner.h"
#include "app/TutorialScriptExtension.h"
#include "game/board/GameScreen.h"
#include "platform/Engine.h"
#include "screens/GamePopups.h"
#include "screens/MetaScreens.h"
#include "screens/SaveNotice.h"
#include "tutorial/TutorialScreens.h"
#include "ui/Popup.h"

namespace tob {

namespace {

constexpr const char* kLeaderboardPopup = "PopUps/LeaderboardManagerPopup";

}  // namespace

void RegisterGame(eng::Engine& engine, ScriptRunner* runner) {
    GameScreen::RegisterTemplates(engine.resources());
    engine.screens().Register(GameScreen::kScreenName, [](eng::Scene& scene, const eng::ScreenTuning& tuning) {
        GameScreen::Build(scene, tuning, false);
    });
    RegisterTutorialScreens(engine);
    RegisterGamePopups(engine);
    RegisterMetaScreens(engine);
    SaveNotice::Install(engine.scene());
    // The online boards come with the leaderboard service; until then their button opens a plain
    // window instead of logging a missing template.
    engine.resources().RegisterTemplate(kLeaderboardPopup,
                                        [](eng::Scene& scene) { return BuildPlainPopup(scene, "Leaderboards"); });
    if (runner) {
        static GameScriptExtension extension;
        runner->AddExtension(&extension);
        static TutorialScriptExtension tutorial;
        runner->AddExtension(&tutorial);
    }
}

}  // namespace tob
