/*
 * Runs a popup's life from its open callbacks to its destruction, and builds a plain popup with a
 * title and a close button. Close calls the onClose callbacks, has the parent screen take the
 * popup off its stack, and then destroys the object, after the closing animation if there is an
 * animator.
 */
#include "ui/Popup.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "ui/BaseEngine.h"
#include "ui/WidgetKit.h"

namespace tob {

void Popup::Awake() {
    if (!animator) {
        animator = GetComponent<eng::Animator>();
    }
}

void Popup::Start() {
    // Iterates over a copy, so a callback may change onOpen without invalidating the loop.
    auto callbacks = onOpen;
    for (auto& callback : callbacks) {
        if (callback) {
            callback();
        }
    }
}

void Popup::Close() {
    if (m_closing) {
        return;
    }
    // Set before the callbacks run, so a callback that calls Close again returns at once and the
    // parent's stack is popped only once.
    m_closing = true;
    auto callbacks = onClose;
    for (auto& callback : callbacks) {
        if (callback) {
            callback();
        }
    }
    // Told before the animation starts, so the panel fades while the popup is still playing its
    // closing state.
    if (parentScene) {
        parentScene->ClosePopup();
    }
    if (animator) {
        animator->Play(kCloseState);
        StartCoroutine(DestroyAfterClose());
        return;
    }
    scene().Destroy(&gameObject());
}

eng::Task Popup::DestroyAfterClose() {
    // The object has to outlive Close for this long, or the animation would be cut off.
    co_await eng::WaitSeconds{kCloseAnimationSeconds};
    scene().Destroy(&gameObject());
}

namespace {

constexpr eng::Vec2 kWindowSize{860, 900};
constexpr eng::Vec2 kButtonSize{420, 140};
constexpr float kTitleY = 300;
constexpr float kButtonY = -300;
constexpr float kTitleFontSize = 72;
constexpr float kButtonFontSize = 54;

eng::Text* Label(eng::Scene& scene, eng::GameObject* parent, const std::string& text, float fontSize) {
    return kit::AddText(*kit::Fill(scene, "Text", &parent->transform()), text, fontSize, eng::Color::White(),
                        kit::kBoldFont);
}

}  // namespace

eng::GameObject* BuildPlainPopup(eng::Scene& scene, const std::string& title) {
    eng::GameObject* root = kit::Node(scene, nullptr, title, {0, 0}, {0, 0});
    // Replaces the zero size given above with anchors at opposite corners, so the root stretches
    // over its parent.
    root->GetComponent<eng::RectTransform>()->Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    eng::GameObject* window = kit::Node(scene, root, "Window", {0, 0}, kWindowSize);
    window->AddComponent<eng::Image>("UI/PopupWindow")->color = eng::Color::Rgba8(0xfb, 0xf1, 0xde);
    eng::GameObject* heading = kit::Node(scene, window, "Title", {0, kTitleY}, {kWindowSize.x, 120});
    Label(scene, heading, title, kTitleFontSize)->color = eng::Color::Rgba8(0x5a, 0x32, 0x1e);
    auto* button = kit::MakeButton(scene, "CloseButton", &window->transform(), kit::kCentre, {0, kButtonY}, kButtonSize,
                                   "UI/Button");
    button->GetComponent<eng::Image>()->color = eng::Color::Rgba8(0xd9, 0x6c, 0x3c);
    Label(scene, &button->gameObject(), "Close", kButtonFontSize);
    auto* popup = root->AddComponent<Popup>();
    // The listener holds a Ref, so a click after the popup is gone does nothing.
    eng::Ref<Popup> ref(popup);
    button->onClick.AddListener([ref]() {
        if (ref) {
            ref->Close();
        }
    });
    return root;
}

}  // namespace tob
