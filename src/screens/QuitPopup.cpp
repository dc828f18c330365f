/*
 * Builds the popup that asks whether to leave the game: a window with a question and two buttons
 * side by side. One button closes the popup through a guarded reference; the other asks the engine
 * to quit. The returned root carries the Popup component.
 */
#include "screens/QuitPopup.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "ui/Popup.h"
#include "ui/WidgetKit.h"

namespace tob {

namespace {
constexpr eng::Vec2 kWindowSize{820, 440};
constexpr eng::Vec2 kTitlePosition{0, 90};
constexpr eng::Vec2 kTitleSize{700, 90};
constexpr float kTitleFontSize = 56;
// Used with both signs, so the buttons mirror each other. At 320 wide they cover 30 to 350 on each
// side, with 60 between them.
constexpr float kButtonX = 190;
constexpr float kButtonY = -80;
constexpr eng::Vec2 kButtonSize{320, 120};
const eng::Color kQuitFace = eng::Color::Rgba8(0xa0, 0x2a, 0x22);
}  // namespace

eng::GameObject* BuildQuitPopup(eng::Scene& scene) {
    using namespace popup_ui;
    eng::GameObject* window = nullptr;
    eng::GameObject* root = PopupRoot(scene, "QuitPopup", kWindowSize, "UI/Panel", window);
    auto* popup = root->AddComponent<Popup>();
    AddOpenAndCloseStates(*popup, *window);
    // The handler holds a Ref, not the raw pointer, so it can tell when the popup no longer
    // exists.
    eng::Ref<Popup> self(popup);
    Label(scene, window, "Title", "Leave the kitchen?", kTitlePosition, kTitleSize, kTitleFontSize, kTitleInk);
    eng::Button* stay =
        PopupButton(scene, "StayButton", window, {-kButtonX, kButtonY}, kButtonSize, "UI/ButtonWide", "Stay");
    stay->onClick.AddListener([self]() {
        if (self) {
            self->Close();
        }
    });
    eng::Button* quit =
        PopupButton(scene, "QuitButton", window, {kButtonX, kButtonY}, kButtonSize, "UI/Button", "Quit");
    // Lacquer red under the white label: 7:1.
    if (auto* face = quit->gameObject().GetComponent<eng::Image>()) {
        face->color = kQuitFace;
    }
    quit->onClick.AddListener([]() { eng::Engine::Get().RequestQuit(); });
    return root;
}

}  // namespace tob
