/*
 * Builds ready-made widgets for the menu-side screens by adding objects, rects, pictures and texts
 * to a scene. Texts made here pass through AddText, which lets them shrink, and button captions
 * also pass through Outlined for the shared white and brown look. Icon pills keep their captions
 * in the area that PillLabelArea works out from the pill's size, so a pill must have its rect
 * before it is labelled. Portraits try a registered template first, then a plain picture, then the
 * locked one. No state is kept between calls; what a builder makes belongs to the scene it was
 * given.
 */
#include "screens/MetaWidgets.h"

#include "data/CoinUiInitializer.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "screens/BackgroundCover.h"

namespace tob::meta_ui {

namespace {

constexpr const char* kLockedPortrait = "Chefs/Locked";
// The panel reaches 150 to each side of its centre. The coin covers x -132 to -48 and the text -50
// to 130, so both stay inside it.
constexpr eng::Vec2 kCoinPanelSize{300, 110};
constexpr eng::Vec2 kCoinIconSize{84, 84};
constexpr eng::Vec2 kCoinIconPosition{-90, 0};
constexpr eng::Vec2 kCoinTextPosition{40, 0};
constexpr eng::Vec2 kCoinTextSize{180, 90};
constexpr float kCoinFontSize = 58;
// The label area of an icon pill, as fractions of its width (the pictures are 360 wide, the
// label at x 140-340) and of its height above the lip (10 of 160).
constexpr float kPillLabelLeft = 140.0f / 360.0f;
constexpr float kPillLabelRight = 340.0f / 360.0f;
constexpr float kPillLipShare = 10.0f / 160.0f;
constexpr float kOutlineWidth = 3;
// In a price label: the coin's share of the row height, and the gap between coin and price.
constexpr float kPriceCoinShare = 0.8f;
constexpr float kPriceGap = 8;
constexpr float kTitlePlateHeight = 130;
constexpr float kTitleFontSize = 64;
// Half sizes in world units: the full view is 19.2 high and at least 10.8 wide, a 9:16 portrait
// frame.
constexpr float kCameraHalfHeight = 9.6f;
constexpr float kCameraHalfWidth = 5.4f;
constexpr float kCameraDepth = -10;

// Shows a world picture of a portrait template as a canvas picture on the same object.
void ShowSpritesOnCanvas(eng::GameObject& root, eng::Vec2 size) {
    for (eng::SpriteRenderer* sprite : root.GetComponentsInChildren<eng::SpriteRenderer>(true)) {
        eng::GameObject& object = sprite->gameObject();
        // A rect that the template already has is kept with its layout. Otherwise the root gets
        // the asked size and a child stretches over its parent, so the size reaches the nested
        // pictures too.
        if (!object.GetComponent<eng::RectTransform>()) {
            auto* rect = object.AddComponent<eng::RectTransform>();
            if (&object == &root) {
                rect->Place(kCentre, kCentre, kCentre, {0, 0}, size);
            } else {
                rect->StretchToParent();
            }
        }
        // An object that already has a canvas picture keeps it; otherwise the sprite's picture and
        // tint are carried over, and touches pass through to whatever lies below.
        if (!object.GetComponent<eng::Image>()) {
            eng::Image* image = AddImage(object, sprite->picture, sprite->color);
            image->preserveAspect = true;
            image->raycastTarget = false;
        }
        // Switched off last, once its picture and colour have been read, so the same picture is
        // not drawn both in the world and on the canvas.
        sprite->SetEnabled(false);
    }
}

}  // namespace

// Goes through the kit's builder, then sets the shrink limits. A title asked for at 64 may go down
// to 32 to fit its rect, but no further.
eng::Text* AddText(eng::GameObject& object, const std::string& text, float fontSize, eng::Color color, const char* font,
                   eng::HAlign align) {
    eng::Text* label = kit::AddText(object, text, fontSize, color, font, align);
    label->autoShrink = true;
    label->minFontSize = fontSize / 2;
    return label;
}

eng::Text* Label(eng::Scene& scene, eng::Transform* parent, const std::string& text, float fontSize, eng::Color color,
                 const char* font) {
    return AddText(*Fill(scene, "Label", parent), text, fontSize, color, font);
}

eng::Button* LabelButton(eng::Scene& scene, eng::Button* button, const std::string& label, float fontSize) {
    Outlined(Label(scene, &button->gameObject().transform(), label, fontSize, eng::Color::White()));
    return button;
}

// Scales the label fractions to the pill's real size and turns them into an offset from its
// centre. For a pill of 360 by 160, left is 140, right 340 and the lip 10, so the area is 200 by
// 150 with its centre at (60, 5): right of the icon and raised by half the lip.
eng::GameObject* PillLabelArea(eng::Scene& scene, eng::GameObject& pill) {
    const eng::Vec2 size = pill.GetComponent<eng::RectTransform>()->Size();
    const float left = kPillLabelLeft * size.x;
    const float right = kPillLabelRight * size.x;
    const float lip = kPillLipShare * size.y;
    return Make(scene, "LabelArea", &pill.transform(), kCentre, {(left + right) / 2 - size.x / 2, lip / 2},
                {right - left, size.y - lip});
}

// Overwrites the text's colour, so a caller that wants another one must set it after this call.
eng::Text* Outlined(eng::Text* text) {
    text->color = eng::Color::White();
    text->outlineColor = kBrown;
    text->outlineWidth = kOutlineWidth;
    return text;
}

// Splits the label area into two equal rows, the caption above and the coin with its price below.
// On a 360 by 160 pill the area is 200 by 150, so a row is 75 high and the coin 60 wide. The price
// starts at "0"; the caller sets the real one through the returned pointer.
PriceLabel AddPriceLabel(eng::Scene& scene, eng::GameObject& pill, const std::string& caption, float fontSize) {
    eng::GameObject* area = PillLabelArea(scene, pill);
    const eng::Vec2 size = area->GetComponent<eng::RectTransform>()->Size();
    const float rowHeight = size.y / 2;
    const float coinSize = rowHeight * kPriceCoinShare;
    PriceLabel label;
    eng::GameObject* top = Make(scene, "Caption", &area->transform(), kCentre, {0, rowHeight / 2}, {size.x, rowHeight});
    label.caption = Outlined(AddText(*top, caption, fontSize, eng::Color::White()));
    // The coin touches the area's left edge and the price its right edge. In the 200 wide area the
    // coin covers -100 to -40 and the price, 132 wide, -32 to 100, which leaves the gap of 8.
    const float coinX = -size.x / 2 + coinSize / 2;
    eng::GameObject* coin =
        Make(scene, "Coin", &area->transform(), kCentre, {coinX, -rowHeight / 2}, {coinSize, coinSize});
    AddImage(*coin, "Items/Coin")->raycastTarget = false;
    const float priceWidth = size.x - coinSize - kPriceGap;
    eng::GameObject* price = Make(scene, "Price", &area->transform(), kCentre,
                                  {size.x / 2 - priceWidth / 2, -rowHeight / 2}, {priceWidth, rowHeight});
    label.price = Outlined(AddText(*price, "0", fontSize, eng::Color::White(), kBoldFont, eng::HAlign::Left));
    return label;
}

eng::Button* MakeIconPill(eng::Scene& scene, const std::string& name, eng::Transform* parent, eng::Vec2 anchor,
                          eng::Vec2 position, eng::Vec2 size, const std::string& picture, const std::string& label,
                          float fontSize) {
    eng::Button* button = MakeButton(scene, name, parent, anchor, position, size, picture);
    // Without a label nothing is put in the label area, which leaves it free for AddPriceLabel.
    if (!label.empty()) {
        Outlined(Label(scene, &PillLabelArea(scene, button->gameObject())->transform(), label, fontSize,
                       eng::Color::White()));
    }
    return button;
}

eng::GameObject* Background(eng::Scene& scene, eng::Transform* canvas, const std::string& picture,
                            eng::Color fallback) {
    // The plain colour is created before the picture, so it lies beneath it and shows wherever the
    // picture does not cover the canvas.
    eng::GameObject* backdrop = Fill(scene, "Backdrop", canvas);
    AddImage(*backdrop, "", fallback)->raycastTarget = false;
    eng::GameObject* background = Make(scene, "Background", canvas, kCentre, {0, 0}, eng::kCanvasReferenceSize);
    AddImage(*background, picture)->raycastTarget = false;
    background->AddComponent<BackgroundCover>();
    return background;
}

eng::GameObject* MakePortrait(eng::Scene& scene, const std::string& spritePath, eng::Transform* parent,
                              eng::Vec2 size) {
    eng::Resources& resources = eng::Engine::Get().resources();
    // A template wins over a picture of the same path. If instantiating it gives null, control
    // falls through to the picture below, so the caller still gets a portrait.
    if (!spritePath.empty() && resources.HasTemplate(spritePath)) {
        eng::GameObject* portrait = scene.Instantiate(resources.LoadTemplate(spritePath), parent, false);
        if (portrait) {
            // The root needs its rect before the sprites are converted, because their stretched
            // rects take their size from it.
            if (!portrait->GetComponent<eng::RectTransform>()) {
                portrait->AddComponent<eng::RectTransform>()->Place(kCentre, kCentre, kCentre, {0, 0}, size);
            }
            ShowSpritesOnCanvas(*portrait, size);
            return portrait;
        }
    }
    const bool hasPicture = !spritePath.empty() && resources.HasPicture(spritePath);
    eng::GameObject* portrait = Make(scene, "Portrait", parent, kCentre, {0, 0}, size);
    eng::Image* image = AddImage(*portrait, hasPicture ? spritePath : kLockedPortrait);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return portrait;
}

// Shows "0" until CoinUiInitializer fills it in. The result is the text's object, not the panel,
// so moving or hiding it leaves the panel and the coin picture where they are.
eng::GameObject* MakeCoinDisplay(eng::Scene& scene, eng::Transform* parent, eng::Vec2 anchor, eng::Vec2 position) {
    eng::GameObject* panel = Make(scene, "CoinDisplay", parent, anchor, position, kCoinPanelSize);
    AddImage(*panel, "UI/Panel", kCream)->raycastTarget = false;
    eng::GameObject* icon = Make(scene, "Coin", &panel->transform(), kCentre, kCoinIconPosition, kCoinIconSize);
    AddImage(*icon, "Items/Coin")->raycastTarget = false;
    eng::GameObject* amount = Make(scene, "CoinText", &panel->transform(), kCentre, kCoinTextPosition, kCoinTextSize);
    eng::Text* text = AddText(*amount, "0", kCoinFontSize, kBrown);
    auto* initializer = amount->AddComponent<CoinUiInitializer>();
    initializer->_coinText = TextBinding::For(*text);
    initializer->IsGlobalCoinAmount = true;
    return amount;
}

// The position counts from the middle of the canvas's top edge, so a negative y brings the plate
// down into view.
eng::GameObject* TitlePlate(eng::Scene& scene, eng::Transform* canvas, const std::string& title, eng::Vec2 position,
                            float width) {
    eng::GameObject* plate = Make(scene, "Title", canvas, kTop, position, {width, kTitlePlateHeight});
    AddImage(*plate, "UI/Panel")->raycastTarget = false;
    Label(scene, &plate->transform(), title, kTitleFontSize, kBrown);
    return plate;
}

void MakeCamera(eng::Scene& scene, eng::Color background) {
    eng::GameObject* object = scene.CreateObject("Main Camera");
    object->tag = "MainCamera";
    object->transform().localPosition = {0, 0, kCameraDepth};
    auto* camera = object->AddComponent<eng::Camera>();
    camera->orthographicSize = kCameraHalfHeight;
    camera->minHalfWidth = kCameraHalfWidth;
    camera->backgroundColor = background;
}

eng::GameObject* MakeCanvas(eng::Scene& scene) {
    eng::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    return canvas;
}

}  // namespace tob::meta_ui
