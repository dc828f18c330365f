/*
 * Builds the credits popup as an object tree: a root with the opacity group, animator and popup
 * component, and under it a window with the title, text and close button. Opening the popup plays
 * the "Open" state, which fades the root in while the window grows; the close state runs the same
 * two tweens backwards. The button calls Close on the popup and does not touch the animation
 * itself.
 */
#include "screens/CreditsPopup.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "screens/MetaWidgets.h"

namespace tob {

namespace {

using namespace meta_ui;

// The frame's own layout: the title on its ribbon, the content below it.
constexpr eng::Vec2 kWindowSize{900, 1200};
constexpr eng::Vec2 kCloseSize{140, 140};
constexpr eng::Vec2 kClosePosition{-40, -40};
constexpr eng::Vec2 kTitlePosition{0, -80};
constexpr eng::Vec2 kTitleSize{600, 100};
constexpr eng::Vec2 kBodyPosition{0, -55};
constexpr eng::Vec2 kBodySize{760, 930};
constexpr float kTitleFontSize = 72;
constexpr float kBodyFontSize = 40;
// The window grows from this scale to 1 and shrinks back to it, so both states and the initial
// layout share the value.
constexpr float kOpenStartScale = 0.85f;
constexpr float kAnimationSeconds = 0.25f;
// The animation states look the window up by this name, so the object must be created with it.
constexpr const char* kWindowName = "Window";

constexpr const char* kOpenState = "Open";
// The colour tags are markup for the text widget and tint only the section headings; the other
// lines take the colour given to AddText.
constexpr const char* kCredits =
    "<color=#B5452B>Made by</color>\n"
    "Tobberly team\n"
    "\n"
    "<color=#B5452B>Font</color>\n"
    "Quicksand, under the SIL Open Font License 1.1\n"
    "\n"
    "<color=#B5452B>Built with</color>\n"
    "SDL2, SDL2_image, SDL2_ttf and SDL2_mixer (zlib licence)\n"
    "nlohmann/json (MIT licence)\n"
    "libcurl (curl licence)\n"
    "cpp-httplib (MIT licence)\n"
    "GoogleTest (BSD licence)\n"
    "Google Benchmark (Apache licence 2.0)\n"
    "\n"
    "Thank you for playing!";

// Fades the root's opacity group from its present alpha to the given one. The root must already
// have a CanvasGroup, since its life token is read without a test; the token ties the tween to the
// group, and both callbacks check the reference again.
eng::TweenHandle FadeGroup(eng::GameObject& root, float alpha) {
    auto* group = root.GetComponent<eng::CanvasGroup>();
    eng::Ref<eng::CanvasGroup> target(group);
    return eng::tween::To(
        group->LifeToken(), [target] { return target ? target->alpha : 0.0f; },
        [target](float value) {
            if (target) {
                target->alpha = value;
            }
        },
        alpha, kAnimationSeconds);
}

}  // namespace

// The root fills the canvas from its corner (so it lands right wherever it is attached); the
// window in its middle is what opens and closes.
eng::GameObject* BuildCreditsPopup(eng::Scene& scene) {
    eng::GameObject* root = scene.CreateObject("CreditsPopup");
    root->AddComponent<eng::RectTransform>()->Place({0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
    // It starts as the open animation begins, so its first drawn frame is already right.
    root->AddComponent<eng::CanvasGroup>()->alpha = 0;
    eng::GameObject* window = Make(scene, kWindowName, &root->transform(), kCentre, {0, 0}, kWindowSize);
    window->transform().localScale = {kOpenStartScale, kOpenStartScale, 1};
    AddImage(*window, "UI/PopupFrame");
    auto* animator = root->AddComponent<eng::Animator>();
    animator->AddState(kOpenState, [](eng::GameObject& popup) {
        eng::Transform& frame = popup.Find(kWindowName)->transform();
        // Scale and alpha are put back to their starting values, so each play of "Open" runs in
        // full, wherever an earlier animation left them.
        frame.localScale = {kOpenStartScale, kOpenStartScale, 1};
        popup.GetComponent<eng::CanvasGroup>()->alpha = 0;
        eng::SequenceHandle clip = eng::tween::MakeSequence(popup.scene());
        clip.Append(eng::tween::Scale(frame, 1.0f, kAnimationSeconds));
        // Joined rather than appended, so the fade runs alongside the growth and the whole clip
        // takes 0.25 s, not 0.5.
        clip.Join(FadeGroup(popup, 1));
        return clip;
    });
    // Nothing is reset here: closing starts from the current scale and alpha, so a popup closed
    // halfway through opening does not jump.
    animator->AddState(Popup::kCloseState, [](eng::GameObject& popup) {
        eng::SequenceHandle clip = eng::tween::MakeSequence(popup.scene());
        clip.Append(eng::tween::Scale(popup.Find(kWindowName)->transform(), kOpenStartScale, kAnimationSeconds));
        clip.Join(FadeGroup(popup, 0));
        return clip;
    });
    auto* popup = root->AddComponent<CreditsPopup>();
    // The listener keeps a checked reference instead of a raw pointer, as the animator may be gone
    // when it is called.
    eng::Ref<eng::Animator> player(animator);
    popup->onOpen.push_back([player] {
        if (player) {
            player->Play(kOpenState);
        }
    });

    eng::Transform* frame = &window->transform();
    eng::GameObject* title = Make(scene, "Title", frame, kTop, kTitlePosition, kTitleSize);
    Outlined(AddText(*title, "Credits", kTitleFontSize, eng::Color::White()));
    eng::GameObject* body = Make(scene, "Body", frame, kCentre, kBodyPosition, kBodySize);
    eng::Text* text = AddText(*body, kCredits, kBodyFontSize, kBrown, kMediumFont);
    // Keeps the first line at the top of the body when credits are added or removed.
    text->verticalAlignment = eng::VAlign::Top;

    eng::Button* close =
        MakeButton(scene, "CloseButton", frame, kTopRight, kClosePosition, kCloseSize, "UI/ButtonClose");
    eng::Ref<CreditsPopup> self(popup);
    close->onClick.AddListener([self] {
        if (self) {
            self->Close();
        }
    });
    return root;
}

}  // namespace tob
