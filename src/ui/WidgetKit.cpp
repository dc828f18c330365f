/*
 * Builds scene objects with their components already set up. Make and Fill place a rect, the Add
 * functions put one component on an existing object, and Node, Picture, Label, PopupButton and
 * MakeSwitch combine those steps for popups. A popup takes two calls in order: PopupRoot creates
 * an invisible root with a shrunken window, then AddOpenAndCloseStates adds the animation player
 * and hooks the opening to onOpen, which Popup raises on its first frame. Without the second call
 * nothing here would raise the root's opacity from 0.
 */
#include "ui/WidgetKit.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Switch.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "ui/Popup.h"

namespace tob {

namespace kit {

namespace {

constexpr float kOutlineWidth = 4.0f;
// A button's label sits a little above the middle of its face (the lip is below), as fractions
// of the button's size.
constexpr float kLabelRaise = 0.04f;
constexpr float kLabelWidth = 0.8f;
constexpr float kLabelHeight = 0.6f;
constexpr float kLabelFontShare = 0.36f;
constexpr const char* kOpenState = "Open";
constexpr const char* kPressedState = "Pressed";

// Popup text stays on one line: with wrapping off and shrinking on, words too long for the rect
// get a smaller font, so fontSize is an upper limit. The object needs its RectTransform first,
// which Node gives it.
eng::Text* AddPopupText(eng::GameObject* object, const std::string& text, float fontSize, eng::Color color,
                        eng::HAlign align) {
    eng::Text* label = AddText(*object, text, fontSize, color, kBoldFont, align);
    label->autoShrink = true;
    label->wordWrap = false;
    return label;
}

}  // namespace

eng::GameObject* Make(eng::Scene& scene, const std::string& name, eng::Transform* parent, eng::Vec2 anchor,
                      eng::Vec2 position, eng::Vec2 size, eng::Vec2 pivot) {
    eng::GameObject* object = scene.CreateObject(name, parent);
    // The same anchor serves as minimum and maximum, so the rect doesn't stretch with the parent
    // and `size` is its real size.
    object->AddComponent<eng::RectTransform>()->Place(anchor, anchor, pivot, position, size);
    return object;
}

eng::GameObject* Fill(eng::Scene& scene, const std::string& name, eng::Transform* parent) {
    eng::GameObject* object = scene.CreateObject(name, parent);
    object->AddComponent<eng::RectTransform>()->StretchToParent();
    return object;
}

eng::Image* AddImage(eng::GameObject& object, const std::string& picture, eng::Color color) {
    auto* image = object.AddComponent<eng::Image>(picture);
    image->color = color;
    return image;
}

eng::Text* AddText(eng::GameObject& object, const std::string& text, float fontSize, eng::Color color, const char* font,
                   eng::HAlign align) {
    auto* label = object.AddComponent<eng::Text>(text);
    label->font = font;
    label->fontSize = fontSize;
    label->color = color;
    label->horizontalAlignment = align;
    // A label lies over the button it names, so it must let presses through to the picture below.
    label->raycastTarget = false;
    return label;
}

void AddPressBounce(eng::GameObject& object) {
    auto* animator = object.AddComponent<eng::Animator>();
    animator->AddState(kPressedState, [](eng::GameObject& target) {
        // A punch swings around the scale it starts from. Without this reset, a second press in
        // the middle of the first would take the swollen scale as its base. It also means that a
        // scale other than 1 given to the object is lost at the first press.
        target.transform().localScale = eng::Vec3::One();
        return eng::tween::PunchScale(target.transform(), {kPressPunch, kPressPunch, 0}, kPressSeconds);
    });
}

eng::Button* MakeButton(eng::Scene& scene, const std::string& name, eng::Transform* parent, eng::Vec2 anchor,
                        eng::Vec2 position, eng::Vec2 size, const std::string& picture) {
    eng::GameObject* object = Make(scene, name, parent, anchor, position, size);
    AddImage(*object, picture);
    AddPressBounce(*object);
    return object->AddComponent<eng::Button>();
}

eng::GameObject* WorldChild(eng::Scene& scene, eng::GameObject* parent, const std::string& name, eng::Vec3 local) {
    // The parent is required here, unlike in Node, where null makes a root object.
    eng::GameObject* object = scene.CreateObject(name, &parent->transform());
    object->transform().localPosition = local;
    return object;
}

eng::SpriteRenderer* AddSprite(eng::GameObject& object, const std::string& picture, eng::Vec2 size, int order) {
    auto* renderer = object.AddComponent<eng::SpriteRenderer>(picture);
    renderer->size = size;
    renderer->sortingOrder = order;
    return renderer;
}

eng::GameObject* Node(eng::Scene& scene, eng::GameObject* parent, const std::string& name, eng::Vec2 position,
                      eng::Vec2 size, eng::Vec2 anchor) {
    return Make(scene, name, parent ? &parent->transform() : nullptr, anchor, position, size);
}

eng::GameObject* Picture(eng::Scene& scene, eng::GameObject* parent, const std::string& name,
                         const std::string& picture, eng::Vec2 position, eng::Vec2 size) {
    eng::GameObject* object = Node(scene, parent, name, position, size);
    auto* image = object->AddComponent<eng::Image>(picture);
    // The picture keeps its proportions inside `size`, so it may cover less than the whole rect.
    image->preserveAspect = true;
    image->raycastTarget = false;
    return object;
}

eng::Text* Label(eng::Scene& scene, eng::GameObject* parent, const std::string& name, const std::string& text,
                 eng::Vec2 position, eng::Vec2 size, float fontSize, eng::Color color, eng::HAlign align) {
    return AddPopupText(Node(scene, parent, name, position, size), text, fontSize, color, align);
}

eng::Text* OutlinedLabel(eng::Scene& scene, eng::GameObject* parent, const std::string& name, const std::string& text,
                         eng::Vec2 position, eng::Vec2 size, float fontSize) {
    eng::Text* label = Label(scene, parent, name, text, position, size, fontSize, eng::Color::White());
    label->outlineColor = kInk;
    label->outlineWidth = kOutlineWidth;
    return label;
}

eng::Button* PopupButton(eng::Scene& scene, const std::string& name, eng::GameObject* parent, eng::Vec2 position,
                         eng::Vec2 size, const std::string& picture, const std::string& label) {
    eng::Button* button =
        MakeButton(scene, name, parent ? &parent->transform() : nullptr, kCentre, position, size, picture);
    eng::GameObject* object = &button->gameObject();
    // An empty label creates no child at all, so code that looks up "Label" must expect to find
    // none.
    if (!label.empty()) {
        // For a 200 x 100 button the label sits 4 units above the centre in a 160 x 60 box, with a
        // font size of 36 before any shrinking. The font follows the height alone.
        OutlinedLabel(scene, object, "Label", label, {0, size.y * kLabelRaise},
                      {size.x * kLabelWidth, size.y * kLabelHeight}, size.y * kLabelFontShare);
    }
    return button;
}

eng::Switch* MakeSwitch(eng::Scene& scene, eng::GameObject* parent, const std::string& name,
                        const std::string& onPicture, const std::string& offPicture, eng::Vec2 position,
                        eng::Vec2 size) {
    eng::GameObject* object = Node(scene, parent, name, position, size);
    object->AddComponent<eng::Image>(onPicture);
    AddPressBounce(*object);
    auto* toggle = object->AddComponent<eng::Switch>();
    toggle->onPicture = onPicture;
    toggle->offPicture = offPicture;
    return toggle;
}

eng::GameObject* PopupRoot(eng::Scene& scene, const std::string& name, eng::Vec2 windowSize,
                           const std::string& framePicture, eng::GameObject*& window) {
    eng::GameObject* root = scene.CreateObject(name);
    // Anchors on opposite corners with a zero size make the rect match its parent's.
    root->AddComponent<eng::RectTransform>()->Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The opening fade starts from this 0, so the popup can't flash up fully drawn before its
    // first frame.
    root->AddComponent<eng::CanvasGroup>()->alpha = 0;
    window = Node(scene, root, "Window", {0, 0}, windowSize);
    window->AddComponent<eng::Image>(framePicture);
    // The opening only sets the scale to reach, 1, so the window has to be at its small scale
    // beforehand.
    window->transform().localScale = {kOpenFromScale, kOpenFromScale, 1};
    return root;
}

// Call it once per popup, before its first frame: onOpen is raised then, and each call adds
// another player and another callback. The popup's object should carry the CanvasGroup from
// PopupRoot, or the fades have nothing to change.
void AddOpenAndCloseStates(Popup& popup, eng::GameObject& window) {
    auto* animator = popup.gameObject().AddComponent<eng::Animator>();
    // The states run long after this function returns, so they hold a reference they can test and
    // skip the scaling if the window is gone.
    eng::Ref<eng::GameObject> windowRef(&window);
    auto fade = [](eng::GameObject& root, float alpha, float seconds) {
        eng::Ref<eng::CanvasGroup> group(root.GetComponent<eng::CanvasGroup>());
        // The fade takes its start from the current alpha, so a popup closed while still opening
        // fades from where it is. The root's life token ties the tween to the root.
        return eng::tween::To(
            root.scene(), root.LifeToken(), [group]() { return group ? group->alpha : 0.0f; },
            [group](float value) {
                if (group) {
                    group->alpha = value;
                }
            },
            alpha, seconds);
    };
    animator->AddState(kOpenState, [windowRef, fade](eng::GameObject& root) {
        eng::SequenceHandle sequence = eng::tween::MakeSequence(root.scene());
        sequence.Append(fade(root, 1.0f, kOpenSeconds));
        if (windowRef) {
            // Join runs the scaling alongside the fade, so opening takes 0.25 s; appending it
            // would take 0.5 s.
            sequence.Join(eng::tween::Scale(windowRef->transform(), 1.0f, kOpenSeconds));
        }
        return static_cast<eng::TweenHandle>(sequence);
    });
    animator->AddState(Popup::kCloseState, [windowRef, fade](eng::GameObject& root) {
        // Presses are cut off before the fade begins, so a button can't be pressed again while the
        // popup is disappearing.
        if (auto* group = root.GetComponent<eng::CanvasGroup>()) {
            group->interactable = false;
            group->blocksRaycasts = false;
        }
        eng::SequenceHandle sequence = eng::tween::MakeSequence(root.scene());
        // kCloseSeconds must stay within Popup::kCloseAnimationSeconds, after which the popup
        // goes: 0.25 s of the 0.5 s is used now, and a longer fade than that would be cut short.
        sequence.Append(fade(root, 0.0f, kCloseSeconds));
        if (windowRef) {
            sequence.Join(eng::tween::Scale(windowRef->transform(), kOpenFromScale, kCloseSeconds));
        }
        return static_cast<eng::TweenHandle>(sequence);
    });
    // With a player set, Popup plays "Close" and waits; without one it would vanish at once.
    popup.animator = animator;
    eng::Ref<eng::Animator> animatorRef(animator);
    // Added to the list rather than replacing it, so other onOpen callbacks still run.
    popup.onOpen.push_back([animatorRef]() {
        if (animatorRef) {
            animatorRef->Play(kOpenState);
        }
    });
}

}  // namespace kit

}  // namespace tob
