#pragma once

#include <string>

#include "platform/Math.h"
#include "platform/RichText.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Scene;
class SpriteRenderer;
class Switch;
class Text;
class Transform;
}  // namespace eng

namespace tob {

class Popup;

// The widget kit: the builders every template is made of, canvas widgets and world pictures
// alike, and the popups' own look (palette, labels, the window that grows in). Canvas positions
// are the pivot's offset from the anchor in the parent's rect (canvas units, y up).
namespace kit {

inline constexpr eng::Vec2 kCentre{0.5f, 0.5f};

// An object with a RectTransform, its pivot (the centre unless told) at `anchor` in the parent's
// rect plus `position`.
eng::GameObject* Make(eng::Scene& scene, const std::string& name, eng::Transform* parent, eng::Vec2 anchor,
                      eng::Vec2 position, eng::Vec2 size, eng::Vec2 pivot = kCentre);
// An object whose rect fills its parent's.
eng::GameObject* Fill(eng::Scene& scene, const std::string& name, eng::Transform* parent);
eng::Image* AddImage(eng::GameObject& object, const std::string& picture, eng::Color color = eng::Color::White());
// A text that takes no presses, in `font`.
eng::Text* AddText(eng::GameObject& object, const std::string& text, float fontSize, eng::Color color, const char* font,
                   eng::HAlign align = eng::HAlign::Center);
// The press animation of every button and switch (its "Pressed" state): the scale starts again
// from 1, then pops out and settles.
void AddPressBounce(eng::GameObject& object);
// A picture button with the press bounce; a label is the caller's (its look is the screen's).
// Every button is made here; the builders below that make buttons take their arguments in this
// order.
eng::Button* MakeButton(eng::Scene& scene, const std::string& name, eng::Transform* parent, eng::Vec2 anchor,
                        eng::Vec2 position, eng::Vec2 size, const std::string& picture);

// A world object at `local` in its parent.
eng::GameObject* WorldChild(eng::Scene& scene, eng::GameObject* parent, const std::string& name, eng::Vec3 local);
// A world picture of that size, drawn at that sorting order.
eng::SpriteRenderer* AddSprite(eng::GameObject& object, const std::string& picture, eng::Vec2 size, int order);

// --- the popups' look ---

inline const eng::Color kInk = eng::Color::Rgba8(0x4a, 0x2c, 0x23);
inline const eng::Color kTitleInk = eng::Color::Rgba8(0x5a, 0x34, 0x28);
inline const eng::Color kGold = eng::Color::Rgba8(0xf5, 0xb8, 0x3d);
inline const eng::Color kCream = eng::Color::Rgba8(0xff, 0xf7, 0xe6);
constexpr const char* kBoldFont = "Quicksand-Bold";
// The popup window grows in from this scale and shrinks back to it when it closes.
constexpr float kOpenFromScale = 0.7f;
constexpr float kOpenSeconds = 0.25f;
constexpr float kCloseSeconds = 0.25f;
constexpr float kPressPunch = 0.12f;
constexpr float kPressSeconds = 0.2f;

// Make, centred in a parent object (none: a root).
eng::GameObject* Node(eng::Scene& scene, eng::GameObject* parent, const std::string& name, eng::Vec2 position,
                      eng::Vec2 size, eng::Vec2 anchor = kCentre);
eng::GameObject* Picture(eng::Scene& scene, eng::GameObject* parent, const std::string& name,
                         const std::string& picture, eng::Vec2 position, eng::Vec2 size);
eng::Text* Label(eng::Scene& scene, eng::GameObject* parent, const std::string& name, const std::string& text,
                 eng::Vec2 position, eng::Vec2 size, float fontSize, eng::Color color,
                 eng::HAlign align = eng::HAlign::Center);
// White text with an ink outline, for labels on coloured buttons and ribbons.
eng::Text* OutlinedLabel(eng::Scene& scene, eng::GameObject* parent, const std::string& name, const std::string& text,
                         eng::Vec2 position, eng::Vec2 size, float fontSize);
// A popup's button: MakeButton centred in the window, with an optional outlined label over it.
eng::Button* PopupButton(eng::Scene& scene, const std::string& name, eng::GameObject* parent, eng::Vec2 position,
                         eng::Vec2 size, const std::string& picture, const std::string& label);
// An on/off button that shows onPicture or offPicture.
eng::Switch* MakeSwitch(eng::Scene& scene, eng::GameObject* parent, const std::string& name,
                        const std::string& onPicture, const std::string& offPicture, eng::Vec2 position,
                        eng::Vec2 size);
// The full-screen root of a popup template, named after it, with an opacity group. Returns the
// root; `window` receives the object that grows in and shrinks away.
eng::GameObject* PopupRoot(eng::Scene& scene, const std::string& name, eng::Vec2 windowSize,
                           const std::string& framePicture, eng::GameObject*& window);
// Gives the popup its animation player: "Open" (played when it opens) grows the window in and
// fades the popup in; "Close" shrinks and fades it away, and the popup stops taking presses.
void AddOpenAndCloseStates(Popup& popup, eng::GameObject& window);

}  // namespace kit

// The kit's name while popups were its only users.
namespace popup_ui = kit;

}  // namespace tob
