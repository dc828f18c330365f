#include "app/GameWiring.h"

#include "app/GameScriptExtension.h"
#include "app/ScriptRunner.h"
#include "game/board/GameScreen.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "screens/GamePopups.h"
#include "screens/LeaderboardTemplates.h"
#include "screens/MetaScreens.h"
#include "screens/SaveNotice.h"
#include "ui/Popup.h"

namespace tob {

namespace {

constexpr float kNoteBottom = 30.0f;
constexpr eng::Vec2 kNoteSize{1000.0f, 230.0f};
constexpr float kNoteFontSize = 46.0f;
constexpr float kNoteOutline = 4.0f;

// Until the lessons exist, the tutorial screens say what they are and how to go on.
void AddTutorialStandInNote(eng::Scene& scene) {
    eng::GameObject* canvas = scene.FindObject("Canvas");
    if (!canvas) {
        return;
    }
    eng::GameObject* note = scene.CreateObject("TutorialNote", &canvas->transform());
    note->AddComponent<eng::RectTransform>()->Place({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, kNoteBottom}, kNoteSize);
    auto* text = note->AddComponent<eng::Text>(
        "The kitchen tour is coming soon!\nPress <color=#E8A33DFF>pause</color>, then Menu, to start cooking.");
    text->fontSize = kNoteFontSize;
    text->color = eng::Color::Rgba8(0xff, 0xf3, 0xdf);
    text->outlineColor = eng::Color::Rgba8(0x3a, 0x24, 0x18);
    text->outlineWidth = kNoteOutline;
}

void RegisterGameScreen(eng::Screens& screens, const char* name, bool tutorial, bool onlyIfFree) {
    if (onlyIfFree && screens.Has(name)) {
        return;
    }
    screens.Register(name, [tutorial](eng::Scene& scene, const eng::ScreenTuning& tuning) {
        GameScreen::Build(scene, tuning, tutorial);
        if (tutorial) {
            AddTutorialStandInNote(scene);
        }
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
    SaveNotice::Install(engine.scene());
    RegisterLeaderboardPopups(engine);
    if (runner) {
        static GameScriptExtension extension;
        runner->AddExtension(&extension);
    }
}

}  // namespace tob
