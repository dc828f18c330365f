#pragma once

#include <string>

#include "platform/Object.h"

namespace eng {
class Scene;
class Text;
}  // namespace eng

namespace tob {

// A small band at the top of every screen that tells the player when progress could not be
// saved. It says so once per run of failures (the game keeps trying at every save, so a failure
// that goes on is not repeated), shows for a few seconds and goes; after a save succeeds again a
// new failure is told again. It lives on a persistent object, so a screen change does not cut it
// short. Scripts see it in a snapshot's texts under "saveNotice" while it shows.
class SaveNotice : public eng::Component {
public:
    static constexpr const char* kText = "Your progress could not be saved. We will keep trying.";
    static constexpr float kShowSeconds = 4.0f;

    // Adds the notice to the scene once (a second call finds the first one).
    static SaveNotice* Install(eng::Scene& scene);

    bool Showing() const {
        return m_left > 0;
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSaveFailed(const std::string& reason);
    void OnSaveRecovered();
    void Show(bool show);

    eng::GameObject* m_band = nullptr;
    float m_left = 0;
    bool m_told = false;
};

}  // namespace tob
