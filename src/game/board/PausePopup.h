#pragma once

#include <string>

#include "platform/Object.h"
#include "ui/Popup.h"

namespace eng {
class GameObject;
class Scene;
class Switch;
}  // namespace eng

namespace tob {

class MapManager;

// The pause popup of the game screen: restart, leave for the main menu, and the sound and music
// switches. It stops nothing by itself; the game screen takes no board input while it is open,
// and closing it resumes play. Before it leaves the screen it has the game screen unsubscribe its
// card timers from the move event, which outlives the screen.
class PausePopup : public Popup {
public:
    static constexpr const char* kResourcePath = "PopUps/PausePopup";
    static constexpr const char* kGameScreen = "Game";
    static constexpr const char* kMenuScreen = "Menu";
    static constexpr float kFadeSeconds = 1.0f;

    eng::Ref<eng::Switch> m_musicButton;
    eng::Ref<eng::Switch> m_soundButton;
    // Handed over by the game screen 0.5 s after it opened the popup.
    eng::Ref<MapManager> m_mapManager;

    MapManager* GameMapManager() const {
        return m_mapManager.Get();
    }
    void SetGameMapManager(MapManager* manager);

    // Restart: a new run of "Game"; on a tutorial screen, that screen from its start.
    void PlayGame();
    // Leave for "Menu".
    void GoToMenu();
    void OnSoundButtonPressed();
    void OnMusicButtonPressed();

    static eng::GameObject* BuildTemplate(eng::Scene& scene);

protected:
    // First frame: both switches show their settings, then onOpen.
    void Start() override;

private:
    void Leave(const std::string& screen);
    // The game screen's controller: the one handed over, else the one that opened this popup
    // (a press in the first 0.5 s must still stop the card timers).
    MapManager* Manager() const;

    bool m_leaving = false;
};

}  // namespace tob
