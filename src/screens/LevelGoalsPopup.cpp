/*
 * Builds a fixed list of goals as a popup window and gives each instance a limited life on screen.
 * BuildTemplate assembles the object tree and returns its root. In a running instance Awake fits
 * the rect, and Start launches the coroutine that waits and then calls Close, so no caller has to
 * dismiss it.
 */
#include "screens/LevelGoalsPopup.h"

#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "ui/WidgetKit.h"

namespace tob {

namespace {
constexpr eng::Vec2 kWindowSize{820, 440};
constexpr eng::Vec2 kTitlePosition{0, 140};
constexpr eng::Vec2 kTitleSize{700, 80};
constexpr float kTitleFontSize = 56;
constexpr float kFirstGoalY = 50;
constexpr float kGoalStep = 78;
constexpr float kGoalIconX = -300;
constexpr eng::Vec2 kGoalIconSize{64, 64};
constexpr float kGoalTextX = 40;
constexpr eng::Vec2 kGoalTextSize{600, 70};
constexpr float kGoalFontSize = 40;
}  // namespace

void LevelGoalsPopup::Awake() {
    // Placed straight into a screen's layout (not through a popup stack, which keeps the layout
    // itself): cover the parent whatever its pivot.
    if (auto* rect = GetComponent<eng::RectTransform>()) {
        rect->StretchToParent();
    }
    Popup::Awake();
}

void LevelGoalsPopup::Start() {
    // The base start runs first, so the countdown to Close begins only after Popup has done its
    // own start work.
    Popup::Start();
    StartCoroutine(CloseAfterShowing());
}

eng::Task LevelGoalsPopup::CloseAfterShowing() {
    co_await eng::WaitSeconds{kShowSeconds};
    Close();
}

eng::GameObject* LevelGoalsPopup::BuildTemplate(eng::Scene& scene) {
    using namespace popup_ui;
    // PopupRoot returns the root and sets window through its last argument. The popup component
    // sits on the root, while the title and the goal rows hang under window.
    eng::GameObject* window = nullptr;
    eng::GameObject* root = PopupRoot(scene, "LevelGoalsPopup", kWindowSize, "UI/Panel", window);
    // It stands over the board while the cards are dealt; presses go through it.
    auto* group = root->GetComponent<eng::CanvasGroup>();
    // GetComponent's result is used unchecked, so PopupRoot has to supply a CanvasGroup.
    group->interactable = false;
    group->blocksRaycasts = false;
    auto* popup = root->AddComponent<LevelGoalsPopup>();
    AddOpenAndCloseStates(*popup, *window);

    Label(scene, window, "Title", "Today's goals", kTitlePosition, kTitleSize, kTitleFontSize, kTitleInk);
    struct Goal {
        const char* picture;
        const char* text;
    };
    const Goal goals[] = {
        {"Foods/HaGow", "Collect dim sum on your tray"},
        {"Guests/MarkSuccess", "Serve guests before they leave"},
        {"Hazards/KitchenFire", "Keep clear of kitchen hazards"},
    };
    // Rows step down from kFirstGoalY: 50, then -28, then -106. A fourth goal would land at -184,
    // so check it against the height in kWindowSize.
    float y = kFirstGoalY;
    for (const Goal& goal : goals) {
        Picture(scene, window, "GoalIcon", goal.picture, {kGoalIconX, y}, kGoalIconSize);
        Label(scene, window, "Goal", goal.text, {kGoalTextX, y}, kGoalTextSize, kGoalFontSize, kInk, eng::HAlign::Left);
        y -= kGoalStep;
    }
    return root;
}

}  // namespace tob
