/*
 * Builds the card object in code: a root with a collider, layered pictures and texts as children,
 * and a Card component that refers to them. The constants give places relative to the card's
 * centre, sizes and drawing orders. BuildTemplate creates the children first and adds the Card
 * last, so that its references can be filled from finished objects. The optional parts (border,
 * heart, amount badge and timer) start inactive.
 */
#include "game/cards/Card.h"

#include <string>

#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/WorldText.h"
#include "ui/WidgetKit.h"

// The card template: its layout and what each part of it draws with.

namespace tob {

namespace {

// Sizes of the card template, in world units.
constexpr float kCardWidth = 2.4f;
constexpr float kCardHeight = 3.0f;
constexpr float kEntityY = 0.15f;
// Height of the bottom row of numbers: value, heart and health. The name text itself uses
// kNamePlateY.
constexpr float kNameY = -1.15f;
constexpr float kTopNumberY = 1.2f;
constexpr float kSideNumberX = 0.85f;
// The timer's corner place keeps it inside the card: 0.8 plus half of 0.7 is 1.15, within the half
// width of 1.2, and 1.1 plus 0.35 is 1.45, within the half height of 1.5.
constexpr float kTimerX = 0.8f;
constexpr float kTimerY = 1.1f;
constexpr float kTimerSize = 0.7f;
constexpr float kNumberFontSize = 0.34f;
// Names are read text: at the smallest board scale (about 110 canvas units a world unit) 0.33
// world units are 36 canvas units. A long name runs a little past the plate's ends and is drawn
// narrowed, never smaller.
constexpr float kNameFontSize = 0.33f;
constexpr float kNamePlateX = 0.0f;
constexpr float kNamePlateY = -0.95f;
constexpr eng::Vec2 kNamePlateBox{2.15f, 0.4f};
constexpr float kNameNarrowest = 0.85f;
// The amount's badge at the top right (where guests and hazards have their timer).
constexpr float kBadgeX = 0.77f;
constexpr float kBadgeY = 1.1f;
constexpr float kBadgeSize = 0.72f;
constexpr float kBadgeTextRaise = 0.03f;
constexpr float kBadgeFontSize = 0.38f;
// Drawing orders, where higher numbers are drawn over lower ones: the entity picture covers the
// frame, and numbers, badge and timer stay readable over the picture.
constexpr int kFaceOrder = 0;
constexpr int kBorderOrder = 1;
constexpr int kEntityOrder = 2;
constexpr int kTextOrder = 6;
constexpr int kTimerOrder = 7;
constexpr float kOutlineShare = 0.12f;
constexpr float kBorderGrowX = 1.06f;
constexpr float kBorderGrowY = 1.05f;
constexpr float kHeartGap = 0.3f;
constexpr float kHeartSize = 0.35f;

using kit::WorldChild;

// Adds a text with the style the card's texts share. Callers override what differs afterwards, as
// the name does with its box, colour and outline.
eng::WorldText* Words(eng::GameObject* object, float fontSize, int order) {
    auto* text = object->AddComponent<eng::WorldText>();
    text->fontSize = fontSize;
    text->font = "Quicksand-Bold";
    text->outlineWidth = fontSize * kOutlineShare;
    text->outlineColor = eng::Color::Rgba8(0x3a, 0x24, 0x18);
    text->sortingOrder = order;
    text->wordWrap = false;
    return text;
}

}  // namespace

eng::GameObject* Card::BuildTemplate(eng::Scene& scene) {
    eng::GameObject* root = scene.CreateObject("Card");
    root->tag = kTag;
    auto* collider = root->AddComponent<eng::BoxCollider2D>();
    collider->size = {kCardWidth, kCardHeight};

    kit::AddSprite(*WorldChild(scene, root, "Face", {0, 0, 0}), "Cards/CardFace", {kCardWidth, kCardHeight},
                   kFaceOrder);
    kit::AddSprite(*WorldChild(scene, root, "Frame", {0, 0, 0}), "Cards/CardFrame", {kCardWidth, kCardHeight},
                   kBorderOrder);
    // Shares its order with the frame, yet reaches past it on all sides because of its growth
    // factors.
    eng::GameObject* border = WorldChild(scene, root, "HeroBorder", {0, 0, 0});
    kit::AddSprite(*border, "Cards/HeroBorder", {kCardWidth * kBorderGrowX, kCardHeight * kBorderGrowY}, kBorderOrder);
    border->SetActive(false);

    eng::GameObject* entity = WorldChild(scene, root, "EntitySprite", {0, kEntityY, 0});
    kit::AddSprite(*entity, "", {0, 0}, kEntityOrder);
    eng::GameObject* weapon = WorldChild(scene, root, "WeaponSprite", {0, kEntityY, 0});
    kit::AddSprite(*weapon, "", {0, 0}, kEntityOrder);

    eng::GameObject* damage = WorldChild(scene, root, "DamageText", {-kSideNumberX, kTopNumberY, 0});
    Words(damage, kNumberFontSize, kTextOrder);
    // Sits left of the health number on the same row: 0.85 minus 0.3 puts it at x 0.55.
    eng::GameObject* heart = WorldChild(scene, root, "Heart", {kSideNumberX - kHeartGap, kNameY, 0});
    kit::AddSprite(*heart, "UI/Heart", {kHeartSize, kHeartSize}, kTextOrder);
    heart->SetActive(false);
    eng::GameObject* health = WorldChild(scene, root, "HealthText", {kSideNumberX, kNameY, 0});
    Words(health, kNumberFontSize, kTextOrder);
    // The name spans the face's plate: the amount is in its badge at the top.
    eng::GameObject* name = WorldChild(scene, root, "NameText", {kNamePlateX, kNamePlateY, 0});
    eng::WorldText* nameWords = Words(name, kNameFontSize, kTextOrder);
    nameWords->size = kNamePlateBox;
    nameWords->narrowestSqueeze = kNameNarrowest;
    // Replaces the outline that Words has just set: the dark name is drawn on the plate without
    // one.
    nameWords->outlineWidth = 0;
    nameWords->color = eng::Color::Rgba8(0x5a, 0x32, 0x1e);
    eng::GameObject* value = WorldChild(scene, root, "ValueText", {-kSideNumberX, kNameY, 0});
    Words(value, kNumberFontSize, kTextOrder);
    eng::GameObject* badge = WorldChild(scene, root, "AmountBadge", {kBadgeX, kBadgeY, 0});
    kit::AddSprite(*badge, "Cards/NumberBadge", {kBadgeSize, kBadgeSize}, kTimerOrder);
    // The amount text is a child of the badge, so switching the badge on or off takes the number
    // along.
    eng::GameObject* amount = WorldChild(scene, badge, "FoodAmountText", {0, kBadgeTextRaise, 0});
    eng::WorldText* amountText = Words(amount, kBadgeFontSize, kTimerOrder);
    badge->SetActive(false);

    eng::GameObject* timer = WorldChild(scene, root, "Timer", {kTimerX, kTimerY, 0});
    kit::AddSprite(*timer, Card::kGuestTimerBack, {kTimerSize, kTimerSize}, kTimerOrder);
    eng::GameObject* ring = WorldChild(scene, timer, "TimerRing", {0, 0, 0});
    eng::SpriteRenderer* fill = kit::AddSprite(*ring, Card::kGuestTimerRing, {kTimerSize, kTimerSize}, kTimerOrder);
    // A radial fill starting at the top lets the ring show just a fraction of the circle, while
    // the back picture beneath stays whole.
    fill->fillMethod = eng::FillMethod::Radial360;
    fill->fillOrigin = eng::FillOrigin::Top;
    eng::GameObject* timerText = WorldChild(scene, timer, "TimerText", {0, 0, 0});
    eng::WorldText* timerWords = Words(timerText, kNumberFontSize, kTimerOrder);
    timer->SetActive(false);

    // Only objects and the parts listed here are wired. The text and renderer references of the
    // name, numbers and entity picture, such as _nameText, are not set by the template.
    auto* card = root->AddComponent<Card>();
    card->_entitySprite = entity;
    card->_weaponSprite = weapon;
    card->_damageTextObject = damage;
    card->_heartImage = heart;
    card->_healthTextObject = health;
    card->_nameTextObject = name;
    card->_valueTextObject = value;
    card->m_foodAmountText = amountText;
    card->m_amountBadge = badge;
    card->m_timerObject = timer;
    card->m_timerFillImage = fill;
    card->m_timerTextAmount = timerWords;
    card->_heroBorder = border;
    return root;
}

}  // namespace tob
