/*
 * Shows a fortune cookie's stages by switching child objects on and off. Awake sets the whole
 * cookie, BreakCookie swaps in the broken picture and plays the break animation, and the three
 * Show methods pass their icon to ShowReward, which adds the amount. BuildTemplate makes the parts
 * in code and wires them to the component.
 */
#include "game/cards/FortuneCookie.h"

#include "platform/Animator.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "platform/WorldText.h"
#include "ui/WidgetKit.h"

namespace tob {

namespace {

constexpr float kCookieSize = 1.5f;
constexpr float kIconSize = 0.9f;
constexpr float kIconY = 0.15f;
constexpr float kTextY = -0.55f;
constexpr float kTextSize = 0.42f;
constexpr int kCookieOrder = 3;
// One above the cookie's order, so the reward icon and its text are drawn over the broken picture.
constexpr int kRewardOrder = 4;
constexpr float kBreakPunch = 0.25f;
constexpr float kBreakSeconds = 0.3f;
constexpr float kOutlineShare = 0.12f;

eng::GameObject* Part(eng::Scene& scene, eng::GameObject* parent, const std::string& name, const std::string& picture,
                      float size, float y, int order) {
    eng::GameObject* object = kit::WorldChild(scene, parent, name, {0, y, 0});
    kit::AddSprite(*object, picture, {size, size}, order);
    return object;
}

}  // namespace

void FortuneCookie::Awake() {
    // The pictures are switched only as a pair: with one of them missing, the other keeps its
    // state rather than leaving nothing to see.
    if (m_fullCookie && m_brokenCookie) {
        m_fullCookie->SetActive(true);
        m_brokenCookie->SetActive(false);
    }
    // The animator rests until BreakCookie enables it.
    if (m_animator) {
        m_animator->SetEnabled(false);
    }
}

void FortuneCookie::BreakCookie() {
    // Set before the parts are checked, so IsBroken is right even for a cookie without pictures or
    // animator.
    m_broken = true;
    if (m_fullCookie && m_brokenCookie) {
        m_fullCookie->SetActive(false);
        m_brokenCookie->SetActive(true);
    }
    if (m_animator) {
        m_animator->SetEnabled(true);
        // An animator may come without this state, in which case the pictures still change but no
        // animation plays.
        if (m_animator->HasState(kBreakState)) {
            m_animator->Play(kBreakState);
        }
    }
}

void FortuneCookie::ShowReward(eng::Ref<eng::GameObject>& icon, int amount) {
    // Without its icon a reward shows nothing at all: the text object and ShownText stay as they
    // were.
    if (!icon) {
        return;
    }
    icon->SetActive(true);
    // Kept apart from the text object, so ShownText reports the reward even when there is no
    // display text. An amount of 5 gives "+5".
    m_shownText = "+" + std::to_string(amount);
    if (m_displayText) {
        m_displayText->gameObject().SetActive(true);
        m_displayText->text = m_shownText;
    }
}

void FortuneCookie::ShowCoins(int amount) {
    ShowReward(m_coins, amount);
}

void FortuneCookie::ShowHearts(int amount) {
    ShowReward(m_hp, amount);
}

void FortuneCookie::ShowPoints(int amount) {
    ShowReward(m_points, amount);
}

eng::GameObject* FortuneCookie::BuildTemplate(eng::Scene& scene) {
    eng::GameObject* root = scene.CreateObject("FortuneCookie");
    // Whole and broken pictures share place, size and order, so the swap looks like one cookie
    // changing.
    eng::GameObject* full = Part(scene, root, "Full", "Items/FortuneCookie", kCookieSize, 0, kCookieOrder);
    eng::GameObject* broken = Part(scene, root, "Broken", "Items/FortuneCookieBroken", kCookieSize, 0, kCookieOrder);
    eng::GameObject* coins = Part(scene, root, "CoinIcon", "Items/Coin", kIconSize, kIconY, kRewardOrder);
    eng::GameObject* hearts = Part(scene, root, "HeartIcon", "Items/Heart", kIconSize, kIconY, kRewardOrder);
    eng::GameObject* points = Part(scene, root, "PointsIcon", "Items/Points", kIconSize, kIconY, kRewardOrder);
    broken->SetActive(false);
    coins->SetActive(false);
    hearts->SetActive(false);
    points->SetActive(false);
    eng::GameObject* textObject = kit::WorldChild(scene, root, "RewardText", {0, kTextY, 0});
    auto* text = textObject->AddComponent<eng::WorldText>();
    text->fontSize = kTextSize;
    text->font = "Quicksand-Bold";
    text->outlineWidth = kTextSize * kOutlineShare;
    text->sortingOrder = kRewardOrder;
    text->wordWrap = false;

    auto* animator = root->AddComponent<eng::Animator>();
    // The state works on the object it is handed instead of capturing root, so it is not tied to
    // the template object. The punch swells x and y by up to 0.25 and settles back.
    animator->AddState(kBreakState, [](eng::GameObject& object) {
        return eng::tween::PunchScale(object.transform(), {kBreakPunch, kBreakPunch, 0}, kBreakSeconds);
    });

    auto* cookie = root->AddComponent<FortuneCookie>();
    cookie->m_fullCookie = full;
    cookie->m_brokenCookie = broken;
    cookie->m_animator = animator;
    cookie->m_coins = coins;
    cookie->m_hp = hearts;
    cookie->m_points = points;
    cookie->m_displayText = text;
    return root;
}

}  // namespace tob
