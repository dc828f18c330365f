#pragma once

#include "platform/Scene.h"
#include "platform/Screens.h"

namespace eng {
class Resources;
}

namespace tob {

// Builds the game screen: the camera, the nine placed cards (the chef's in the middle, the
// other eight stacked off the board until the deal jumps them in), the slot list, the spawn
// places and the guest counter place, the canvas with the pause button and the tray display,
// and the controller MapManager with its engines and the chef. The tutorial screens are the same
// screen in tutorial mode, with their own tuning over the game's. Board geometry and the
// progression sections come from the tuning.
class GameScreen {
public:
    static constexpr const char* kScreenName = "Game";
    static constexpr const char* kTutorialScreenName = "Tutorial";
    static constexpr const char* kTutorial2ScreenName = "Tutorial2";
    static constexpr const char* kProgressionTuning = "screens/Game.progression.json";
    static constexpr const char* kCardTemplate = "Cards/Card";
    static constexpr const char* kItemEntityTemplate = "Entities/Item";
    static constexpr const char* kGuestEntityTemplate = "Entities/Guest";
    static constexpr const char* kPauseButtonName = "PauseButton";
    static constexpr int kRows = 3;
    static constexpr int kColumns = 3;
    static constexpr int kHeroRow = 1;
    static constexpr int kHeroColumn = 1;

    // Builds the screen; with tutorial the controller is in tutorial mode and nothing is dealt.
    static void Build(eng::Scene& scene, const eng::ScreenTuning& tuning, bool tutorial);
    // The card, entity and picture templates the board uses (content pictures sized for a card).
    static void RegisterTemplates(eng::Resources& resources);
};

}  // namespace tob
