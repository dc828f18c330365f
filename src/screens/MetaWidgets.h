#pragma once

#include <string>

#include "platform/Math.h"
#include "platform/RichText.h"
#include "ui/WidgetKit.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
class Transform;
}  // namespace eng

namespace tob {

// The look shared by the menu, the chef screens and their popups: one palette, two fonts, and
// builders for the widgets those screens are made of. Builders place objects in their parent's
// rect by anchor, so what is anchored to an edge stays on it when the canvas grows to a tall
// phone or a wide tablet.
namespace meta_ui {

inline constexpr const char* kBoldFont = "Quicksand-Bold";
inline constexpr const char* kMediumFont = "Quicksand-Medium";

inline constexpr eng::Color kCream{0.965f, 0.906f, 0.812f, 1.0f};
inline constexpr eng::Color kBrown{0.290f, 0.173f, 0.114f, 1.0f};
// Red numbers on the cream cards: dark enough for 4.5:1 on the card's paper.
inline constexpr eng::Color kRed{0.580f, 0.224f, 0.137f, 1.0f};
inline constexpr eng::Color kGold{0.910f, 0.639f, 0.239f, 1.0f};
inline constexpr eng::Color kGreen{0.353f, 0.561f, 0.235f, 1.0f};

using kit::kCentre;
inline constexpr eng::Vec2 kTop{0.5f, 1.0f};
inline constexpr eng::Vec2 kBottom{0.5f, 0.0f};
inline constexpr eng::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr eng::Vec2 kTopRight{1.0f, 1.0f};

// The kit's builders, used here as they are.
using kit::AddImage;
using kit::AddPressBounce;
using kit::Fill;
using kit::Make;
using kit::MakeButton;

// The kit's text that shrinks to fit, down to half its size.
eng::Text* AddText(eng::GameObject& object, const std::string& text, float fontSize, eng::Color color,
                   const char* font = kBoldFont, eng::HAlign align = eng::HAlign::Center);
// A label that fills its parent.
eng::Text* Label(eng::Scene& scene, eng::Transform* parent, const std::string& text, float fontSize, eng::Color color,
                 const char* font = kBoldFont);
// Puts an outlined label over the whole of a button; returns the button.
eng::Button* LabelButton(eng::Scene& scene, eng::Button* button, const std::string& label, float fontSize = 56);
// An icon pill (upgrade, unlock, select, advert): its icon sits at the left, so its label, when
// given, goes in the label area to the right of it.
eng::Button* MakeIconPill(eng::Scene& scene, const std::string& name, eng::Transform* parent, eng::Vec2 anchor,
                          eng::Vec2 position, eng::Vec2 size, const std::string& picture, const std::string& label = "",
                          float fontSize = 56);
// An empty object over an icon pill's label area, for labels made of several pieces.
eng::GameObject* PillLabelArea(eng::Scene& scene, eng::GameObject& pill);
// A caption over a coin and a price, in an icon pill's label area.
struct PriceLabel {
    eng::Text* caption = nullptr;
    eng::Text* price = nullptr;
};
PriceLabel AddPriceLabel(eng::Scene& scene, eng::GameObject& pill, const std::string& caption, float fontSize);
// White text with the brown outline of every button label.
eng::Text* Outlined(eng::Text* text);
// The background picture, centred and covering the canvas (it crops its own edges, never the
// interface).
eng::GameObject* Background(eng::Scene& scene, eng::Transform* canvas, const std::string& picture, eng::Color fallback);
// A chef portrait for the canvas, made from the chef's `sprite` template: a registered template
// is used as it is (a world picture in it is shown as a canvas picture instead); a path with only
// a picture shows that picture; a path with nothing shows the locked silhouette. The portrait
// fills a rect of `size` around its pivot.
eng::GameObject* MakePortrait(eng::Scene& scene, const std::string& spritePath, eng::Transform* parent, eng::Vec2 size);
// The coin display of a screen: a coin and the player's coins, filled from the profile on its
// first frame. Returns the object of the text (what the coin service flashes).
eng::GameObject* MakeCoinDisplay(eng::Scene& scene, eng::Transform* parent, eng::Vec2 anchor, eng::Vec2 position);
// A screen's title on a plate of its own, so it reads on any part of the background.
eng::GameObject* TitlePlate(eng::Scene& scene, eng::Transform* canvas, const std::string& title, eng::Vec2 position,
                            float width);
// The screen's camera, which clears to this colour.
void MakeCamera(eng::Scene& scene, eng::Color background);
// The screen's canvas.
eng::GameObject* MakeCanvas(eng::Scene& scene);

}  // namespace meta_ui

}  // namespace tob
